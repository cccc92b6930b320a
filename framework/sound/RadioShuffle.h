// The radio's shuffle: Fisher-Yates from the front (for i from 1 on, swap i with a draw below i + 1),
// drawing from the platform's seeded generator so that a fixed seed gives a fixed order.
#pragma once

#include <utility>
#include <vector>

#include "framework/platform/RandomGenerator.h"

template <typename T>
void RadioShuffle(std::vector<T>& items, RandomGenerator& random) {
    for (size_t i = 1; i < items.size(); ++i)
        std::swap(items[i], items[random.RandomBelow(static_cast<uint32_t>(i + 1))]);
}
