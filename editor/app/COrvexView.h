// The editor's view: the scenario folder, the number of object definitions and one line per
// definition (writable or read-only, name, object file).
#pragma once

#include <string>
#include <vector>

#include "editor/base/CView.h"

class COrvexView : public CView {
public:
    void OnDraw(CDC* dc) override;
    // Print, Print Direct and Print Preview: the view's lines on one page.
    bool OnCommand(uint32_t id) override;
    // The lines OnDraw writes, with their places.
    struct Line {
        int32_t x;
        int32_t y;
        std::string text;
    };
    static std::vector<Line> Lines();
};
