/*
 * Paints one house scene in a morning or a dusk palette, and turns the pair into C++ source that
 * embeds them. SplashPicture works back to front, from sky and grass to sun or moon, house and
 * title, so later layers cover earlier ones. ProgramBitmapsSource encodes both scenes as BMP
 * files, prints their bytes as arrays and adds a table of id, pointer and size. It returns the
 * text and leaves writing it to the caller.
 */
#include "tools/bmpmake/SplashPictures.h"

#include <cstdio>

#include "game/app/SplashBitmapIds.h"

namespace bmpmake {

namespace {

// Block letters of five rows of five bits (the high bit left), for the letters the pictures use.
struct Letter {
    char ch;
    uint8_t rows[5];
};
constexpr Letter kLetters[] = {
    {'T', {31, 4, 4, 4, 4}},    {'O', {14, 17, 17, 17, 14}}, {'V', {17, 17, 17, 10, 4}},  {'I', {14, 4, 4, 4, 14}},
    {'S', {15, 16, 14, 1, 30}}, {'H', {17, 17, 31, 17, 17}}, {'E', {31, 16, 30, 16, 31}},
};

// A letter takes six cells, five of ink and one of gap, with the last gap left out of the width.
// Nine characters at scale 5 make (9 * 6 - 1) * 5 = 265 pixels, so on a 400-pixel image the word
// starts at x = 67. A character missing from kLetters, such as the space, draws nothing but still
// takes its six cells.
void DrawWord(Image& image, const char* word, int32_t top, int32_t scale, Rgb ink) {
    int32_t letters = 0;
    for (const char* p = word; *p != '\0'; ++p)
        ++letters;
    int32_t x = (image.width - (letters * 6 - 1) * scale) / 2;
    for (const char* p = word; *p != '\0'; ++p, x += 6 * scale) {
        for (const Letter& letter : kLetters) {
            if (letter.ch != *p)
                continue;
            for (int32_t row = 0; row < 5; ++row) {
                for (int32_t bit = 0; bit < 5; ++bit) {
                    if ((letter.rows[row] & (16 >> bit)) != 0)
                        image.Fill(x + bit * scale, top + row * scale, x + (bit + 1) * scale, top + (row + 1) * scale,
                                   ink);
                }
            }
        }
    }
}

// Including Shapes.h here would make the calls to Disc ambiguous, since it declares the same
// signature in the enclosing namespace.
void Disc(Image& image, int32_t cx, int32_t cy, int32_t radius, Rgb colour) {
    for (int32_t y = cy - radius; y <= cy + radius; ++y) {
        for (int32_t x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                image.Plot(x, y, colour);
        }
    }
}

}  // namespace

Image SplashPicture(bool dusk) {
    Image image(kSplashWidth, kSplashHeight, Rgb{0, 0, 0});
    const int32_t horizon = 170;
    // The sky in bands, from its top colour down to the horizon's.
    const Rgb skyTop = dusk ? Rgb{40, 30, 90} : Rgb{90, 160, 230};
    const Rgb skyLow = dusk ? Rgb{240, 130, 70} : Rgb{200, 230, 250};
    // Rounding y down to tens gives 17 flat bands, their weight growing from 0 at the top to 160 *
    // 256 / 170 = 240 in the lowest.
    for (int32_t y = 0; y < horizon; ++y)
        image.Fill(0, y, kSplashWidth, y + 1, Mix(skyTop, skyLow, (y / 10) * 10 * 256 / horizon));
    const Rgb grass = dusk ? Rgb{50, 90, 40} : Rgb{90, 170, 70};
    image.Fill(0, horizon, kSplashWidth, kSplashHeight, grass);
    // The sun in the morning, the moon at dusk.
    if (dusk)
        Disc(image, 330, 50, 16, Rgb{245, 240, 210});
    else
        Disc(image, 70, 60, 22, Rgb{255, 220, 90});
    // The house: walls, a roof, a door and two windows, lit at dusk.
    const Rgb wall = dusk ? Rgb{170, 140, 120} : Rgb{235, 215, 180};
    const Rgb roof = dusk ? Rgb{110, 40, 40} : Rgb{180, 60, 50};
    const Rgb window = dusk ? Rgb{255, 220, 100} : Rgb{150, 200, 240};
    image.Fill(150, 120, 250, 190, wall);
    // The roof widens from x 198..202 in row 0 to 140..260 in row 39, which lies directly above
    // the walls.
    for (int32_t row = 0; row < 40; ++row)
        image.Fill(200 - 60 * row / 40 - 2, 80 + row, 200 + 60 * row / 40 + 2, 81 + row, roof);
    image.Fill(190, 150, 210, 190, Rgb{100, 60, 30});
    image.Fill(160, 135, 180, 155, window);
    image.Fill(220, 135, 240, 155, window);
    DrawWord(image, "THE TOVIS", 14, 5, dusk ? Rgb{255, 250, 230} : Rgb{30, 40, 90});
    return image;
}

std::string ProgramBitmapsSource() {
    std::string source =
        "// Made by bmpmake: the bitmap resources kept inside the program (the splash pictures), as BMP files.\n"
        "#include \"game/app/ProgramBitmaps.h\"\n\nnamespace {\n";
    const uint16_t ids[] = {kSplashFirstPicture, kSplashSecondPicture};
    for (const uint16_t id : ids) {
        const std::vector<uint8_t> bmp = EncodeBMP(SplashPicture(id == kSplashSecondPicture), true);
        source += "const uint8_t kBitmap" + std::to_string(id) + "[] = {";
        for (size_t i = 0; i < bmp.size(); ++i) {
            char byte[8];
            // The longest piece, a newline, three digits and a comma, needs 6 bytes with its
            // terminator.
            std::snprintf(byte, sizeof byte, "%s%u,", i % 24 == 0 ? "\n" : "", bmp[i]);
            source += byte;
        }
        source += "\n};\n";
    }
    source += "const ProgramBitmap kBitmaps[] = {\n";
    // The names must match the arrays written above, which come first because the table refers to
    // them.
    for (const uint16_t id : ids) {
        const std::string name = "kBitmap" + std::to_string(id);
        source += "    {" + std::to_string(id) + ", " + name + ", sizeof " + name + "},\n";
    }
    source +=
        "};\n}  // namespace\n\nconst ProgramBitmap* GetProgramBitmaps(size_t* count) {\n"
        "    *count = sizeof kBitmaps / sizeof kBitmaps[0];\n    return kBitmaps;\n}\n";
    return source;
}

}  // namespace bmpmake
