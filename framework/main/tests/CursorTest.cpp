// Cursors: the manager's stock cursors and ids, cursor file names, and windows that name their cursor
// by id, so that a cursor replaced under an id is never applied after it is deleted.
#include "framework/gfx/cQLCursor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Cursors.h"
#include "host/testing/TempFolder.h"

namespace {

// A 1 x 1 cursor file whose one pixel is opaque white.
void WriteCursorFile(const std::string& path) {
    const uint8_t bytes[] = {0, 0, 2, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0,  0, 48,  0,   0,   0,   22, 0, 0, 0, 40, 0,
                             0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0,   0,   0,   0,   0,  0, 0, 0, 0,  0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 255, 255, 255, 255, 0,  0, 0, 0};
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before a cursor loads it. Binary mode keeps the bytes from being changed as text.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class CursorTest : public WinMgrTest {
protected:
    // The manager is fetched only after Init, which gives the tests a manager already holding the
    // stock cursors.
    void SetUp() override {
        WinMgrTest::SetUp();
        gFrameWork = CreateFrameWork();
        gWinMgr->Init();
        cursors = gWinMgr->GetCursorManager();
    }
    // The window manager shuts down while the framework still exists. The framework goes last, and
    // its global is cleared so that nothing later sees the deleted object.
    void TearDown() override {
        gWinMgr->Shutdown();
        WinMgrTest::TearDown();
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
    }

    // Borrowed from the window manager, so the fixture does not delete it.
    cQLCursorManager* cursors = nullptr;
};

TEST_F(CursorTest, TheManagerStartsWithTheStockCursorsAndKeepsOneCursorPerId) {
    ASSERT_NE(cursors->GetCursor(0), nullptr);
    // The system hands out one shared handle for each stock cursor, so loading it again gives a
    // handle that can be compared.
    EXPECT_EQ(cursors->GetCursor(0)->GetHandle(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(cursors->GetCursor(14)->GetHandle(), LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_EQ(cursors->GetCursor(2)->GetHandle(), LoadCursorA(nullptr, IDC_IBEAM));
    // The stock ids have gaps: 0, 2 and 14 are filled, 1 is not.
    EXPECT_EQ(cursors->GetCursor(1), nullptr);

    // The refused add below must leave this object alone, because the same object is added again
    // once id 0 is free.
    auto* arrow = new cQLSystemCursorW95(10);
    EXPECT_FALSE(cursors->AddCursor(arrow, 0));  // taken
    EXPECT_TRUE(cursors->RemoveCursor(0, true));
    EXPECT_EQ(cursors->GetCursor(0), nullptr);
    EXPECT_EQ(cursors->FindCursor(0), nullptr);
    EXPECT_TRUE(cursors->AddCursor(arrow, 0));
    EXPECT_EQ(cursors->GetCursor(0), arrow);
    EXPECT_FALSE(cursors->RemoveCursor(3, true));
    // Passing false only unregisters the cursor, and the test owns it again. The second call finds
    // nothing, so even with true it must not delete what the test deletes next.
    EXPECT_TRUE(cursors->RemoveCursorByPointer(arrow, false));
    EXPECT_EQ(cursors->GetCursor(0), nullptr);
    EXPECT_FALSE(cursors->RemoveCursorByPointer(arrow, true));
    delete arrow;
    // The stock handles are shared: deleting the stock cursors leaves them.
    const HCURSOR wait = cursors->GetCursor(14)->GetHandle();
    cursors->RemoveAllCursors(true);
    EXPECT_EQ(cursors->GetCount(), 0u);
    host::CursorDescription description;
    ASSERT_TRUE(host::DescribeCursor(wait, &description));
    // 32514 is the value of IDC_WAIT, the cursor found under id 14 above.
    EXPECT_EQ(description.stockId, 32514);
}

TEST_F(CursorTest, ACursorFileNameMustEndInCur) {
    TempFolder folder;
    const std::string file = folder.File("pointer.cur");
    WriteCursorFile(file);
    const struct {
        std::string name;
        const char* bitmap;
        bool loads;
    } cases[] = {
        {file, "pointer.bmp", true},
        {folder.File("POINTER.CUR"), "POINTER.bmp", true},
        {folder.File("pointer.bmp"), "", false},
        {"cur", "", false},
        {folder.File("pointer.curx"), "", false},
    };
    for (const auto& c : cases) {
        // The bitmap's name keeps the folder and the case of the stem: POINTER.CUR gives
        // POINTER.bmp. That row also loads, though the file was written as pointer.cur.
        const cQLString bitmap = cQLCursor::BitmapName(cQLString(c.name.c_str()));
        // An empty name stays empty here; joined to the folder it would become a path.
        const std::string expected = c.bitmap[0] == 0 ? "" : folder.File(c.bitmap);
        EXPECT_EQ(std::string(bitmap.GetCString()), expected) << c.name;
        cQLCursor cursor{cQLString(c.name.c_str())};
        EXPECT_EQ(cursor.GetHandle() != nullptr, c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(std::string(cursor.GetLoadError().GetCString()),
                      "\"" + c.name + "\": a cursor file name must end in \".cur\"");
        }
    }
}

TEST_F(CursorTest, AWindowAppliesTheCursorNowRegisteredUnderItsId) {
    TempFolder folder;
    const std::string file = folder.File("pointer.cur");
    WriteCursorFile(file);
    RecordingWin* child = MakeChild(root, "child", JXRect{10, 10, 110, 110});
    // The point lies inside the child, whose id has not been set yet, so the cursor under id 0
    // shows.
    Mouse(kJXEventMouseMove, 20, 20);
    EXPECT_EQ(host::CurrentCursor(), LoadCursorA(nullptr, IDC_ARROW));

    // The game replaces the default cursor while the window exists.
    ASSERT_TRUE(cursors->RemoveCursor(0, true));
    auto* pointer = new cQLCursor(cQLString(file.c_str()));
    ASSERT_NE(pointer->GetHandle(), nullptr);
    ASSERT_TRUE(cursors->AddCursor(pointer, 0));
    Mouse(kJXEventMouseMove, 21, 20);
    EXPECT_EQ(host::CurrentCursor(), pointer->GetHandle());
    EXPECT_EQ(cQLCursor::GetShown(), pointer);

    // An id not registered shows the default; once registered, its own.
    child->SetCursor(17, true);
    // Id 17 is still empty, so the lookup falls back to id 0, which now holds the file's cursor.
    EXPECT_EQ(host::CurrentCursor(), pointer->GetHandle());
    // The constructor's number is separate from the manager's id: number 1 gives the cross,
    // registered here under 17.
    auto* finger = new cQLSystemCursorW95(1);
    ASSERT_TRUE(cursors->AddCursor(finger, 17));
    Mouse(kJXEventMouseMove, 22, 20);
    EXPECT_EQ(host::CurrentCursor(), LoadCursorA(nullptr, IDC_CROSS));
    // The cursor on screen, deleted, takes itself off.
    ASSERT_TRUE(cursors->RemoveCursor(17, true));
    // No mouse move follows the removal, so nothing has yet applied the default in place of the
    // deleted cursor.
    EXPECT_EQ(host::CurrentCursor(), nullptr);
    EXPECT_EQ(cQLCursor::GetShown(), nullptr);
}

}  // namespace
