// The sample household as the player sees it, drawn whole: what a person carries shows at its hand, a
// behaviour's balloon over its head, the selected person carries the selection marker, each person is
// lit by the lamps near it only, and the debug labels name the objects. Each is a headless run of the
// game, paused, set up as it starts, against a run without the thing shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "anim/animator/TAnimator.h"
#include "anim/person/cXPerson.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr int kFrames = 30;
constexpr int32_t kZoom = 3;
// The rotation that shows the household in front of the furniture.
constexpr int32_t kRotation = 2;
constexpr int32_t kViewportBottom = 450;
// Labels the debug flags draw: the second flag shows every object's name.
constexpr int16_t kNamesOnObjectsCommand = kCmdViewToggle + 2;
// Balloon operands: kind 1 (speech) around icon 9 (question), for a game minute.
constexpr int16_t kSpeech = 1;
constexpr int16_t kQuestion = 9;
constexpr int16_t kBalloonTicks = 3600;

struct Bounds {
    int32_t left, top, right, bottom;
};

struct Shot {
    Frame frame;
    // Each person's figure as the people's pass drew it.
    std::vector<Bounds> figures;
    // What the fridge covered on the screen, when it was drawn.
    Bounds fridge{0, 0, 0, 0};
};

std::vector<cXPerson*> People() {
    std::vector<cXPerson*> people;
    House* house = GameShell::GetInstance()->GetHouse();
    for (cXObject* object : house->GetObjectModule()->GetPeople()) {
        if (auto* person = dynamic_cast<cXPerson*>(object))
            people.push_back(person);
    }
    return people;
}

cXObject* FindNamed(const char* wanted) {
    for (cXObject* object = GameShell::GetInstance()->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
         object = object->GetNext()) {
        uint8_t name[256];
        object->GetName(name);
        if (name[0] == std::strlen(wanted) && std::memcmp(name + 1, wanted, name[0]) == 0)
            return object;
    }
    return nullptr;
}

void MovePerson(cXPerson* person, int32_t tileX, int32_t tileY) {
    person->SetPosition(WorldPoint{.v = tileY * 16 + 8, .h = tileX * 16 + 8}, false);
    person->Animator().SyncToPerson();
}

// How many pixels of the box (cut to the view) differ by more than a step or two of shade.
size_t Differing(const Frame& a, const Frame& b, Bounds box) {
    size_t count = 0;
    for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, kViewportBottom); ++y) {
        for (int32_t x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x)
            count += NearPixel(a.At(x, y), b.At(x, y), 2) ? 0 : 1;
    }
    return count;
}

// The smallest box holding every pixel of the box (cut to the view) that differs by more than a step or two.
Bounds DifferingBounds(const Frame& a, const Frame& b, Bounds box) {
    Bounds found{box.right, box.bottom, box.left, box.top};
    for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, kViewportBottom); ++y) {
        for (int32_t x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x) {
            if (NearPixel(a.At(x, y), b.At(x, y), 2))
                continue;
            found = Bounds{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                           std::max(found.bottom, y + 1)};
        }
    }
    return found;
}

// The box over a figure's head where headlines and the marker are drawn.
Bounds OverHead(const Bounds& figure) {
    const int32_t height = figure.bottom - figure.top;
    return Bounds{figure.left - height / 2, figure.top - height, figure.right + height / 2, figure.top + height / 8};
}

using SceneSetup = std::function<void(HookedApp&, HouseViewer&, const std::vector<cXPerson*>&)>;

class PeopleDrawnWholeTest : public ControlProgramTest {
protected:
    // The household paused at the nearest zoom, centred on the first person, after the setup.
    static Shot RunShot(const SceneSetup& setup, int32_t zoom = kZoom) {
        Shot shot;
        EXPECT_EQ(
            Run(kFrames,
                [&](HookedApp& app) {
                    app.withGameView = true;
                    app.onStart = [&] {
                        HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                        ASSERT_NE(view, nullptr);
                        view->SetZoom(zoom);
                        view->SetRotation(kRotation);
                        app.GetPanelState()->SetPaused(true);
                        // Walls cut down, so that no wall stands between the view and the people.
                        app.GetPanelState()->SetWallMode(CPState::kWallsCutDown);
                        app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                        const std::vector<cXPerson*> people = People();
                        ASSERT_EQ(people.size(), 2u);
                        const WorldPoint& at = people[0]->GetPosition();
                        view->CenterOnWorldPoint(at.v, at.h);
                        setup(app, *view, people);
                    };
                    app.onExit = [&] {
                        for (cXPerson* person : People()) {
                            int32_t b[4];
                            person->Animator().GetScreenBounds(b);
                            shot.figures.push_back(Bounds{b[0], b[1], b[2], b[3]});
                        }
                        shot.frame = Capture(*host::CurrentFrameBuffer());
                        int32_t x = 0;
                        int32_t y = 0;
                        GameShell::GetInstance()->GetHouseViewer()->GetScrollOrigin(x, y);
                        const DrawRect& r = FindNamed("Fridge")->GetScreenRect();
                        if (!r.IsEmpty())
                            shot.fridge = Bounds{r.left + x, r.top + y, r.right + x, r.bottom + y};
                        if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                            static int taken = 0;
                            EXPECT_TRUE(WritePng(
                                std::string(out) + "PeopleDrawnWhole-" + std::to_string(++taken) + ".png", shot.frame));
                        }
                    };
                }),
            0);
        return shot;
    }
};

