// Row sources of the sprite blit loops: the rows of a run-length-encoded frame, of an uncompressed
// table (the light shading tables, read alongside a sprite) or of a sine test pattern.
#pragma once

#include <cstddef>
#include <cstdint>

class Decompressor {
public:
    virtual ~Decompressor() = default;

    // Produces the next row: `row` is set to where its bytes are. True when the row holds at least
    // one pixel.
    virtual bool DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) = 0;
    // Passes over n rows without producing them.
    virtual void SkipRows(int32_t n) = 0;
};

// Decodes a frame's stream into the caller's row buffer (at least `width` bytes). Only the places a row
// covers are written, so callers keep their buffers filled with 255 (kSpriteUncovered). The stream is
// trusted for nothing: no code writes past the width, no row is given past the height, nothing is
// read past the stream's end. A stream that breaks those bounds ends at the fault and counts as bad.
class RLEDecompressor : public Decompressor {
public:
    // `stream` is the frame's byte 10 and `bytes` how many stream bytes the frame holds.
    RLEDecompressor(const uint8_t* stream, size_t bytes, int32_t width, int32_t height);

    bool DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) override;
    void SkipRows(int32_t n) override;

    // After the end code, the last row or a fault: every further row is empty.
    bool IsDone() const { return mDone != 0; }
    bool IsBad() const { return mBad; }

    // Whether a stream is well formed for a frame of that size: rows whose records are as long as
    // their codes, whose runs stay inside the width, no more rows than the height, and an end code
    // inside the bytes. The encoder writes only such streams.
    static bool Validate(const uint8_t* stream, size_t bytes, int32_t width, int32_t height);

private:
    bool Has(size_t count) const { return mSize - mPosition >= count; }
    void Fail() {
        mBad = true;
        mDone = 1;
    }
    // Reads a row record's length at a row start code (position past its two bytes); 0 when the
    // header is cut short. Moves past a long header's extra bytes.
    size_t ReadRowLength(uint8_t count);

    const uint8_t* mStart;
    size_t mPosition = 0;
    int32_t mPendingEmptyRows = 0;
    uint8_t mDone = 0;
    bool mBad = false;
    size_t mSize;
    int32_t mWidth;
    int32_t mRowsLeft;
};

// Rows of an uncompressed table, `stride` bytes apart. The reading may start above the table or run on
// below it: those rows read as zeros (for the light tables, no light).
class ArrayDecompressor : public Decompressor {
public:
    // The longest row that reads as zeros outside the table.
    static constexpr int32_t kMaxOutsideRowBytes = 65536;

    // `firstRow` is the table row the first DecodeRow gives; it may be negative.
    ArrayDecompressor(const uint8_t* table, int32_t rowCount, int32_t stride, int32_t firstRow = 0);

    bool DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) override;
    void SkipRows(int32_t n) override;

private:
    const uint8_t* mTable;
    int32_t mRowCount;
    int32_t mStride;
    int32_t mNextRow;
};

// Rows of a sine pattern for trying the blitters without sprites: each row is 512 bytes of one of three
// tables (periods 256, 512 and 1024 for selectors 1, 2 and 3), starting two bytes further on (or back)
// than the row before.
class DummyDecompressor : public Decompressor {
public:
    static constexpr int32_t kRowBytes = 512;

    // `selector` is a zoom level 1-3 (others read as the nearest); `forward` moves the rows onwards.
    DummyDecompressor(int32_t selector, bool forward);

    bool DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) override;
    void SkipRows(int32_t n) override;

    int32_t GetPosition() const { return mPosition; }
    // The three tables one after another, built on first use: period 1024, 512, then 256.
    static const uint8_t* GetPatternTables();

private:
    void Move(int32_t rows);

    int32_t mPosition = 0;
    int32_t mSelector;
    uint8_t mForward;
};
