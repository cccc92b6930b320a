// The live-mode picker in the running game, with the menu's answers scripted: the hover lights the object
// under the mouse, a choice is queued on the person and no choice queues nothing, "offer again" offers
// again, the bare floor's temporary object never piles up, and 'p' offers the raw interactions.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tools/cObjPickerTool.h"
#include "host/InputScript.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

namespace {

// The fridge and a patch of bare grass in the first view of the sample house.
constexpr const char* kFridge = " 447 190";
constexpr const char* kGrass = " 640 330";
constexpr uint32_t kFridgeGuid = 0x54560003;

std::vector<host::InputEvent> Script(const std::string& text) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "test.input", &events, &error)) << error;
    return events;
}

ObjectModule* HouseModule() {
    return GameShell::GetInstance()->GetHouse()->GetObjectModule();
}

int32_t CountOf(uint32_t guid) {
    int32_t count = 0;
    for (cXObject* object = HouseModule()->GetHead(); object != nullptr; object = object->GetNext()) {
        if (object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid)
            ++count;
    }
    return count;
}

// A picker whose menu answers from a script, and which notes what each click offered and left behind.
class ScriptedPicker : public cObjPickerTool {
public:
    std::deque<int32_t> answers;
    int32_t menus = 0;
    std::vector<int16_t> offered;  // interactions of the last menu
    int32_t lastMode = -1;
    int32_t floorObjectsAfterClick = -1;
    int32_t queuedAfterClick = -1;
    // The control panel sets the tool anew while the menu is open, as it does on its own refreshes.
    bool setAnewWhileShown = false;

    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override {
        cObjPickerTool::MouseDown(v, h, object, event);
        floorObjectsAfterClick = CountOf(kFloorObjectGUID);
        auto* person = dynamic_cast<cXPerson*>(HouseModule()->GetObject(GetPerson()));
        queuedAfterClick = person != nullptr ? person->GetPendingInteractionCount() : -1;
    }

protected:
    int32_t ShowMenu(std::vector<Entry>& shown, const ToolEvent&) override {
        ++menus;
        lastMode = GetMode();
        if (setAnewWhileShown)
            SetCurrentTool(this);
        // Read after the tool is set anew: what the menu shows stays as it was.
        offered.clear();
        for (const Entry& entry : shown)
            offered.push_back(entry.interaction);
        if (answers.empty())
            return kPickerNoChoice;
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct Outcome {
    ScriptedPicker* picker = nullptr;
    int32_t fridgeFlags = 0;
    int32_t floorObjects = -1;
};

class PickerProgramTest : public ControlProgramTest {
protected:
    static void RunPicker(ScriptedPicker& picker, const std::string& script, Outcome* outcome, int64_t frames = 20) {
        outcome->picker = &picker;
        ASSERT_EQ(Run(
                      frames,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] { SetCurrentTool(&picker); };
                          app.onExit = [&] {
                              cXObject* fridge = HouseModule()->FindObjectByGUID(kFridgeGuid);
                              outcome->fridgeFlags = fridge != nullptr ? fridge->GetFlags() : -1;
                              outcome->floorObjects = CountOf(kFloorObjectGUID);
                              SetCurrentTool(nullptr);
                          };
                      },
                      "", "", Script(script)),
                  0);
    }
};

