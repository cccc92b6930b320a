#include "game/app/RegisterResources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/platform/LoadProblem.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/WholeFileText.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLIniFile.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "host/ThreadWindows.h"

namespace {

struct KeysPastTheEnd {
    long end;
    std::vector<std::string> keys;
};

void NoteKeyPastTheEnd(const cQLString& key, const cQLString& value, cQLIniFile::UserData userData) {
    auto* walk = reinterpret_cast<KeysPastTheEnd*>(userData);
    char* rest = nullptr;
    const long number = std::strtol(key.GetCString(), &rest, 10);
    if (rest != key.GetCString() && *rest == '\0' && number >= 1 && number <= walk->end)
        return;
    walk->keys.push_back(std::string(key.GetCString()) + "=" + value.GetCString());
}

// The list ends at its first missing or empty key: a table listed after it (a gap in the numbering, a
// key that is no number) would be left out without a word.
void ReportKeysPastTheEnd(cQLIniFile* list, const cQLString& listPath, long end) {
    KeysPastTheEnd walk{end, {}};
    (void)list->GetKeys(cQLString("RTs"), NoteKeyPastTheEnd, reinterpret_cast<cQLIniFile::UserData>(&walk));
    for (const std::string& entry : walk.keys) {
        ReportLoadProblem("resource list \"" + host::ShownName(listPath.GetCString()) + "\": \"" + entry +
                          "\" comes after the list ends at key " + std::to_string(end) +
                          " (missing or empty); that table is not registered");
    }
}

void NoteSection(const cQLString& section, const cQLString&, const cQLString&, cQLIniFile::UserData userData) {
    auto* sections = reinterpret_cast<std::vector<std::string>*>(userData);
    sections->push_back(section.GetCString());
}

// Section names are compared without regard to case, as the profile reader does.
bool IsNamed(const std::string& section, const char* wanted) {
    return section.size() == std::strlen(wanted) &&
           std::equal(section.begin(), section.end(), wanted, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasSection(cQLIniFile* list, const char* wanted) {
    std::vector<std::string> sections;
    (void)list->GetSections(NoteSection, reinterpret_cast<cQLIniFile::UserData>(&sections));
    return std::any_of(sections.begin(), sections.end(),
                       [wanted](const std::string& section) { return IsNamed(section, wanted); });
}

// A list whose last line has no line end was cut short (a whole file ends its lines): the keys after
// the cut are gone, and the list reads as if it had never had them.
bool EndsInsideALine(const cQLString& path) {
    cQLFile file(path);
    if (!file.Open(1, 2, 1))
        return false;
    const uint32_t size = file.GetSize();
    char last = '\n';
    if (size != 0xFFFFFFFF && size > 0 && file.Seek(-1, 2) != 0xFFFFFFFF) {
        uint32_t count = 1;
        if (!file.Read(&last, count) || count != 1)
            last = '\n';
    }
    file.Close();
    return last != '\n';
}

// The compiler's words for a sentence whose id or type is a name no included header declares.
bool NamesAnUnknownSymbol(const cQLString& error) {
    return error.find(" has no known value in ") != std::string::npos;
}

// A header missing or damaged leaves every sentence that uses one of its names unknown: one line
// says how many, the first few names, and the headers they were looked for in, where a line each
// would bury the header's own line.
std::string UnknownSymbolsLine(const std::vector<cQLString>& errors, const std::vector<cQLString>& headers) {
    constexpr size_t kNamesShown = 3;
    size_t count = 0;
    std::string names;
    for (const cQLString& error : errors) {
        if (!NamesAnUnknownSymbol(error))
            continue;
        if (++count <= kNamesShown) {
            const std::string text = error.GetCString();
            const size_t colon = text.find(':');
            const size_t end = text.find(" has no known value in ");
            names += (names.empty() ? "" : ", ") + text.substr(colon + 1, end - colon - 1);
        }
    }
    if (count == 0)
        return std::string();
    std::string line = std::to_string(count) + (count == 1 ? " sentence uses" : " sentences use") +
                       " a name that no header it includes declares (" + names +
                       (count > kNamesShown ? ", ...)" : ")") + "; " +
                       (count == 1 ? "that resource is" : "those resources are") + " not registered";
    if (headers.empty())
        return line + "; it includes no header";
    line += "; the headers it includes:";
    for (const cQLString& header : headers)
        line += " \"" + host::ShownName(header.GetCString()) + "\"";
    return line;
}

// The profile reader takes the keys of the first [RTs] section only: the tables listed under a second
// one would be left out without a word. Each later header is named with its line.
void ReportRepeatedSections(const cQLString& path) {
    const std::string text = ReadWholeFile(path);
    bool seen = false;
    size_t line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t first = text.find_first_not_of(" \t", start);
        if (first < end && text[first] == '[') {
            const size_t close = text.find(']', first);
            std::string name = close < end ? text.substr(first + 1, close - first - 1) : std::string();
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (IsNamed(name, "RTs")) {
                if (seen)
                    ReportLoadProblem(
                        "resource list \"" + host::ShownName(path.GetCString()) + "\", line " + std::to_string(line) +
                        ": a second [RTs] section is not read; the tables listed in it are not registered");
                seen = true;
            }
        }
        start = end + 1;
    }
}

}  // namespace

int RegisterResources(cJXResMgr* manager, const cQLString& dataFolder, std::vector<cQLString>* errors) {
    const cQLString listPath = JoinPath(dataFolder.GetCString(), kResourceListName);
    cQLIniFile list(listPath);
    // Base directories end with a separator: locations and header paths are appended to them.
    const cQLString base = JoinPath(dataFolder.GetCString(), "");
    const std::string listProblem = FileOpenProblem(listPath);
    if (!listProblem.empty()) {
        ReportLoadProblem("resource list \"" + host::ShownName(listPath.GetCString()) + "\" " + listProblem +
                          "; no resource tables are registered");
    }
    int registered = 0;
    long key = 1;
    for (;; ++key) {
        cQLString name;
        name.Sprintf("%ld", key);
        cQLString script;
        if (!list.GetValue(cQLString("RTs"), name, script) || script.GetLength() == 0)
            break;
        const cQLString table = JoinPath(dataFolder.GetCString(), script.GetCString());
        std::vector<cQLString> found;
        // The manager takes a script it cannot read as an empty one; the player hears why.
        if (!FileCanBeOpened(table)) {
            const std::string kind = host::NotAFileReason(table.GetCString());
            found.emplace_back(kind.empty() ? "the script is missing or cannot be read"
                                            : ("the script's path " + kind + ", not a file").c_str());
        }
        const size_t entriesBefore = manager->GetEntryCount();
        std::vector<cQLString> headers;
        manager->RegisterTableFile(table, base, &found, &headers);
        // An empty or zeroed script compiles without an error, and its pictures and texts would only
        // be missed one by one later.
        if (found.empty() && manager->GetEntryCount() == entriesBefore)
            found.emplace_back("the script registers no new resources");
        // What the table fails to register shows later only as missing pictures and texts: say it now,
        // with the list's line that named it (a damaged list can name a path that is no table at all).
        const std::string where = "resource table \"" + host::ShownName(table.GetCString()) + "\" (key " +
                                  std::to_string(key) + " of resource list \"" +
                                  host::ShownName(listPath.GetCString()) + "\"): ";
        for (const cQLString& error : found) {
            if (!NamesAnUnknownSymbol(error))
                ReportLoadProblem(where + error.GetCString());
        }
        if (const std::string unknown = UnknownSymbolsLine(found, headers); !unknown.empty())
            ReportLoadProblem(where + unknown);
        if (errors != nullptr)
            errors->insert(errors->end(), found.begin(), found.end());
        ++registered;
        // Registering takes a while: the splash window, made for its thread here, shows meanwhile.
        host::ServeOtherThreads();
    }
    ReportKeysPastTheEnd(&list, listPath, key);
    if (listProblem.empty())
        ReportRepeatedSections(listPath);
    if (listProblem.empty() && HasSection(&list, "RTs") && EndsInsideALine(listPath))
        ReportLoadProblem("resource list \"" + host::ShownName(listPath.GetCString()) +
                          "\" ends inside a line, as a copy cut short does; any tables listed after it are missing");
    // A list that reads but has no [RTs] section (damaged text, another file in its place) leaves every
    // picture and text of the tables out: one line says why, where the missing pictures each say less.
    if (registered == 0 && listProblem.empty() && !HasSection(&list, "RTs"))
        ReportLoadProblem("resource list \"" + host::ShownName(listPath.GetCString()) +
                          "\" has no [RTs] section; no resource tables are registered");
    return registered;
}
