// The editor's document: it keeps nothing of its own; opening a document is refused.
#pragma once

#include "editor/base/CDocument.h"

class COrvexDoc : public CDocument {
public:
    bool OnOpenDocument(const char*) override { return false; }
};
