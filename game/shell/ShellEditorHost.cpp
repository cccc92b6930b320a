/*
 * Answers the editor by looking up the shell anew on each call, so no pointer to it is kept;
 * without a shell or a house the answers are empty, null or false. HoldGame and ReleaseGame work
 * as a pair through mDepth, which counts nested holds, and mForced, which notes whether the
 * outermost one forced the speed.
 */
#include "game/shell/ShellEditorHost.h"

#include "editor/app/EditorGameHost.h"
#include "game/shell/GameShell.h"
#include "resfile/files/ResFile.h"
#include "sim/house/House.h"

namespace {

constexpr size_t kMaxHouseNameChars = 255;

class ShellEditorHost final : public IEditorGameHost {
public:
    void HoldGame() override {
        GameShell* shell = GameShell::GetInstance();
        // Nested runs hold once; a speed forced by someone else is left to them.
        if (mDepth++ == 0 && shell != nullptr && !shell->IsSpeedForced()) {
            shell->ForceSpeed(0);
            mForced = true;
        }
    }
    void ReleaseGame() override {
        // A release without a hold changes nothing; after two holds the depth goes 2, 1, 0 and
        // only the second release goes on.
        if (mDepth == 0 || --mDepth != 0)
            return;
        GameShell* shell = GameShell::GetInstance();
        if (mForced && shell != nullptr)
            shell->RestoreSpeed();
        mForced = false;
    }
    std::string ScenarioFolder() override {
        GameShell* shell = GameShell::GetInstance();
        return shell != nullptr ? shell->GetShellFolderText() : std::string();
    }
    // On false, number and name are left as the caller set them.
    bool GetHouseName(int32_t* number, std::string* name) override {
        House* house = CurrentHouse();
        if (house == nullptr)
            return false;
        *number = house->GetHouseNumber();
        *name = house->GetName();
        return true;
    }
    bool SetHouseName(const std::string& name) override {
        House* house = CurrentHouse();
        if (house == nullptr)
            return false;
        house->SetName(name.substr(0, kMaxHouseNameChars));
        return true;
    }

    iResFile* GetObjectFile() override {
        GameShell* shell = GameShell::GetInstance();
        return shell != nullptr ? shell->GetObjectFile() : nullptr;
    }
    cTerrain* GetTerrain() override {
        GameShell* shell = GameShell::GetInstance();
        return shell != nullptr ? shell->GetTerrain() : nullptr;
    }

private:
    static House* CurrentHouse() {
        GameShell* shell = GameShell::GetInstance();
        return shell != nullptr ? shell->GetHouse() : nullptr;
    }

    int mDepth = 0;
    bool mForced = false;
};

}  // namespace

void InstallShellEditorHost() {
    // Static, because the editor is handed its address; a second call installs the same host
    // again.
    static ShellEditorHost host;
    SetEditorGameHost(&host);
}
