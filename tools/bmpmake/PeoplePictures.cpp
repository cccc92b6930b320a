// The people panel's pictures: each roster person's portrait in three moods, name plate and five
// relationship faces (game/panels/RosterEntries.h gives their ids and names), the slot frames, and
// the strip that chooses among the four person panels.
#include "game/panels/RosterEntries.h"
#include "tools/bmpmake/PanelBitmaps.h"
#include "tools/bmpmake/PeopleLooks.h"
#include "tools/bmpmake/Shapes.h"

namespace bmpmake {

namespace {

const Rgb kInk{30, 24, 20};

// A face in the box; `mood` from -2 (angry) to 2 (loving).
void Face(Image& image, int32_t left, int32_t top, int32_t width, int32_t height, const Looks& looks, int32_t mood) {
    // The head is sized by the height alone: a box 45 high gives a radius of 18. The width only
    // sets the centre and nothing clips to the box, so the shoulders, r + 4 to either side, need a
    // box wide enough for them.
    const int32_t cx = left + width / 2;
    const int32_t r = height * 2 / 5;
    const int32_t cy = top + height / 2 + 2;
    Polygon(
        image,
        {{cx - r - 4, top + height}, {cx - r / 2, cy + r - 2}, {cx + r / 2, cy + r - 2}, {cx + r + 4, top + height}},
        looks.shirt);
    // Painted from back to front: the hair disc sits a little higher and is one pixel larger than
    // the skin, so it shows as a cap around the top, and the bar drawn after the skin makes the
    // fringe.
    Disc(image, cx, cy - r / 4, r + 1, looks.hair);
    Disc(image, cx, cy, r, looks.skin);
    image.Fill(cx - r, cy - r - 1, cx + r + 1, cy - r / 2, looks.hair);
    const int32_t eyeY = cy - r / 5;
    Disc(image, cx - r / 3, eyeY, 1, kInk);
    Disc(image, cx + r / 3, eyeY, 1, kInk);
    // The brows are the only difference between moods -2 and -1, because the mouth uses just the
    // sign of the mood. Their inner ends lie two pixels lower, which makes the frown.
    if (mood <= -2) {  // frowning brows
        Line(image, cx - r / 2, eyeY - 4, cx - 2, eyeY - 2, 1, kInk);
        Line(image, cx + r / 2, eyeY - 4, cx + 2, eyeY - 2, 1, kInk);
    }
    // The mouth: a curve down for a sad face, flat, or up for a glad one.
    const int32_t mouthY = cy + r / 2;
    const int32_t half = r / 2;
    for (int32_t dx = -half; dx <= half; ++dx) {
        // A parabola that is 0 at the corners and deepest in the middle. With half = 9 the middle
        // bends by 81 / 28 = 2 pixels, downwards for a smile since y grows down. The + 1 keeps the
        // divisor above zero for tiny faces.
        const int32_t bend = mood == 0 ? 0 : (half * half - dx * dx) * (mood > 0 ? 1 : -1) / (half * half / 3 + 1);
        image.Plot(cx + dx, mouthY + bend, kInk);
        image.Plot(cx + dx, mouthY + bend + 1, Rgb{150, 60, 60});
    }
}

// Two discs make the lobes and a triangle the point: size 4 gives lobes of radius 2 and a tip six
// rows below cy. The right corner has an extra 1 because Polygon takes a coordinate as a pixel's
// left edge.
void Heart(Image& image, int32_t cx, int32_t cy, int32_t size, Rgb c) {
    Disc(image, cx - size / 2, cy, size / 2, c);
    Disc(image, cx + size / 2, cy, size / 2, c);
    Polygon(image, {{cx - size, cy + 1}, {cx + size + 1, cy + 1}, {cx, cy + size + 2}}, c);
}

// Three mood frames: as usual, glad, sad.
Image Portrait(const panelbmp::Size& size, const Looks& looks) {
    Image image(size.width, size.height, kKey);
    // Frames are equal thirds, and a width that three does not divide leaves the last columns
    // transparent.
    const int32_t w = size.width / 3;
    const Rgb backs[3] = {{180, 200, 220}, {240, 220, 140}, {150, 150, 170}};
    const int32_t moods[3] = {0, 1, -1};
    for (int32_t frame = 0; frame < 3; ++frame) {
        // The back comes first and wipes whatever the previous face spilled into this frame. The
        // outline comes last, so that hair and shirt do not cover it.
        image.Fill(frame * w, 0, frame * w + w, size.height, backs[frame]);
        Face(image, frame * w, 0, w, size.height, looks, moods[frame]);
        Outline(image, frame * w, 0, frame * w + w, size.height, Shade(backs[frame], -90));
    }
    return image;
}

// Five faces from the worst feelings to the best.
Image Faces(const panelbmp::Size& size, const Looks& looks) {
    Image image(size.width, size.height, kKey);
    const int32_t w = size.width / 5;
    const Rgb backs[5] = {{220, 90, 80}, {230, 170, 130}, {210, 210, 200}, {170, 220, 150}, {250, 190, 210}};
    const int32_t moods[5] = {-2, -1, 0, 1, 2};
    for (int32_t frame = 0; frame < 5; ++frame) {
        image.Fill(frame * w, 0, frame * w + w, size.height, backs[frame]);
        Face(image, frame * w, 0, w, size.height, looks, moods[frame]);
        // Face draws moods 1 and 2 alike, so apart from the back colour the heart is what marks
        // the last frame as the best feeling.
        if (frame == 4)
            Heart(image, frame * w + w - 9, 6, 4, Rgb{210, 40, 70});
        Outline(image, frame * w, 0, frame * w + w, size.height, Shade(backs[frame], -90));
    }
    return image;
}

// The name, normal and chosen.
Image Plate(const panelbmp::Size& size, const char* name) {
    Image image(size.width, size.height, kKey);
    const int32_t w = size.width / 2;
    for (int32_t frame = 0; frame < 2; ++frame) {
        const Rgb face = frame == 0 ? Rgb{50, 60, 90} : Rgb{244, 206, 90};
        // Two transparent columns stay free at either side of a plate, so the two frames are four
        // pixels apart in the strip.
        image.Fill(frame * w + 2, 0, frame * w + w - 2, size.height, face);
        Outline(image, frame * w + 2, 0, frame * w + w - 2, size.height, Shade(face, -60));
        // The 14 here is the text height of the style below, so the two must change together: a
        // plate 20 high puts the name at row 3. The name is centred but not clipped, so a long one
        // can run over the plate's edge.
        Text(image, frame * w + w / 2, (size.height - 14) / 2, name,
             TextStyle{14, true, frame == 0 ? Rgb{240, 240, 240} : kInk}, true);
    }
    return image;
}

// A slot's frame, normal and chosen.
Image Slot(const panelbmp::Size& size) {
    Image image(size.width, size.height, kKey);
    const int32_t w = size.width / 2;
    for (int32_t frame = 0; frame < 2; ++frame) {
        const Rgb face = frame == 0 ? Rgb{100, 124, 168} : Rgb{250, 216, 100};
        // The normal slot is raised and the chosen one sunken, so the choice shows in the shading
        // as well as in the colour.
        BevelBox(image, frame * w, 0, w, size.height, face, frame == 0);
        // The inner border is 16 pixels in from the sides, 19 from the top and 12 from the bottom,
        // so a frame must be wider than 32 and higher than 31 for it to appear.
        Outline(image, frame * w + 16, 19, frame * w + w - 16, size.height - 12, Shade(face, -70));
    }
    return image;
}

// Draws within about nine pixels of the centre, in the panel order that Selector counts in.
// Numbers other than 0 to 2 get the book.
void SelectorIcon(Image& image, int32_t cx, int32_t cy, int32_t panel) {
    switch (panel) {
        case 0:  // motives: bars
            image.Fill(cx - 9, cy - 6, cx + 3, cy - 3, Rgb{40, 200, 40});
            image.Fill(cx - 9, cy - 1, cx + 8, cy + 2, Rgb{40, 200, 40});
            image.Fill(cx - 9, cy + 4, cx - 2, cy + 7, Rgb{200, 40, 40});
            break;
        case 1:  // relationships: a heart between two
            // Looks 0 and 3 are picked from the roster's table for the two heads, so changing
            // those people's skin changes this icon too.
            Disc(image, cx - 6, cy - 3, 3, kPeopleLooks[0].skin);
            Disc(image, cx + 6, cy - 3, 3, kPeopleLooks[3].skin);
            Heart(image, cx, cy + 2, 3, Rgb{210, 40, 70});
            break;
        case 2:  // personality: a smiling face
            Disc(image, cx, cy, 7, Rgb{250, 210, 80});
            Disc(image, cx - 2, cy - 2, 1, kInk);
            Disc(image, cx + 2, cy - 2, 1, kInk);
            Line(image, cx - 3, cy + 3, cx + 3, cy + 3, 1, kInk);
            break;
        default:  // skills: an open book
            Polygon(image, {{cx - 9, cy - 5}, {cx, cy - 3}, {cx, cy + 6}, {cx - 9, cy + 4}}, Rgb{245, 240, 220});
            Polygon(image, {{cx + 9, cy - 5}, {cx, cy - 3}, {cx, cy + 6}, {cx + 9, cy + 4}}, Rgb{230, 222, 196});
            Line(image, cx, cy - 3, cx, cy + 6, 1, kInk);
            break;
    }
}

// Four columns, column n showing panel n chosen.
Image Selector(const panelbmp::Size& size) {
    Image image(size.width, size.height, kKey);
    const int32_t w = size.width / 4;
    for (int32_t column = 0; column < 4; ++column) {
        int32_t top = 0;
        for (int32_t panel = 0; panel < 4; ++panel) {
            // A bound is the last row of its cell, so adding 1 gives the row where the next
            // begins: a bound of 36 makes the first cell 37 rows high. The bounds must ascend, and
            // the fourth cell takes what is left of the height.
            const int32_t bottom = panel < 3 ? panelbmp::kPersonSelectorBounds[panel] + 1 : size.height;
            const bool chosen = panel == column;
            BevelBox(image, column * w, top, w, bottom - top, chosen ? Rgb{250, 216, 100} : Rgb{100, 124, 168},
                     !chosen);
            SelectorIcon(image, column * w + w / 2, (top + bottom) / 2, panel);
            top = bottom;
        }
    }
    return image;
}

}  // namespace

// Decides by size.id and leaves *out alone when it answers false, so the caller can offer the same
// image to the next family.
bool DrawPeoplePicture(const panelbmp::Size& size, Image* out) {
    if (size.id == panelbmp::kPersonSelector) {
        *out = Selector(size);
        return true;
    }
    if (size.id >= panelbmp::kFirstPeopleSlot && size.id < panelbmp::kFirstPeopleSlot + 8) {
        *out = Slot(size);
        return true;
    }
    // kPeopleLooks and roster::kEntries are read with the same index, so both must list the eight
    // people in the same order, or a person's plate and portrait would not match.
    for (int32_t r = 0; r < 8; ++r) {
        const roster::Entry& entry = roster::kEntries[r];
        // The order of imageIds is fixed here: 0 is the portrait, 1 the plate and 2 the
        // relationship faces.
        if (size.id == entry.imageIds[0]) {
            *out = Portrait(size, kPeopleLooks[r]);
            return true;
        }
        if (size.id == entry.imageIds[1]) {
            *out = Plate(size, entry.name);
            return true;
        }
        if (size.id == entry.imageIds[2]) {
            *out = Faces(size, kPeopleLooks[r]);
            return true;
        }
    }
    return false;
}

}  // namespace bmpmake
