#include "tools/spritemake/BalloonPictures.h"

#include <algorithm>
#include <cmath>

#include "sim/person/PersonMarkerSprites.h"

namespace {

// The pictures, one text row per cell row; each letter a colour (see Ink), '.' nothing.
using Picture = const char* const[kBalloonPictureCells];

// Hunger: a red apple with its stalk and a leaf.
Picture kHunger = {"......n.....", "......nGG...", "......GGG...", "..rrrrnrrr..", ".rrrrrrrrrr.", ".rwwrrrrrrr.",
                   ".rwrrrrrrrr.", ".rrrrrrrrrr.", ".rrrrrrrrRr.", "..rrrrrrRr..", "..rrrrrrrr..", "...rrr.rrr.."};
// Comfort: a soft armchair.
Picture kComfort = {"............", "..RRRRRRRR..", "..RrrrrrrR..", "..RrrrrrrR..", "RRRRrrrrRRRR", "RrrRRRRRRrrR",
                    "RrrrrrrrrrrR", "RrrrrrrrrrrR", "RRRRRRRRRRRR", ".nn......nn.", ".nn......nn.", "............"};
// Hygiene: a shower head and its spray.
Picture kHygiene = {".....kk.....", ".....kk.....", "...kkkkkk...", "..kllllllk..", "..kkkkkkkk..", "..b.b..b.b..",
                    "..b.b..b.b..", "............", ".b..b..b..b.", ".b..b..b..b.", "............", "..b.b..b.b.."};
// Bladder: a toilet seen from the side, its cistern behind.
Picture kBladder = {"kkkk........", "kllk........", "kllk........", "kllk........", "kllkkkkkkkk.", "kllllllllllk",
                    "kkllllllllk.", ".kklllllkk..", "...kllllk...", "...kllllk...", "..kkkkkkkk..", "............"};
// Energy: a sleeper's "Zz".
Picture kEnergy = {"........NNNN", "..........N.", ".........N..", "........NNNN", "............", "NNNNNNN.....",
                   ".....NN.....", "....NN......", "...NN.......", "..NN........", ".NN.........", "NNNNNNN....."};
// Fun: a striped beach ball.
Picture kFun = {"....kkkk....", "..kkrrrrkk..", ".krrrrrrrrk.", ".krrrrrrrrk.", "kwwwwwwwwwwk", "kwwwwwwwwwwk",
                "kbbbbbbbbbbk", "kbbbbbbbbbbk", ".kyyyyyyyyk.", ".kyyyyyyyyk.", "..kkyyyykk..", "....kkkk...."};
// Social: two people side by side.
Picture kSocial = {"............", "..ss....SS..", ".ssss..SSSS.", ".ssss..SSSS.", "..ss....SS..", "............",
                   ".bbbb..rrrr.", "bbbbbbrrrrrr", "bbbbbbrrrrrr", "bbbbbbrrrrrr", "bbbbbbrrrrrr", "............"};
// Room: a house with a roof, a window and a door.
Picture kRoom = {".....RR.....", "....RRRR....", "...RRRRRR...", "..RRRRRRRR..", ".RRRRRRRRRR.", "RRRRRRRRRRRR",
                 ".aaaaaaaaaa.", ".abbaaaanna.", ".abbaaaanna.", ".aaaaaaanna.", ".aaaaaaanna.", "............"};
// Money: a dollar sign.
Picture kMoney = {".....GG.....", "...GGGGGG...", "..GG.GG.GG..", "..GG.GG.....", "..GG.GG.....", "...GGGGGG...",
                  ".....GG.GG..", ".....GG.GG..", "..GG.GG.GG..", "...GGGGGG...", ".....GG.....", "............"};
// Question: a question mark.
Picture kQuestion = {"...kkkkkk...", "..kk....kk..", "..kk....kk..", "........kk..", ".......kk...", "......kk....",
                     ".....kk.....", ".....kk.....", "............", ".....kk.....", ".....kk.....", "............"};

// By icon number, as the balloon icons are named: hunger, comfort, hygiene, bladder, energy, fun, social,
// room, money, question.
const Picture* const kPictures[kBalloonIcons] = {&kHunger, &kComfort, &kHygiene, &kBladder, &kEnergy,
                                                 &kFun,    &kSocial,  &kRoom,    &kMoney,   &kQuestion};

// A letter's palette index: a place on one of the palette's ramps, 0 its darkest and 1 its lightest;
// 255 for nothing.
uint8_t Ink(char letter) {
    const auto at = [](const char* ramp, float brightness) {
        const Material material = RampMaterial(ramp);
        return static_cast<uint8_t>(material.first +
                                    static_cast<int32_t>(std::lround(brightness * (material.count - 1))));
    };
    switch (letter) {
        case 'k':
            return at("grey", 0.15f);
        case 'l':
            return at("grey", 0.78f);
        case 'w':
            return at("grey", 1.0f);
        case 'r':
            return at("carpet", 0.55f);
        case 'R':
            return at("carpet", 0.3f);
        case 'g':
            return at("grass", 0.5f);
        case 'G':
            return at("grass", 0.28f);
        case 'b':
            return at("water", 0.5f);
        case 'N':
            return at("water", 0.2f);
        case 'y':
            return at("gold", 0.6f);
        case 'n':
            return at("wood", 0.3f);
        case 'a':
            return at("sand", 0.55f);
        case 's':
            return at("skin", 0.65f);
        case 'S':
            return at("skin", 0.35f);
        default:
            return 255;
    }
}

// An empty square frame of `side` pixels centred on the face, every place at `depth`.
RenderedFrame SquareOnFace(const SpriteScreenRect& face, int32_t side, float depth) {
    RenderedFrame frame;
    frame.left = (face.left + face.right - side) / 2;
    frame.top = (face.top + face.bottom - side) / 2;
    frame.right = frame.left + side;
    frame.bottom = frame.top + side;
    frame.colours.assign(static_cast<size_t>(side * side), 255);
    frame.depths.assign(frame.colours.size(), depth);
    return frame;
}

// The side of a picture on the face, in whole cells.
int32_t PictureSide(const SpriteScreenRect& face) {
    return std::max(1, face.Width() * 2 / 3 / kBalloonPictureCells) * kBalloonPictureCells;
}

}  // namespace

