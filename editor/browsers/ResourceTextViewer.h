// The hex and string viewers' common form: one read-only text filling the window, for one resource
// (file, type, id) fixed when the viewer opens.
#pragma once

#include <cstdint>
#include <string>

#include "editor/browsers/BrowserWindow.h"

class cJXTextDumpWindow;
class iResFile;

class ResourceTextViewer : public BrowserWindow {
public:
    ~ResourceTextViewer() override;

    iResFile* GetFile() const { return mFile; }
    uint32_t GetType() const { return mType; }
    int16_t GetId() const { return mId; }
    cJXTextDumpWindow* GetText() const;

protected:
    // `fixedFont`: the text in the fixed-width face.
    ResourceTextViewer(uint32_t templateId, int32_t kind, iResFile* file, uint32_t type, int16_t id, bool fixedFont);

    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override;

private:
    iResFile* mFile;
    uint32_t mType;
    int16_t mId;
    bool mFixedFont;
    cJXFont* mOwnFont = nullptr;
    bool mOwnFontTaken = false;
};
