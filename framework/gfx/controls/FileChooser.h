// The file chooser drawn by the game, in the plain look over the window tree of the window that asked:
// the folder it looks in, a list of that folder's folders ("[name]", "[..]" the one above) and of its
// files that match the chosen type, a name line, the list of types, Ok and Cancel.
//
// Choosing a row puts its name in the name line (the Up, Down, Page Up and Page Down keys choose too,
// the focus staying in the line, and Home and End while the line is empty); double-clicking a row, Enter or Ok takes
// the name: a folder's name (or "..") opens it, a name with wildcards becomes the pattern of the files shown, a file's
// name ends the run with its path. Saving a name without an extension adds the chosen type's; a path longer than the
// asker takes is refused with a word. Saving over an existing file asks first when the dialog asks for that; opening a
// missing file when it must exist, or a folder that cannot be read, says so and stays. Escape, Cancel and the close box
// end the run with no path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXPlainDialog.h"

class cJXLineInputWindow;
class cJXListBoxWindow;
class cJXWinBtn;
class cJXWinCombo;
class cJXWinText;

class FileChooser : public cJXPlainDialog, private cIJXPlainDialogOwner {
public:
    struct Request {
        bool save = false;
        std::string title;
        // Pairs of a description and its patterns (";" between patterns), each NUL-terminated, the
        // list ended by a second NUL; empty: every file.
        std::string filter;
        // A name, or a path whose folder is looked in first.
        std::string initialName;
        // Of host/FileDialogs.h: OFN_OVERWRITEPROMPT, OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST.
        uint32_t flags = 0;
        // The longest path the asker takes; a longer one is refused with a word and the chooser stays.
        // 0: any.
        size_t maxPath = 0;
    };

    // The controls' ids.
    enum : uint32_t { kFolderText = 1, kList = 2, kNameLine = 3, kTypeList = 4, kOk = 5, kCancel = 6 };
    static constexpr int32_t kClientWidth = 420;
    static constexpr int32_t kClientHeight = 300;
    // The characters of a line of a path in the chooser's messages.
    static constexpr size_t kPathLineChars = 48;

    // A path broken into lines of at most kPathLineChars after its separators (a longer name on lines
    // of its own), so that a message shows it whole; joined again the lines are the path.
    static std::string WrappedPath(const std::string& path);

    explicit FileChooser(Request request);
    ~FileChooser() override;

    // Runs a chooser modally over `root` (a live, created root); the chosen path, "" when cancelled.
    static std::string Choose(cIJXWin* root, const Request& request);
    // Called with each chooser once it stands, before its run (tests act on it through this); null: none.
    using StartHook = std::function<void(FileChooser&)>;
    static void SetStartHook(StartHook hook);

    const std::string& GetFolder() const { return mFolder; }
    const std::string& GetPattern() const { return mPattern; }
    // The rows of the list as shown.
    std::vector<std::string> GetRows() const;
    cIJXWin* GetControl(uint32_t id) const;
    // Takes the text of the name line as Ok does.
    void Accept();

    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;

private:
    struct Row {
        std::string name;
        bool folder;
    };

    void Build();
    // Lists a folder and looks in it; false (the user told, nothing changed) when it cannot be read.
    bool OpenFolder(const std::string& folder);
    void ShowRows();
    void ChooseRow(int32_t index);
    void UsePattern(const std::string& pattern);
    void End(const std::string& path);
    // A drawn question or message over this chooser's tree; the answer's id.
    int32_t Ask(const std::string& text, uint32_t buttons);

    void OnControlNotice(cIJXWin* control, uint32_t code) override;
    void OnDialogKey(uint32_t key) override;
    void OnCloseBox() override;

    Request mRequest;
    std::string mFolder;
    std::string mPattern;
    std::vector<Row> mRows;
    // Descriptions and patterns of the types.
    std::vector<std::pair<std::string, std::string>> mTypes;
    std::string mChosen;
    bool mEnding = false;
    cJXWinText* mFolderText = nullptr;
    cJXListBoxWindow* mList = nullptr;
    cJXLineInputWindow* mNameLine = nullptr;
    cJXWinCombo* mTypeList = nullptr;
    cJXWinBtn* mOk = nullptr;
    cJXWinBtn* mCancel = nullptr;
};
