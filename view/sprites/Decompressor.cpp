/*
 * Three row sources share one pull interface: the caller asks for rows in order, or skips some,
 * and gets a pointer to the bytes. The run-length source writes into the caller's buffer, while
 * the table and sine sources point straight into their own memory. Its read position, rows left
 * and pending empty rows are advanced by DecodeRow and SkipRows alike, so the two can be mixed.
 * Validate walks a whole stream by the same codes without decoding it.
 */
#include "view/sprites/Decompressor.h"

#include <cmath>
#include <cstring>

#include "resfile/base/MathConstants.h"
#include "view/sprites/SpriteRowCodes.h"

RLEDecompressor::RLEDecompressor(const uint8_t* stream, size_t bytes, int32_t width, int32_t height)
    : mStart(stream),
      mSize(stream != nullptr ? bytes : 0),
      mWidth(width > 0 ? width : 0),
      mRowsLeft(height > 0 ? height : 0) {}

// The long form shows itself by the frame-end code and mark right after the count. No run starts
// with a frame-end code, so a short row of the same count is not mistaken for it. The length is
// stored high byte first: bytes 1 and 4 give 260.
size_t RLEDecompressor::ReadRowLength(uint8_t count) {
    if (count == kSpriteLongRowCount && Has(2) && mStart[mPosition] == kSpriteFrameEnd &&
        mStart[mPosition + 1] == kSpriteLongRowMark) {
        if (!Has(4)) {
            return 0;
        }
        const size_t length = static_cast<size_t>(mStart[mPosition + 2]) << 8 | mStart[mPosition + 3];
        mPosition += 4;
        return length;
    }
    return count;
}

// Each call uses up one of the rows left and reads codes until one closes the row; the record's
// stored length plays no part. `row` points at the buffer even when the result is false, so a
// caller that filled it with 255 then sees an uncovered row.
bool RLEDecompressor::DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) {
    row = rowBuffer;
    if (mDone != 0) {
        return false;
    }
    if (mRowsLeft <= 0) {
        mDone = 1;
        return false;
    }
    --mRowsLeft;
    bool wrote = false;
    bool started = false;
    int32_t x = 0;
    for (;;) {
        if (!Has(2)) {
            Fail();  // no end code before the stream's end
            return wrote;
        }
        const size_t code = mPosition;
        const uint8_t operation = mStart[code];
        const int32_t count = mStart[code + 1];
        mPosition += 2;
        switch (operation) {
            case kSpriteSkip:
                if (count > mWidth - x) {
                    Fail();
                    return wrote;
                }
                x += count;
                break;
            case kSpriteFill:
                if (!Has(2) || count > mWidth - x) {
                    Fail();
                    return wrote;
                }
                std::memset(rowBuffer + x, mStart[mPosition], static_cast<size_t>(count));
                mPosition += 2;
                x += count;
                wrote = true;
                break;
            case kSpriteLiteral:
                if (!Has(static_cast<size_t>(count)) || count > mWidth - x) {
                    Fail();
                    return wrote;
                }
                std::memcpy(rowBuffer + x, mStart + mPosition, static_cast<size_t>(count));
                mPosition += static_cast<size_t>(count);
                x += count;
                // Codes start at even offsets from the stream's start.
                mPosition += mPosition & 1;
                wrote = true;
                break;
            case kSpriteRowStart:
                if (started) {
                    mPosition = code;  // the next row's
                    return wrote;
                }
                // Called only to move past the long header's four extra bytes, which would
                // otherwise be read as codes, the first of them as the end of the frame.
                if (count == kSpriteLongRowCount && ReadRowLength(count) == 0) {
                    Fail();
                    return wrote;
                }
                started = true;
                break;
            case kSpriteFrameEnd:
                // This also closes a row in progress, so the call that gives the last pixels can
                // already leave IsDone true.
                mDone = 1;
                return wrote;
            case kSpriteEmptyRows:
                // One empty row per call, n in all: the code is read again until its rows are given.
                if (mPendingEmptyRows > 0) {
                    if (--mPendingEmptyRows > 0) {
                        mPosition = code;
                    }
                    return wrote;
                }
                // With count 3 and no row started, this call takes one, leaves 2 and goes back to
                // the code; the next leaves 1 and goes back again; the third reaches 0 and stays
                // past it. After a started row all 3 are left for later calls, because this call's
                // row is the one with pixels.
                mPendingEmptyRows = count;
                if (started) {
                    mPosition = code;  // the started row ends here
                    return wrote;
                }
                if (mPendingEmptyRows > 0) {
                    --mPendingEmptyRows;
                }
                if (mPendingEmptyRows > 0) {
                    mPosition = code;
                }
                return wrote;
            default:
                return wrote;  // passed over; the row ends
        }
    }
}