TEST_F(PeopleDrawnWholeTest, WhatAPersonCarriesIsDrawnAtItsHand) {
    const auto carrying = [](bool snack) {
        return [snack](HookedApp&, HouseViewer&, const std::vector<cXPerson*>& people) {
            cXObject* found = FindNamed("Snack");
            ASSERT_NE(found, nullptr);
            if (snack) {
                ASSERT_TRUE(found->MoveTo(people[0]->GetPosition(), people[0], 0));
                ASSERT_EQ(people[0]->GetSlotObject(0), found);
            } else {
                GameShell::GetInstance()->GetHouse()->GetObjectModule()->DeleteObject(found->GetId());
            }
        };
    };
    const Shot held = RunShot(carrying(true));
    const Shot none = RunShot(carrying(false));
    ASSERT_EQ(held.figures.size(), 2u);
    const Bounds& figure = held.figures[0];
    ASSERT_GT(figure.right, figure.left) << "the person was drawn";
    EXPECT_GT(Differing(held.frame, none.frame, figure), 20u) << "the snack shows over the person";
    const int32_t width = figure.right - figure.left;
    const Bounds around{figure.left - width, figure.top - width, figure.right + width, figure.bottom + width};
    EXPECT_EQ(Differing(held.frame, none.frame, Bounds{0, 0, held.frame.width, kViewportBottom}),
              Differing(held.frame, none.frame, around))
        << "nothing changes away from the person";
}

TEST_F(PeopleDrawnWholeTest, ABehavioursBalloonIsDrawnOverThePerson) {
    const auto balloon = [](bool shown) {
        return [shown](HookedApp&, HouseViewer&, const std::vector<cXPerson*>& people) {
            const int16_t operands[4] = {0, kQuestion, kBalloonTicks, kSpeech};
            if (shown) {
                EXPECT_EQ(people[0]->SetBalloon(operands), 1);
            }
        };
    };
    const Shot shown = RunShot(balloon(true));
    const Shot plain = RunShot(balloon(false));
    ASSERT_EQ(shown.figures.size(), 2u);
    const Bounds& figure = shown.figures[0];
    ASSERT_GT(figure.right, figure.left);
    EXPECT_GT(Differing(shown.frame, plain.frame, OverHead(figure)), 100u) << "the balloon shows over the head";
    EXPECT_EQ(Differing(shown.frame, plain.frame, Bounds{0, 0, shown.frame.width, kViewportBottom}),
              Differing(shown.frame, plain.frame, OverHead(figure)))
        << "only over the head";
    // Centred over the head, and just above it: the balloon's middle within a few pixels of the figure's,
    // its lowest point (the tail) nearer the head than the balloon is tall.
    const Bounds drawn = DifferingBounds(shown.frame, plain.frame, OverHead(figure));
    const int32_t middle = (drawn.left + drawn.right) / 2;
    EXPECT_NEAR(middle, (figure.left + figure.right) / 2, 6)
        << "balloon " << drawn.left << "-" << drawn.right << ", figure " << figure.left << "-" << figure.right;
    EXPECT_LE(drawn.bottom, figure.top);
    EXPECT_LT(figure.top - drawn.bottom, drawn.bottom - drawn.top);
}

