// A status bar in the plain look: a grey strip with sunken panes, the first taking the room the
// others leave. Each pane shows a text the owner sets.
#pragma once

#include <string>
#include <vector>

#include "framework/gfx/cJXWin.h"

class cJXFont;

class cJXStatusBar : public cJXWin {
public:
    static constexpr int32_t kHeight = 20;
    static constexpr int32_t kIndicatorWidth = 40;

    // `panes` texts; every pane after the first is an indicator of kIndicatorWidth.
    cJXStatusBar(std::vector<std::string> panes, cJXFont* font);

    void SetPaneText(size_t pane, const std::string& text);
    const std::string& GetPaneText(size_t pane) const { return mPanes.at(pane); }

    bool Paint() override;

private:
    std::vector<std::string> mPanes;
    cJXFont* mFont;
};
