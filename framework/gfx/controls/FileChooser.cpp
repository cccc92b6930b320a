/*
 * Runs a modal open or save dialog built from the game's own controls and returns the path the
 * user settles on. Choose builds the window, opens a first folder and waits in RunModal, while
 * keys, clicks and type choices lead to ChooseRow, UsePattern, Accept or End. OpenFolder alone
 * fills mRows, and the list box mirrors it row for row, so a list index is also an index into
 * mRows. Accept opens a folder, changes the pattern, refuses with a message, or passes the path to
 * End, which stores it in mChosen for Choose to read.
 */
#include "framework/gfx/controls/FileChooser.h"

#include <algorithm>
#include <utility>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "framework/platform/QLUtility.h"
#include "host/FileDialogs.h"
#include "host/Files.h"
#include "host/NewFiles.h"
#include "host/ShownName.h"
#include "host/SystemText.h"
#include "host/VirtualKeys.h"

namespace {

constexpr char kEveryFile[] = "*.*";
constexpr char kUp[] = "..";
constexpr int32_t kGap = 8;
constexpr int32_t kLabelWidth = 82;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kButtonWidth = 76;
constexpr int32_t kButtonHeight = 24;

// The name line: while it is empty, Home and End go on to the chooser, which moves in the list with
// them as with Up and Down; with a name in it they move its caret.
class NameLine final : public cJXLineInputWindow {
public:
    NameLine() : cJXLineInputWindow(true) {}
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override {
        cIJXWin* chooser = GetParent();
        if ((key == VK_HOME || key == VK_END) && GetTextRef().GetLength() == 0 && chooser != nullptr)
            return chooser->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
        return cJXLineInputWindow::OnKeyDown(key, modifiers);
    }
};

FileChooser::StartHook& Hook() {
    // A function-local static exists from its first use, so a hook can be set whatever the order
    // in which other static objects start.
    static FileChooser::StartHook hook;
    return hook;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The separator a folder's path is written with.
char SeparatorOf(const std::string& folder) {
    // A backslash needs a path with backslashes and no slash: "C:\maps" gives '\', while
    // "C:/maps\old", "/home" and "maps" give '/'.
    return folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
}

std::string Join(const std::string& folder, const std::string& name) {
    // An absolute name replaces the folder, which lets the user type a full path in the name line.
    if (folder.empty() || IsAbsolutePath(name.c_str()))
        return name;
    return IsSeparator(folder.back()) ? folder + name : folder + SeparatorOf(folder) + name;
}

// The folder above: the path without its last name; a root stays itself.
std::string Above(std::string folder) {
    // Trailing separators go first, so "/maps/" and "/maps" both give "/". The size tests stop the
    // loop before it eats the separator of "/" or "C:\".
    while (folder.size() > 1 && IsSeparator(folder.back()) && !(folder.size() == 3 && folder[1] == ':'))
        folder.pop_back();
    const size_t last = folder.find_last_of("/\\");
    if (last == std::string::npos)
        return folder;
    // "/" and "C:\" keep their separator.
    const bool root = last == 0 || (last == 2 && folder[1] == ':');
    return folder.substr(0, root ? last + 1 : last);
}

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool MatchesAny(const std::string& patterns, const char* name) {
    size_t start = 0;
    while (start <= patterns.size()) {
        // After the last ";" find gives npos, which min turns into the end of the text. "*.a; *.b"
        // is cut at 3 and at 8, its length; start then becomes 9 and the loop ends. Trimming drops
        // the blank after the ";", and an empty piece matches nothing.
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string one = Trimmed(patterns.substr(start, end - start));
        if (!one.empty() && host::MatchesWildcard(one.c_str(), name))
            return true;
        start = end + 1;
    }
    return false;
}

uint32_t Attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, so the directory bit alone would make a
    // missing path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The extension ("." and letters) of the first pattern of `patterns` when it names one ("*.zrp"); else "".
std::string ExtensionOf(const std::string& patterns) {
    const std::string first = Trimmed(patterns.substr(0, patterns.find(';')));
    // The shortest pattern taken is one like "*.x". "*.*" and "*.t?t" name no single extension and
    // give "", while "*.tar.gz" gives ".tar.gz".
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0 || HasWildcard(first.substr(2)))
        return std::string();
    return first.substr(1);
}

// Whether the last name of a path has an extension.
bool HasExtension(const std::string& path) {
    // The search starts after the last separator, so a dot in a folder's name does not count:
    // "v1.2/map" has no extension. A dot at either end of the name does count, as in ".map" or
    // "map.".
    const size_t last = path.find_last_of("/\\");
    return path.find('.', last == std::string::npos ? 0 : last + 1) != std::string::npos;
}

std::string CurrentFolder() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // When the buffer is too small the call returns the size it needs, so the upper test catches
    // that case and the lower one a failure.
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string(".");
}

}  // namespace

