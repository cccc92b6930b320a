// What the editor asks of the running game. The game installs it at start-up; without it the editor
// works on nothing of the game's.
#pragma once

#include <cstdint>
#include <string>

class cTerrain;
class iResFile;

class IEditorGameHost {
public:
    // A modal editor dialog runs: the game's clock holds while frames go on; then it runs again.
    virtual void HoldGame() = 0;
    virtual void ReleaseGame() = 0;
    // The shell folder of the scenario.
    virtual std::string ScenarioFolder() = 0;
    // The current house's number and name; false when no house is loaded.
    virtual bool GetHouseName(int32_t* number, std::string* name) = 0;
    virtual bool SetHouseName(const std::string& name) = 0;
    // The game's object file (its global behaviours, string sets and constant lists); null without one.
    virtual iResFile* GetObjectFile() { return nullptr; }
    // The ground of the lot (its renderers); null without one.
    virtual cTerrain* GetTerrain() { return nullptr; }

protected:
    ~IEditorGameHost() = default;
};

void SetEditorGameHost(IEditorGameHost* host);
IEditorGameHost* GetEditorGameHost();