TEST_F(PickerProgramTest, TheHoverLightsTheObjectUnderTheMouseAndClearsItWhenItMovesOff) {
    struct Case {
        const char* script;
        bool lit;
    };
    const Case cases[] = {
        {"5 move 447 190\n", true},
        {"5 move 447 190\n8 move 640 330\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedPicker picker;
        Outcome outcome;
        RunPicker(picker, c.script, &outcome, 12);
        EXPECT_EQ((outcome.fridgeFlags & kPickerOfferFlag) != 0, c.lit);
        EXPECT_EQ(outcome.fridgeFlags & kPickerNoOfferFlag, 0);
    }
}

TEST_F(PickerProgramTest, APickedInteractionIsQueuedAndNoChoiceOrOfferingAgainQueuesNothing) {
    struct Case {
        const char* name;
        std::deque<int32_t> answers;
        int32_t menus;
        int32_t queued;
        bool setAnewWhileShown = false;
    };
    const Case cases[] = {
        {"no choice", {kPickerNoChoice}, 1, 0},
        {"offer again, then no choice", {kPickerOfferAgain, kPickerOfferAgain, kPickerNoChoice}, 3, 0},
        {"the first interaction", {1}, 1, 1},
        {"the first interaction, the tool set anew while the menu is open", {1}, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPicker picker;
        picker.answers = c.answers;
        picker.setAnewWhileShown = c.setAnewWhileShown;
        Outcome outcome;
        RunPicker(picker, std::string("5 move") + kFridge + "\n8 click" + kFridge + " left\n", &outcome, 10);
        EXPECT_EQ(picker.menus, c.menus);
        EXPECT_EQ(picker.offered, (std::vector<int16_t>{0, 1}));
        EXPECT_EQ(picker.queuedAfterClick, c.queued);
    }
}

TEST_F(PickerProgramTest, FloorClicksLeaveNoTemporaryObjectBehindUnlessOneIsUsed) {
    struct Case {
        const char* name;
        std::deque<int32_t> answers;
        int32_t clicks;
        int32_t menus;
        int32_t kept;
    };
    const Case cases[] = {
        {"no choice, three times", {kPickerNoChoice, kPickerNoChoice, kPickerNoChoice}, 3, 3, 0},
        {"Space twice, then no choice", {kPickerOfferAgain, kPickerOfferAgain, kPickerNoChoice}, 1, 3, 0},
        {"go here", {1}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPicker picker;
        picker.answers = c.answers;
        std::string script = std::string("5 move") + kGrass + "\n";
        for (int32_t i = 0; i < c.clicks; ++i)
            script += std::to_string(8 + 2 * i) + " click" + kGrass + " left\n";
        Outcome outcome;
        RunPicker(picker, script, &outcome, 16);
        EXPECT_EQ(picker.menus, c.menus);
        EXPECT_EQ(picker.offered, (std::vector<int16_t>{0}));
        EXPECT_EQ(picker.floorObjectsAfterClick, c.kept);
        EXPECT_LE(outcome.floorObjects, c.kept);
    }
}

TEST_F(PickerProgramTest, TypingPOffersTheRawInteractionsAndNPutsThePersonsBack) {
    struct Case {
        const char* keys;
        int32_t mode;
        std::vector<int16_t> offered;
    };
    const Case cases[] = {
        {"3 type p\n", cObjPickerTool::kDebugMode, {1, 2}},
        {"3 type p\n4 type n\n", cObjPickerTool::kPersonMode, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedPicker picker;
        Outcome outcome;
        RunPicker(picker,
                  std::string("2 click") + kGrass + " left\n" + c.keys + "5 move" + kFridge + "\n8 click" + kFridge +
                      " left\n",
                  &outcome, 10);
        EXPECT_EQ(picker.lastMode, c.mode);
        // The raw names also take the semi-global and global files' names after the fridge's own.
        ASSERT_GE(picker.offered.size(), c.offered.size());
        picker.offered.resize(c.offered.size());
        EXPECT_EQ(picker.offered, c.offered);
        cObjPickerTool::SetDebugFlags(false, false);
    }
}

}  // namespace

TEST_F(PickerProgramTest, TheHeadlineKeysStepTheSelectedPersonsHeadlineAndStayInRange) {
    struct Case {
        const char* keys;
        int32_t icon;
        int32_t id;
    };
    const Case cases[] = {
        {"s", 0, 0},      // the first use only starts at 0, 0
        {"ssxx", 2, 1},   // then 's' and 'x' step up
        {"szzz", -1, 0},  // the icon stops at -1
        {"sa", 0, 0},     // and the id at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedPicker picker;
        Outcome outcome;
        std::string script = std::string("2 click") + kGrass + " left\n";
        int frame = 3;
        for (const char* key = c.keys; *key != 0; ++key)
            script += std::to_string(frame++) + " type " + *key + "\n";
        RunPicker(picker, script, &outcome, frame + 2);
        EXPECT_EQ(picker.GetHeadlineIcon(), c.icon);
        EXPECT_EQ(picker.GetHeadlineId(), c.id);
    }
}
