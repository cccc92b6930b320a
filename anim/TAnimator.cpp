#include "anim/TAnimator.h"

#include <string>

#include "sim/save/ReconStream.h"

void TAnimator::Reset() {
    walking = false;
    routeIndex = -1;
    eventCount = 0;
    animating = 0;
    positionKnown = false;
}

void TAnimator::StopWalk() {
    targetH = h;
    targetV = v;
    walking = false;
}

void TAnimator::Reconstitute(ReconStream& stream, uint32_t version) {
    stream.TransferFloats(&h, 1);
    stream.TransferFloats(&v, 1);
    stream.TransferFloats(&direction, 1);
    stream.TransferShorts(&routeIndex, 1);
    if (!stream.IsReading() && route.size() > static_cast<size_t>(kMaxRoutePoints)) {
        throw ReconError("animation record: a route of " + std::to_string(route.size()) + " points cannot be saved");
    }
    int16_t count = static_cast<int16_t>(route.size());
    stream.TransferShorts(&count, 1);
    if (stream.IsReading()) {
        // The count sizes the route: refuse one that is negative, oversized or longer than the record.
        if (count < 0 || count > kMaxRoutePoints || count * 8 > stream.Remaining()) {
            throw ReconError("animation record: route point count " + std::to_string(count) + " is out of range");
        }
        if (routeIndex < -1 || routeIndex > count) {
            throw ReconError("animation record: route index " + std::to_string(routeIndex) + " is out of range");
        }
        route.assign(static_cast<size_t>(count), WorldPoint{});
    }
    for (WorldPoint& point : route) {
        stream.TransferLongs(&point.h, 1);
        stream.TransferLongs(&point.v, 1);
    }
    if (version >= 13) {
        stream.TransferLongs(&eventCount, 1);
        stream.TransferLongs(&animating, 1);
        if (stream.IsReading() && (eventCount < 0 || eventCount > kEventRingSize)) {
            throw ReconError("animation record: event count " + std::to_string(eventCount) + " is out of range");
        }
    }
    if (stream.IsReading()) {
        walking = routeIndex >= 0;
        positionKnown = true;
    }
}
