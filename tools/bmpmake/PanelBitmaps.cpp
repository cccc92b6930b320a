#include "tools/bmpmake/PanelBitmaps.h"

#include <algorithm>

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

// The colour of a family of panel bitmaps, by id.
Rgb FamilyColour(int32_t id) {
    if (id >= 2003 && id <= 2018)
        return Rgb{196, 168, 110};  // view control: wood
    if (id >= 3005)
        return Rgb{176, 150, 104};  // frames
    if (id >= 64 && id <= 77)
        return Rgb{120, 150, 200};  // build panel: blue
    if (id >= 78 && id <= 81)
        return Rgb{150, 170, 210};  // chooser
    if (id >= 43 && id <= 63)
        return Rgb{110, 180, 110};  // catalogue: green
    if (id == 100 || id == 101)
        return Rgb{140, 200, 140};
    return Rgb{200, 200, 200};
}

// A frame's look by its index: up, down and the others a little apart so that the states read.
int FrameShade(int32_t frame) {
    static const int kShades[6] = {-30, 0, -20, 20, -10, -40};
    return kShades[frame % 6];
}

void Bevel(Image& image, int32_t left, int32_t top, int32_t width, int32_t height, Rgb face) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Rgb c = Shade(face, 8 - 16 * y / std::max(height, 1));
            if (x == 0 || y == 0)
                c = Shade(face, 50);
            if (x == width - 1 || y == height - 1)
                c = Shade(face, -60);
            image.Plot(left + x, top + y, c);
        }
    }
    // Key-colour corners.
    for (int32_t i = 0; i < 2 && width > 4 && height > 4; ++i) {
        image.Plot(left + i, top, kKey);
        image.Plot(left + width - 1 - i, top, kKey);
        image.Plot(left + i, top + height - 1, kKey);
        image.Plot(left + width - 1 - i, top + height - 1, kKey);
    }
}

// A strip of `columns` bevelled frames, each labelled with the id (and, for strips, its frame number).
Image LabelledStrip(int32_t id, int32_t width, int32_t height, int32_t columns) {
    Image image(width, height, kKey);
    const int32_t cell = width / columns;
    const Rgb face = FamilyColour(id);
    for (int32_t frame = 0; frame < columns; ++frame) {
        Bevel(image, frame * cell, 0, cell, height, Shade(face, columns > 1 ? FrameShade(frame) : 0));
        const int32_t scale = std::min(cell, height) >= 30 ? 2 : 1;
        const int32_t textWidth = NumberWidth(id, scale);
        const int32_t x = frame * cell + std::max(1, (cell - textWidth) / 2);
        const int32_t y = std::max(1, (height - 5 * scale) / 2 - (columns > 1 && height >= 24 ? 4 : 0));
        DrawNumber(image, x, y, id, scale, kInk);
        if (columns > 1 && height >= 24)
            DrawNumber(image, frame * cell + (cell - NumberWidth(frame, 1)) / 2, y + 5 * scale + 3, frame, 1,
                       Shade(kInk, 60));
    }
    return image;
}

