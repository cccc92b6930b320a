// Runs an interaction's check tree to learn whether the actor may choose it now. The check tree runs in
// the actor with the target's behaviour and may change the shared entry under test (the autonomous
// choice reads it back) and block the interaction through the actor's interaction-blocked word.
#pragma once

#include <cstdint>

class Behavior;
class TreeSim;
class TreeTable;
class TreeTableEntry;

class InteractionTest {
public:
    // The object world answers these; the object module installs them when it starts.
    // The behaviour of the object with that id, null when there is none.
    using FindObjectBehavior = Behavior* (*)(int16_t objectId);
    // The actor's interaction-blocked word.
    using BlockedWord = int16_t* (*)(TreeSim* actor);
    static void SetHooks(FindObjectBehavior findBehavior, BlockedWord blockedWord);

    InteractionTest(TreeSim* actor, int16_t targetObjectId, bool autonomous);

    // 1 when entry `index` of the table is available now.
    uint8_t Run(TreeTable* table, int16_t index);
    uint8_t IsAvailable() const { return available_; }
    bool IsBlocked() const { return blocked_; }

    // The shared copy of the entry under test (16 motive values).
    static TreeTableEntry* GetCurrentInteractionEntry();

private:
    TreeSim* actor_;
    int16_t targetObjectId_;
    bool autonomous_;
    uint8_t available_ = 0;
    bool blocked_ = false;
};
