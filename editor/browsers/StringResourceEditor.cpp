#include "editor/browsers/StringResourceEditor.h"

#include <cstdio>

#include "editor/base/WindowKinds.h"
#include "editor/resources/DialogIds.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"

namespace {

constexpr int32_t kMaxStringChars = 511;

std::string SetName(const StringSet& set) {
    uint8_t name[256] = {0};
    set.GetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

StringResourceEditor* StringResourceEditor::Show(iResFile* file, uint32_t type, int16_t id) {
    return OpenViewer(new StringResourceEditor(file, type, id));
}

StringResourceEditor::StringResourceEditor(iResFile* file, uint32_t type, int16_t id)
    : ResourceTextViewer(kDialogStringResource, kKindStringResource, file, type, id, false) {}

std::string StringResourceEditor::DumpTitle(iResFile* file, uint32_t type, int16_t id) {
    // The set of the type the browser showed: a 'CST' beside a 'STR#' of the same id shows its own
    // strings, not the 'STR#' that loading by id alone would find first.
    StringSet set;
    (void)set.LoadType(file, id, type);
    char title[400];
    // The title reads as the window's caption does.
    std::snprintf(title, sizeof title, "String Resource Editor: #%d \"%s\"", id, SetName(set).c_str());
    return title;
}

std::string StringResourceEditor::DumpText(iResFile* file, uint32_t type, int16_t id) {
    StringSet set;
    (void)set.LoadType(file, id, type);
    char line[700];
    std::snprintf(line, sizeof line, "ID: %d Count: %d Name: %s\r\n", id, set.Count(), SetName(set).c_str());
    std::string text = line;
    for (int16_t i = 1; i <= set.Count(); ++i) {
        char string[kMaxStringChars + 1];
        set.GetCString(i, string, sizeof string);
        std::snprintf(line, sizeof line, "#%03d: ", i);
        text += line;
        text += string;
        text += "\r\n";
    }
    return text;
}

std::string StringResourceEditor::Title() const {
    return DumpTitle(GetFile(), GetType(), GetId()) + InFileName();
}

std::string StringResourceEditor::Text() const {
    return DumpText(GetFile(), GetType(), GetId());
}
