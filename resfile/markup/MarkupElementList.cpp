#include "resfile/markup/MarkupElementList.h"

#include <cstdio>

#include "resfile/markup/MarkupBuffer.h"

namespace {

// The bytes the reader cannot take back: every quote character ends quotes, and '>' ends the tag.
const char* Unwritable(const std::string& text) {
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        if (c == '"' || c == 0xD2 || c == 0xD3)
            return "a quote character";
        if (c == '>')
            return "'>'";
        if (c == 0)
            return "a NUL byte";
    }
    return nullptr;
}

// Unquoted, the reader lowers letters, splits at white space and drops '='.
bool NeedsQuotes(const std::string& text) {
    if (text.empty())
        return true;
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '=' || (c >= 'A' && c <= 'Z'))
            return true;
    }
    return false;
}

std::string Quoted(const std::string& text) {
    return NeedsQuotes(text) ? "\"" + text + "\"" : text;
}

}  // namespace

void MarkupElementList::Add(std::unique_ptr<MarkupAttributes> element) {
    if (element == nullptr)
        return;  // no element at all: nothing a reader or the writer could use
    if (!owned_.insert(element.get()).second) {
        (void)element.release();  // already owned by the list
        return;
    }
    elements_.push_back(std::move(element));
}

void MarkupElementList::Read(CharBuffer* source) {
    while (!source->AtEnd()) {
        auto element = std::make_unique<MarkupAttributes>();
        element->Parse(source);
        Add(std::move(element));
    }
}

void MarkupElementList::ReadFile(FlatFile* file) {
    MarkupBuffer buffer(file, '<', '>');
    Read(&buffer);
}

// Unquoted, spaces, capitals and '=' read back differently, so names and values holding them are
// quoted, and text no quoting can carry is refused.
bool MarkupElementList::WriteText(std::string* out, std::string* error) const {
    std::string text;
    for (size_t e = 0; e < elements_.size(); ++e) {
        text += "<\n";
        const auto& attributes = elements_[e]->Attributes();
        for (size_t a = 0; a < attributes.size(); ++a) {
            const MarkupAttributes::Attribute& attribute = attributes[a];
            const std::string where = "element " + std::to_string(e + 1) + ", attribute " + std::to_string(a + 1);
            if (attribute.name.empty() && attribute.value.empty()) {
                *error = where + ": has neither name nor value";
                return false;
            }
            for (const std::string* part : {&attribute.name, &attribute.value}) {
                if (const char* bad = Unwritable(*part)) {
                    *error = where + ": the " + (part == &attribute.name ? "name" : "value") + " holds " + bad +
                             ", which tag text cannot carry";
                    return false;
                }
            }
            text += Quoted(attribute.name);
            if (!attribute.value.empty())
                text += "=" + Quoted(attribute.value);
            text += "\n";
        }
        text += ">\n";
    }
    *out = std::move(text);
    error->clear();
    return true;
}

bool MarkupElementList::Write() const {
    std::string text;
    std::string error;
    if (!WriteText(&text, &error)) {
        std::fprintf(stderr, "markup not written: %s\n", error.c_str());
        return false;
    }
    std::fputs(text.c_str(), stdout);
    return true;
}
