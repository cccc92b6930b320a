#include "game/tools/ToolSet.h"

ToolSet* ToolSet::current_ = nullptr;

ToolSet::ToolSet(House* house) : house_(house) {
    // Stand-in: each id has a plain tool, so choosing and switching tools works; the build and buy tools
    // replace them.
    for (int32_t id = 0; id < kToolCount; ++id) {
        tools_.push_back(id == 0 ? nullptr : std::make_unique<cTool>(id));
    }
    current_ = this;
}

ToolSet::~ToolSet() {
    for (const auto& tool : tools_) {
        if (tool && gCurrentTool == tool.get()) {
            SetCurrentTool(nullptr);
        }
    }
    if (current_ == this) {
        current_ = nullptr;
    }
}

cTool* ToolSet::SelectById(int32_t id) {
    return id > 0 && id < kToolCount ? tools_[static_cast<size_t>(id)].get() : nullptr;
}
