// The reference window: the string sets and the constant lists ('REF#') of the game's object file,
// one at a time, chosen from a drop-down list above its lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/browsers/BrowserWindow.h"

class cJXListBoxWindow;
class cJXWinCombo;
class iResFile;

class ReferenceDialog : public BrowserWindow {
public:
    // The line shown in place of a constant list that runs past its data.
    static constexpr const char* kDamagedLine = "This constant list is damaged: it runs past its end.";

    // Opens a new window; null when its window could not be made.
    static ReferenceDialog* Show();

    // Shows entry `choice` of the drop-down list (-1: none).
    void ShowChoice(int32_t choice);
    int32_t GetStringSetCount() const { return mStringSets; }
    int32_t GetReferenceListCount() const { return mReferenceLists; }
    cJXWinCombo* GetChoices() const;
    cJXListBoxWindow* GetLines() const;
    // The texts of the list's lines.
    std::vector<std::string> GetLineTexts() const;
    std::string GetTitle() const { return mTitle; }

protected:
    ReferenceDialog();

    bool OnInitDialog() override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    void OnSize() override;

private:
    void AddLine(const std::string& text);
    void SetTitle(const std::string& title);

    iResFile* mFile;
    int32_t mStringSets = 0;
    int32_t mReferenceLists = 0;
    std::string mTitle;
};
