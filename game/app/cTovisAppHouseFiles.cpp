// The application's houses: entering the house picked in the neighbourhood, loading and saving a
// house through the neighbourhood, and the questions asked before a house is overwritten or left.
#include "game/app/cTovisApp.h"

#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "view/house/HouseViewer.h"

bool cTovisApp::EnterHouse(int32_t houseNumber) {
    GameShell* shell = GameShell::GetInstance();
    HouseViewer* viewer = shell != nullptr ? shell->GetHouseViewer() : nullptr;
    if (viewer != nullptr)
        viewer->ForgetRestoredRecord();
    if (!LoadHouse(houseNumber))
        return false;
    // A house saved without its view's place: the view looks at its objects.
    if (viewer != nullptr && !viewer->HasRestoredRecord()) {
        int64_t v = 0;
        int64_t h = 0;
        int64_t count = 0;
        for (cXObject* object = shell->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
             object = object->GetNext()) {
            if (!object->IsPlaced())
                continue;
            v += object->GetPosition().v;
            h += object->GetPosition().h;
            ++count;
        }
        if (count > 0)
            viewer->CenterOnWorldPoint(static_cast<int32_t>(v / count), static_cast<int32_t>(h / count));
    }
    StartLiveMode();
    // The panel takes the loaded house's speed, zoom and rotation now, so that nothing it holds from the
    // load overrides what is set after start-up.
    if (mPanelState != nullptr)
        mPanelState->Update(false);
    return true;
}

bool cTovisApp::HasHouse(int32_t houseNumber) const {
    GameShell* shell = GameShell::GetInstance();
    const Neighborhood* neighborhood = shell != nullptr ? shell->GetNeighborhood() : nullptr;
    if (neighborhood == nullptr || houseNumber <= 0)
        return false;
    return GetFileAttributesA(neighborhood->GetHouseFileName(houseNumber).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool cTovisApp::LoadHouse(int32_t houseNumber) {
    GameShell* shell = GameShell::GetInstance();
    mLoading = true;
    const size_t problemsBefore = host::ReportedProblems().size();
    OSErr error = kHouseErrNotOpened;
    if (shell != nullptr && shell->GetHouse() != nullptr)
        error = shell->GetHouse()->Load(shell->GetNeighborhood(), static_cast<int16_t>(houseNumber));
    // Live play starts with a member selected; chosen while loading, the choice is part of the load
    // rather than a change that marks the panels.
    if (error == 0 && shell->GetHouse()->GetFamily() != nullptr &&
        shell->GetHouse()->GetFamily()->GetSelectedMember() == nullptr)
        shell->GetHouse()->GetFamily()->SelectNextMember();
    mLoading = false;
    if (error != 0) {
        mFailedLoadProblems.emplace_back(problemsBefore, host::ReportedProblems().size());
        ShowErrorBox("Could not load house.", "Error");
        return false;
    }
    mChanged = false;
    mHouseNumber = houseNumber;
    MarkAllChanged(true);
    if (mPanelState != nullptr)
        mPanelState->SetMode(CPState::kModeLive, false);
    return true;
}

std::string cTovisApp::WriteHouse(int32_t houseNumber) {
    GameShell* shell = GameShell::GetInstance();
    if (shell == nullptr || shell->GetHouse() == nullptr)
        return "The house is not saved: no house is open.";
    House* house = shell->GetHouse();
    if (house->Save(shell->GetNeighborhood(), static_cast<int16_t>(houseNumber), shell->GetSaveVersion()) == 0)
        return {};
    return house->GetSaveFailure();
}

bool cTovisApp::SaveHouse(int32_t houseNumber) {
    if (houseNumber == -1)
        houseNumber = mHouseNumber;
    if (houseNumber == -1)
        return false;
    bool saved = false;
    if (houseNumber == mHouseNumber ||
        ShowGameMessageBox("Overwrite existing house?", "Save", kBoxYesNo) == kAnswerYes) {
        if (GameShell* shell = GameShell::GetInstance())
            shell->RestoreSpeed();
        // The house tells what failed and why, and whether its family was saved with it: nothing is
        // added that could say otherwise.
        if (const std::string failure = WriteHouse(houseNumber); !failure.empty()) {
            ShowErrorBox(failure.c_str(), "Error");
            return false;
        }
        TellNeighborhoodUnsaved();
        mChanged = false;
        mHouseNumber = houseNumber;
        saved = true;
    }
    MarkAllChanged(false);
    // Declining the overwrite saves nothing, and the callers must not go on as if it had.
    return saved;
}

// The neighbourhood is written when the game ends, where nothing can be shown: a file that would refuse
// it is told now, with the house saved, while the player can still do something about it.
void cTovisApp::TellNeighborhoodUnsaved() {
    GameShell* shell = GameShell::GetInstance();
    const Neighborhood* neighborhood = shell != nullptr ? shell->GetNeighborhood() : nullptr;
    if (neighborhood == nullptr)
        return;
    const std::string problem = neighborhood->SaveProblem();
    if (problem.empty())
        return;
    const std::string text = "The house is saved, but the neighbourhood \"" + host::ShownName(neighborhood->GetPath()) +
                             "\" cannot be: " + problem + ".";
    host::ReportProblem(text);
    ShowErrorBox(text.c_str(), "Save");
}

bool cTovisApp::AskSaveGame() {
    if (mChanged && ShowGameMessageBox("Do you want to save the game?", "Save", kBoxYesNo) == kAnswerYes) {
        if (!SaveHouse(-1))
            return false;
    }
    mChanged = false;
    return true;
}
