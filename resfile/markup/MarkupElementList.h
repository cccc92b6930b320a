// A list of elements read from tag text, and written back as tag text that reads back equal.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "resfile/markup/MarkupAttributes.h"

class CharBuffer;
class FlatFile;

class MarkupElementList {
public:
    // Takes the element; one already in the list is not added again.
    void Add(std::unique_ptr<MarkupAttributes> element);
    // Until the source is at its end, one new element per tag.
    void Read(CharBuffer* source);
    // The tags of an open file between '<' and '>'.
    void ReadFile(FlatFile* file);

    // Each element as "<\n", its attributes, ">\n". A name or value that the reader would change is
    // quoted; text that cannot be written at all (a quote character, '>', a NUL byte, or an attribute
    // with neither name nor value) makes it false with the reason in `error` and nothing in `out`.
    bool WriteText(std::string* out, std::string* error) const;
    // The same text on the standard output; false (with the reason on the standard error) when refused.
    bool Write() const;

    int32_t Count() const { return static_cast<int32_t>(elements_.size()); }
    const MarkupAttributes& At(int32_t index) const { return *elements_[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<MarkupAttributes>> elements_;
    // The elements by address, so that adding asks one look-up rather than walking the list.
    std::unordered_set<const MarkupAttributes*> owned_;
};
