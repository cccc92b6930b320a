// The editor's desktop over a small plot for the inspector windows: an object module with named objects
// and one person, a simulator for the globals, and a game host that hands over the game's object file
// (its globals' labels) and the terrain.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "editor/app/EditorGameHost.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/world/cFixedWorld.h"
#include "view/terrain/cTerrain.h"

class InspectorGameHost final : public IEditorGameHost {
public:
    void HoldGame() override {}
    void ReleaseGame() override {}
    std::string ScenarioFolder() override { return std::string(); }
    bool GetHouseName(int32_t*, std::string*) override { return false; }
    bool SetHouseName(const std::string&) override { return false; }
    iResFile* GetObjectFile() override { return objectFile; }
    cTerrain* GetTerrain() override { return terrain; }

    iResFile* objectFile = nullptr;
    cTerrain* terrain = nullptr;
};

class InspectorTest : public EditorDialogTest {
protected:
    // A definition of `type` named `name` (kept alive by the fixture).
    ObjectDefinition* Define(const std::string& name, int16_t type = 4) {
        definitions.push_back(std::make_unique<MemoryDefinition>(
            type, std::initializer_list<MemoryDefinition::Field>{{ObjectDefinitionData::kStackSize, 8}}));
        ObjectDefinition& definition = definitions.back()->definition;
        CopyCStrToPStr255(name.substr(0, 63).c_str(), definition.name);
        return &definition;
    }
    // A new object of a new definition; its room is data word 29.
    cXObject* Add(const std::string& name, int16_t room = 0) {
        auto* object = new cXObject(Define(name), &module);
        object->InitFromDefinition();
        module.AddObject(object, 0);
        object->SetData(kDataRoom, room);
        return object;
    }
    cXPerson* AddPerson(const std::string& name, int16_t room = 0) {
        auto* person = new cXPerson(Define(name, ObjectDefinitionData::kTypePerson), &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        person->SetData(kDataRoom, room);
        return person;
    }

    void SetUp() override {
        EditorDialogTest::SetUp();
        module.SetWorld(&world);
        gCurrentObjectModule = &module;
        gCurrentSimulator = &simulator;
        SetEditorGameHost(&game);
    }
    void TearDown() override {
        CDialog::CloseAll();
        SetEditorGameHost(nullptr);
        module.Clear();
        gCurrentObjectModule = nullptr;
        gCurrentSimulator = nullptr;
        EditorDialogTest::TearDown();
    }

    static int32_t CountOfKind(int32_t kind) {
        int32_t count = 0;
        for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
            count += c->GetKind() == kind ? 1 : 0;
        return count;
    }

    cFixedWorld world{64};
    ObjectModule module;
    cSimulator simulator;
    InspectorGameHost game;
    std::vector<std::unique_ptr<MemoryDefinition>> definitions;
};
