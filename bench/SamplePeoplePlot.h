// Sample people on a plot of their own, for the benchmarks of their animation: the sample content they
// are made from, and the world, the simulator and the object module they live in, each person placed and
// set up with its figure. The content must be loaded first; the people are deleted at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/person/cXPerson.h"
#include "host/Files.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/world/cFixedWorld.h"

// The sample objects and the animation system on the content's character folder (drawing through
// `device`, when given), from construction to the end of the benchmark.
struct SamplePeopleContent {
    explicit SamplePeopleContent(Device3D* device = nullptr) {
        host::ForgetDirectoryListings();
        loaded = ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true) > 0 &&
                 InitAnimationSystem(device, TOVIS_CONTENT_DIR "cmx/") == 0;
    }
    ~SamplePeopleContent() {
        ShutDownAnimationSystem();
        UnloadObjectDefinitions();
    }
    SamplePeopleContent(const SamplePeopleContent&) = delete;
    SamplePeopleContent& operator=(const SamplePeopleContent&) = delete;

    bool loaded = false;
};

struct SamplePeoplePlot {
    // Person p stands at placeOf(p).
    SamplePeoplePlot(int count, const std::function<WorldPoint(int)>& placeOf) {
        ObjectDefinition* definition =
            ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
        cXPerson::InstallMaker();
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
        for (int p = 0; p < count; ++p) {
            auto* person = new cXPerson(definition, &module);
            person->InitFromDefinition();
            module.AddObject(person, 0);
            person->PlaceAt(placeOf(p), nullptr, 0);
            person->Animator().SetupCharacter(person);
            people.push_back(person);
        }
    }
    ~SamplePeoplePlot() {
        for (cXPerson* person : people)
            module.DeleteObjectNow(person->GetId(), false);
        SetPersonMaker(nullptr);
    }
    SamplePeoplePlot(const SamplePeoplePlot&) = delete;
    SamplePeoplePlot& operator=(const SamplePeoplePlot&) = delete;

    // One simulator tick, then every controller's update.
    void Tick() {
        int32_t runState = 0;
        simulator.Tick(&runState);
        for (cXPerson* person : people)
            person->Animator().Update();
    }

    cFixedWorld world{64};
    cSimulator simulator;
    ObjectModule module;
    std::vector<cXPerson*> people;
};
