// Resource ids of the control panel's bitmaps, and the size the sample content draws each in: the
// panels load them by these ids, and a panel whose bitmap is missing puts a plain block of that size
// in its place. bmpmake draws the sample pictures from the same table.
#pragma once

#include <cstdint>

namespace panelbmp {

// The view control: decoration, turn, zoom, wall and mode buttons, and the three labels' backs.
constexpr int32_t kBuildMode = 2003;
constexpr int32_t kCutaway = 2004;
constexpr int32_t kDecoration = 2005;
constexpr int32_t kWallsUp = 2006;
constexpr int32_t kWallsDown = 2007;
constexpr int32_t kBuyMode = 2008;
constexpr int32_t kOptionsMode = 2009;
constexpr int32_t kLiveMode = 2010;
constexpr int32_t kRotateUp = 2011;
constexpr int32_t kRotateDown = 2012;
constexpr int32_t kZoomIn = 2013;
constexpr int32_t kZoomOut = 2014;
constexpr int32_t kPersonSelector = 2015;  // the person panels' selector, a strip of 4 cells
// The selector's parts by the height of a click: at most 55 motives, to 84 relationships, to 111
// personality, below skills. Its picture shows each panel's sign in its part.
constexpr int32_t kPersonSelectorBounds[3] = {55, 84, 111};
constexpr int32_t kFundsLabel = 2016;
constexpr int32_t kTimeLabel = 2017;
constexpr int32_t kFamilyLabel = 2018;
constexpr int32_t kViewControlFrame = 3005;
constexpr int32_t kCatalogPopupFrame = 3006;

// The build panel: undo, redo, then the twelve tabs.
constexpr int32_t kUndo = 64;
constexpr int32_t kRedo = 65;
constexpr int32_t kFirstTab = 66;
// The item chooser.
constexpr int32_t kChooserBack = 78;
constexpr int32_t kChooserForward = 79;
constexpr int32_t kChooserCaption = 80;
constexpr int32_t kChooserCell = 81;  // six 62 x 62 frames side by side
// The floor choices (the chooser's first images), and the first choice image of each other tab.
constexpr int32_t kFirstFloorChoice = 82;
constexpr int32_t kFirstTabChoice = 200;  // tab t's images start at 200 + 10 t (tab 3 excepted)

// The buy catalogue.
constexpr int32_t kBuyCategory0 = 43;
constexpr int32_t kBuyCategory2 = 44;
constexpr int32_t kBuyCategory1 = 45;
constexpr int32_t kSortByFunction = 46;
constexpr int32_t kSortByRoom = 47;
constexpr int32_t kCatalogFrame = 48;
constexpr int32_t kFirstRoomCategory = 50;
constexpr int32_t kFirstFunctionCategory = 57;
constexpr int32_t kPreviousPage = 100;
constexpr int32_t kNextPage = 101;

// The options panel's decoration, drawn at its top-left corner.
constexpr int32_t kOptionsDecoration = 102;
// Live mode: the people panel's frame, its eight slot frames (normal and selected side by side), the
// picture in the middle of its pie menu, and the four person panels' frames (motives, personality,
// relationships, skills).
constexpr int32_t kPeopleFrame = 3000;
constexpr int32_t kFirstPeopleSlot = 1033;
constexpr int32_t kPeoplePiePicture = 800;
constexpr int32_t kMotivesFrame = 3001;
constexpr int32_t kPersonalityFrame = 3002;
constexpr int32_t kRelationshipsFrame = 3003;
constexpr int32_t kSkillsFrame = 3004;
// The roster's pictures: portraits of three mood frames, name plates of two, face strips of five.
constexpr int32_t kPortraitIds[8] = {1041, 1025, 1042, 1003, 1014, 1043, 1044, 1045};
constexpr int32_t kFirstPlate = 1054;
constexpr int32_t kFirstFaces = 1046;

// Cells of a chooser cell's picture, and the two widths of choice images it places.
constexpr int32_t kChooserCellSize = 62;
constexpr int32_t kNarrowChoice = 58;

struct Size {
    int32_t id;
    int32_t width;
    int32_t height;
    int32_t columns;  // frames side by side
};

// The size of every panel bitmap the sample content draws (whole bitmap, all frames).
constexpr Size kSizes[] = {
    {kBuildMode, 160, 34, 4},
    {kCutaway, 144, 40, 4},
    {kDecoration, 70, 36, 1},
    {kWallsUp, 160, 40, 4},
    {kWallsDown, 160, 36, 4},
    {kBuyMode, 160, 34, 4},
    {kOptionsMode, 152, 34, 4},
    {kLiveMode, 144, 32, 4},
    {kRotateUp, 176, 34, 4},
    {kRotateDown, 176, 34, 4},
    {kZoomIn, 276, 30, 6},
    {kZoomOut, 276, 30, 6},
    {kPersonSelector, 128, 150, 4},
    {kFundsLabel, 78, 16, 1},
    {kTimeLabel, 78, 15, 1},
    {kFamilyLabel, 104, 20, 1},
    {kViewControlFrame, 235, 150, 1},
    {kCatalogPopupFrame, 201, 150, 1},
    {kUndo, 100, 75, 4},
    {kRedo, 100, 75, 4},
    {kChooserBack, 80, 20, 4},
    {kChooserForward, 80, 20, 4},
    {kChooserCaption, 880, 20, 4},
    {kChooserCell, 372, 62, 6},
    {kBuyCategory0, 300, 16, 6},
    {kBuyCategory2, 300, 16, 6},
    {kBuyCategory1, 300, 16, 6},
    {kSortByFunction, 420, 16, 6},
    {kSortByRoom, 420, 16, 6},
    {kCatalogFrame, 565, 150, 1},
    {kPreviousPage, 240, 20, 6},
    {kNextPage, 240, 20, 6},
    {kOptionsDecoration, 40, 150, 1},
    {kPeopleFrame, 341, 150, 1},
    {kPeoplePiePicture, 64, 64, 1},
    {kMotivesFrame, 192, 150, 1},
    {kPersonalityFrame, 192, 150, 1},
    {kRelationshipsFrame, 192, 150, 1},
    {kSkillsFrame, 192, 150, 1},
    {kFirstPeopleSlot + 0, 184, 75, 2},
    {kFirstPeopleSlot + 1, 184, 75, 2},
    {kFirstPeopleSlot + 2, 184, 75, 2},
    {kFirstPeopleSlot + 3, 184, 75, 2},
    {kFirstPeopleSlot + 4, 184, 75, 2},
    {kFirstPeopleSlot + 5, 184, 75, 2},
    {kFirstPeopleSlot + 6, 184, 75, 2},
    {kFirstPeopleSlot + 7, 184, 75, 2},
    {1041, 162, 40, 3},
    {1025, 162, 40, 3},
    {1042, 162, 40, 3},
    {1003, 162, 40, 3},
    {1014, 162, 40, 3},
    {1043, 162, 40, 3},
    {1044, 162, 40, 3},
    {1045, 162, 40, 3},
    {kFirstPlate + 0, 184, 18, 2},
    {kFirstPlate + 1, 184, 18, 2},
    {kFirstPlate + 2, 184, 18, 2},
    {kFirstPlate + 3, 184, 18, 2},
    {kFirstPlate + 4, 184, 18, 2},
    {kFirstPlate + 5, 184, 18, 2},
    {kFirstPlate + 6, 184, 18, 2},
    {kFirstPlate + 7, 184, 18, 2},
    {kFirstFaces + 0, 240, 48, 5},
    {kFirstFaces + 1, 240, 48, 5},
    {kFirstFaces + 2, 240, 48, 5},
    {kFirstFaces + 3, 240, 48, 5},
    {kFirstFaces + 4, 240, 48, 5},
    {kFirstFaces + 5, 240, 48, 5},
    {kFirstFaces + 6, 240, 48, 5},
    {kFirstFaces + 7, 240, 48, 5},
};

// Tabs 66 to 77: six 50 x 50 frames; category buttons 50 to 63: six 25 x 80 frames.
constexpr Size kTabSize{0, 300, 50, 6};
constexpr Size kCategorySize{0, 150, 80, 6};

// The choice images of each build tab (first id and count; none for tabs 4 and 11), and whether the
// tab's images are the narrow ones.
struct TabChoices {
    int32_t first;
    int32_t count;
    bool narrow;
};
constexpr TabChoices kTabChoices[12] = {{200, 3, true}, {210, 4, false}, {220, 2, true},  {82, 8, true},
                                        {0, 0, true},   {240, 8, true},  {250, 8, false}, {230, 8, false},
                                        {260, 8, true}, {270, 4, false}, {280, 4, true},  {0, 0, true}};

// The size of any panel bitmap by id, or false for an id not in the tables.
constexpr bool SizeOf(int32_t id, Size* out) {
    for (const Size& size : kSizes) {
        if (size.id == id) {
            *out = size;
            return true;
        }
    }
    if (id >= kFirstTab && id < kFirstTab + 12) {
        *out = Size{id, kTabSize.width, kTabSize.height, kTabSize.columns};
        return true;
    }
    if (id >= kFirstRoomCategory && id < kFirstFunctionCategory + 7) {
        *out = Size{id, kCategorySize.width, kCategorySize.height, kCategorySize.columns};
        return true;
    }
    for (const TabChoices& tab : kTabChoices) {
        if (tab.count > 0 && id >= tab.first && id < tab.first + tab.count) {
            const int32_t side = tab.narrow ? kNarrowChoice : kChooserCellSize;
            *out = Size{id, side, side, 1};
            return true;
        }
    }
    return false;
}

}  // namespace panelbmp
