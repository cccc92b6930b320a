// The simulation globals of the running game with their labels, kept current while the tracer steps the
// game, each set by typing a new value. Every command opens a new dialog; the last one closed leaves its
// place, size and column widths to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/live/LiveObjectWindow.h"

class cJXReportListWindow;

class CSimGlobalsDialog : public LiveObjectWindow {
public:
    static constexpr int32_t kRows = 32;
    // The string set of the game's object file that labels the globals.
    static constexpr int16_t kLabelSet = 129;

    // Command 40007: a new modeless dialog; null when it could not be made.
    static CSimGlobalsDialog* Open();

    // Rewrites the "Value" text of the rows whose value changed.
    void RefreshValues();
    // Double click or Enter in the list: asks for a new value of the selected (else the focused) row.
    void EditValue();

    int16_t DoCommand(int16_t code, int32_t argument) override;
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override;
    void OnClose() override;
    // Esc does not close the dialog.
    void OnCancel() override {}

    cJXReportListWindow* GetList() const;
    const std::string& GetLabel(int32_t row) const { return mRows.at(static_cast<size_t>(row)).label; }
    const std::string& GetShownValue(int32_t row) const { return mRows.at(static_cast<size_t>(row)).shown; }
    // How many value texts were written since the dialog opened.
    int32_t GetRewriteCount() const { return mRewrites; }

    // What the dialogs remember for the whole run (a rectangle of -1s: none yet).
    struct Remembered {
        std::array<int32_t, 4> rect{-1, -1, -1, -1};
        std::array<int32_t, 2> widths{119, 66};
    };
    static Remembered& Memory();

private:
    CSimGlobalsDialog();

    std::vector<ValueRow> mRows;
    int32_t mRewrites = 0;
};
