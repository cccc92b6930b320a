// The framework message, four words, and the one-operation interface that receives it. Queues, the
// message server and the windows all carry the same record.
#pragma once

#include <cstdint>

// {type, param1, param2, param3}. Type 0 is never a real message. The parameters are as wide as a
// pointer: several window events carry a window.
struct JXMessage {
    uint32_t type = 0;
    uintptr_t param1 = 0;
    uintptr_t param2 = 0;
    uintptr_t param3 = 0;

    bool operator==(const JXMessage&) const = default;
};

class cIJXMessageTarget {
public:
    // True when the target handled the message.
    virtual bool DoMessage(const JXMessage& message) = 0;

protected:
    ~cIJXMessageTarget() = default;
};