std::string FileChooser::WrappedPath(const std::string& path) {
    std::string wrapped;
    size_t lineStart = 0;
    for (size_t at = 0; at < path.size();) {
        // The next piece: up to and with the next separator.
        size_t end = path.find_first_of("/\\", at);
        end = end == std::string::npos ? path.size() : end + 1;
        const size_t line = wrapped.size() - lineStart;
        // A piece moves to a new line when it would overflow one that already has text: after 40
        // characters a piece of 8 still fits (48), and one of 9 moves down.
        if (line > 0 && line + (end - at) > kPathLineChars) {
            wrapped += '\n';
            lineStart = wrapped.size();
        }
        // A name longer than a line is cut into lines of its own.
        for (; end - at > kPathLineChars; at += kPathLineChars) {
            wrapped.append(path, at, kPathLineChars);
            wrapped += '\n';
            lineStart = wrapped.size();
        }
        wrapped.append(path, at, end - at);
        at = end;
    }
    return wrapped;
}

FileChooser::FileChooser(Request request) : cJXPlainDialog(this), mRequest(std::move(request)) {
    // "Maps\0*.map\0" gives the pair "Maps" and "*.map". An empty description or one without its
    // NUL ends the list; a last pattern without its NUL runs to the end of the text.
    for (size_t at = 0; at < mRequest.filter.size();) {
        const size_t descriptionEnd = mRequest.filter.find('\0', at);
        if (descriptionEnd == std::string::npos || descriptionEnd == at)
            break;
        const size_t patternEnd = std::min(mRequest.filter.find('\0', descriptionEnd + 1), mRequest.filter.size());
        mTypes.emplace_back(mRequest.filter.substr(at, descriptionEnd - at),
                            mRequest.filter.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1));
        at = patternEnd + 1;
    }
    // The type list starts on its first item, so the pattern must start with that type's too.
    mPattern = mTypes.empty() || mTypes.front().second.empty() ? kEveryFile : mTypes.front().second;
}

FileChooser::~FileChooser() = default;

void FileChooser::SetStartHook(StartHook hook) {
    Hook() = std::move(hook);
}

std::string FileChooser::Choose(cIJXWin* root, const Request& request) {
    if (root == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(root))
        return std::string();
    auto* chooser = new FileChooser(request);
    // Build has to come before the steps below, as it creates the name line and the list they
    // write to.
    chooser->Build();
    chooser->MoveTo(std::max(0, (root->GetWidth() - chooser->GetWidth()) / 2),
                    std::max(0, (root->GetHeight() - chooser->GetHeight()) / 2));
    // The folder of the name given, else the one the program runs in; one that cannot be read gives way
    // to the latter.
    const std::string given = request.initialName;
    const size_t last = given.find_last_of("/\\");
    std::string name = given;
    bool opened = false;
    if (last != std::string::npos) {
        name = given.substr(last + 1);
        // A root keeps its separator: "C:\a.txt" looks in "C:\", but "C:\maps\a.txt" in "C:\maps".
        const std::string folder =
            last == 0 || (last == 2 && given[1] == ':') ? given.substr(0, last + 1) : given.substr(0, last);
        // IsFolder is asked first so that a missing folder falls back to the current one without
        // the message OpenFolder would raise.
        opened = IsFolder(folder) && chooser->OpenFolder(folder);
    }
    if (!opened)
        chooser->OpenFolder(CurrentFolder());
    chooser->mNameLine->SetTextChars(HasWildcard(name) ? "" : name.c_str());
    // A name such as "*.map" filters the list instead of standing in the name line. This must
    // follow the opening of a folder, since UsePattern lists mFolder again.
    if (HasWildcard(name))
        chooser->UsePattern(name);
    if (Hook())
        Hook()(*chooser);
    gWinMgr->RunModal(root, chooser);
    std::string chosen = chooser->mChosen;
    if (gWinMgr->IsLiveWindow(chooser))
        gWinMgr->DestroyWindow(chooser);
    return chosen;
}

