// The cheat-code registry as its users see it: code texts under ids, message targets for those ids,
// and the lines typed by the player handed to it.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXMessageTarget;
class cIJXString;

// The message a target receives for a recognised code: param1 is the typed line (a cQLString, valid
// only during the call, readable through cIJXString); param2 and param3 are 0.
constexpr uint32_t kJXMsgCheatCode = 0xE1092E1A;

class cIJXCheatCodeManager : public cIJXUnknown {
public:
    // Every registered code the line begins with (exact characters) notifies its targets, in the order
    // the codes were registered. False for an empty line.
    virtual bool ProcessString(const cIJXString& line) = 0;
    // False when a code with the same text is registered, under any id.
    virtual bool AddCode(const cIJXString& code, int32_t id) = 0;
    // Removes the first code registered under the id; false when there is none.
    virtual bool RemoveCode(int32_t id) = 0;
    // Id 0 registers the target for every code. False when the pair is registered already. The target
    // is not owned and must stay alive while registered.
    virtual bool AddTarget(cIJXMessageTarget* target, int32_t id) = 0;
    virtual bool RemoveTarget(cIJXMessageTarget* target, int32_t id) = 0;
    virtual bool IsCodeActive(int32_t id) = 0;
    virtual bool SetCodeActive(int32_t id, bool on) = 0;
    // Sends the line to every target of the id and every target of id 0, in registration order.
    virtual bool NotifyTargets(const cIJXString& line, int32_t id) = 0;

protected:
    ~cIJXCheatCodeManager() = default;
};
