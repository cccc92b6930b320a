// A fixed-capacity ring of N elements that never allocates. Pushing into a full ring overwrites the
// oldest element. The instance of frame times (unsigned long, 1000) also measures the frame rate.
#pragma once

#include <array>
#include <cstdint>

#include "host/Time.h"

template <typename T, uint32_t N>
class CQTSizedQueue {
    static_assert(N > 0, "a ring needs room for one element");

public:
    CQTSizedQueue() = default;
    virtual ~CQTSizedQueue() = default;

    void Push(const T& element) {
        // Pushing the slot's own element (the damage ring does) must not copy it onto itself.
        if (&element != &mItems[mWrite]) {
            mItems[mWrite] = element;
        }
        mWrite = (mWrite + 1) % N;
        if (mFull != 0) {
            mRead = mWrite;
        } else if (mWrite == mRead) {
            mFull = 1;
        }
    }

    uint32_t Count() const {
        if (mWrite > mRead) {
            return mWrite - mRead;
        }
        if (mWrite == mRead) {
            return mFull != 0 ? N : 0;
        }
        return N - mRead + mWrite;
    }

    bool IsEmpty() const { return mWrite == mRead && mFull == 0; }
    bool IsFull() const { return mFull != 0; }
    uint32_t Capacity() const { return mCapacity; }

    // Age 0 is the oldest element.
    T& GetByAge(uint32_t age) { return mItems[(mRead + age) % N]; }
    const T& GetByAge(uint32_t age) const { return mItems[(mRead + age) % N]; }

    void Clear() {
        mWrite = 0;
        mRead = 0;
        mFull = 0;
    }

    // Turns the ring one slot back without changing its count: what was the element of the greatest
    // age becomes age 0. The damage ring rolls its three lists this way.
    void StepBack() {
        mRead = (mRead + N - 1) % N;
        mWrite = (mWrite + N - 1) % N;
    }

    // Frame-time ring: one mark per drawn frame.
    void PushCurrentTime() { Push(static_cast<T>(timeGetTime())); }

    // Frame-time ring: frames per second over the marks since the last call, which empties the ring.
    // Two marks of the same millisecond give 0: no rate can be told from them.
    double TakeFramesPerSecond() {
        const uint32_t n = Count();
        double rate = 0.0;
        if (n >= 2) {
            const auto newest = static_cast<uint32_t>(mItems[(mRead + n - 1) % N]);
            const auto oldest = static_cast<uint32_t>(mItems[mRead]);
            const uint32_t span = newest - oldest;
            if (span != 0) {
                rate = (n - 1) * 1000.0 / span;
            }
        }
        Clear();
        return rate;
    }

protected:
    std::array<T, N> mItems{};
    uint32_t mCapacity = N;
    uint32_t mWrite = 0;
    uint32_t mRead = 0;
    uint32_t mFull = 0;
};