void FileChooser::Build() {
    SetCaption(cQLString(mRequest.title.empty() ? (mRequest.save ? "Save As" : "Open") : mRequest.title.c_str()));
    SetClientSize(kClientWidth, kClientHeight);
    cJXFont* font = GetPlainFont();
    const uint32_t white = MakeColor(255, 255, 255);
    const uint32_t grey = MakeColor(192, 192, 192);
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    const int32_t left = ClientLeft();
    const int32_t top = ClientTop();
    // Coordinates are relative to the client area; the control has its id and rectangle before it
    // becomes a child.
    const auto place = [&](cIJXWin* control, uint32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        control->SetID(id);
        control->SetRect(JXRect{left + x0, top + y0, left + x1, top + y1});
        AddChild(control);
    };
    const auto label = [&](const char* text, uint32_t id, int32_t x0, int32_t y0, int32_t x1) {
        auto* label = new cJXWinText();
        label->SetCaption(cQLString(text));
        label->SetFont(font);
        label->SetAlignment(kJXTextAlignLeftMiddle);
        label->SetFlag(kJXTextPassInput, true);
        label->SetOpaque(true);
        label->SetUserValue(grey);
        place(label, id, x0, y0, x1, y0 + kLineHeight);
        return label;
    };
    const int32_t right = kClientWidth - kGap;
    const int32_t field = kGap + kLabelWidth;
    label("Look in:", 0, kGap, kGap, field);
    mFolderText = label("", kFolderText, field, kGap, right);

    mList = new cJXListBoxWindow(false);
    mList->SetFont(font);
    mList->SetFramed(true);
    mList->SetUserValue(white);
    mList->SetSelectionColor(MakeColor(0, 0, 128));
    // The list gets the height the rows below it leave: 300 - 24 - 44 - 24 = 208. The name line
    // then spans 212 to 234, the type list 238 to 260 and the buttons 268 to 292, so a change to
    // one constant moves them together.
    const int32_t listBottom = kClientHeight - 3 * kGap - 2 * kLineHeight - kButtonHeight;
    place(mList, kList, kGap, 2 * kGap + kLineHeight, right, listBottom);

    const int32_t nameTop = listBottom + kGap / 2;
    label("File name:", 0, kGap, nameTop, field);
    mNameLine = new NameLine();
    mNameLine->SetFont(font);
    mNameLine->SetUserValue(white);
    place(mNameLine, kNameLine, field, nameTop, right, nameTop + kLineHeight);

    const int32_t typeTop = nameTop + kLineHeight + kGap / 2;
    label(mRequest.save ? "Save as type:" : "Files of type:", 0, kGap, typeTop, field);
    mTypeList = new cJXWinCombo(false);
    mTypeList->NameSelfInNotices();
    mTypeList->SetFont(font);
    mTypeList->SetUserValue(white);
    // Items go in in the order of mTypes, because OnControlNotice uses the selected item's index
    // to look up its patterns.
    for (const auto& [description, patterns] : mTypes)
        mTypeList->InsertItem(cQLString(description.c_str()), kJXListEnd);
    if (mTypes.empty())
        mTypeList->InsertItem(cQLString("All Files (*.*)"), kJXListEnd);
    place(mTypeList, kTypeList, field, typeTop, right, typeTop + kLineHeight);
    mTypeList->Select(0, false);

    const int32_t buttonTop = kClientHeight - kGap - kButtonHeight;
    const auto button = [&](uint32_t id, const char* text, int32_t x0) {
        auto* made = static_cast<cJXWinBtn*>(look->CreatePushButton(id, cQLString(text)));
        made->SetBitmap(nullptr);
        made->SetPlainLook(true);
        made->SetFont(font);
        // The button borrows the font, which the other controls here use as well, so it must not
        // give it back.
        made->SetFontOwned(false);
        place(made, id, x0, buttonTop, x0 + kButtonWidth, buttonTop + kButtonHeight);
        return made;
    };
    // With the right edge at 412, this button spans 252 to 328 and Cancel 336 to 412.
    mOk = button(kOk, mRequest.save ? "Save" : "Open", right - 2 * kButtonWidth - kGap);
    mCancel = button(kCancel, "Cancel", right - kButtonWidth);
    SetInitialFocus(mNameLine);
}

