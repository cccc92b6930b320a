// A plot reduced to what the primitives read (object module, world, simulator), objects whose stacks the
// tests lay by hand and that may carry a person's motives, and builders of primitive nodes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cFixedWorld.h"

namespace primitive_test {

// Makes the protected parts of cXObject reachable, so a test can lay a stack frame, set a position
// or install a tree table without running any tree.
class ProbeObject : public cXObject {
public:
    using cXObject::cXObject;

    TreeStackFrame& PushFrame(int16_t stackObjectId, std::array<int16_t, 4> locals = {}) {
        stack_.push_back({256, 0, stackObjectId, kTreeLocalCount, 0, nullptr, {}});
        // The copy takes its length from the frame's own locals array, so that array must be no
        // larger than the four int16_t values passed in.
        std::memcpy(stack_.back().locals, locals.data(), sizeof(stack_.back().locals));
        return stack_.back();
    }
    void Put(int32_t v, int32_t h) {
        position_.v = v;
        position_.h = h;
    }
    // The object owns the new table; the returned pointer is only borrowed.
    TreeTable* GiveTreeTable() {
        treeTable_ = std::make_unique<TreeTable>(16);
        return treeTable_.get();
    }
    // A null cell is how the object says it has no motives. The index is used as given, so it must
    // lie in 0 to 15.
    float* GetMotiveCell(int16_t index) override { return withMotives ? &motives[index] : nullptr; }
    int16_t* GetPersonDataCell(int16_t index) override { return withMotives ? &personData[index] : nullptr; }

    bool withMotives = false;
    float motives[16] = {};
    int16_t personData[64] = {};
};

inline BehaviorTreeNode Node(int16_t opcode, int16_t w0 = 0, int16_t w1 = 0, int16_t w2 = 0, int16_t w3 = 0) {
    return {opcode, kTreeReturnTrue, kTreeReturnFalse, {w0, w1, w2, w3}};
}

// The first argument becomes the low byte: Bytes2(1, 2) is 0x0201. The masks keep a negative
// argument from spilling over: Bytes2(-1, 0) is 0x00FF.
inline int16_t Bytes2(int lo, int hi) {
    return static_cast<int16_t>((lo & 0xFF) | ((hi & 0xFF) << 8));
}

// "Expression": word 0 LHS index, word 1 RHS index, byte 5 operator, byte 6 LHS source, byte 7 RHS source.
inline BehaviorTreeNode Expression(int lhsSource, int16_t lhsIndex, int op, int rhsSource, int16_t rhsIndex) {
    return Node(kOpExpression, lhsIndex, rhsIndex, Bytes2(0, op), Bytes2(lhsSource, rhsSource));
}

class PrimitiveTest : public ::testing::Test {
protected:
    PrimitiveTest() : world(64), furniture(4), person(2) {
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
    }
    // Runs before any member is destroyed, so the module is emptied while the world, the
    // definitions and the simulator still exist.
    ~PrimitiveTest() override { module.Clear(); }

    ProbeObject* Make(MemoryDefinition& definition) {
        auto* object = new ProbeObject(&definition.definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        return object;
    }
    ProbeObject* MakePerson(bool withMotives) {
        ProbeObject* object = Make(person);
        // Set after Make, so initialisation and AddObject still see an object without motives.
        object->withMotives = withMotives;
        return object;
    }
    // The node is a copy, so its address is good only during the call. The frame is the object's
    // top one, so tests push a frame first if the primitive reads it.
    static int32_t Execute(ProbeObject* object, BehaviorTreeNode node) {
        return object->ExecutePrimitive(object->GetTopFrame(), &node);
    }
    // The code the call raised, 0 when it raised none.
    static int16_t ErrorOf(const std::function<void()>& call) {
        // Only TreeError is turned into a code; any other exception passes through to the test.
        try {
            call();
        } catch (const TreeError& error) {
            return error.code;
        }
        return 0;
    }
    static int16_t ErrorOf(ProbeObject* object, BehaviorTreeNode node) {
        return ErrorOf([&] { Execute(object, node); });
    }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition person;
    cSimulator simulator;
    // Declared last, so it is built after everything it is given pointers to and destroyed before
    // it.
    ObjectModule module;
};

}  // namespace primitive_test
