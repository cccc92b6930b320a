// A fixed-capacity stack on the storage of the ring queue: the write index is its top. Pushing onto a
// full stack drops the bottom element.
#pragma once

#include "resfile/base/CQTSizedQueue.h"

template <typename T, uint32_t N>
class CQTSizedStack : public CQTSizedQueue<T, N> {
public:
    // False (and `out` untouched) on an empty stack.
    bool Pop(T& out) {
        if (this->IsEmpty()) {
            return false;
        }
        this->mWrite = (this->mWrite + N - 1) % N;
        out = this->mItems[this->mWrite];
        this->mFull = 0;
        return true;
    }
};
