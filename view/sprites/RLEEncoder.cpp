/*
 * Turns rows of pixels into run-length records, either from a plain pixel array or from an
 * existing frame that is checked, decoded and written again. Both ways feed a RowWriter one row at
 * a time from the top and then call Finish once, which adds the end code. The writer appends to
 * the caller's vector, so a frame's header has to be in place before the first row is added when
 * both share one vector.
 */
#include "view/sprites/RLEEncoder.h"

#include <algorithm>
#include <cstring>

#include "view/sprites/Decompressor.h"
#include "view/sprites/SpriteRowCodes.h"

namespace {

// Appends rows one at a time, holding back empty rows until a row with pixels follows.
class RowWriter {
public:
    explicit RowWriter(std::vector<uint8_t>& stream) : mStream(stream) {}

    // On false the held-back empty rows may already be in the stream without the row that follows
    // them, so callers clear their output.
    bool Add(const uint8_t* row, int32_t width) {
        int32_t end = width;
        while (end > 0 && row[end - 1] == kSpriteUncovered) {
            --end;
        }
        if (end == 0) {
            ++mEmptyRows;
            return true;
        }
        // A code's count is one byte, so 600 empty rows become 255, 255 and 90.
        for (; mEmptyRows > 0; mEmptyRows -= mEmptyRows > 255 ? 255 : mEmptyRows) {
            Put(kSpriteEmptyRows, mEmptyRows > 255 ? 255 : mEmptyRows);
        }
        // The runs are built apart because the header in front of them needs their size.
        WriteRuns(row, end);
        size_t length = kSpriteShortRowHeaderBytes + mRuns.size();
        if (length <= 255) {
            Put(kSpriteRowStart, static_cast<int32_t>(length));
        } else {
            // The length is taken again, since the long header is bigger and counts as part of the
            // record.
            length = kSpriteLongRowHeaderBytes + mRuns.size();
            if (length > kSpriteMaxRowRecordBytes) {
                return false;
            }
            Put(kSpriteRowStart, kSpriteLongRowCount);
            Put(kSpriteFrameEnd, kSpriteLongRowMark);
            Put(static_cast<uint8_t>(length >> 8), static_cast<int32_t>(length & 0xFF));
        }
        mStream.insert(mStream.end(), mRuns.begin(), mRuns.end());
        return true;
    }

    // Empty rows at the end need no codes: nothing follows the end code.
    void Finish() { Put(kSpriteFrameEnd, 0); }

private:
    void Put(uint8_t first, int32_t second) {
        mStream.push_back(first);
        mStream.push_back(static_cast<uint8_t>(second));
    }

    // The row 5 5 5 7 8 9 255 255 3 becomes a fill of 3, a literal of 7 8 9 with a padding byte, a
    // skip of 2 and a literal of 3 with padding: 4 + 6 + 2 + 4 = 16 bytes.
    void WriteRuns(const uint8_t* row, int32_t end) {
        mRuns.clear();
        int32_t x = 0;
        while (x < end) {
            const uint8_t value = row[x];
            int32_t run = 1;
            while (x + run < end && run < 255 && row[x + run] == value) {
                ++run;
            }
            if (value == kSpriteUncovered) {
                mRuns.insert(mRuns.end(), {kSpriteSkip, static_cast<uint8_t>(run)});
            } else if (run >= 2) {
                mRuns.insert(mRuns.end(), {kSpriteFill, static_cast<uint8_t>(run), value, value});
            } else {
                // Up to the next uncovered place or the next run of two equal bytes.
                int32_t next = x;
                // The first byte passes these tests, because it is covered and differs from its
                // neighbour, so a literal holds at least one byte and the outer loop moves on.
                while (next < end && next - x < 255 && row[next] != kSpriteUncovered &&
                       !(next + 1 < end && row[next + 1] == row[next])) {
                    ++next;
                }
                run = next - x;
                mRuns.insert(mRuns.end(), {kSpriteLiteral, static_cast<uint8_t>(run)});
                mRuns.insert(mRuns.end(), row + x, row + next);
                if ((run & 1) != 0) {
                    mRuns.push_back(0);  // the next code starts at an even offset
                }
            }
            x += run;
        }
    }

    std::vector<uint8_t>& mStream;
    std::vector<uint8_t> mRuns;
    int32_t mEmptyRows = 0;
};

}  // namespace

bool EncodeSpriteRows(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                      std::vector<uint8_t>& stream) {
    stream.clear();
    if (width < 0 || height < 0 || pitch < width || (pixels == nullptr && width > 0 && height > 0)) {
        return false;
    }
    RowWriter writer(stream);
    for (int32_t y = 0; y < height; ++y) {
        if (!writer.Add(pixels + static_cast<ptrdiff_t>(y) * pitch, width)) {
            stream.clear();
            return false;
        }
    }
    writer.Finish();
    return true;
}

bool EncodeSpriteFrame(const MacRect& bounds, const uint8_t* pixels, int32_t pitch, std::vector<uint8_t>& frame) {
    frame.clear();
    std::vector<uint8_t> stream;
    if (!EncodeSpriteRows(pixels, bounds.right - bounds.left, bounds.bottom - bounds.top, pitch, stream)) {
        return false;
    }
    // The vector was cleared, so the resize zeroes the header bytes that the bounds do not fill.
    frame.resize(kSpriteFrameStreamOffset);
    std::memcpy(frame.data(), &bounds, sizeof(bounds));
    frame.insert(frame.end(), stream.begin(), stream.end());
    return true;
}

// `frame` must not point into `out`, which is cleared before the frame is read.
bool ReencodeSpriteFrame(const uint8_t* frame, size_t bytes, std::vector<uint8_t>& out) {
    out.clear();
    if (frame == nullptr || bytes < static_cast<size_t>(kSpriteFrameStreamOffset)) {
        return false;
    }
    MacRect bounds;
    std::memcpy(&bounds, frame, sizeof(bounds));
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.bottom - bounds.top;
    const uint8_t* stream = frame + kSpriteFrameStreamOffset;
    const size_t streamBytes = bytes - kSpriteFrameStreamOffset;
    // This also refuses negative sizes, which the buffer's size below could not take.
    if (!RLEDecompressor::Validate(stream, streamBytes, width, height)) {
        return false;
    }
    out.assign(frame, frame + kSpriteFrameStreamOffset);
    RowWriter writer(out);
    RLEDecompressor rows(stream, streamBytes, width, height);
    std::vector<uint8_t> buffer(static_cast<size_t>(width), kSpriteUncovered);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = nullptr;
        // DecodeRow leaves uncovered places alone, so without the refill the pixels of the row
        // before would show through. Its result can be ignored, because Add finds empty rows
        // itself.
        std::fill(buffer.begin(), buffer.end(), kSpriteUncovered);
        rows.DecodeRow(buffer.data(), row);
        if (!writer.Add(row, width)) {
            out.clear();
            return false;
        }
    }
    writer.Finish();
    return true;
}
