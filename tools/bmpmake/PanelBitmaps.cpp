/*
 * Gathers the ids of the panel bitmaps, makes a picture for each and writes the table that names
 * them. MakePanelBitmaps walks the sorted ids, looks up a size and gives the id to the pie ring, a
 * floor pattern or a chain of drawing functions, where the first to answer true wins. An id that
 * nothing draws, or a picture of the wrong size, ends the program. PanelResourceTable then works
 * from the finished list. DrawNumber and NumberWidth must keep the same step of four font columns
 * per digit, so that a number can be measured before it is placed.
 */
#include "tools/bmpmake/PanelBitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "game/panels/PanelBitmapIds.h"
#include "tools/bmpmake/ToolChoicePictures.h"

namespace bmpmake {

namespace {

// Digits 0 to 9, five rows of three bits each (the high bit left).
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

const Rgb kInk{24, 20, 16};

// A choice of the build panel's chooser drawn by the tools' own pictures (terrain, wallpaper, doors and
// windows); false for other ids.
bool ToolChoice(int32_t id, int32_t side, Image* out) {
    // The tools draw on a scratch square, so *out stays untouched when they decline and the
    // opening pictures get their turn.
    Image tool(side, side, kInk);
    if (DrawToolChoicePicture(id, side, tool)) {
        *out = tool;
        return true;
    }
    return DrawOpeningChoice(id, side, out);
}

// A floor choice: a square of the floor the choice lays (ids 1-8, in the colours the floor sprites are
// rendered in), seen from above, framed.
Image FloorChoicePicture(int32_t floor, int32_t side) {
    const Rgb wood{140, 92, 48};
    const Rgb plaster{210, 196, 168};
    const Rgb teal{32, 130, 130};
    const Rgb carpet{170, 30, 40};
    const Rgb sand{180, 164, 130};
    const Rgb grey{128, 128, 128};
    const Rgb orange{220, 110, 20};
    const Rgb water{60, 120, 200};
    Image image(side, side, plaster);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            Rgb c = plaster;
            switch (floor) {
                case 1:  // planks, their ends staggered
                    // Planks are 10 wide, and each one's ends move by 17 rows against its
                    // neighbour: plank 0 ends at y = 0 and 40, plank 1 at 23, plank 2 at 6.
                    c = x % 10 == 0 || (y + (x / 10) * 17) % 40 == 0 ? Shade(wood, -50)
                                                                     : Shade(wood, (x / 10) % 2 ? 8 : -8);
                    break;
                case 2:  // tiles in two colours
                    c = x % 15 == 0 || y % 15 == 0 ? grey : ((x / 15 + y / 15) % 2 != 0 ? teal : Shade(plaster, 20));
                    break;
                case 3:  // carpet
                    // 7 and 29 share no factor, so a row has one darker pixel in every 29, and the
                    // step of 3 per row moves it sideways.
                    c = (x * 7 + y * 3) % 29 == 0 ? Shade(carpet, -25) : carpet;
                    break;
                case 4:  // stone, every other row shifted
                    // Odd courses move by 5, half a stone: joints fall at x = 0, 10, 20 in rows 0
                    // to 9 and at x = 5, 15, 25 in rows 10 to 19.
                    c = (x + ((y / 10) % 2) * 5) % 10 == 0 || y % 10 == 0 ? Shade(grey, -40) : sand;
                    break;
                case 5: {  // parquet
                    // Neighbouring blocks of 12 run their strips in opposite directions. The strip
                    // width of 4 divides 12, so strip lines and block borders coincide.
                    const bool turned = (x / 12 + y / 12) % 2 != 0;
                    c = (turned ? y : x) % 4 == 0 || x % 12 == 0 || y % 12 == 0 ? Shade(wood, -45)
                                                                                : Shade(wood, turned ? 20 : 35);
                    break;
                }
                case 6:  // marble
                    // The (x * y) % 7 term shifts the diagonal x * 3 + y * 5 a little, which
                    // breaks the veins into specks instead of straight lines.
                    c = x % 20 == 0 || y % 20 == 0
                            ? grey
                            : ((x * 3 + y * 5 + (x * y) % 7) % 37 == 0 ? grey : Shade(plaster, 35));
                    break;
                case 7:  // terracotta
                    // One tile in four down a column is darker, at a different row in the next
                    // column: rows 0 and 4 in column 0, rows 1 and 5 in column 1.
                    c = x % 8 == 0 || y % 8 == 0 ? sand : Shade(orange, (x / 8 * 3 + y / 8) % 4 == 0 ? -20 : 0);
                    break;
                default:  // blue tiles with white borders
                    c = x % 12 < 1 || y % 12 < 1 ? Shade(plaster, 40) : water;
                    break;
            }
            image.At(x, y) = c;
            // The frame darkens the pattern's own colour, so the pattern still shows in the border
            // pixels.
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                image.At(x, y) = Shade(c, -70);
        }
    }
    return image;
}