std::vector<std::string> FileChooser::GetRows() const {
    std::vector<std::string> rows;
    // The brackets are for display; mRows keeps the bare name, which ChooseRow copies to the name
    // line and Accept compares.
    for (const Row& row : mRows)
        rows.push_back(row.folder ? "[" + row.name + "]" : row.name);
    return rows;
}

cIJXWin* FileChooser::GetControl(uint32_t id) const {
    switch (id) {
        case kFolderText:
            return mFolderText;
        case kList:
            return mList;
        case kNameLine:
            return mNameLine;
        case kTypeList:
            return mTypeList;
        case kOk:
            return mOk;
        case kCancel:
            return mCancel;
        default:
            return nullptr;
    }
}

bool FileChooser::OpenFolder(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    // The search takes in all entries and the pattern is applied afterwards, so folders are listed
    // whatever the type.
    HANDLE search = FindFirstFileA(Join(folder, kEveryFile).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        Ask(host::ShownName(folder) + " is not accessible.", kMsgBoxOk);
        return false;
    }
    std::vector<Row> folders;
    std::vector<Row> files;
    do {
        const std::string name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Hidden entries stay hidden; ".." leads up unless this is a root.
        if (name == "." || ((found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 && name != kUp))
            continue;
        // Above gives a root back unchanged, which is how one is recognised here.
        if (name == kUp && Above(folder) == folder)
            continue;
        if (isFolder)
            folders.push_back(Row{name, true});
        else
            files.push_back(Row{name, false});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The old folder and rows are replaced only from here on, after the search has succeeded.
    mFolder = folder;
    mRows = std::move(folders);
    // Files follow the folders, and both keep the order in which the search found them.
    for (Row& file : files) {
        if (MatchesAny(mPattern, file.name.c_str()))
            mRows.push_back(std::move(file));
    }
    ShowRows();
    return true;
}

void FileChooser::ShowRows() {
    if (mFolderText != nullptr) {
        mFolderText->SetCaption(cQLString(mFolder.c_str()));
        mFolderText->InvalidateWithAncestors();
    }
    if (mList == nullptr)
        return;
    mList->RemoveAll();
    for (const std::string& row : GetRows())
        mList->InsertItem(cQLString(row.c_str()), kJXListEnd);
    mList->ScrollToTop();
    mList->InvalidateWithAncestors();
}

// The folder is read from disk again because mRows holds just the files that matched the previous
// pattern.
void FileChooser::UsePattern(const std::string& pattern) {
    mPattern = pattern;
    // OpenFolder takes its argument by reference and assigns mFolder, so it is given a copy.
    const std::string folder = mFolder;
    OpenFolder(folder);
}

void FileChooser::ChooseRow(int32_t index) {
    // Key handling relies on this test: with an empty list Home asks for row 0 and End for row -1,
    // and both stop here.
    if (index < 0 || index >= static_cast<int32_t>(mRows.size()))
        return;
    mList->Select(index, false);
    mList->ScrollToShow(index);
    mNameLine->SetTextChars(mRows[static_cast<size_t>(index)].name.c_str());
    mNameLine->InvalidateWithAncestors();
}

// The tests run in a fixed order, and one that refuses returns with the chooser still open.
// Wildcards and folders are dealt with before a file's path is considered, and the extension is
// added before the length and existence tests so that they see the final path.
void FileChooser::Accept() {
    const cQLString& typed = mNameLine->GetTextRef();
    // The text is copied at once, as typed refers to the line's own string and SetTextChars below
    // changes it.
    const std::string name = Trimmed(std::string(typed.GetData(), typed.GetLength()));
    if (name.empty())
        return;
    if (HasWildcard(name)) {
        mNameLine->SetTextChars("");
        UsePattern(name);
        return;
    }
    // Going up shortens the path instead of joining "..", so it does not grow with each step.
    std::string path = name == kUp ? Above(mFolder) : Join(mFolder, name);
    // A folder listed is opened even when it has gone since: the user is told it cannot be read.
    const bool listedFolder =
        std::any_of(mRows.begin(), mRows.end(), [&](const Row& row) { return row.folder && row.name == name; });
    if (listedFolder || IsFolder(path)) {
        // If the folder cannot be opened, the name stays in the line for the user to correct.
        if (OpenFolder(path))
            mNameLine->SetTextChars("");
        return;
    }
    // A name saved without an extension gets the chosen type's, as the type list promises; without it
    // the file would be hidden from the chooser's own list of that type.
    if (mRequest.save && name != kUp && !HasExtension(name))
        path += ExtensionOf(mPattern);
    // The limit itself is allowed: with 259, a path of 259 characters passes and one of 260 is
    // refused.
    if (mRequest.maxPath > 0 && path.size() > mRequest.maxPath) {
        Ask(WrappedPath(host::ShownName(path)) + "\nThe path is too long: it has " + std::to_string(path.size()) +
                " characters, and at most " + std::to_string(mRequest.maxPath) + " can be taken.",
            kMsgBoxOk);
        return;
    }
    // Every name of the path, as the system takes it in UTF-8, fits its limit; the folder's own do.
    for (size_t start = 0; start <= path.size();) {
        // The last part has no separator after it; min makes it end with the path, and start then
        // passes the size and ends the loop.
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string part = path.substr(start, end - start);
        // Letters outside ASCII take two or more bytes in UTF-8, so the bytes are what must be
        // measured; the message gives both counts.
        if (const size_t bytes = host::SystemText(part).size(); bytes > host::kMaxNameBytes) {
            Ask(WrappedPath(host::ShownName(path)) + "\nThe name is too long: it has " + std::to_string(part.size()) +
                    " letters, which take " + std::to_string(bytes) + " bytes on disk, and a name may take at most " +
                    std::to_string(host::kMaxNameBytes) + " bytes.",
                kMsgBoxOk);
            return;
        }
        start = end + 1;
    }
    const bool exists = Attributes(path) != INVALID_FILE_ATTRIBUTES;
    // Without OFN_FILEMUSTEXIST a missing file is no obstacle to opening, and its path can still
    // be returned.
    if (!mRequest.save && !exists && (mRequest.flags & OFN_FILEMUSTEXIST) != 0) {
        Ask(host::ShownName(path) + ": File not found. Check the file name and try again.", kMsgBoxOk);
        return;
    }
    // Either flag demands the folder. For a save, OFN_FILEMUSTEXIST does not test the file itself
    // but still has this effect.
    if (!IsFolder(Above(path)) && (mRequest.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0) {
        Ask(host::ShownName(path) + ": Path does not exist. Check the path and try again.", kMsgBoxOk);
        return;
    }
    // The question comes last in the condition, so it is put only when the file exists and the
    // asker wants the prompt. An answer other than Yes, or none, returns to the chooser.
    if (mRequest.save && exists && (mRequest.flags & OFN_OVERWRITEPROMPT) != 0 &&
        Ask(WrappedPath(host::ShownName(path)) + " already exists.\nDo you want to replace it?", kMsgBoxYesNo) !=
            kMsgBoxYes)
        return;
    End(path);
}

void FileChooser::End(const std::string& path) {
    // The first call wins: the end event is only posted, so another Enter or click may arrive
    // before it is handled and would otherwise replace mChosen and post a second event.
    if (mEnding || gWinMgr == nullptr)
        return;
    mEnding = true;
    mChosen = path;
    // The cast to cIJXWin comes first because the class has two bases, and the event must carry
    // the address of its window part rather than of the whole object.
    gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)), 0);
}

