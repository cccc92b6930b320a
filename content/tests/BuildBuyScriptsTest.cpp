// The build and buy scripts a player plays: a straight wall drawn straight (wall-straight.input), a wall
// drawn to the house cut away with no face left standing (wall-cutaway.input), a wall
// along the dining table refused (wall-object.input), the chosen
// wallpaper ringed in the chooser (wallpaper-chosen.input), a face of a standing wall papered where it
// is clicked (wallpaper-face.input), the floor, window and door shown under the pointer before a click
// (build-previews.input), the chooser's first paper showing on a new wall (wallpaper-first.input), and
// the buy catalogue's item card closed four ways, giving back the controls it covered as they were
// (buy-card.input).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

struct Area {
    int left, top, right, bottom;
};

constexpr Area kHouseView{0, 0, 800, 450};
constexpr Area kFundsLabel{2, 569, 80, 585};
// The part of the buy catalogue the item card covers: Hand, Sell, the sorts and the category tabs.
constexpr Area kCardArea{236, 451, 436, 600};

// Runs the script and reads its screenshots, each by its name without the script's prefix.
std::map<std::string, Frame> Play(const std::string& script, const std::vector<std::string>& names) {
    const std::vector<host::InputEvent> events = ScriptEvents(script);
    ProgramFolder program;
    EXPECT_EQ(program.RunScript(ScriptPath(script), events.back().frame + 2), 0) << program.Errors();
    std::map<std::string, Frame> shots;
    for (const std::string& name : names) {
        const std::string file = script + (name.empty() ? "" : "-" + name) + ".png";
        EXPECT_TRUE(ReadPng((program.Data() / file).string(), &shots[name])) << file;
    }
    return shots;
}

int Differing(const Frame& a, const Frame& b, const Area& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
    return count;
}

