/*
 * Takes a font command line apart: word 1 is the size, words 2 onward, rejoined with single
 * blanks, the face, so "font 10 Courier New" asks for "Courier New" at 10.
 */
#include "framework/platform/cQLDebugCommand.h"

#include <cstdlib>
#include <vector>

#include "framework/platform/cJXDebugStreamW95.h"

void cChangeFontDebugCommand::Execute(const char* line) {
    if (mStream == nullptr)
        return;
    std::vector<cQLString> words;
    if (mStream->SplitWords(cQLString(line != nullptr ? line : ""), words) < 2)
        return;
    const int size = std::atoi(words[1].GetCString());
    cQLString face;
    for (size_t i = 2; i < words.size(); ++i) {
        if (i > 2)
            face.Append(" ");
        face.Append(words[i].GetCString());
    }
    mStream->SetFont(face, size);
}
