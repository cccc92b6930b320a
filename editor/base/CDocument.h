// The editor's document base: what a single-document frame shows through its view.
#pragma once

class CDocument {
public:
    virtual ~CDocument() = default;
    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const char*) { return true; }
};
