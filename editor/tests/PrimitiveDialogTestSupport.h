// The primitive dialogs under test: operand blocks as four words, string lists put into a file, what a
// dialog shows of its controls as one line, and a fixture that runs a node's dialog as the tree
// windows do, from a case of (block, was default, acts) to (block written, what it showed).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "editor/primitives/EditNodeOperands.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "framework/gfx/cIJXWin.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "resfile/base/StringSet.h"
#include "sim/tests/TreeFixtures.h"

using Block = std::array<int16_t, 4>;

// The names as one string list.
inline void PutList(iResFile* file, int16_t id, const std::vector<std::string>& names) {
    StringSet list;
    for (size_t i = 0; i < names.size(); ++i)
        list.SetCString(static_cast<int16_t>(i + 1), names[i].c_str());
    ASSERT_EQ(list.Write(file, id), 0);
}
// Names "<prefix> 0" to "<prefix> count-1".
inline std::vector<std::string> Numbered(const std::string& prefix, int32_t count) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(prefix + " " + std::to_string(i));
    return names;
}

// Block words from the operand bytes 0 to 7.
inline Block Bytes8(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7) {
    auto w = [](uint8_t low, uint8_t high) { return static_cast<int16_t>(low | (high << 8)); };
    return {w(b0, b1), w(b2, b3), w(b4, b5), w(b6, b7)};
}

// What a dialog shows of the controls `ids`: a list "id:sel/count 'text'", a line input "id:'text'",
// a check box "id:on" or "id:off", a hidden control "id:hidden", a disabled one with "(off)".
inline std::string Describe(CDialog& dialog, const std::vector<uint32_t>& ids) {
    std::ostringstream out;
    for (uint32_t id : ids) {
        cIJXWin* control = dialog.GetDlgItem(id);
        out << id << ":";
        if (control == nullptr) {
            out << "none ";
            continue;
        }
        if (!control->IsVisible()) {
            out << "hidden ";
            continue;
        }
        if (!control->IsEnabled())
            out << "(off)";
        if (dynamic_cast<cJXWinCombo*>(control) != nullptr) {
            const int32_t selected = dialog.GetSelectedItem(id);
            out << selected << "/" << dialog.GetItemCount(id) << " '" << dialog.GetItemText(id, selected) << "' ";
        } else if (dynamic_cast<cJXWinCheck*>(control) != nullptr) {
            out << (dialog.IsDlgButtonChecked(id) ? "on " : "off ");
        } else {
            out << "'" << dialog.GetDlgItemText(id) << "' ";
        }
    }
    std::string text = out.str();
    if (!text.empty())
        text.pop_back();
    return text;
}

struct DialogCase {
    const char* what;
    int16_t opcode;
    Block before;
    bool wasDefault;
    std::vector<DialogAct> acts;
    Block after;
    std::vector<uint32_t> shownIds;
    std::string shown;  // at the start
    bool accepted = true;
};

// A behaviour of two fresh files: the global one ("global.iff") and the object's own ("own.iff").
class PrimitiveDialogFixture : public EditorDialogTest {
protected:
    // Runs the dialog of `c` (as the tree windows do) and checks the block and what it showed.
    void Check(const DialogCase& c, bool editable = true) {
        SCOPED_TRACE(c.what);
        std::string shown;
        driver.Inspect([&](CDialog& dialog) { shown = Describe(dialog, c.shownIds); });
        driver.Next(c.acts);
        Block block = c.before;
        EXPECT_EQ(EditNodeOperands(&behavior, c.opcode, block.data(), c.wasDefault, editable), c.accepted);
        EXPECT_EQ(block, c.after);
        EXPECT_EQ(shown, c.shown);
        driver.Inspect(nullptr);
    }

    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
    Behavior behavior{nullptr, &global.file, &own.file};
};
