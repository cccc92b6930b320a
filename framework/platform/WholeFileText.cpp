/*
 * Reads an existing file into a string sized beforehand.
 */
#include "framework/platform/WholeFileText.h"

#include "framework/platform/cQLFile.h"

cQLString ReadWholeFile(const cQLString& path) {
    cQLFile file(path);
    cQLString text;
    if (!file.Open(1, 2, 1))
        return text;
    const uint32_t size = file.GetSize();
    if (size != 0xFFFFFFFF && size > 0) {
        text.resize(size);
        uint32_t count = size;
        // Read takes count by reference; the text is cut to what it leaves there.
        if (!file.Read(text.data(), count))
            count = 0;
        text.resize(count);
    }
    file.Close();
    return text;
}