// A choice picture: a tiled pattern in a colour of its own, with the id on a plain band.
Image ChoicePicture(int32_t id, int32_t side) {
    Image tool(side, side, kInk);
    if (DrawToolChoicePicture(id, side, tool))
        return tool;
    Image opening(1, 1, Rgb{});
    if (DrawOpeningChoice(id, side, &opening))
        return opening;
    const Rgb base{static_cast<uint8_t>(90 + (id * 37) % 150), static_cast<uint8_t>(90 + (id * 71) % 150),
                   static_cast<uint8_t>(90 + (id * 53) % 150)};
    Image image(side, side, base);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            if (((x / 8) + (y / 8)) % 2 == 0)
                image.At(x, y) = Shade(base, 30);
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                image.At(x, y) = Shade(base, -70);
        }
    }
    image.Fill(4, side / 2 - 7, side - 4, side / 2 + 7, Rgb{250, 246, 234});
    DrawNumber(image, (side - NumberWidth(id, 2)) / 2, side / 2 - 5, id, 2, kInk);
    return image;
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
                    c = x % 10 == 0 || (y + (x / 10) * 17) % 40 == 0 ? Shade(wood, -50)
                                                                     : Shade(wood, (x / 10) % 2 ? 8 : -8);
                    break;
                case 2:  // tiles in two colours
                    c = x % 15 == 0 || y % 15 == 0 ? grey : ((x / 15 + y / 15) % 2 != 0 ? teal : Shade(plaster, 20));
                    break;
                case 3:  // carpet
                    c = (x * 7 + y * 3) % 29 == 0 ? Shade(carpet, -25) : carpet;
                    break;
                case 4:  // stone, every other row shifted
                    c = (x + ((y / 10) % 2) * 5) % 10 == 0 || y % 10 == 0 ? Shade(grey, -40) : sand;
                    break;
                case 5: {  // parquet
                    const bool turned = (x / 12 + y / 12) % 2 != 0;
                    c = (turned ? y : x) % 4 == 0 || x % 12 == 0 || y % 12 == 0 ? Shade(wood, -45)
                                                                                : Shade(wood, turned ? 20 : 35);
                    break;
                }
                case 6:  // marble
                    c = x % 20 == 0 || y % 20 == 0
                            ? grey
                            : ((x * 3 + y * 5 + (x * y) % 7) % 37 == 0 ? grey : Shade(plaster, 35));
                    break;
                case 7:  // terracotta
                    c = x % 8 == 0 || y % 8 == 0 ? sand : Shade(orange, (x / 8 * 3 + y / 8) % 4 == 0 ? -20 : 0);
                    break;
                default:  // blue tiles with white borders
                    c = x % 12 < 1 || y % 12 < 1 ? Shade(plaster, 40) : water;
                    break;
            }
            image.At(x, y) = c;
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
            const int32_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
            if (d2 <= (c - 1) * (c - 1) && d2 >= (c - 4) * (c - 4))
                image.At(x, y) = Rgb{150, 150, 150};
        }
    }
    return image;
}

}  // namespace

int32_t NumberWidth(int32_t number, int32_t scale) {
    int32_t digits = 1;
    for (int32_t n = number; n >= 10; n /= 10)
        ++digits;
    return digits * 4 * scale - scale;
}

void DrawNumber(Image& image, int32_t x, int32_t y, int32_t number, int32_t scale, Rgb ink) {
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const uint8_t* rows = kDigits[ch - '0'];
        for (int32_t row = 0; row < 5; ++row) {
            for (int32_t bit = 0; bit < 3; ++bit) {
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

std::vector<PanelBitmap> MakePanelBitmaps() {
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
    std::vector<PanelBitmap> bitmaps;
    for (int32_t id : ids) {
        panelbmp::Size size{};
        panelbmp::SizeOf(id, &size);
        const bool choice = size.columns == 1 && size.width == size.height &&
                            (size.width == panelbmp::kNarrowChoice || size.width == panelbmp::kChooserCellSize) &&
                            id != panelbmp::kChooserCell;
        if (id == panelbmp::kPeoplePiePicture) {
            bitmaps.push_back(PanelBitmap{id, PieRing(size.width)});
            continue;
        }
        const bool floor = choice && id >= panelbmp::kFirstFloorChoice && id < panelbmp::kFirstFloorChoice + 8;
        if (floor)
            bitmaps.push_back(PanelBitmap{id, FloorChoicePicture(id - panelbmp::kFirstFloorChoice + 1, size.width)});
        else
            bitmaps.push_back(PanelBitmap{
                id, choice ? ChoicePicture(id, size.width) : LabelledStrip(id, size.width, size.height, size.columns)});
    }
    return bitmaps;
}

std::string PanelResourceTable(const std::vector<PanelBitmap>& bitmaps) {
    std::string table =
        "The control panel's bitmaps, drawn by bmpmake: placeholders labelled with their ids. Text outside\n"
        "braces is a comment.\n\n{INCLUDE, \"BitmapResourceType.h\"}\n\n";
    for (const PanelBitmap& bitmap : bitmaps) {
        const std::string id = std::to_string(bitmap.id);
        table +=
            "{RESOURCE, kResTypeBitmap, " + id + ", \"UI\\Panels\\" + id + ".bmp\", \"Panel bitmap " + id + "\"}\n";
    }
    return table;
}

}  // namespace bmpmake