// Rows are passed by their record lengths, so their runs are not looked at. Empty rows still
// pending from an earlier call are used up first.
void RLEDecompressor::SkipRows(int32_t n) {
    if (n <= 0 || mDone != 0) {
        return;
    }
    if (mPendingEmptyRows > 0) {
        const int32_t taken = mPendingEmptyRows < n ? mPendingEmptyRows : n;
        mPendingEmptyRows -= taken;
        mRowsLeft -= taken;
        n -= taken;
        if (mPendingEmptyRows > 0) {
            return;
        }
        mPosition += 2;  // past the empty-rows code that was waiting
    }
    while (n > 0) {
        if (mRowsLeft <= 0) {
            mDone = 1;
            return;
        }
        if (!Has(2)) {
            Fail();
            return;
        }
        const size_t code = mPosition;
        const uint8_t operation = mStart[code];
        const int32_t count = mStart[code + 1];
        mPosition += 2;
        switch (operation) {
            case kSpriteRowStart: {
                const size_t length = ReadRowLength(static_cast<uint8_t>(count));
                // The stored length counts from the row start code, header included. The 0 that
                // ReadRowLength gives for a cut-short header therefore fails the test below as
                // well.
                const size_t header = mPosition - code;
                // A record shorter than its header would never move on; one past the end overreads.
                if (length < header || length > mSize - code) {
                    Fail();
                    return;
                }
                mPosition = code + length;
                --n;
                --mRowsLeft;
                break;
            }
            case kSpriteFrameEnd:
                mDone = 1;
                return;
            case kSpriteEmptyRows:
                if (count <= n) {
                    n -= count;
                    mRowsLeft -= count;
                } else {
                    // The code covers more rows than are left to skip: with count 5 and n 2, 3
                    // stay pending and the position returns to the code, the state DecodeRow
                    // expects when it reads the code again.
                    mPosition = code;
                    mPendingEmptyRows = count - n;
                    mRowsLeft -= n;
                    n = 0;
                }
                break;
            default:
                // Runs outside a row record: the stream has lost its rows.
                Fail();
                return;
        }
    }
}

// True at the first end code: bytes after it are not looked at, and fewer rows than the height are
// accepted. `at` must not pass `bytes`, or the unsigned subtraction in `has` would wrap.
bool RLEDecompressor::Validate(const uint8_t* stream, size_t bytes, int32_t width, int32_t height) {
    if (stream == nullptr || width < 0 || height < 0) {
        return false;
    }
    size_t at = 0;
    int64_t rows = 0;
    auto has = [&](size_t count) { return bytes - at >= count; };
    for (;;) {
        if (!has(2)) {
            return false;
        }
        const size_t code = at;
        const uint8_t operation = stream[at];
        const uint8_t count = stream[at + 1];
        at += 2;
        if (operation == kSpriteFrameEnd) {
            return true;
        }
        if (operation == kSpriteEmptyRows) {
            rows += count;
            if (count == 0 || rows > height) {
                return false;
            }
            continue;
        }
        if (operation != kSpriteRowStart || ++rows > height) {
            return false;
        }
        size_t length = count;
        // Must stay the same test as in ReadRowLength, or a stream accepted here would be decoded
        // differently.
        if (count == kSpriteLongRowCount && has(2) && stream[at] == kSpriteFrameEnd &&
            stream[at + 1] == kSpriteLongRowMark) {
            if (!has(4)) {
                return false;
            }
            length = static_cast<size_t>(stream[at + 2]) << 8 | stream[at + 3];
            at += 4;
        }
        if (length < at - code || length > bytes - code) {
            return false;
        }
        const size_t end = code + length;
        int32_t x = 0;
        while (at < end) {
            if (end - at < 2) {
                return false;
            }
            const uint8_t run = stream[at];
            const int32_t n = stream[at + 1];
            at += 2;
            size_t payload = 0;
            if (run == kSpriteFill) {
                payload = 2;
            } else if (run == kSpriteLiteral) {
                // An odd literal carries a padding byte, so 3 pixels take 4 bytes.
                payload = static_cast<size_t>(n + (n & 1));
            } else if (run != kSpriteSkip) {
                return false;
            }
            if (end - at < payload || n > width - x) {
                return false;
            }
            at += payload;
            x += n;
        }
    }
}