// The live pie's picture: a ring around a transparent middle, where the selected person's head shows.
Image PieRing(int32_t side) {
    Image image(side, side, kKey);
    const int32_t c = side / 2;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            // Squared distances avoid a root. With a side of 40 the centre is 20 and the ring
            // covers radii 16 to 19, which keeps it inside the image.
            const int32_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
            if (d2 <= (c - 1) * (c - 1) && d2 >= (c - 4) * (c - 4))
                image.At(x, y) = Rgb{150, 150, 150};
        }
    }
    return image;
}

}  // namespace

// A digit takes three columns and a gap, and the last gap is dropped: 12 at scale 2 is 2 * 4 * 2 -
// 2 = 14 pixels. Zero counts as one digit.
int32_t NumberWidth(int32_t number, int32_t scale) {
    int32_t digits = 1;
    for (int32_t n = number; n >= 10; n /= 10)
        ++digits;
    return digits * 4 * scale - scale;
}

// The number must not be negative, as the font has digits only and a character is turned straight
// into an index of kDigits.
void DrawNumber(Image& image, int32_t x, int32_t y, int32_t number, int32_t scale, Rgb ink) {
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const uint8_t* rows = kDigits[ch - '0'];
        for (int32_t row = 0; row < 5; ++row) {
            for (int32_t bit = 0; bit < 3; ++bit) {
                // Bit 0 tests the value 4, the left column. The rows 7, 1, 1, 1, 1 of the digit 7
                // so give a full top row and then the right column alone.
                if ((rows[row] & (4 >> bit)) == 0)
                    continue;
                for (int32_t dy = 0; dy < scale; ++dy) {
                    for (int32_t dx = 0; dx < scale; ++dx)
                        image.Plot(x + bit * scale + dx, y + row * scale + dy, ink);
                }
            }
        }
        x += 4 * scale;
    }
}

// Joins the size table, the tabs, the room categories and the tabs' runs of choices. Duplicates
// are not dropped, so these ranges must stay apart or an id would be drawn and listed twice.
std::vector<int32_t> PanelBitmapIds() {
    std::vector<int32_t> ids;
    for (const panelbmp::Size& size : panelbmp::kSizes)
        ids.push_back(size.id);
    for (int32_t tab = 0; tab < 12; ++tab)
        ids.push_back(panelbmp::kFirstTab + tab);
    for (int32_t k = 0; k < 14; ++k)
        ids.push_back(panelbmp::kFirstRoomCategory + k);
    for (const panelbmp::TabChoices& tab : panelbmp::kTabChoices) {
        for (int32_t i = 0; i < tab.count; ++i)
            ids.push_back(tab.first + i);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<PanelBitmap> MakePanelBitmaps() {
    std::vector<PanelBitmap> bitmaps;
    for (int32_t id : PanelBitmapIds()) {
        panelbmp::Size size{};
        panelbmp::SizeOf(id, &size);
        Image image(1, 1, kKey);
        bool drawn = true;
        // The pie and the floors are told apart by id alone. Floor numbers start at 1, so
        // kFirstFloorChoice + 2 becomes floor 3, the carpet. Both pictures are square, so their
        // listed sizes must be square to pass the check below.
        if (id == panelbmp::kPeoplePiePicture)
            image = PieRing(size.width);
        else if (id >= panelbmp::kFirstFloorChoice && id < panelbmp::kFirstFloorChoice + 8)
            image = FloorChoicePicture(id - panelbmp::kFirstFloorChoice + 1, size.width);
        else
            drawn = ToolChoice(id, size.width, &image) || DrawViewControlPicture(size, &image) ||
                    DrawBuildPanelPicture(size, &image) || DrawCatalogPanelPicture(size, &image) ||
                    DrawPeoplePicture(size, &image) || DrawPanelBackground(size, &image);
        if (!drawn || image.width != size.width || image.height != size.height) {
            std::cerr << "bmpmake: no picture of " << size.width << " x " << size.height << " for panel bitmap " << id
                      << "\n";
            std::exit(1);
        }
        bitmaps.push_back(PanelBitmap{id, std::move(image)});
    }
    return bitmaps;
}

std::string PanelResourceTable(const std::vector<PanelBitmap>& bitmaps) {
    std::string table =
        "The control panel's bitmaps, drawn by bmpmake. Text outside braces is a comment.\n\n{INCLUDE, "
        "\"BitmapResourceType.h\"}\n\n";
    for (const PanelBitmap& bitmap : bitmaps) {
        const std::string id = std::to_string(bitmap.id);
        // The doubled backslashes become single ones in the table: id 200 gives the path
        // UI\Panels\200.bmp.
        table +=
            "{RESOURCE, kResTypeBitmap, " + id + ", \"UI\\Panels\\" + id + ".bmp\", \"Panel bitmap " + id + "\"}\n";
    }
    return table;
}

}  // namespace bmpmake
