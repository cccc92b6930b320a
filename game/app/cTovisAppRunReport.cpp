// The texts of what a run reached, recorded at shut-down for the headless run's summary: the game date
// and time, the house, the plot with each person's tallies, motives, tile and what it does, and the
// language.
#include "game/app/cTovisApp.h"
#include "sim/person/MotiveCurveSet.h"
#include "sim/person/MotiveModel.h"

#include <cmath>
#include <string>

#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/cQLLanguageManager.h"
#include "game/shell/GameShell.h"
#include "game/shell/HouseholdTally.h"
#include "host/ShownName.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

// Turns the state of the simulation, the house and the languages into plain text, changing none of
// it. ScriptStateText joins the game time to the plot text; PlotText counts the objects and then
// appends one line from PersonText for each person. HouseText and LanguageText stand apart and
// need no simulator. Values that cannot be read mostly become a zero, a "?" or an empty text, so a
// report still comes out.
cQLString cTovisApp::GameTimeText(const cSimulator& simulator) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const int32_t month = simulator.GetGlobal(kGlobalMonth);
    const int32_t hour = simulator.GetGlobal(kGlobalHour);
    cQLString text;
    // The hour runs from 0 to 23 and is shown on a twelve-hour clock: 0 gives 11 % 12 + 1 = 12 AM,
    // 12 gives 23 % 12 + 1 = 12 PM, and 13 gives 24 % 12 + 1 = 1 PM. A month outside 1 to 12
    // prints "?" instead of indexing past the table.
    text.Sprintf("%d %s %d %d:%02d %s", static_cast<int>(simulator.GetGlobal(kGlobalDay)),
                 month >= 1 && month <= 12 ? kMonths[month - 1] : "?",
                 static_cast<int>(simulator.GetGlobal(kGlobalYear)), static_cast<int>((hour + 11) % 12 + 1),
                 static_cast<int>(simulator.GetGlobal(kGlobalMinute)), hour < 12 ? "AM" : "PM");
    return text;
}

std::string cTovisApp::ScriptStateText() {
    GameShell* shell = GameShell::GetInstance();
    cSimulator* simulator = shell != nullptr && shell->GetHouse() != nullptr ? shell->GetSimulator() : nullptr;
    // Without a house there is no state to tell, and the caller gets an empty text.
    if (simulator == nullptr)
        return "";
    return std::string("game time ") + GameTimeText(*simulator).GetCString() + "\n" + PlotText(*simulator).GetCString();
}

std::string cTovisApp::HouseText(const House& house) {
    return std::to_string(house.GetHouseNumber()) + " \"" + house.GetName() + "\" (" +
           host::ShownName(house.GetPath()) + ")";
}

cQLString cTovisApp::PlotText(const cSimulator& simulator, const MotiveLowTally* lows) {
    int32_t objects = 0;
    int32_t failed = 0;
    if (ObjectModule* module = simulator.GetObjectModule()) {
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            ++objects;
            // Counts objects that hold an error code now, not how many errors occurred during the
            // run.
            failed += object->GetErrorCode() != 0 ? 1 : 0;
        }
    }
    cQLString text;
    text.Sprintf("%d objects, %d ticks, %d behaviour errors", static_cast<int>(objects),
                 static_cast<int>(simulator.GetTickCount()), static_cast<int>(failed));
    if (ObjectModule* module = simulator.GetObjectModule()) {
        for (cXObject* person : module->GetPeople()) {
            // Each person's text begins with its own line break, so no separator is added here.
            text += PersonText(*person, lows);
        }
    }
    return text;
}

cQLString cTovisApp::PersonText(cXObject& person, const MotiveLowTally* lows) {
    // A missing data cell reads as 0, so the tallies print even for a person without them.
    const auto word = [&person](int16_t index) {
        const int16_t* cell = person.GetPersonDataCell(index);
        return cell != nullptr ? static_cast<int>(*cell) : 0;
    };
    uint8_t name[256];
    person.GetName(name);
    // The name's first byte is its length and the characters follow, so 256 bytes hold the longest
    // possible name.
    const std::string nameText(reinterpret_cast<const char*>(name + 1), name[0]);
    cQLString line;
    line.Sprintf("\nperson %d \"%s\": %d meals, %d sleeps, %d walks; motives", static_cast<int>(person.GetId()),
                 nameText.c_str(), word(kTallyMealsWord), word(kTallySleepsWord), word(kTallyWalksWord));
    for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
        const float* motive = person.GetMotiveCell(m);
        cQLString value;
        // Rounded to the nearest whole number, halves away from zero: 12.5 prints 13 and -12.5
        // prints -13.
        value.Sprintf(" %d", motive != nullptr ? static_cast<int>(std::lround(*motive)) : 0);
        line += value;
    }
    // The low percentages are added only when the caller passes a tally; they follow the order of
    // the curves.
    if (lows != nullptr) {
        line += "; low";
        for (int32_t k = 0; k < MotiveCurveSet::kCurveCount; ++k) {
            cQLString value;
            value.Sprintf(" %d", static_cast<int>(lows->LowPercent(person.GetId(), k)));
            line += value;
        }
    }
    // Where the person stands and what it does: the interaction it runs (the tree above its main tree,
    // named as the pie names it, on its object), or idle.
    const CTilePt tile = person.GetPosition().Tile();
    std::string doing = "idle";
    // A stack of one frame holds just the main tree, which counts as idle. Frame 1 is the
    // interaction itself; trees it has called in turn lie above it and are not named.
    if (person.GetStackSize() > 1) {
        const TreeStackFrame* frame = person.GetFrame(1);
        ObjectModule* module = person.GetModule();
        cXObject* on = module != nullptr ? module->GetObject(frame->stackObjectId) : nullptr;
        // Named through the file that holds the tree: a meal's tree from the fridge runs on at the table.
        uint8_t tree[256] = {0};
        frame->GetTreeName(tree);
        // Zeroed so that its length byte is 0 when the object is not found: the text then ends
        // after " on " with no name.
        uint8_t objectName[256] = {0};
        if (on != nullptr)
            on->GetName(objectName);
        // A tree without a name is shown by its number, such as "tree 12".
        doing = (tree[0] != 0 ? std::string(reinterpret_cast<const char*>(tree + 1), tree[0])
                              : "tree " + std::to_string(frame->treeId)) +
                " on " + std::string(reinterpret_cast<const char*>(objectName + 1), objectName[0]);
    }
    cQLString where;
    where.Sprintf("; at tile %d,%d, %s", static_cast<int>(tile.x), static_cast<int>(tile.y), doing.c_str());
    line += where;
    return line;
}

cQLString cTovisApp::LanguageText() {
    cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
    cQLString text;
    languages->GetEnglishLanguageName(text, 0);
    text.Append("; enabled:");
    // The upper bound is included: kLanguageCount is itself tried as an id.
    for (uint32_t id = kLanguageEnglish; id <= kLanguageCount; ++id) {
        cQLString name;
        // An enabled language whose name cannot be fetched is left out of the list.
        if (languages->IsLanguageEnabled(id) && languages->GetEnglishLanguageName(name, id))
            text.Append(" ").Append(name.GetCString());
    }
    return text;
}
