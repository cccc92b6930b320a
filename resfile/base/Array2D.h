// A named two-dimensional grid of fixed-size cells kept in one memory handle, saved to and loaded
// from a resource file as one resource ('Arry' for the world's layers). Every live grid bears a name
// no other live grid bears, so that grids can be found and copied by name.
//
// The handle is also the stored form: cell size, rows and columns (16-bit each), two unused bytes, a
// slot of 4 bytes per row, then the cells row after row. The row slots are kept for the format only
// and written as 0: 4 bytes cannot hold a pointer here, so the row table lives beside the handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resfile/base/MacHandle.h"

class iResFile;

// Converts one cell of a resource stored in the other byte order.
using ArrayCellSwapProc = void (*)(void* cell, int32_t cellSize);

constexpr int32_t kArray2DHeaderSize = 8;

class Array2D {
public:
    // Every cell byte 0. The name is made unique (SetUniqueName).
    Array2D(int32_t cellSize, int32_t rows, int32_t columns, const char* name);
    ~Array2D();

    Array2D(const Array2D&) = delete;
    Array2D& operator=(const Array2D&) = delete;

    // Replaces the grid by the stored one and takes its name (made unique). `cellSwap` converts the
    // cells of a resource stored in the other byte order; null leaves them. A stored grid whose size
    // does not match its rows, columns and cell size is refused (kResErrShortRead when the data ends
    // early, kResErrBadFormat otherwise; LoadProblem() tells why) and the grid stays as it was.
    [[nodiscard]] OSErr Load(iResFile* file, uint32_t type, int16_t id, ArrayCellSwapProc cellSwap);
    // Stores the grid in native order, marked converted, under its name.
    [[nodiscard]] OSErr Save(iResFile* file, uint32_t type, int16_t id);

    void Resize(int32_t rows, int32_t columns);
    // Equal dimensions keep the handle and its cells; new ones get a new handle whose cells are
    // 0xA3 until filled. False when the handle cannot be had: the grid is then empty (0 x 0).
    bool Allocate(int32_t rows, int32_t columns);
    void Fill(uint8_t value);

    // Copy this grid's rows x columns x cell size cell bytes from or to the other grid. False, and
    // nothing copied, when the other grid holds fewer cell bytes or no grid bears the name.
    bool CopyFrom(const Array2D& other);
    bool CopyTo(Array2D& other) const;
    bool CopyFromNamed(const std::string& name);
    bool CopyToNamed(const std::string& name) const;

    static Array2D* FindByName(const std::string& name);
    // The name itself when free, else the name followed by the first free number: layer, layer0, ...
    void SetUniqueName(const std::string& name);

    // The swap function of 'Arry' resources: the header fields, then every cell through the cell
    // swap handed to Load. It never walks past the data, whatever the stored header says.
    static void ArraySwapProc(void* data, int32_t size);

    int32_t GetRows() const { return mRows; }
    int32_t GetColumns() const { return mColumns; }
    int32_t GetCellSize() const { return mCellSize; }
    int32_t GetHandleSize() const { return mSize; }
    const std::string& GetName() const { return mName; }
    MacHandle* GetHandle() const { return mHandle; }
    const std::string& LoadProblem() const { return mLoadProblem; }

    uint8_t* Row(int32_t row) const { return mRowTable[static_cast<size_t>(row)]; }
    uint8_t* Cell(int32_t row, int32_t column) const { return Row(row) + column * mCellSize; }
    // Typed cell reads and writes of cells of exactly sizeof(T) bytes, in native order. The stride is
    // the type's size, known to the compiler, so that sweeps over a row compile to plain loads.
    template <typename T>
    T Get(int32_t row, int32_t column) const {
        T value;
        std::memcpy(&value, Row(row) + static_cast<std::ptrdiff_t>(column) * sizeof(T), sizeof(T));
        return value;
    }
    template <typename T>
    void Set(int32_t row, int32_t column, const T& value) {
        std::memcpy(Row(row) + static_cast<std::ptrdiff_t>(column) * sizeof(T), &value, sizeof(T));
    }

    static int64_t StoredSize(int64_t cellSize, int64_t rows, int64_t columns) {
        return kArray2DHeaderSize + rows * (4 + columns * cellSize);
    }

private:
    void Join();
    void Leave();
    void TakeHandle(MacHandle* handle);
    void WriteHeader();
    void BuildRowTable();
    uint8_t* CellData() const;
    int64_t CellBytes() const;

    Array2D* mNext = nullptr;
    MacHandle* mHandle = nullptr;
    uint8_t* mData = nullptr;
    int32_t mColumns = -1;
    int32_t mRows = -1;
    std::vector<uint8_t*> mRowTable;
    int32_t mSize = 0;
    std::string mName;
    int32_t mCellSize;
    std::string mLoadProblem;
};
