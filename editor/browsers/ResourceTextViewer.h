// The hex and string viewers' common form: one read-only text filling the window, for one resource
// (file, type, id), named with its file in the title (and so in the Window menu). The text takes the
// keys from the start. A viewer says what it shows; opening is the same for all. The browser that opened
// a viewer may point it at another resource (ShowResource) as its selection moves.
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
    // Shows another resource of the same kind: title and text anew, from the top.
    void ShowResource(iResFile* file, uint32_t type, int16_t id);
    // Whether `viewer` is a viewer that is still open.
    static bool IsOpen(const ResourceTextViewer* viewer);

protected:
    // `fixedFont`: the text in the fixed-width face.
    ResourceTextViewer(uint32_t templateId, int32_t kind, iResFile* file, uint32_t type, int16_t id, bool fixedFont);

    // Makes a new viewer's window and shows its title and text: the viewer, or null (the viewer
    // deleted) when its window could not be made.
    template <class Viewer>
    static Viewer* OpenViewer(Viewer* viewer) {
        return OpenTextViewer(viewer) ? viewer : nullptr;
    }
    // " in " and the last part of the file's path: the end of every viewer's title.
    std::string InFileName() const;
    // What the viewer shows: its title and its text.
    virtual std::string Title() const = 0;
    virtual std::string Text() const = 0;

    bool OnInitDialog() override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override;

private:
    static bool OpenTextViewer(ResourceTextViewer* viewer);
    void ShowTitleAndText();

    iResFile* mFile;
    uint32_t mType;
    int16_t mId;
    bool mFixedFont;
    cJXFont* mOwnFont = nullptr;
    bool mOwnFontTaken = false;
};
