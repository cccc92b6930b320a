// The neighbourhood: the picture of the street, where the player picks a house to play or quits. The
// application runs it modally at start-up and whenever the player leaves a house; the modal run ends with
// the house number picked (1 to 9), kLeft for Esc or kQuit for a confirmed quit. Hovering over a region
// shows its highlight; the regions that may be picked show the pointing hand.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "game/panels/NeighborhoodRegions.h"

class cJXBMP;
class cTovisApp;
class cWinNbhdPopup;

class cWinNbhd : public cJXWin {
public:
    // The modal results besides a house number.
    static constexpr int32_t kLeft = 1000;
    static constexpr int32_t kQuit = 1001;
    // Regions whose minimum level is at most this may be picked.
    static constexpr int32_t kLevel = 4;

    explicit cWinNbhd(cTovisApp* app);
    ~cWinNbhd() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    // Acts on a pick (a house number; 0 leaves; kQuitCommand asks before quitting) and ends the modal run.
    // A house that cannot be loaded, or a quit the player declines, keeps the window open. False then.
    bool Choose(int32_t number);

    int32_t GetHoveredRegion() const { return mHovered; }
    cWinNbhdPopup* GetPopup() const { return mPopup; }
    int32_t GetCentringX() const { return mCentringX; }
    int32_t GetCentringY() const { return mCentringY; }
    static bool IsAvailable(int32_t region) { return kLevel >= nbhd::kRegions[region].minimumLevel; }
    // The highlight a region shows at the window's level: 0 for none.
    static int32_t HighlightOf(int32_t region);
    // Where a region's highlight goes in the window, for the centring offset.
    static JXPoint HighlightPlace(int32_t region, int32_t centringX, int32_t centringY);

private:
    static bool UsesSecondImage(int32_t region);
    void UpdateCentring();
    void DropPopup();
    // Highlights the region under a point of the window (and drops the last one), as the pointer does.
    void HoverAt(int32_t x, int32_t y);

    cTovisApp* mApp;
    cJXBMP* mBackground = nullptr;
    cJXBMP* mImages[nbhd::kRegionCount][2] = {};
    int32_t mCentringX = 0;
    int32_t mCentringY = 0;
    int32_t mHovered = -1;
    bool mImagesLoaded = false;
    cWinNbhdPopup* mPopup = nullptr;
};
