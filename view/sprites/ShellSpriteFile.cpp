#include "view/sprites/ShellSpriteFile.h"

#include <algorithm>
#include <set>

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResFile.h"
#include "sim/house/ResFileProblem.h"
#include "sim/world/HouseView.h"
#include "view/sprites/ShellSpriteIds.h"

namespace {

// "sprite 2001", "sprites 4100 to 4102" for a run, "sprites 4201, 4203".
std::string SpriteIds(const std::vector<int32_t>& ids) {
    if (ids.size() == 1) {
        return "sprite " + std::to_string(ids[0]);
    }
    const bool run = ids.back() - ids.front() + 1 == static_cast<int32_t>(ids.size());
    std::string which = "sprites ";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (run && i > 0 && i + 1 < ids.size()) {
            continue;
        }
        which += (i == 0 ? "" : run ? " to " : ", ") + std::to_string(ids[i]);
    }
    return which;
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

// What of the needed sprites the set lacks or holds without a frame, each named as a whole need ("the
// balloons (sprites 4100 to 4102)") or as part of one ("sprite 4203 of the balloons' icons").
struct Gaps {
    std::vector<std::string> lacked;
    std::vector<std::string> empty;
    int32_t emptyIds = 0;
    std::vector<std::string> undrawn;
    int32_t undrawnIds = 0;

    // "it lacks A; B has no frame to draw; A and B are not drawn"; empty when nothing is missing.
    std::string Text() const {
        if (undrawn.empty()) {
            return {};
        }
        std::string text;
        if (!lacked.empty()) {
            text = "it lacks " + Listed(lacked);
        }
        if (!empty.empty()) {
            text +=
                (text.empty() ? "" : "; ") + Listed(empty) + (emptyIds == 1 ? " has" : " have") + " no frame to draw";
        }
        return text + "; " + Listed(undrawn) + (undrawnIds == 1 ? " is" : " are") + " not drawn";
    }
};

Gaps MissingSprites(SpriteSet& sprites, const std::vector<NeededShellSprites>& needed) {
    Gaps gaps;
    for (const NeededShellSprites& need : needed) {
        std::vector<int32_t> lacked;
        std::vector<int32_t> empty;
        for (int32_t id = need.first; id < need.first + need.count; ++id) {
            const auto shortId = static_cast<int16_t>(id);
            if (sprites.FindEntry(shortId) == nullptr) {
                // A damaged sprite the set says itself.
                if (!sprites.HoldsDamaged(shortId)) {
                    lacked.push_back(id);
                }
            } else if (sprites.GetFrameCount(shortId) == 0) {
                empty.push_back(id);
            }
        }
        const auto named = [&need](const std::vector<int32_t>& ids) {
            return static_cast<int32_t>(ids.size()) == need.count ? std::string(need.what) + " (" + SpriteIds(ids) + ")"
                                                                  : SpriteIds(ids) + " of " + need.what;
        };
        if (!lacked.empty()) {
            gaps.lacked.push_back(named(lacked));
        }
        if (!empty.empty()) {
            gaps.empty.push_back(named(empty));
            gaps.emptyIds += static_cast<int32_t>(empty.size());
        }
        std::vector<int32_t> gone = lacked;
        gone.insert(gone.end(), empty.begin(), empty.end());
        std::sort(gone.begin(), gone.end());
        if (!gone.empty()) {
            gaps.undrawn.push_back(static_cast<int32_t>(gone.size()) == need.count
                                       ? std::string(need.what)
                                       : SpriteIds(gone) + " of " + need.what);
            gaps.undrawnIds += static_cast<int32_t>(gone.size());
        }
    }
    return gaps;
}

// Everything the needed sprites draw: "the selection marker and the balloons are not drawn".
std::string NothingDrawn(const std::vector<NeededShellSprites>& needed) {
    std::vector<std::string> names;
    for (const NeededShellSprites& need : needed) {
        names.emplace_back(need.what);
    }
    return Listed(names) + (needed.size() == 1 && needed[0].count == 1 ? " is" : " are") + " not drawn";
}

// "sprite 257 has no frame to draw; floor pattern 1 is not drawn at zoom 2" for the sprites held without
// a frame that something draws; empty when there are none.
std::string FramelessText(SpriteSet& sprites, const ShellSpriteUse& undrawn) {
    std::vector<int32_t> ids;
    std::vector<std::string> lost;
    std::vector<int16_t> frameless = sprites.FramelessIds();
    std::sort(frameless.begin(), frameless.end());
    for (const int16_t id : frameless) {
        if (std::string what = undrawn(id); !what.empty()) {
            ids.push_back(id);
            lost.push_back(std::move(what));
        }
    }
    if (ids.empty()) {
        return {};
    }
    return SpriteIds(ids) + (ids.size() == 1 ? " has" : " have") + " no frame to draw; " + Listed(lost);
}

// The set, saying once a run what is wrong with it, and `allMissing` when none of it is drawn.
std::unique_ptr<SpriteSet> OpenSayingOnce(const std::string& name, const std::string& allMissing,
                                          const std::vector<NeededShellSprites>& needed,
                                          const ShellSpriteUse& undrawn = nullptr) {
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
            const std::string found =
                problem.file != name ? " (\"" + host::ShownName(problem.file) + "\")" : std::string();
            ReportLoadProblem("shell sprites \"" + name + "\"" + found + " could not be loaded: " + problem.reason +
                              "; " + allMissing);
        }
    } else if (sprites->GetEntryCount() == 0) {
        // Damaged sprites the set reports itself; a file of none is a fault only here.
        if (said.insert(resolved).second)
            ReportLoadProblem("shell sprites \"" + name + "\": " + sprites->GetDamageText() + "; " + allMissing);
    } else {
        // Another file of sprites in its place (a copy of another shell file), or one whose needed sprites
        // were lost or emptied, draws less than it should.
        std::string missing = MissingSprites(*sprites, needed).Text();
        if (undrawn != nullptr) {
            const std::string frameless = FramelessText(*sprites, undrawn);
            missing += (missing.empty() || frameless.empty() ? "" : "; ") + frameless;
        }
        if (!missing.empty() && said.insert(resolved).second) {
            ReportLoadProblem("shell sprites \"" + name + "\": " + missing);
        }
    }
    return sprites;
}

}  // namespace

std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence) {
    return OpenSayingOnce(name, consequence, {});
}

std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const std::vector<NeededShellSprites>& needed) {
    return OpenSayingOnce(name, NothingDrawn(needed), needed);
}

std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence,
                                            const ShellSpriteUse& undrawn) {
    return OpenSayingOnce(name, consequence, {}, undrawn);
}

std::string FloorSpriteUse(int32_t id) {
    // Each zoom's floors take a block of ids of their own.
    constexpr int32_t kIdsPerZoom = FloorSpriteId(2, 0) - FloorSpriteId(1, 0);
    const int32_t zoom = id / kIdsPerZoom + HouseView::kMinZoom;
    if (id < 0 || zoom > HouseView::kMaxZoom) {
        return {};
    }
    const std::string at = " at zoom " + std::to_string(zoom);
    const int32_t floor = id - FloorSpriteId(zoom, 0);
    return floor == 0 ? "no floor is drawn" + at + " (sprite " + std::to_string(id) + " is its tile mask)"
                      : "floor pattern " + std::to_string(floor) + " is not drawn" + at;
}
