#include "view/sprites/ShellSpriteFile.h"

#include <set>

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResFile.h"
#include "sim/house/ResFileProblem.h"

std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence) {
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
    } else if (sprites->GetEntryCount() == 0 && said.insert(resolved).second) {
        // Damaged sprites the set reports itself; a file of none is a fault only here.
        ReportLoadProblem("shell sprites \"" + name + "\": " + sprites->GetDamageText() + "; " + consequence);
    }
    return sprites;
}