ArrayDecompressor::ArrayDecompressor(const uint8_t* table, int32_t rowCount, int32_t stride, int32_t firstRow)
    : mTable(table),
      mRowCount(table != nullptr && rowCount > 0 ? rowCount : 0),
      mStride(stride > 0 ? stride : 0),
      mNextRow(firstRow) {}

// Nothing is copied and `rowBuffer` is not used. Starting at row -2, two calls give the shared
// zero row and the third gives table row 0; the result is true for zero rows too.
bool ArrayDecompressor::DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) {
    static const uint8_t kZeros[kMaxOutsideRowBytes] = {};
    if (mNextRow >= 0 && mNextRow < mRowCount) {
        row = mTable + static_cast<ptrdiff_t>(mNextRow) * static_cast<ptrdiff_t>(mStride);
    } else {
        row = kZeros;
    }
    // Stopping at the row count keeps the index from overflowing, however long the reading runs on
    // below the table.
    if (mNextRow < mRowCount) {
        ++mNextRow;
    }
    return true;
}

void ArrayDecompressor::SkipRows(int32_t n) {
    if (n > 0) {
        const int64_t next = static_cast<int64_t>(mNextRow) + n;
        mNextRow = next < mRowCount ? static_cast<int32_t>(next) : mRowCount;
    }
}

DummyDecompressor::DummyDecompressor(int32_t selector, bool forward)
    : mSelector(selector < 1   ? 1
                : selector > 3 ? 3
                               : selector),
      mForward(forward ? 1 : 0) {
    GetPatternTables();
}

const uint8_t* DummyDecompressor::GetPatternTables() {
    static const struct Tables {
        uint8_t bytes[3 * 1024];
        Tables() {
            const int32_t periods[3] = {1024, 512, 256};
            for (int32_t t = 0; t < 3; ++t) {
                const int32_t period = periods[t];
                for (int32_t i = 0; i < 1024; ++i) {
                    // The absolute value folds the wave's negative half upwards. As 0.5 is added
                    // before the fold, a sine of 1 gives 255, 0 gives 0 and -1 gives 254.
                    const double s = std::sin(kTwoPi * (i % period) / period);
                    bytes[t * 1024 + i] = static_cast<uint8_t>(static_cast<int32_t>(std::fabs(s * 255.0 + 0.5)));
                }
            }
        }
    } tables;
    return tables.bytes;
}

// Position and step are both below 512 in size, so one correction is enough: 300 rows onwards from
// 500 are a step of 600 % 512 = 88, and 588 becomes 76.
void DummyDecompressor::Move(int32_t rows) {
    // Positions stay even and within 0..510, however far the move.
    const int32_t step = static_cast<int32_t>((2 * static_cast<int64_t>(rows)) % 512);
    mPosition += mForward != 0 ? step : -step;
    if (mPosition > 511) {
        mPosition -= 512;
    } else if (mPosition < 0) {
        mPosition += 512;
    }
}

// The highest position, 510, plus a row's 512 bytes ends at 1022, inside the table's 1024.
bool DummyDecompressor::DecodeRow(uint8_t* rowBuffer, const uint8_t*& row) {
    // Selector 1 reads the last table (period 256), 3 the first (period 1024).
    row = GetPatternTables() + 1024 * (3 - mSelector) + mPosition;
    Move(1);
    return true;
}

void DummyDecompressor::SkipRows(int32_t n) {
    if (n > 0) {
        Move(n);
    }
}