int32_t FileChooser::Ask(const std::string& text, uint32_t buttons) {
    cIJXWin* root = GetParent();
    if (root == nullptr || gWinMgr == nullptr)
        return kMsgBoxNoAnswer;
    auto* box = new cJXWinMsgBox(text.c_str(), GetCaption().GetCString(), buttons);
    box->Create();
    // Over the chooser, in its own tree (the editor's desktop has its own).
    box->MoveTo(std::max(0, (root->GetWidth() - box->GetWidth()) / 2),
                std::max(0, (root->GetHeight() - box->GetHeight()) / 2));
    // This is a run within the chooser's own run, so Ask returns after the box has closed and its
    // callers can act on the answer in line.
    const int32_t answer = gWinMgr->RunModal(root, box);
    if (gWinMgr->IsLiveWindow(box))
        gWinMgr->DestroyWindow(box);
    // The chooser's keys come by way of the name line, so the focus must go back there after the
    // box has had it.
    if (gWinMgr->IsLiveWindow(mNameLine))
        gWinMgr->SetFocusWindow(mNameLine);
    return answer < 0 ? kMsgBoxNoAnswer : answer;
}

bool FileChooser::OnKeyDown(uint32_t key, uint32_t modifiers) {
    // The name line hands on the keys it has no use for.
    const int32_t selected = mList != nullptr ? mList->GetSelection() : -1;
    // A page is one row less than is visible, so that a row of the old view stays in sight: 10
    // visible rows give 9. At least 1 keeps the keys moving in a very low list.
    const int32_t page = mList != nullptr ? std::max(1, mList->GetVisibleRows() - 1) : 1;
    const int32_t last = static_cast<int32_t>(mRows.size()) - 1;
    switch (key) {
        case VK_UP:
            ChooseRow(std::max(0, selected - 1));
            return true;
        case VK_DOWN:
            // With no selection (-1) this gives row 0, the first one.
            ChooseRow(std::min(last, selected + 1));
            return true;
        case VK_PRIOR:
            ChooseRow(std::max(0, selected - page));
            return true;
        case VK_NEXT:
            // With 10 visible rows and no selection this goes to row 8, and from row 3 to row 12,
            // or to the last row if the list is shorter.
            ChooseRow(std::min(last, selected < 0 ? page - 1 : selected + page));
            return true;
        case VK_HOME:
            ChooseRow(0);
            return true;
        case VK_END:
            ChooseRow(last);
            return true;
        default:
            return cJXPlainDialog::OnKeyDown(key, modifiers);
    }
}

