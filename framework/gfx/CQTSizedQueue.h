// A fixed ring of N elements addressed by age from a read index.
#pragma once

#include <array>
#include <cstddef>

template <typename T, size_t N>
class CQTSizedQueue {
public:
    // The element (age + read index) modulo N.
    T& GetByAge(size_t age) { return mItems[(age + mRead) % N]; }
    const T& GetByAge(size_t age) const { return mItems[(age + mRead) % N]; }
    // Moves the read index one step back: the element of age 0 becomes age 1.
    void StepBack() { mRead = (mRead + N - 1) % N; }
    size_t ReadIndex() const { return mRead; }

private:
    std::array<T, N> mItems{};
    size_t mRead = 0;
};
