// A door: a multi-tile object that cuts the walls it stands in when placed (and mends them when taken
// away), and keeps per route id a score that leads people from room to room toward a goal.
#pragma once

#include "sim/object/cXMTObject.h"

#include <cstdint>
#include <vector>

class cXDoor : public cXMTObject {
public:
    static constexpr uint32_t kTypeTag = 0x444F4F52;  // 'DOOR'
    // Scores start here in the room of the route's source and fall with every tile walked.
    static constexpr int32_t kSourceScore = 20000;

    cXDoor(ObjectDefinition* definition, cXMTObject* lead, ObjectModule* module);

    // The wall sides (world orientation) this part cuts: from data word 13, turned with the facing.
    uint8_t GetWallMask() const;
    bool HasPortal() const;

    int32_t GetRouteScore(int16_t routeId) const;
    void SetRouteScore(int16_t routeId, int32_t score);
    void PropagateRouteScore(int16_t routeId, int32_t score);
    // Every door's score for the route: highest in the source's room, falling with the distance walked
    // through doors; the doors of the target's room are scored by the target's distance too. False when
    // no door of the target's room is reached (or either object is missing).
    static bool ComputeRouteScores(ObjectModule* module, int16_t routeId, int16_t targetId, int16_t sourceId);
    static void ResetRouteScores(ObjectModule* module, int16_t routeId);
    // Among the placed doors of the room, the one with the highest positive score (the first on a tie).
    static cXDoor* FindBestDoor(ObjectModule* module, int16_t routeId, int32_t room);
    // Appends the route's scores to "DoorScores.txt", a debugging dump written only when asked; 1 when
    // written, 0 when the file did not open.
    static int32_t DumpScores(ObjectModule* module, int16_t routeId, const char* path = "DoorScores.txt");

    void RemoveFromWorld() override;
    bool CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    bool PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }

private:
    // Sets the pattern of every cut side of every part's tile; pattern -1 gives each part its wall style.
    void SetCutPatterns(int32_t pattern);

    std::vector<int32_t> routeScores_;
};
