/*
 * Matches typed lines against registered code texts and sends each match to the targets registered
 * under that code's id. ProcessString finds the matches and NotifyTargets delivers them as
 * messages. The set of active ids is separate: matching a code does not change it, and
 * SetCodeActive accepts ids that no code has.
 */
#include "framework/gfx/cJXCheatCodeManager.h"

#include <algorithm>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cIJXMessageTarget.h"

bool cJXCheatCodeManager::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXCheatCodeManager && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXCheatCodeManager*>(this);
    return true;
}

bool cJXCheatCodeManager::ProcessString(const cIJXString& line) {
    if (line.GetLength() == 0)
        return false;
    const cQLString copy(line);
    // A snapshot: a target may change the codes while it is told.
    const std::vector<Code> codes = mCodes;
    for (const Code& code : codes) {
        // Matching does not stop at the first hit: with codes "ab" and "abc", the line "abcd"
        // notifies for both. An empty code is skipped because it would be a prefix of every line.
        if (code.text.GetLength() != 0 && copy.StartsWith(code.text.GetData(), code.text.GetLength()))
            NotifyTargets(copy, code.id);
    }
    return true;
}

bool cJXCheatCodeManager::AddCode(const cIJXString& code, int32_t id) {
    for (const Code& existing : mCodes) {
        // Only the text must be unique, so several codes may share an id.
        if (existing.text.IsEqual(code))
            return false;
    }
    mCodes.push_back(Code{cQLString(code), id});
    return true;
}

bool cJXCheatCodeManager::RemoveCode(int32_t id) {
    // Removes the first code with this id; others sharing it stay.
    const auto it = std::find_if(mCodes.begin(), mCodes.end(), [id](const Code& code) { return code.id == id; });
    if (it == mCodes.end())
        return false;
    mCodes.erase(it);
    return true;
}

bool cJXCheatCodeManager::AddTarget(cIJXMessageTarget* target, int32_t id) {
    for (const Target& existing : mTargets) {
        if (existing.target == target && existing.id == id)
            return false;
    }
    mTargets.push_back(Target{target, id});
    return true;
}

bool cJXCheatCodeManager::RemoveTarget(cIJXMessageTarget* target, int32_t id) {
    std::erase_if(mTargets, [target, id](const Target& entry) { return entry.target == target && entry.id == id; });
    return true;
}

bool cJXCheatCodeManager::IsCodeActive(int32_t id) {
    return mActive.count(id) != 0;
}

bool cJXCheatCodeManager::SetCodeActive(int32_t id, bool on) {
    if (on)
        mActive.insert(id);
    else
        mActive.erase(id);
    return true;
}

bool cJXCheatCodeManager::NotifyTargets(const cIJXString& line, int32_t id) {
    // The message carries the address of the line, so a target that needs the text later must copy
    // it.
    const JXMessage message{kJXMsgCheatCode, reinterpret_cast<uintptr_t>(&line), 0, 0};
    const std::vector<Target> targets = mTargets;
    for (const Target& entry : targets) {
        // A target registered with id 0 hears every code.
        if (entry.id == id || entry.id == 0)
            entry.target->DoMessage(message);
    }
    return false;
}
