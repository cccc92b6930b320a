// The panels' backgrounds: the view control's wood, the mode panels' boards, the catalogue pop-up's card,
// the options panel's strip, and the person panels' boards with the name of every bar written beside
// its trough (the bar places and names from game/panels/PersonGraphCells.h).
#include <iterator>

#include "game/panels/PersonGraphCells.h"
#include "tools/bmpmake/PanelBitmaps.h"
#include "tools/bmpmake/Shapes.h"

namespace bmpmake {

namespace {

const Rgb kBoard{226, 216, 190};
const Rgb kTrough{70, 66, 58};
const Rgb kLabel{40, 32, 20};

// A board of `face` with a light top-left edge, a dark bottom-right one and a faint grain.
Image Board(int32_t width, int32_t height, Rgb face, int32_t grain) {
    Image image(width, height, face);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Rgb c = Shade(face, 8 - 16 * y / height);
            if (grain > 0 && (y * 7 + (x / 23) * 5) % grain == 0)
                c = Shade(c, -10);
            image.At(x, y) = c;
        }
    }
    Outline(image, 0, 0, width, height, Shade(face, -80));
    Outline(image, 1, 1, width - 1, height - 1, Shade(face, 40));
    return image;
}

void Trough(Image& image, int32_t left, int32_t top, int32_t right, int32_t bottom, bool signedBar) {
    image.Fill(left - 1, top - 1, right + 1, bottom + 1, Shade(kTrough, -30));
    image.Fill(left, top, right, bottom, kTrough);
    if (signedBar)
        image.Fill((left + right) / 2, top - 2, (left + right) / 2 + 1, bottom + 2, Rgb{230, 230, 230});
}

const TextStyle kLabelStyle{11, false, kLabel};
const TextStyle kTitleStyle{13, true, kLabel};

Image Motives() {
    Image image = Board(192, 150, kBoard, 0);
    for (const persongraph::MotiveBar& bar : persongraph::kMotiveBars) {
        Trough(image, bar.left, bar.top, bar.right, bar.bottom, true);
        if (bar.left > 50 && bar.top < 20)
            Text(image, 6, bar.top - 1, bar.name, kTitleStyle);  // the mood, beside its bar
        else
            Text(image, bar.left, bar.top - 13, bar.name, kLabelStyle);
    }
    return image;
}

Image Levels(const persongraph::LevelCell* cells, size_t count, bool besides, const char* title) {
    Image image = Board(192, 150, kBoard, 0);
    if (title != nullptr)
        Text(image, 96, 5, title, kTitleStyle, true);
    for (size_t i = 0; i < count; ++i) {
        const persongraph::LevelCell& cell = cells[i];
        Trough(image, cell.left, cell.top, cell.right, cell.bottom, false);
        if (besides)
            Text(image, cell.left - 3 - TextWidth(cell.name, kLabelStyle), cell.top - 1, cell.name, kLabelStyle);
        else
            Text(image, cell.left, cell.top - 13, cell.name, kLabelStyle);
    }
    return image;
}

Image Relationships() {
    Image image = Board(192, 150, kBoard, 0);
    Text(image, 96, 6, "Relationships", kTitleStyle, true);
    return image;
}

// The options panel's corner: the panel's own green where its title is written, then one gear, the sign
// of options mode, sunk into a darker band so that it reads as a sign and not as a row of buttons.
Image OptionsStrip(int32_t width, int32_t height) {
    const Rgb green{31, 124, 31};
    Image image(width, height, green);
    const int32_t top = 34;
    image.Fill(4, top, width - 4, height - 4, Shade(green, -18));
    const int32_t cx = width / 2;
    const int32_t cy = (top + height - 4) / 2;
    const Rgb steel = Shade(green, 30);
    Line(image, cx - 12, cy, cx + 12, cy, 5, steel);
    Line(image, cx, cy - 12, cx, cy + 12, 5, steel);
    Line(image, cx - 9, cy - 9, cx + 9, cy + 9, 5, steel);
    Line(image, cx - 9, cy + 9, cx + 9, cy - 9, 5, steel);
    Disc(image, cx, cy, 9, steel);
    Disc(image, cx, cy, 3, Shade(green, -18));
    return image;
}

}  // namespace

bool DrawPanelBackground(const panelbmp::Size& size, Image* out) {
    switch (size.id) {
        case panelbmp::kViewControlFrame:
            *out = Board(size.width, size.height, Rgb{176, 136, 84}, 13);
            return true;
        case panelbmp::kCatalogPopupFrame:
            *out = Board(size.width, size.height, Rgb{244, 238, 220}, 0);
            return true;
        case panelbmp::kCatalogFrame:
            *out = Board(size.width, size.height, Rgb{40, 128, 48}, 0);
            return true;
        case panelbmp::kPeopleFrame:
            *out = Board(size.width, size.height, Rgb{70, 96, 140}, 0);
            return true;
        case panelbmp::kOptionsDecoration:
            *out = OptionsStrip(size.width, size.height);
            return true;
        case panelbmp::kMotivesFrame:
            *out = Motives();
            return true;
        case panelbmp::kPersonalityFrame:
            *out =
                Levels(persongraph::kPersonalityCells, std::size(persongraph::kPersonalityCells), true, "Personality");
            return true;
        case panelbmp::kSkillsFrame:
            *out = Levels(persongraph::kSkillCells, std::size(persongraph::kSkillCells), false, nullptr);
            return true;
        case panelbmp::kRelationshipsFrame:
            *out = Relationships();
            return true;
        default:
            return false;
    }
}

}  // namespace bmpmake
