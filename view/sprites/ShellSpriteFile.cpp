#include "view/sprites/ShellSpriteFile.h"

#include <set>

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResFile.h"
#include "sim/house/ResFileProblem.h"

namespace {

// The needed sprites the set lacks, as "the selection marker (sprite 2001)"; "" when it has them all.
std::string MissingSprites(SpriteSet& sprites, const std::vector<NeededShellSprites>& needed) {
    std::string missing;
    for (const NeededShellSprites& need : needed) {
        std::vector<int32_t> ids;
        for (int32_t id = need.first; id < need.first + need.count; ++id) {
            if (sprites.FindEntry(static_cast<int16_t>(id)) == nullptr)
                ids.push_back(id);
        }
        if (ids.empty())
            continue;
        std::string which = ids.size() == 1 ? "sprite " + std::to_string(ids[0]) : "sprites ";
        if (ids.size() > 1) {
            const bool run = ids.back() - ids.front() + 1 == static_cast<int32_t>(ids.size());
            for (size_t i = 0; i < ids.size(); ++i) {
                if (run && i > 0 && i + 1 < ids.size())
                    continue;
                which += (i == 0 ? "" : run ? " to " : ", ") + std::to_string(ids[i]);
            }
        }
        missing += (missing.empty() ? "" : ", ") + std::string(need.what) + " (" + which + ")";
    }
    return missing;
}

}  // namespace

std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence,
                                            const std::vector<NeededShellSprites>& needed) {
    uint8_t path[256];
    CopyCStrToPStr255(name.c_str(), path);
    auto sprites = std::make_unique<SpriteSet>(path, true);
    // Said once a run; the name may be relative, so the file is known by the folder it was looked for
    // from too.
    static std::set<std::string> said;
    char folder[1024] = {0};
    const DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
    const std::string resolved =
        (length > 0 && length < sizeof folder ? std::string(folder) : std::string()) + "|" + name;
    if (sprites->GetFile() == nullptr || sprites->GetFile()->IsOpen() == 0) {
        const ResFileProblem problem = ChainProblem(name, ResFile::kKinds);
        if (said.insert(resolved).second) {
            // Named as the shell names them ("walls"), with the file that was found when there is one.
            const std::string found = problem.file != name ? " (\"" + problem.file + "\")" : std::string();
            ReportLoadProblem("shell sprites \"" + name + "\"" + found + " could not be loaded: " + problem.reason +
                              "; " + consequence);
        }
    } else if (sprites->GetEntryCount() == 0) {
        // Damaged sprites the set reports itself; a file of none is a fault only here.
        if (said.insert(resolved).second)
            ReportLoadProblem("shell sprites \"" + name + "\": " + sprites->GetDamageText() + "; " + consequence);
    } else if (const std::string missing = MissingSprites(*sprites, needed);
               !missing.empty() && said.insert(resolved).second) {
        // Another file of sprites in its place (a copy of another shell file) draws none of what it should.
        ReportLoadProblem("shell sprites \"" + name + "\": it lacks " + missing + "; " + consequence);
    }
    return sprites;
}
