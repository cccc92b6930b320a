// Mouse cursors of the framework. A cursor knows both forms: a cursor of the window system read from a
// ".cur" file, or the ".bmp" picture beside that file, which the graphic system draws over each frame
// as its overlay when it does not use the system's pointer. The manager keeps cursors by id; windows
// name theirs by id, so that a cursor replaced under an id is never drawn after it is gone.
#pragma once

#include <cstdint>
#include <map>

#include "framework/core/cQLString.h"
#include "host/Cursors.h"

class cIJXBuffer;

class cQLCursor {
public:
    // Loads the cursor file; a file that cannot be loaded leaves a cursor without handle or image.
    explicit cQLCursor(const cQLString& name);
    virtual ~cQLCursor();
    cQLCursor(const cQLCursor&) = delete;
    cQLCursor& operator=(const cQLCursor&) = delete;

    // The system form with the graphic system's system pointer, the ".bmp" twin otherwise. False, with
    // the reason in GetLoadError (also on the debug stream), for a name without the ".cur" ending or a
    // file that cannot be read.
    virtual bool Load(const cQLString& name);
    // Makes this cursor the one on screen.
    virtual void Apply();

    bool UsesSystemCursor() const { return mUsesSystemCursor; }
    const cQLString& GetName() const { return mName; }
    HCURSOR GetHandle() const { return mHandle; }
    cIJXBuffer* GetImage() const { return mImage; }
    const cQLString& GetLoadError() const { return mLoadError; }

    // The cursor applied last and still alive; null before any.
    static cQLCursor* GetShown();
    // The picture beside a cursor file: the name with ".cur" made ".bmp"; empty without that ending.
    static cQLString BitmapName(const cQLString& name);

protected:
    // A cursor with nothing loaded.
    cQLCursor();
    void NoteLoadError(const cQLString& text);

    bool mUsesSystemCursor = true;
    cQLString mName;
    HCURSOR mHandle = nullptr;
    cIJXBuffer* mImage = nullptr;
    cQLString mLoadError;
};

// A stock cursor of the window system by type: 0 arrow, 1 cross, 2 I-beam, 4 no, 5 to 9 the sizing
// arrows, 10 up arrow, 14 wait; none for other types. It is always shown as a system cursor, switching
// the overlay off: it has no picture of its own.
class cQLSystemCursorW95 : public cQLCursor {
public:
    explicit cQLSystemCursorW95(int32_t type);
    // The stock handle is shared: it is not destroyed.
    ~cQLSystemCursorW95() override;
};

// Cursor ids the framework registers its stock cursors under.
constexpr int32_t kCursorArrow = 0;
constexpr int32_t kCursorIBeam = 2;
constexpr int32_t kCursorWait = 14;
// Registered by the game; the combo box shows it.
constexpr int32_t kCursorFinger = 17;

class cQLCursorManager {
public:
    cQLCursorManager() = default;
    virtual ~cQLCursorManager();
    cQLCursorManager(const cQLCursorManager&) = delete;
    cQLCursorManager& operator=(const cQLCursorManager&) = delete;

    // Registers the stock arrow (id 0), wait (14) and I-beam (2) cursors.
    virtual bool Init();
    // Removes and deletes every cursor.
    virtual bool Shutdown();
    // Id 0 is the default cursor; null for an id not registered.
    virtual cQLCursor* GetCursor(int32_t id);
    virtual cQLCursor* FindCursor(int32_t id);
    // A new cursor from the file, registered even when it cannot be loaded; false (the cursor deleted)
    // when the id is taken.
    virtual bool AddCursorFromFile(const cQLString& name, int32_t id);
    // False when the id is taken: the caller keeps the cursor.
    virtual bool AddCursor(cQLCursor* cursor, int32_t id);
    virtual bool RemoveCursor(int32_t id, bool deleteIt);
    virtual bool RemoveCursorByPointer(cQLCursor* cursor, bool deleteIt);
    virtual void RemoveAllCursors(bool deleteThem);

    size_t GetCount() const { return mCursors.size(); }

private:
    cQLCursor* mDefault = nullptr;
    std::map<int32_t, cQLCursor*> mCursors;
};
