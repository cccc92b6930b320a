// The base of the build and buy tools, the tool made current by the panels, and the gesture points.
// Stand-in: only what the panels' state needs to choose and switch tools; the build and buy tools with
// their mouse handling and undo records replace it.
#pragma once

#include <cstdint>

class cTool {
public:
    explicit cTool(int32_t id) : id_(id) {}
    virtual ~cTool() = default;

    int32_t GetId() const { return id_; }
    virtual void Activate() { active_ = true; }
    virtual void Deactivate() { active_ = false; }
    // Only the low 16 bits are meaningful to the tools.
    virtual void SetParameter(int32_t parameter) { parameter_ = static_cast<int16_t>(parameter); }
    int16_t GetParameter() const { return parameter_; }
    bool IsActive() const { return active_; }

private:
    int32_t id_;
    int16_t parameter_ = 0;
    bool active_ = false;
};

extern cTool* gCurrentTool;

// Deactivates the old current tool, makes `tool` (or none) current and activates it.
void SetCurrentTool(cTool* tool);
