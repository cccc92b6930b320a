// A queue of framework messages that any thread may post to and pop from.
#pragma once

#include <cstdint>

#include "framework/core/JXMessage.h"

class cIJXMessageQueue {
public:
    // Deletes the queue, whatever the callers still hold.
    virtual void Release() = 0;
    virtual bool PostBack(const JXMessage& message) = 0;
    virtual bool PostFront(const JXMessage& message) = 0;
    // The first (last) message of the type, or equal to the message, counting from the front (back).
    virtual bool RemoveFirstOfType(uint32_t type) = 0;
    virtual bool RemoveFirstMessage(const JXMessage& message) = 0;
    virtual bool RemoveLastOfType(uint32_t type) = 0;
    virtual bool RemoveLastMessage(const JXMessage& message) = 0;
    // How many were removed.
    virtual uint32_t RemoveAllOfType(uint32_t type) = 0;
    virtual uint32_t RemoveAllMessages(const JXMessage& message) = 0;
    // How many were queued.
    virtual uint32_t Clear() = 0;
    // 0 when empty.
    virtual uint32_t PeekFrontType() = 0;
    virtual uint32_t PeekBackType() = 0;
    virtual bool ContainsType(uint32_t type) = 0;
    // Points into the queue and stays valid only until that message is removed: for a queue with a
    // single consumer. Null when empty.
    virtual const JXMessage* PeekFront() = 0;
    virtual const JXMessage* PeekBack() = 0;
    virtual bool ContainsMessage(const JXMessage& message) = 0;
    // Removes the message and returns its type; 0 when empty.
    virtual uint32_t PopFrontType() = 0;
    virtual uint32_t PopBackType() = 0;
    virtual bool RemoveType(uint32_t type) = 0;
    // False, with `out` untouched, when empty.
    virtual bool PopFront(JXMessage& out) = 0;
    virtual bool PopBack(JXMessage& out) = 0;
    virtual bool RemoveMessage(const JXMessage& message) = 0;
    // Block until a message can be popped. WaitPopFrontType and WaitPopBackType drop messages of type 0
    // and go on waiting.
    virtual uint32_t WaitPopFrontType() = 0;
    virtual uint32_t WaitPopBackType() = 0;
    virtual bool WaitPopFront(JXMessage& out) = 0;
    virtual bool WaitPopBack(JXMessage& out) = 0;
    virtual ~cIJXMessageQueue() = default;
};