Area DifferingBox(const Frame& a, const Frame& b, const Area& area) {
    Area box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (a.At(x, y) != b.At(x, y))
                box = Area{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

TEST(BuildBuyScripts, AStraightWallDragIsDrawnAsAStraightWall) {
    std::map<std::string, Frame> shots = Play("wall-straight", {"before", ""});
    // Four walls along x take 16 pixels across each at this zoom; the end faces add a strip of 3 at
    // each end. A piece drawn beyond an end (the L the player saw) makes the wall a tile wider.
    // Around the wall, away from the selected person's marker, which steps on its own; the wall cursor
    // stands at the end corner.
    const Area wall = DifferingBox(shots[""], shots["before"], Area{380, 300, 560, 420});
    EXPECT_GE(wall.right - wall.left, 4 * 16) << "from x " << wall.left << " to " << wall.right;
    EXPECT_LE(wall.right - wall.left, 4 * 16 + 2 * 3 + 6) << "from x " << wall.left << " to " << wall.right;
    EXPECT_GT(Differing(shots[""], shots["before"], kFundsLabel), 0);
}

TEST(BuildBuyScripts, ANewWallInFrontOfACutAwayRoomFallsWholeWithItsEndFace) {
    std::map<std::string, Frame> shots = Play("wall-cutaway", {"before", ""});
    // Four pieces along y go down 8 pixels each toward the lawn; a cut-down wall adds a few pixels of
    // height. The first piece's end face standing full height (the lone sliver a player saw) reached
    // 18 pixels higher.
    const Area wall = DifferingBox(shots[""], shots["before"], Area{230, 200, 360, 330});
    EXPECT_GE(wall.right - wall.left, 4 * 16) << "from x " << wall.left << " to " << wall.right;
    EXPECT_LE(wall.bottom - wall.top, 4 * 8 + 12) << "from y " << wall.top << " to " << wall.bottom;
    EXPECT_GT(Differing(shots[""], shots["before"], kFundsLabel), 0);
}

TEST(BuildBuyScripts, AClickOnAFaceOfAStandingWallPapersThatFace) {
    std::map<std::string, Frame> shots = Play("wallpaper-face", {"before", ""});
    EXPECT_GT(Differing(shots[""], shots["before"], kFundsLabel), 0);
    // One face of one tile: a strip no wider than a tile (32 pixels), left of where the wall cursor
    // stays after the pointer left the wall.
    const Area face = DifferingBox(shots[""], shots["before"], Area{300, 0, 440, 300});
    EXPECT_GT(face.right - face.left, 8) << "from x " << face.left << " to " << face.right;
    EXPECT_LE(face.right - face.left, 40) << "from x " << face.left << " to " << face.right;
}

TEST(BuildBuyScripts, TheFirstPaperShowsOnANewWall) {
    std::map<std::string, Frame> shots = Play("wallpaper-first", {"before", ""});
    // The chooser starts on a paper that a new wall (plain plaster) does not already show: the papered
    // face changes all over, and its price is paid.
    EXPECT_GT(Differing(shots[""], shots["before"], Area{400, 280, 510, 400}), 400);
    EXPECT_GT(Differing(shots[""], shots["before"], kFundsLabel), 0);
}

TEST(BuildBuyScripts, AWallAlongTheDiningTableIsRefusedAndCostsNothing) {
    std::map<std::string, Frame> shots = Play("wall-object", {"before", "refused", ""});
    // While dragged, the refusal stands over the table where the cost would be; after the release the
    // table's edge is as it was and the funds too.
    EXPECT_GT(Differing(shots["refused"], shots["before"], Area{368, 204, 533, 224}), 200);
    EXPECT_EQ(Differing(shots[""], shots["before"], Area{403, 214, 458, 254}), 0);
    EXPECT_EQ(Differing(shots[""], shots["before"], kFundsLabel), 0);
}

// The chooser's cells on the screen, and the ring colour (250, 210, 40) as the frame holds it.
constexpr Area kChooserCells[2] = {{470, 451, 532, 513}, {534, 451, 596, 513}};
constexpr uint16_t kRing = (250 >> 3) << 11 | (210 >> 2) << 5 | (40 >> 3);

int RingPixels(const Frame& frame, const Area& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += frame.At(x, y) == kRing ? 1 : 0;
    }
    return count;
}

TEST(BuildBuyScripts, TheChosenWallpaperIsRingedInTheChooser) {
    std::map<std::string, Frame> shots = Play("wallpaper-chosen", {"first", ""});
    // The ring runs round the cell, 3 pixels wide.
    EXPECT_GT(RingPixels(shots["first"], kChooserCells[0]), 4 * 3 * 50);
    EXPECT_EQ(RingPixels(shots["first"], kChooserCells[1]), 0);
    EXPECT_EQ(RingPixels(shots[""], kChooserCells[0]), 0);
    EXPECT_GT(RingPixels(shots[""], kChooserCells[1]), 4 * 3 * 50);
}

TEST(BuildBuyScripts, TheItemCardClosesByEscapeAPanelClickTheBuyButtonAndAClickOnIt) {
    std::map<std::string, Frame> shots = Play("buy-card", {"none", "shown", "escape", "panel", "buy-button", "card"});
    EXPECT_GT(Differing(shots["shown"], shots["none"], kCardArea), 1000);
    // The click on the card closed it and went no further: the tab under it was not pressed.
    for (const char* closed : {"escape", "panel", "buy-button", "card"})
        EXPECT_EQ(Differing(shots[closed], shots["none"], kCardArea), 0) << closed;
}

TEST(BuildBuyScripts, WhatAClickWouldPlaceShowsUnderThePointer) {
    std::map<std::string, Frame> shots =
        Play("build-previews", {"none", "floor-a", "floor-b", "window-a", "window-b", "door", "door-set"});
    // Each preview against the lot with the pointer away, in the view around where the pointer is, and
    // around where it was before the move, which the preview has left.
    const struct Case {
        const char* shot;
        Area here;
        Area before;
    } cases[] = {
        // The floor lies at the foot of the wall face pointed at, below the pointer, with its price;
        // then on the grass tile under the pointer.
        {"floor-a", Area{370, 320, 450, 370}, Area{0, 0, 0, 0}},
        {"floor-b", Area{470, 310, 550, 360}, Area{370, 335, 440, 370}},
        // The window stands in the wall around the pointer, and moves along the wall with it.
        {"window-a", Area{370, 250, 430, 330}, Area{0, 0, 0, 0}},
        {"window-b", Area{440, 220, 500, 300}, Area{370, 250, 430, 330}},
        {"door", Area{500, 170, 560, 290}, Area{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const Area box = DifferingBox(shots[c.shot], shots["none"], kHouseView);
        EXPECT_GT(Differing(shots[c.shot], shots["none"], c.here), 400)
            << "changed from " << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
        EXPECT_EQ(Differing(shots[c.shot], shots["none"], c.before), 0);
    }
    EXPECT_EQ(Differing(shots["door"], shots["none"], kFundsLabel), 0) << "nothing is bought by pointing";
    // The click sets the door where it was shown, drawn there at once, and pays for it.
    const Area door{500, 170, 560, 290};
    EXPECT_EQ(Differing(shots["door-set"], shots["door"], door), 0);
    EXPECT_GT(Differing(shots["door-set"], shots["none"], kFundsLabel), 0);
}

}  // namespace
