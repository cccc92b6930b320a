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

class SpriteSet;

struct HeadlineSlot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t index = -1;
    int16_t headline = 0;               // 0: none shown
    const SpriteSet* source = nullptr;  // the object's own sprites or the global headline set
    int16_t animation = 0;
    int16_t priority = 0;
    int32_t time = 0;  // people count it down
    uint8_t changed = 0;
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
