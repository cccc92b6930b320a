/*
 * Saves a document to a text file and asks for file names with the Windows file dialogs. OnCommand
 * leads Save and Save As to DoSave, which asks for a name if needed and has OnSaveDocument write
 * the file through Serialize.
 */
#include "editor/base/CDocument.h"

#include <vector>

#include "editor/base/GameFiles.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "host/EditorDesktop.h"
#include "host/FileDialogs.h"

std::string DocumentFileFilter() {
    std::vector<std::string> fields(1);
    for (const char* c = EditorString(kStringDocumentTemplate); *c != '\0'; ++c) {
        if (*c == '\n')
            fields.emplace_back();
        else
            fields.back() += *c;
    }
    // Fields 3 and 4 are used below, so a string with fewer than five gives no filter.
    if (fields.size() < 5)
        return std::string();
    // With "Maps" and ".abc" this gives Maps, a zero, *.abc and a zero; the terminator of c_str()
    // is the second zero that ends the list.
    std::string filter = fields[3];
    filter += '\0';
    filter += "*" + fields[4];
    filter += '\0';
    return filter;
}

bool CDocument::OnNewDocument() {
    mPath.clear();
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    std::FILE* out = CreateTextFile(path);
    if (out == nullptr) {
        AlertCannotCreate(path);
        return false;
    }
    Serialize(out);
    std::fclose(out);
    return true;
}

bool CDocument::OnCommand(uint32_t id) {
    if (id == kCmdFileSave)
        DoSave(mPath.empty());
    else if (id == kCmdFileSaveAs)
        DoSave(true);
    else
        return false;
    return true;
}

bool AskDocumentFile(bool save, std::string* path) {
    char name[260] = {};
    const std::string filter = DocumentFileFilter();
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    // Asked on the editor's desktop.
    dialog.hwndOwner = host::EditorDesktopWindow();
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrTitle = save ? "Save As" : "Open";
    dialog.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // On a cancel or an error `path` keeps its old value.
    if (!(save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog))) {
        // Not a cancel: the user hears why nothing happened.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            AlertPathTooLong(FileDialogNeededSize(dialog), sizeof name - 1);
        return false;
    }
    *path = name;
    return true;
}

bool CDocument::DoSave(bool askName) {
    std::string path = mPath;
    if (askName && !AskDocumentFile(true, &path))
        return false;
    if (!OnSaveDocument(path))
        return false;
    // Taken over only after a successful save, so a failed Save As leaves the document tied to its
    // former file.
    mPath = path;
    return true;
}
