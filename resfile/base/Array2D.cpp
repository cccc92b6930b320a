/*
 * Keeps a named two-dimensional grid in one memory block laid out as it is stored: an 8-byte
 * header, four bytes per row, then the cells row by row. The block stays locked while the grid
 * owns it, because the data pointer and the row table point into it. All grids are linked in one
 * list, through which names are kept unique and copies by name find their partner. Load and Save
 * pass the block to and from a resource file. The list and the swap pointer are unguarded globals.
 */
#include "resfile/base/Array2D.h"

#include <cstddef>
#include <cstdio>
#include <limits>

#include "resfile/base/PString.h"
#include "resfile/files/ResErrors.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ByteSwap.h"

namespace {

Array2D* gFirstArray = nullptr;
// Swap functions carry no context: Load hands the cell swap over here just before it reads.
ArrayCellSwapProc gArrayCellSwap = nullptr;

int16_t ReadNative16(const uint8_t* p) {
    int16_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

void WriteNative16(uint8_t* p, int16_t value) {
    std::memcpy(p, &value, sizeof(value));
}

bool FitsInt16(int32_t value) {
    return value >= 0 && value <= std::numeric_limits<int16_t>::max();
}

}  // namespace

// The size may be refused, which leaves the grid without a block but still listed under its name.
// New cells are zeroed here because Resize does not clear them.
Array2D::Array2D(int32_t cellSize, int32_t rows, int32_t columns, const char* name) : mCellSize(cellSize) {
    Join();
    SetUniqueName(name != nullptr ? name : "");
    Resize(rows, columns);
    if (mHandle != nullptr) {
        std::memset(CellData(), 0, static_cast<size_t>(CellBytes()));
    }
}

Array2D::~Array2D() {
    DisposeHandle(mHandle);
    Leave();
}

void Array2D::Join() {
    mNext = gFirstArray;
    gFirstArray = this;
}

void Array2D::Leave() {
    for (Array2D** link = &gFirstArray; *link != nullptr; link = &(*link)->mNext) {
        if (*link == this) {
            *link = mNext;
            break;
        }
    }
    mNext = nullptr;
}

Array2D* Array2D::FindByName(const std::string& name) {
    for (Array2D* grid = gFirstArray; grid != nullptr; grid = grid->mNext) {
        if (grid->mName == name) {
            return grid;
        }
    }
    return nullptr;
}

// A free name is kept as it is; a taken one gets the first free number, so a second "Map" becomes
// "Map0". An empty name becomes "0", then "1" and so on. The grid leaves the list first so that it
// cannot collide with its own name.
void Array2D::SetUniqueName(const std::string& name) {
    Leave();
    mName = name;
    for (int n = 0; mName.empty() || FindByName(mName) != nullptr; ++n) {
        mName = name + std::to_string(n);
    }
    Join();
}

bool Array2D::Allocate(int32_t rows, int32_t columns) {
    // With unchanged dimensions the block and its cells survive. Otherwise the old block goes
    // before the new size is checked, so a failed call leaves an empty grid and the old cells are
    // lost.
    if (mHandle != nullptr && rows == mRows && columns == mColumns) {
        return true;
    }
    DisposeHandle(mHandle);
    mHandle = nullptr;
    mData = nullptr;
    mRowTable.clear();
    mRows = 0;
    mColumns = 0;
    mSize = 0;
    // The stored header keeps every dimension in 16 bits.
    if (!FitsInt16(rows) || !FitsInt16(columns) || mCellSize <= 0 || !FitsInt16(mCellSize)) {
        return false;
    }
    // Computed in 64 bits, since dimensions that each fit in 16 bits can still multiply past what
    // a handle's 32-bit size can hold.
    const int64_t size = StoredSize(mCellSize, rows, columns);
    if (size > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    MacHandle* handle = NewHandle(static_cast<int32_t>(size));
    if (handle == nullptr) {
        return false;
    }
    mHandle = handle;
    mData = HLock(handle);
    mRows = rows;
    mColumns = columns;
    mSize = static_cast<int32_t>(size);
    return true;
}

void Array2D::Resize(int32_t rows, int32_t columns) {
    if (!Allocate(rows, columns)) {
        return;
    }
    WriteHeader();
    BuildRowTable();
}

void Array2D::WriteHeader() {
    WriteNative16(mData, static_cast<int16_t>(mCellSize));
    WriteNative16(mData + 2, static_cast<int16_t>(mRows));
    WriteNative16(mData + 4, static_cast<int16_t>(mColumns));
    // The row slots mean nothing once stored; zeros keep saved files reproducible.
    std::memset(mData + kArray2DHeaderSize, 0, static_cast<size_t>(mRows) * 4);
}

// Must run whenever the block or its dimensions change, or the rows point into old memory. With
// 2-byte cells, 3 rows and 4 columns, the cells begin at 8 + 12 = 20 and the rows at 20, 28 and
// 36.
void Array2D::BuildRowTable() {
    mRowTable.resize(static_cast<size_t>(mRows));
    uint8_t* row = CellData();
    for (int32_t r = 0; r < mRows; ++r) {
        mRowTable[static_cast<size_t>(r)] = row;
        row += static_cast<std::ptrdiff_t>(mColumns) * mCellSize;
    }
}

// Needs a block. CellBytes gives 0 without one, and the copy methods test that before they ask for
// this pointer.
uint8_t* Array2D::CellData() const {
    return mData + kArray2DHeaderSize + static_cast<std::ptrdiff_t>(mRows) * 4;
}

int64_t Array2D::CellBytes() const {
    return mHandle == nullptr ? 0 : static_cast<int64_t>(mRows) * mColumns * mCellSize;
}

void Array2D::Fill(uint8_t value) {
    if (mHandle == nullptr || mRows == 0 || mColumns == 0) {
        return;
    }
    std::memset(CellData(), value, static_cast<size_t>(CellBytes()));
}

// Copies raw bytes in storage order and ignores the dimensions: a 2 x 6 source fills a 3 x 4 grid
// cell after cell, not by coordinates. The source may be larger, and its surplus is left out. An
// empty target succeeds with nothing copied.
bool Array2D::CopyFrom(const Array2D& other) {
    if (&other == this) {
        return true;
    }
    if (other.CellBytes() < CellBytes()) {
        return false;
    }
    if (CellBytes() > 0) {
        std::memcpy(CellData(), other.CellData(), static_cast<size_t>(CellBytes()));
    }
    return true;
}

bool Array2D::CopyTo(Array2D& other) const {
    if (&other == this) {
        return true;
    }
    if (other.CellBytes() < CellBytes()) {
        return false;
    }
    if (CellBytes() > 0) {
        std::memcpy(other.CellData(), CellData(), static_cast<size_t>(CellBytes()));
    }
    return true;
}

bool Array2D::CopyFromNamed(const std::string& name) {
    const Array2D* other = FindByName(name);
    return other != nullptr && CopyFrom(*other);
}

bool Array2D::CopyToNamed(const std::string& name) const {
    Array2D* other = FindByName(name);
    return other != nullptr && CopyTo(*other);
}

// Runs inside GetResource. The three header fields have to be swapped before they are read,
// because they tell where the cells begin and how many there are.
void Array2D::ArraySwapProc(void* data, int32_t size) {
    if (size < kArray2DHeaderSize) {
        return;
    }
    auto* bytes = static_cast<uint8_t*>(data);
    ByteSwap16(bytes);
    ByteSwap16(bytes + 2);
    ByteSwap16(bytes + 4);
    const int16_t cellSize = ReadNative16(bytes);
    const int16_t rows = ReadNative16(bytes + 2);
    const int16_t columns = ReadNative16(bytes + 4);
    // A header that does not describe the data exactly leaves the cells alone; Load refuses it.
    if (gArrayCellSwap == nullptr || cellSize <= 0 || rows < 0 || columns < 0 ||
        StoredSize(cellSize, rows, columns) != size) {
        return;
    }
    uint8_t* cell = bytes + kArray2DHeaderSize + static_cast<std::ptrdiff_t>(rows) * 4;
    const int64_t count = static_cast<int64_t>(rows) * columns;
    for (int64_t i = 0; i < count; ++i, cell += cellSize) {
        gArrayCellSwap(cell, cellSize);
    }
}

// Reads into a separate handle and checks it before touching the grid, so a refused resource
// leaves the old cells and name in place and the reason in mLoadProblem.
OSErr Array2D::Load(iResFile* file, uint32_t type, int16_t id, ArrayCellSwapProc cellSwap) {
    mLoadProblem.clear();
    gArrayCellSwap = cellSwap;
    MacHandle* handle = file->GetResource(type, id, &Array2D::ArraySwapProc);
    // Cleared at once, so the swap procedure of this load cannot reach cells read by another.
    gArrayCellSwap = nullptr;
    if (handle == nullptr) {
        const OSErr error = file->GetError() != 0 ? file->GetError() : kResErrNotFound;
        mLoadProblem = "grid " + std::to_string(id) + " cannot be read (error " + std::to_string(error) + ")";
        return error;
    }

    const int32_t size = ::GetHandleSize(handle);
    const uint8_t* data = HLock(handle);
    OSErr refusal = 0;
    char why[200];
    if (size < kArray2DHeaderSize) {
        refusal = kResErrShortRead;
        std::snprintf(why, sizeof(why), "grid %d is truncated: %d bytes, less than its 8-byte header", id, size);
    } else {
        const int16_t cellSize = ReadNative16(data);
        const int16_t rows = ReadNative16(data + 2);
        const int16_t columns = ReadNative16(data + 4);
        const int64_t expected = StoredSize(cellSize, rows, columns);
        if (cellSize <= 0 || rows < 0 || columns < 0) {
            refusal = kResErrBadFormat;
            std::snprintf(why, sizeof(why), "grid %d has an impossible header: cell size %d, %d rows, %d columns", id,
                          cellSize, rows, columns);
        } else if (size != expected) {
            refusal = size < expected ? kResErrShortRead : kResErrBadFormat;
            std::snprintf(why, sizeof(why),
                          "grid %d is %s: %d bytes for %d rows of %d cells of %d bytes (%lld expected)", id,
                          size < expected ? "truncated" : "inconsistent", size, rows, columns, cellSize,
                          static_cast<long long>(expected));
        }
    }
    if (refusal != 0) {
        HUnlock(handle);
        (void)file->FreeResource(handle);  // the refusal is the result to report
        mLoadProblem = why;
        return refusal;
    }

    uint8_t name[256];
    PStrClear(name);
    // The name is fetched while the handle still belongs to the file. After ReleaseResource the
    // grid owns the block and disposes of it later.
    file->GetResourceName(handle, name);
    file->ReleaseResource(handle);

    TakeHandle(handle);
    std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    SetUniqueName(text);
    return 0;
}

// Takes ownership of a block whose header was already checked; the dimensions are read from it
// unchecked. The row table comes last, as it needs the new pointer and sizes.
void Array2D::TakeHandle(MacHandle* handle) {
    DisposeHandle(mHandle);
    mHandle = handle;
    mData = HLock(handle);
    mSize = ::GetHandleSize(handle);
    mCellSize = ReadNative16(mData);
    mRows = ReadNative16(mData + 2);
    mColumns = ReadNative16(mData + 4);
    BuildRowTable();
}

// The file holds the grid's own block only for the time of the write. ReleaseResource then gives
// it back, so the grid can go on using and later dispose of it.
OSErr Array2D::Save(iResFile* file, uint32_t type, int16_t id) {
    if (mHandle == nullptr) {
        return kResErrNoMemory;
    }
    uint8_t name[256];
    CopyCStrToPStr255(mName.c_str(), name);
    file->AddResource(mHandle, type, id, name, 1);
    if (file->GetError() != 0) {
        return file->GetError();
    }
    file->WriteResource(mHandle);
    // Fetched before the release, so that the result reported is that of the write.
    const OSErr error = file->GetError();
    file->ReleaseResource(mHandle);
    return error;
}
