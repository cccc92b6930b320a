// The household at speed 4, many ticks a frame: a person's skeleton is posed once a frame while the house
// view draws it, and never while nothing draws it; its bones move for about one update a frame drawn, and
// hardly ever undrawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Skeleton.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/view/cXRDTovisView.h"
#include "host/Display.h"
#include "host/InputScript.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"

namespace {

constexpr int kFrames = 60;
// The frame whose input sets speed 4, and the first frame counted, well after it.
constexpr int kSpeedFrame = 5;
constexpr uint64_t kFirstCounted = 8;

// Per presented frame, each person's poses so far and the simulator's ticks, as seen after the frame.
struct Seen {
    std::vector<int64_t> poses;
    std::vector<int64_t> moved;
    int32_t ticks = 0;
};

class PeoplePosingTest : public ControlProgramTest {
protected:
    static std::map<uint64_t, Seen> RunHousehold(bool drawing) {
        std::map<uint64_t, Seen> seen;
        std::vector<host::InputEvent> input;
        std::string error;
        // A mouse move over the control panel every frame, which changes nothing, brings a message a frame.
        std::string script = std::to_string(kSpeedFrame) + " key 4\n";
        for (int frame = kSpeedFrame; frame < kFrames; ++frame)
            script += std::to_string(frame) + " move 790 590\n";
        EXPECT_TRUE(host::ParseInputScript(script, "speed", &input, &error)) << error;
        cXRDTovisView::SetDrawingHouse(drawing);
        EXPECT_EQ(Run(
                      kFrames,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onMessage = [&](const MSG&) {
                              GameShell* shell = GameShell::GetInstance();
                              House* house = shell != nullptr ? shell->GetHouse() : nullptr;
                              if (house == nullptr || house->GetObjectModule() == nullptr)
                                  return;
                              Seen now;
                              now.ticks = house->GetSimulator()->GetTickCount();
                              for (cXObject* object : house->GetObjectModule()->GetPeople()) {
                                  auto* person = dynamic_cast<cXPerson*>(object);
                                  Character3D* figure =
                                      person != nullptr ? person->Animator().character.get() : nullptr;
                                  Skeleton* skeleton = figure != nullptr ? figure->GetSkeleton() : nullptr;
                                  now.poses.push_back(skeleton != nullptr ? skeleton->GetPoseCount() : -1);
                                  now.moved.push_back(skeleton != nullptr ? skeleton->GetMovedUpdateCount() : -1);
                              }
                              seen[host::FramesPresented()] = now;
                          };
                      },
                      "", "", input),
                  0);
        cXRDTovisView::SetDrawingHouse(true);
        return seen;
    }
};

TEST_F(PeoplePosingTest, APersonIsPosedOnceAFrameWhenDrawnAndNeverWhenNot) {
    for (const bool drawing : {true, false}) {
        SCOPED_TRACE(drawing ? "drawn" : "not drawn");
        const std::map<uint64_t, Seen> seen = RunHousehold(drawing);
        ASSERT_GT(seen.size(), static_cast<size_t>(kFrames - kFirstCounted - 5));
        int32_t frames = 0;
        int64_t movedUndrawn = 0;
        for (auto before = seen.find(kFirstCounted), after = std::next(before);
             before != seen.end() && after != seen.end(); ++before, ++after) {
            SCOPED_TRACE("frame " + std::to_string(after->first));
            ASSERT_EQ(after->first, before->first + 1) << "a message every frame";
            // Many ticks a frame.
            EXPECT_GT(after->second.ticks - before->second.ticks, 10);
            ASSERT_EQ(after->second.poses.size(), 2u);
            for (size_t p = 0; p < 2; ++p) {
                ASSERT_GE(before->second.poses[p], 0) << "person " << p << " has a figure";
                EXPECT_EQ(after->second.poses[p] - before->second.poses[p], drawing ? 1 : 0) << "person " << p;
                // The updates whose moves reached the bones: those the pose shows (a skill blended over
                // bones nothing sets shows several), and, drawn or not, a practice's last moves when it
                // goes while they still show.
                const int64_t moved = after->second.moved[p] - before->second.moved[p];
                EXPECT_LE(moved, 4) << "person " << p;
                EXPECT_GE(moved, drawing ? 1 : 0) << "person " << p;
                movedUndrawn += drawing ? 0 : moved;
            }
            ++frames;
        }
        EXPECT_GT(frames, 30);
        EXPECT_LE(movedUndrawn, frames / 4);
    }
}

}  // namespace
