// A mouse cursor of the framework and the manager that keeps them.
// Stand-in: the manager holds only the default cursor (id 0), and applying a cursor makes it the current
// one; the cursors loaded from the look's cursor files replace it.
#pragma once

#include <cstdint>
#include <memory>

class cQLCursor {
public:
    explicit cQLCursor(uint32_t id) : mId(id) {}
    virtual ~cQLCursor() = default;

    // Makes this cursor the one shown.
    virtual void Apply();
    uint32_t GetId() const { return mId; }

    // The cursor applied last, null before any.
    static cQLCursor* GetCurrent();

private:
    uint32_t mId;
};

class cQLCursorManager {
public:
    cQLCursorManager() = default;
    virtual ~cQLCursorManager() = default;

    virtual bool Init();
    virtual bool Shutdown();
    // Id 0 is the default cursor; unknown ids give it too.
    virtual cQLCursor* GetCursor(uint32_t id);

private:
    std::unique_ptr<cQLCursor> mDefault;
};