TEST_F(PeopleDrawnWholeTest, TheSelectedPersonCarriesTheMarker) {
    const auto selecting = [](bool selected) {
        return [selected](HookedApp& app, HouseViewer&, const std::vector<cXPerson*>& people) {
            // Live play keeps a member selected: nobody stays selected only outside live mode.
            if (!selected)
                app.GetPanelState()->SetMode(CPState::kModeOptions, false);
            GameShell::GetInstance()->GetHouse()->GetFamily()->SelectMember(selected ? people[0] : nullptr);
        };
    };
    const Shot selected = RunShot(selecting(true));
    const Shot nobody = RunShot(selecting(false));
    ASSERT_EQ(selected.figures.size(), 2u);
    const Bounds over = OverHead(selected.figures[0]);
    EXPECT_GT(Differing(selected.frame, nobody.frame, over), 30u) << "the marker stands over the selected person";
    // The marker is green.
    size_t green = 0;
    for (int32_t y = std::max(over.top, 0); y < over.bottom; ++y) {
        for (int32_t x = std::max(over.left, 0); x < std::min(over.right, selected.frame.width); ++x) {
            const uint16_t p = selected.frame.At(x, y);
            const int32_t r = p >> 11;
            const int32_t g = (p >> 5) & 63;
            const int32_t b = p & 31;
            green += g > 2 * r + 8 && g > 2 * b + 8 && p != nobody.frame.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 20u);
}

TEST_F(PeopleDrawnWholeTest, DebugLabelsNameTheObjects) {
    const auto labelled = [](bool on) {
        return [on](HookedApp&, HouseViewer& view, const std::vector<cXPerson*>&) {
            if (on) {
                EXPECT_EQ(view.DoCommand(kNamesOnObjectsCommand, 0), 1);
            }
        };
    };
    const Shot on = RunShot(labelled(true));
    const Shot off = RunShot(labelled(false));
    // The fridge's name in its box joins what the fridge covers, over its middle.
    EXPECT_LT(on.fridge.left, on.fridge.right);
    EXPECT_EQ(on.fridge.bottom, off.fridge.bottom);
    EXPECT_GT(Differing(on.frame, off.frame, on.fridge), 100u) << "the fridge is named";
    // And the person in the middle of the view: its name is drawn over its feet, the figure in front.
    ASSERT_EQ(on.figures.size(), 2u);
    const Bounds& figure = on.figures[0];
    ASSERT_LT(figure.left, figure.right);
    const int32_t height = figure.bottom - figure.top;
    EXPECT_GT(
        Differing(on.frame, off.frame, Bounds{figure.left - height, figure.top, figure.right + height, figure.bottom}),
        50u)
        << "the person is named";
}

// The lamp of the sample lot's left room, a person on the tile north of it, and one out in the garden
// farther than any lamp reaches.
constexpr int32_t kLampTile[2] = {13, 17};
constexpr int32_t kBesideLamp[2] = {13, 16};
constexpr int32_t kOutdoors[2] = {6, 17};
constexpr int32_t kLightingZoom = 2;

TEST_F(PeopleDrawnWholeTest, EachPersonIsLitByTheLampsNearItOnly) {
    enum Drawn { kBoth, kLampSideAlone, kOutdoorsAlone };
    const auto placing = [](Drawn drawn) {
        return [drawn](HookedApp&, HouseViewer& view, const std::vector<cXPerson*>& people) {
            // The person beside the lamp is drawn first, so that what it leaves would light the other.
            MovePerson(people[0], kBesideLamp[0], kBesideLamp[1]);
            MovePerson(people[1], kOutdoors[0], kOutdoors[1]);
            // Off the lot's inner tiles a person is not drawn.
            if (drawn == kLampSideAlone)
                MovePerson(people[1], 0, 0);
            if (drawn == kOutdoorsAlone)
                MovePerson(people[0], 0, 0);
            view.CenterOnWorldPoint(16 * kLampTile[1], 16 * (kLampTile[0] + kOutdoors[0]) / 2);
        };
    };
    const Shot both = RunShot(placing(kBoth), kLightingZoom);
    const Shot lampSide = RunShot(placing(kLampSideAlone), kLightingZoom);
    const Shot outdoors = RunShot(placing(kOutdoorsAlone), kLightingZoom);
    ASSERT_EQ(both.figures.size(), 2u);
    for (const Bounds& figure : both.figures)
        ASSERT_GT(figure.right, figure.left) << "both people were drawn";
    EXPECT_EQ(Differing(both.frame, lampSide.frame, both.figures[0]), 0u) << "the person beside the lamp";
    EXPECT_EQ(Differing(both.frame, outdoors.frame, both.figures[1]), 0u) << "the person outdoors";
}

// A lamp's light is warm white: beside it the trousers stay the blue of their material, none of their
// pixels turns green (a light without blue would turn blue cloth green).
TEST_F(PeopleDrawnWholeTest, BesideALampTheTrousersKeepTheirBlue) {
    const Shot lit = RunShot(
        [](HookedApp&, HouseViewer& view, const std::vector<cXPerson*>& people) {
            MovePerson(people[0], kBesideLamp[0], kBesideLamp[1]);
            MovePerson(people[1], 0, 0);
            view.CenterOnWorldPoint(16 * kBesideLamp[1] + 8, 16 * kBesideLamp[0] + 8);
        },
        kLightingZoom);
    ASSERT_FALSE(lit.figures.empty());
    const Bounds& figure = lit.figures[0];
    ASSERT_GT(figure.right, figure.left);
    // The legs: the lower third of the figure, above the shoes.
    const int32_t height = figure.bottom - figure.top;
    size_t blue = 0;
    size_t green = 0;
    for (int32_t y = figure.bottom - height / 3; y < figure.bottom - height / 12; ++y) {
        for (int32_t x = std::max(figure.left, 0); x < std::min(figure.right, lit.frame.width); ++x) {
            const uint16_t p = lit.frame.At(x, y);
            const int32_t r = (p >> 11) * 255 / 31;
            const int32_t g = ((p >> 5) & 63) * 255 / 63;
            const int32_t b = (p & 31) * 255 / 31;
            blue += b > r + 30 && b > g + 10 ? 1 : 0;
            green += g > b + 20 && g > r + 20 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20u) << "the jeans are drawn";
    EXPECT_EQ(green, 0u) << "and none of them green";
}

}  // namespace
