// The per-object slot records built from a definition's slot descriptors: where objects sit on it
// (containers), where a person's headline icons are drawn, and where a person goes to use it (routing).
#pragma once

#include <cstdint>

struct ContainerSlot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t index = -1;
    int16_t contained = 0;
    int32_t capacity = 50;
    int32_t spare = 0;

    // A slot made without a resource: offsets 0, index -1, empty, capacity 50.
    void Init() { *this = ContainerSlot{}; }
};

struct HeadlineSlot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t index = -1;
    int16_t value = 0;
    uint8_t state[13] = {};
};

struct RoutingSlot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t index = -1;
    int32_t standWeight = 0;
    int32_t sitWeight = 0;
    int32_t secondStandWeight = 0;
    int32_t flags = 0;
    int32_t targetSlot = -1;
    int32_t minProximity = 1;
    int32_t maxProximity = 1;
    int32_t bestProximity = 1;
    float distanceWeight = 3.0f;
    int32_t runtime = 0;

    void Init() { *this = RoutingSlot{}; }
};
