// The editor's document base: what a single-document frame shows through its view. File > Save writes it
// to its file (asking for one the first time), File > Save As to a newly chosen one; what is written is
// what Serialize writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The file dialogs' filter of the document's files, from the document template's string (its fourth
// field names them, its fifth gives their extension), NUL-separated.
std::string DocumentFileFilter();
// The system's dialog for a document file to save (true) or open: false when none was chosen.
bool AskDocumentFile(bool save, std::string* path);

class CDocument {
public:
    virtual ~CDocument() = default;
    // A new, unnamed document.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char*) { return true; }
    // Makes the file at `path` (a game path) anew with what Serialize writes; false, naming the file in
    // an alert, when it cannot be made.
    virtual bool OnSaveDocument(const std::string& path);
    virtual void Serialize(std::FILE* out) {}
    // Save and Save As; true when handled.
    bool OnCommand(uint32_t id);
    // The document's file; empty before its first save.
    const std::string& GetPathName() const { return mPath; }

private:
    bool DoSave(bool askName);

    std::string mPath;
};
