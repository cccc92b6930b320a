/*
 * Keeps every live commander in one linked list and delivers commands along it. Construction links
 * a commander at the head and destruction unlinks it. Each broadcast walks the list through a
 * WalkScope, whose cursor sits on a stack of walks in progress, so that nested broadcasts and
 * deletions inside handlers leave every walk on a live commander.
 */
#include "sim/tree/Commander.h"

namespace {

Commander* gFirstCommander = nullptr;
int32_t gNextSerial = 0;

// The commander each broadcast in progress delivers to next. A commander that is destroyed moves every
// cursor pointing at it on to its successor, so a handler may destroy any commander, not only its own.
struct WalkCursor {
    Commander* next;
    WalkCursor* outer;
};
WalkCursor* gInnermostWalk = nullptr;

class WalkScope {
public:
    // Walks nest strictly: the destructor restores the outer one, also when a broadcast leaves its
    // loop early. Copying is barred because the global points at this very cursor.
    explicit WalkScope(Commander* first) : cursor_{first, gInnermostWalk} { gInnermostWalk = &cursor_; }
    ~WalkScope() { gInnermostWalk = cursor_.outer; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    // The cursor moves on before the commander is returned, so the handler may delete that
    // commander without breaking the walk.
    Commander* Take() {
        Commander* current = cursor_.next;
        if (current != nullptr) {
            cursor_.next = current->GetNext();
        }
        return current;
    }

private:
    WalkCursor cursor_;
};

}  // namespace

// Linking at the head puts a new commander behind every walk that has already taken its first one,
// which is why running broadcasts miss it.
Commander::Commander() : next_(gFirstCommander), kind_(0), serial_(gNextSerial++) {
    gFirstCommander = this;
}

Commander::~Commander() {
    // In a list C, B, A, while C handles a command the cursor is at B; deleting B moves it to A.
    // Outer walks need the same correction.
    for (WalkCursor* walk = gInnermostWalk; walk != nullptr; walk = walk->outer) {
        if (walk->next == this) {
            walk->next = next_;
        }
    }
    for (Commander** link = &gFirstCommander; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

int16_t Commander::DoCommand(int16_t, int32_t) {
    return 0;
}

Commander* Commander::GetFirst() {
    return gFirstCommander;
}

int16_t Commander::Broadcast(int16_t code, int32_t argument) {
    int16_t handled = 0;
    WalkScope walk(gFirstCommander);
    while (Commander* commander = walk.Take()) {
        if (commander->DoCommand(code, argument) != 0) {
            handled = 1;
        }
    }
    return handled;
}

int16_t Commander::BroadcastToKind(int32_t kind, int16_t code, int32_t argument, bool stopAtFirst) {
    int16_t handled = 0;
    WalkScope walk(gFirstCommander);
    while (Commander* commander = walk.Take()) {
        // Commanders of another kind are skipped without being called, and one that returns 0 does
        // not end a stopAtFirst search.
        if (commander->kind_ != kind || commander->DoCommand(code, argument) == 0) {
            continue;
        }
        handled = 1;
        if (stopAtFirst) {
            break;
        }
    }
    return handled;
}
