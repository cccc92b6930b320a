// Reads the named fields of one resource through the template of its type, so that a generic editor
// can show any resource whose type has a template.
#pragma once

#include <cstdint>

#include "editor/browsers/TemplateSpan.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"

class iResFile;

// A 'TMPL' resource of `file` whose name begins with the four characters of `type` (loaded with its
// swap, searched from the last); null when there is none.
MacHandle* FindTemplate(iResFile* file, uint32_t type);

class TemplateFieldReader {
public:
    // Neither handle is owned. `native` 0: the resource's data is stored big-endian.
    TemplateFieldReader(MacHandle* templateHandle, MacHandle* dataHandle, int32_t native);
    ~TemplateFieldReader();
    TemplateFieldReader(const TemplateFieldReader&) = delete;
    TemplateFieldReader& operator=(const TemplateFieldReader&) = delete;

    // 1 with the name and value of the n-th field that takes room (from 0); 0 when there is none or
    // the resource's data ends before it. The data is left as it was.
    int32_t GetField(int32_t n, PStr name, int32_t* value);

private:
    TemplateSpan* mSpan;
    MacHandle* mData;
    uint8_t* mBytes;
    bool mSwap;
};