void FileChooser::OnControlNotice(cIJXWin* control, uint32_t code) {
    if (control == nullptr)
        return;
    if (control == mList && (code == kJXNotifyListSelection || code == kJXNotifyDoubleClick)) {
        ChooseRow(mList->GetSelection());
        // The keys stay with the name line.
        if (gWinMgr != nullptr)
            gWinMgr->SetFocusWindow(mNameLine);
        // Accept reads the name line and not the list, so the row's name must have been put there
        // by ChooseRow first.
        if (code == kJXNotifyDoubleClick)
            Accept();
        return;
    }
    if (control == mTypeList && code == kJXNotifyComboChoice) {
        const int32_t type = mTypeList->GetSelection();
        // When the request names no types, the list shows one item that has no entry in mTypes;
        // choosing it changes nothing.
        if (type >= 0 && type < static_cast<int32_t>(mTypes.size()))
            UsePattern(mTypes[static_cast<size_t>(type)].second);
        return;
    }
    if (code != kJXNotifyClicked)
        return;
    if (control == mOk)
        Accept();
    else if (control == mCancel)
        End(std::string());
}

void FileChooser::OnDialogKey(uint32_t key) {
    if (key == VK_RETURN)
        Accept();
    else if (key == VK_ESCAPE)
        End(std::string());
}

void FileChooser::OnCloseBox() {
    // An empty path is what Choose's caller sees as cancelled.
    End(std::string());
}
