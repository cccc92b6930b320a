// A plot for simulator and tracer tests: an object module on a small world, a simulator reset with it,
// objects whose slices are scripted, and a listener for the clock's broadcasts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/Commander.h"
#include "sim/world/cFixedWorld.h"

// An object whose slice logs its id and "now", draws one random number, then runs its action.
class ScriptedObject : public cXObject {
public:
    ScriptedObject(ObjectDefinition* definition, ObjectModule* module, std::vector<int16_t>* log)
        : cXObject(definition, module), log_(log) {}

    bool RunSlice(int32_t now, bool /*stepOnce*/) override {
        log_->push_back(GetId());
        lastNow = now;
        draws.push_back(NextRandom());
        // The action may delete this object: nothing of it is touched afterwards.
        const std::function<void(ScriptedObject&)> action = onRun;
        if (action) {
            action(*this);
        }
        return true;
    }
    void SetError(int16_t code) { errorCode_ = code; }

    std::function<void(ScriptedObject&)> onRun;
    std::vector<uint32_t> draws;
    int32_t lastNow = -1;

private:
    std::vector<int16_t>* log_;
};

// Records the codes it is told to listen for, with their arguments.
class CommandLog : public Commander {
public:
    explicit CommandLog(std::initializer_list<int16_t> codes) : codes_(codes) {}
    int16_t DoCommand(int16_t code, int32_t argument) override {
        for (const int16_t wanted : codes_) {
            if (wanted == code) {
                heard.emplace_back(code, argument);
            }
        }
        return 0;
    }
    std::vector<int16_t> Codes() const {
        std::vector<int16_t> codes;
        for (const auto& entry : heard) {
            codes.push_back(entry.first);
        }
        return codes;
    }
    // What the heard arguments add up to (the funds changes of a purchase, say).
    int32_t ArgumentSum() const {
        int32_t total = 0;
        for (const auto& entry : heard) {
            total += entry.second;
        }
        return total;
    }

    std::vector<std::pair<int16_t, int32_t>> heard;

private:
    std::vector<int16_t> codes_;
};

class SimulatorPlot : public ::testing::Test {
protected:
    SimulatorPlot() : world(16) {
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
        simulator.Reset(&module);
    }

    // A new active object, first in the list.
    ScriptedObject* Add(bool active = true) {
        auto* object = new ScriptedObject(&definition.definition, &module, &ran);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->SetActive(active ? 1 : 0);
        return object;
    }

    cFixedWorld world;
    MemoryDefinition definition;
    ObjectModule module;
    cSimulator simulator;
    std::vector<int16_t> ran;
};
