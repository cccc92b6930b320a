/*
 * Decides whether an actor may choose an interaction by running its check tree. Run copies the
 * table entry into one shared entry, runs the tree in the actor against the target's behaviour,
 * then records availability and blocking separately. The hooks supply the behaviour and the
 * blocked word; while they are unset, an entry with a check tree is unavailable and nothing counts
 * as blocked.
 */
#include "sim/tree/InteractionTest.h"

#include "sim/tree/TreeSim.h"
#include "sim/tree/TreeTable.h"

namespace {

InteractionTest::FindObjectBehavior gFindBehavior = nullptr;
InteractionTest::BlockedWord gBlockedWord = nullptr;

}  // namespace

void InteractionTest::SetHooks(FindObjectBehavior findBehavior, BlockedWord blockedWord) {
    gFindBehavior = findBehavior;
    gBlockedWord = blockedWord;
}

InteractionTest::InteractionTest(TreeSim* actor, int16_t targetObjectId, bool autonomous)
    : actor_(actor), targetObjectId_(targetObjectId), autonomous_(autonomous) {}

TreeTableEntry* InteractionTest::GetCurrentInteractionEntry() {
    // One entry serves all tests, so a caller must read it before the next Run overwrites it.
    static TreeTableEntry entry(16);
    return &entry;
}

uint8_t InteractionTest::Run(TreeTable* table, int16_t index) {
    TreeTableEntry* entry = table != nullptr ? table->GetEntry(index) : nullptr;
    TreeTableEntry* current = GetCurrentInteractionEntry();
    int16_t* blockedWord = gBlockedWord != nullptr && actor_ != nullptr ? gBlockedWord(actor_) : nullptr;
    // Cleared first so that a block left by an earlier test does not count for this one.
    if (blockedWord != nullptr) {
        *blockedWord = 0;
    }
    if (entry == nullptr) {
        // An index outside the table names no interaction: nothing to offer.
        available_ = 0;
    } else {
        // The copy must precede the check tree, which may change it. An entry with check tree 0
        // needs no run and is available at once.
        current->CopyFrom(*entry);
        if (entry->checkTree == 0) {
            available_ = 1;
        } else {
            Behavior* target = gFindBehavior != nullptr ? gFindBehavior(targetObjectId_) : nullptr;
            // The check tree learns from its first parameter whether the choice is autonomous (1)
            // or not (0).
            const int16_t parameters[4] = {static_cast<int16_t>(autonomous_ ? 1 : 0), 0, 0, 0};
            available_ = target != nullptr && actor_ != nullptr &&
                                 actor_->Run(target, targetObjectId_, entry->checkTree, parameters)
                             ? 1
                             : 0;
        }
    }
    blocked_ = blockedWord != nullptr && *blockedWord != 0;
    return available_;
}