RenderedFrame BalloonPicture(int32_t icon, const SpriteScreenRect& face, float depth) {
    if (icon < 0 || icon >= kBalloonIcons || face.Width() <= 0) {
        return RenderedFrame{};
    }
    const Picture& picture = *kPictures[icon];
    const int32_t side = PictureSide(face);
    const int32_t cell = side / kBalloonPictureCells;
    RenderedFrame frame = SquareOnFace(face, side, depth);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            frame.colours[static_cast<size_t>(y * side + x)] = Ink(picture[y / cell][x / cell]);
        }
    }
    return frame;
}

RenderedFrame BalloonNotSign(const SpriteScreenRect& face, float depth) {
    if (face.Width() <= 0) {
        return RenderedFrame{};
    }
    // A little larger than the picture, so that the ring goes round it rather than through it.
    const int32_t side = PictureSide(face) + 2 * std::max(1, face.Width() / 16);
    RenderedFrame frame = SquareOnFace(face, side, depth);
    const float radius = 0.5f * static_cast<float>(side);
    // Thick enough to read at the smallest zoom: at least two pixels.
    const float stroke = std::max(2.0f, 0.13f * static_cast<float>(side));
    const uint8_t red = Ink('r');
    const uint8_t edge = Ink('R');
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Distance across the bar, which runs from top left to bottom right.
            const float across = std::fabs(dx - dy) * 0.70710678f;
            const bool ring = distance <= radius && distance >= radius - stroke;
            const bool bar = distance < radius && across <= stroke * 0.5f;
            if (!ring && !bar) {
                continue;
            }
            // A darker rim on the outside of the ring and along the bar's sides, so it stands out on any icon.
            const bool rim = distance > radius - 1.0f || (bar && !ring && across > stroke * 0.5f - 1.0f);
            frame.colours[static_cast<size_t>(y * side + x)] = rim ? edge : red;
        }
    }
    return frame;
}
