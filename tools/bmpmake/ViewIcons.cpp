#include "tools/bmpmake/ViewIcons.h"

#include "tools/bmpmake/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bmpmake {

namespace {

constexpr int32_t kIcon = 32;
constexpr int32_t kHand = 64;
constexpr Rgb kInk{40, 36, 28};
constexpr Rgb kSkin{236, 196, 150};
constexpr Rgb kSkinHeld{200, 150, 104};
constexpr Rgb kOutline{90, 60, 30};
constexpr Rgb kModeBackground{187, 187, 187};

// Where the pointer sits in each hand (1 to 8 round from the top border, 9 dragging), as the main view
// places them: the tip of its arrow.
constexpr int kHandPoints[10][2] = {{32, 32}, {39, 0}, {53, 5}, {63, 24}, {58, 53},
                                    {39, 63}, {5, 53}, {0, 24}, {10, 5},  {30, 40}};

// A round icon face in one frame, shaded by the frame: 0 disabled, 1 up, 2 pressed, 3 and on lit.
void Face(Image& image, int32_t left, int32_t frame, Rgb colour) {
    const int shade[6] = {-80, 0, -40, 30, 15, -60};
    const Rgb face = Shade(colour, shade[frame % 6]);
    Disc(image, left + kIcon / 2, kIcon / 2, kIcon / 2 - 1, Shade(face, -60));
    Disc(image, left + kIcon / 2, kIcon / 2, kIcon / 2 - 3, face);
}

// The zoom and rotate icons: '+', '-', and arrows turning left and right.
Image ViewCommandIcon(int kind) {
    Image image(4 * kIcon, kIcon, kKey);
    for (int32_t frame = 0; frame < 4; ++frame) {
        const int32_t left = frame * kIcon;
        Face(image, left, frame, Rgb{170, 200, 230});
        const int32_t c = kIcon / 2;
        switch (kind) {
            case 0:  // zoom in
                Line(image, left + 8, c, left + 24, c, 4, kInk);
                Line(image, left + c, 8, left + c, 24, 4, kInk);
                break;
            case 1:  // zoom out
                Line(image, left + 8, c, left + 24, c, 4, kInk);
                break;
            default: {  // rotate left (2) or right (3): an arc with a head at its end
                const int dir = kind == 2 ? -1 : 1;
                for (int a = 200; a <= 340; a += 4) {
                    const double r = a * 3.14159265 / 180.0;
                    Disc(image, left + c + dir * static_cast<int32_t>(std::lround(9 * std::cos(r))),
                         c + 2 + static_cast<int32_t>(std::lround(9 * std::sin(r))), 1, kInk);
                }
                const int32_t tipX = left + c + dir * 9;
                Line(image, tipX, c + 2, tipX - dir * 5, c - 2, 3, kInk);
                Line(image, tipX, c + 2, tipX + dir * 3, c - 3, 3, kInk);
                break;
            }
        }
    }
    return image;
}

// The mode icons (no key colour): architecture a house, shopping a bag, people a head, options a gear-like ring.
Image ModeIcon(int kind) {
    const Rgb colours[4] = {{214, 170, 110}, {150, 200, 140}, {230, 190, 200}, {190, 190, 210}};
    // Drawn without a key colour: square tiles in the pies' grey.
    Image image(6 * kIcon, kIcon, kModeBackground);
    for (int32_t frame = 0; frame < 6; ++frame) {
        const int32_t left = frame * kIcon;
        Face(image, left, frame, colours[kind]);
        const int32_t c = kIcon / 2;
        switch (kind) {
            case 0:
                image.Fill(left + 10, 15, left + 22, 24, kInk);
                for (int32_t i = 0; i < 7; ++i)
                    Line(image, left + c - i, 8 + i, left + c + i, 8 + i, 1, kInk);
                break;
            case 1:
                image.Fill(left + 9, 13, left + 23, 25, kInk);
                Line(image, left + 12, 13, left + 13, 8, 2, kInk);
                Line(image, left + 20, 13, left + 19, 8, 2, kInk);
                break;
            case 2:
                Disc(image, left + c, 12, 5, kInk);
                image.Fill(left + 9, 19, left + 23, 25, kInk);
                break;
            default:
                Disc(image, left + c, c, 9, kInk);
                Disc(image, left + c, c, 4, Shade(colours[kind], (frame == 0 || frame == 5) ? -80 : 0));
                break;
        }
    }
    return image;
}

// A hand: a palm with an arrow out to the pointer's tip, or for the drag an open palm with fingers.
Image Hand(int direction) {
    Image image(2 * kHand, kHand, kKey);
    for (int32_t frame = 0; frame < 2; ++frame) {
        const int32_t left = frame * kHand;
        const Rgb skin = frame == 0 ? kSkin : kSkinHeld;
        if (direction == 9) {
            for (int32_t finger = 0; finger < 4; ++finger) {
                const int32_t x = left + 18 + finger * 9;
                Line(image, x, 14 + std::abs(finger - 1) * 2, x, 34, 8, kOutline);
                Line(image, x, 15 + std::abs(finger - 1) * 2, x, 34, 6, skin);
            }
            Disc(image, left + 30, 40, 15, kOutline);
            Disc(image, left + 30, 40, 13, skin);
            continue;
        }
        const int32_t tipX = left + kHandPoints[direction][0];
        const int32_t tipY = kHandPoints[direction][1];
        Line(image, left + 32, 32, tipX, tipY, 9, kOutline);
        Line(image, left + 32, 32, tipX, tipY, 6, skin);
        Disc(image, left + 32, 32, 14, kOutline);
        Disc(image, left + 32, 32, 12, skin);
    }
    return image;
}

}  // namespace

std::vector<ViewIcon> MakeViewIcons() {
    std::vector<ViewIcon> icons;
    const char* commands[4] = {"ZoomIn.bmp", "ZoomOut.bmp", "RotateLeft.bmp", "RotateRight.bmp"};
    for (int i = 0; i < 4; ++i)
        icons.push_back({commands[i], ViewCommandIcon(i)});
    const char* modes[4] = {"Architecture.bmp", "Shopping.bmp", "People.bmp", "Options.bmp"};
    for (int i = 0; i < 4; ++i)
        icons.push_back({modes[i], ModeIcon(i)});
    for (int direction = 1; direction <= 9; ++direction)
        icons.push_back({"Hand" + std::to_string(direction) + ".bmp", Hand(direction)});
    return icons;
}

}  // namespace bmpmake
