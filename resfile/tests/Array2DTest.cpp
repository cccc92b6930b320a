/*
 * Tests Array2D from its memory layout and unique names to copying between grids and its stored
 * form. Each test gets a fresh resource file in a temporary folder. Store writes hand-made bytes
 * into it, with a flag that tells the byte order, and LoadInto reads a resource back through
 * Array2D::Load. The load tests thereby cover native data, data of the other byte order, and
 * damaged data, after which the grid must be as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/testing/TempFolder.h"
#include "resfile/base/Array2D.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResErrors.h"
#include "resfile/swap/ByteSwap.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kArry = TypeCode("Arry");

// Cells of any size but 2 are left as they are.
void Swap16Cell(void* cell, int32_t size) {
    if (size == 2) {
        ByteSwap16(cell);
    }
}

class Array2DTest : public ::testing::Test {
protected:
    // Must stay above path, whose initializer calls folder.File; members are initialized in the
    // order of their declaration.
    TempFolder folder;
    std::string path = folder.File("grids.iff");

    // Store and LoadInto open the file without creating it, so it has to exist before the test
    // body runs.
    void SetUp() override {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(PName(path).bytes), 0);
    }

    // Stores raw bytes as one 'Arry' resource; converted = 0 means the other byte order.
    void Store(int16_t id, const Bytes& bytes, int16_t converted, const std::string& name = "stored") {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
        // An empty vector may give a null data pointer, which memcpy must not be handed even for
        // zero bytes.
        if (!bytes.empty()) {
            std::memcpy(h->data, bytes.data(), bytes.size());
        }
        file.AddResource(h, kArry, id, PName(name).bytes, converted);
        file.WriteResource(h);
        file.ReleaseResource(h);
        ASSERT_EQ(file.GetError(), 0);
        DisposeHandle(h);
        EXPECT_EQ(file.Close(), 0);
    }

    // The file object ends with this call, so the cells a test reads afterwards must not depend on
    // it. EXPECT is used because ASSERT needs a function that returns void.
    OSErr LoadInto(Array2D& grid, int16_t id, ArrayCellSwapProc swap) {
        IFFResFile file;
        EXPECT_EQ(file.Open(path.c_str(), 0), 0);
        return grid.Load(&file, kArry, id, swap);
    }
};

TEST_F(Array2DTest, LayoutOfTheHandleAndCellAddresses) {
    Array2D grid(2, 4, 3, "layout");
    // 8 header bytes, then 4 rows of a 4-byte slot and three 2-byte cells: 8 + 4 * 10 = 48.
    EXPECT_EQ(grid.GetHandleSize(), 48);
    const uint8_t* data = grid.GetHandle()->data;
    // The row slots come before the cells: 8 + 4 * 4 = 24 is where the cells start, and row 1,
    // column 2 lies 6 + 4 bytes further.
    EXPECT_EQ(grid.Cell(1, 2) - data, 34);
    EXPECT_EQ(grid.Get<int16_t>(3, 2), 0);
    int16_t header[3];
    std::memcpy(header, data, sizeof(header));
    EXPECT_EQ(header[0], 2);
    EXPECT_EQ(header[1], 4);
    EXPECT_EQ(header[2], 3);
    EXPECT_EQ(data[6], 0xA3);  // the unused bytes keep the fill of a new handle
    EXPECT_EQ(data[7], 0xA3);

    grid.Set<int16_t>(2, 1, 0x1234);
    grid.Resize(4, 3);  // same dimensions keep the cells
    EXPECT_EQ(grid.Get<int16_t>(2, 1), 0x1234);
    grid.Resize(5, 3);
    EXPECT_EQ(grid.GetHandleSize(), 8 + 5 * 10);
    // A real change of size gives new cells that hold the handle fill, unlike the zeros after
    // construction.
    EXPECT_EQ(grid.Cell(4, 2)[1], 0xA3);
    grid.Fill(7);
    EXPECT_EQ(grid.Get<uint16_t>(4, 2), 0x0707);
}

TEST_F(Array2DTest, NamesStayUniqueAmongLiveGrids) {
    auto first = std::make_unique<Array2D>(1, 1, 1, "layer");
    Array2D second(1, 1, 1, "layer");
    Array2D third(1, 1, 1, "layer");
    EXPECT_EQ(first->GetName(), "layer");
    EXPECT_EQ(second.GetName(), "layer0");
    EXPECT_EQ(third.GetName(), "layer1");
    EXPECT_EQ(Array2D::FindByName("layer0"), &second);
    // Destroying the grid gives its name back, so the fourth grid can take "layer" without a
    // number although "layer0" and "layer1" are still in use.
    first.reset();
    EXPECT_EQ(Array2D::FindByName("layer"), nullptr);
    Array2D fourth(1, 1, 1, "layer");
    EXPECT_EQ(fourth.GetName(), "layer");
    Array2D unnamed(1, 1, 1, "");
    EXPECT_EQ(unnamed.GetName(), "0");
}

TEST_F(Array2DTest, CopiesCheckTheOtherGridAndTheName) {
    Array2D small(1, 2, 2, "small");
    Array2D large(1, 3, 3, "large");
    large.Fill(9);
    small.Fill(1);
    EXPECT_TRUE(small.CopyFrom(large));
    EXPECT_EQ(small.Get<uint8_t>(1, 1), 9);
    small.Fill(4);
    // Either direction with the smaller grid on the other side would run past it.
    EXPECT_FALSE(large.CopyFrom(small));
    EXPECT_FALSE(large.CopyTo(small));
    EXPECT_EQ(large.Get<uint8_t>(0, 0), 9);
    EXPECT_EQ(small.Get<uint8_t>(0, 0), 4);
    EXPECT_TRUE(small.CopyToNamed("large"));  // this grid's cell bytes only
    EXPECT_EQ(large.Get<uint8_t>(0, 0), 4);
    // The copy runs over bytes, not over rows and columns: the 4 bytes of small cover the three
    // cells of row 0 in large and the first of row 1, so (1, 1) keeps its 9.
    EXPECT_EQ(large.Get<uint8_t>(1, 0), 4);
    EXPECT_EQ(large.Get<uint8_t>(1, 1), 9);
    EXPECT_FALSE(large.CopyToNamed("small"));
    EXPECT_FALSE(small.CopyFromNamed("no such grid"));
    EXPECT_FALSE(small.CopyToNamed("no such grid"));
}

TEST_F(Array2DTest, SaveAndLoadNativeOrderKeepsCellsAndName) {
    Array2D saved(2, 4, 3, "objects");
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row 2, column 0 holds 0x0201, which a swap applied by mistake would turn into
            // 0x0102.
            saved.Set<uint16_t>(r, c, static_cast<uint16_t>(0x0100 * r + c + 1));  // ids with both bytes used
        }
    }
    {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(saved.Save(&file, kArry, 3), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    Array2D loaded(1, 1, 1, "scratch");
    // The cell swap applies to resources of the other byte order only: this one is native.
    ASSERT_EQ(LoadInto(loaded, 3, &Swap16Cell), 0);
    EXPECT_EQ(loaded.GetName(), "objects0");  // the saved grid still bears the name
    EXPECT_EQ(loaded.GetCellSize(), 2);
    ASSERT_EQ(loaded.GetRows(), 4);
    ASSERT_EQ(loaded.GetColumns(), 3);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(loaded.Get<uint16_t>(r, c), saved.Get<uint16_t>(r, c)) << r << "," << c;
        }
    }
    // Cells lie in one run without gaps between rows: 4 * 3 * 2 = 24 bytes.
    EXPECT_EQ(std::memcmp(loaded.Cell(0, 0), saved.Cell(0, 0), 24), 0);
}

TEST_F(Array2DTest, LoadsTheOtherByteOrderThroughTheCellSwap) {
    Bytes big;
    PutBig16(big, 2);  // cell size
    PutBig16(big, 2);  // rows
    PutBig16(big, 3);  // columns
    PutBig16(big, 0xA3A3);
    PutBig32(big, 0xDEADBEEF);  // row slots: meaningless once stored
    PutBig32(big, 0xDEADBEEF);
    for (uint16_t v : {0x0102, 0x0000, 0x0304, 0x7F00, 0x0001, 0xFFFE}) {
        PutBig16(big, v);
    }
    // The 0 marks the bytes as being in the other order, which makes Load swap the header and call
    // the cell swap.
    Store(4, big, 0, "mac grid");
    Array2D grid(1, 1, 1, "scratch");
    ASSERT_EQ(LoadInto(grid, 4, &Swap16Cell), 0);
    EXPECT_EQ(grid.GetName(), "mac grid");
    ASSERT_EQ(grid.GetRows(), 2);
    ASSERT_EQ(grid.GetColumns(), 3);
    EXPECT_EQ(grid.Get<uint16_t>(0, 0), 0x0102);
    EXPECT_EQ(grid.Get<uint16_t>(0, 2), 0x0304);
    EXPECT_EQ(grid.Get<uint16_t>(1, 0), 0x7F00);
    EXPECT_EQ(grid.Get<uint16_t>(1, 2), 0xFFFE);

    Array2D bytes(1, 1, 1, "scratch");  // byte cells need no cell swap: only the header turns
    ASSERT_EQ(LoadInto(bytes, 4, nullptr), 0);
    EXPECT_EQ(bytes.GetCellSize(), 2);
    // The same resource without a cell swap: the stored bytes 01 02 are read as they stand, low
    // byte first.
    EXPECT_EQ(bytes.Get<uint16_t>(0, 0), 0x0201);
}

TEST_F(Array2DTest, RefusesTruncatedAndInconsistentGrids) {
    struct Case {
        const char* what;
        Bytes bytes;
        OSErr error;
        const char* says;
    };
    auto native = [](int16_t cellSize, int16_t rows, int16_t columns, size_t total) {
        Bytes b(total, 0);
        const int16_t header[3] = {cellSize, rows, columns};
        // The 5-byte case has no room for the whole 6-byte header, so the copy is cut to the
        // buffer.
        std::memcpy(b.data(), header, std::min(total, sizeof(header)));
        return b;
    };
    // A 2-byte grid of 4 by 3 needs exactly 48 bytes, so 47 is short and 49 too long. With cell
    // size 0 the sum is 8 + 4 * 4 = 24, which fits the data, so the size itself must be refused.
    const Case cases[] = {
        {"shorter than the header", native(1, 1, 1, 5), kResErrShortRead, "truncated"},
        {"cells cut short", native(2, 4, 3, 47), kResErrShortRead, "truncated"},
        {"more data than the header says", native(2, 4, 3, 49), kResErrBadFormat, "inconsistent"},
        {"rows far beyond the data", native(1, 30000, 1, 48), kResErrShortRead, "truncated"},
        {"zero cell size", native(0, 4, 3, 24), kResErrBadFormat, "impossible"},
        {"negative rows", native(1, -2, 3, 48), kResErrBadFormat, "impossible"},
    };
    int16_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(id, c.bytes, 1);
        Array2D grid(2, 2, 2, "kept");
        // Marks the grid, so that the checks after the failed load can tell that name, dimensions
        // and cells were kept.
        grid.Fill(5);
        EXPECT_EQ(LoadInto(grid, id, &Swap16Cell), c.error);
        EXPECT_NE(grid.LoadProblem().find(c.says), std::string::npos) << grid.LoadProblem();
        EXPECT_EQ(grid.GetName(), "kept");
        EXPECT_EQ(grid.GetRows(), 2);
        EXPECT_EQ(grid.Get<uint16_t>(1, 1), 0x0505);
        ++id;
    }
    // The same faults in the other byte order: the swap must stay inside the data.
    Bytes bigLie;
    // The header claims 30000 by 30000 cells but nothing follows its 8 bytes, so swapping even one
    // cell would leave the data.
    PutBig16(bigLie, 2);
    PutBig16(bigLie, 30000);
    PutBig16(bigLie, 30000);
    PutBig16(bigLie, 0);
    Store(30, bigLie, 0);
    Array2D grid(1, 1, 1, "kept");
    EXPECT_EQ(LoadInto(grid, 30, &Swap16Cell), kResErrShortRead);
    EXPECT_EQ(LoadInto(grid, 99, nullptr), kResErrNotFound);
}

}  // namespace
