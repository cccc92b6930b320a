/*
 * Keeps one callback and its user data in file-level globals, replaced together, for practices to
 * look up whenever an event fires.
 */
#include "anim/skills/PracticeEvents.h"

namespace {

PracticeEventCallback gCallback = nullptr;
void* gUserData = nullptr;

}  // namespace

void SetPracticeEventCallback(PracticeEventCallback callback, void* userData) {
    gCallback = callback;
    gUserData = userData;
}

PracticeEventCallback GetPracticeEventCallback() {
    return gCallback;
}

void* GetPracticeEventUserData() {
    return gUserData;
}
