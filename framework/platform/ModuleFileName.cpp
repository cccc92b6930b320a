#include "framework/platform/ModuleFileName.h"

#include <algorithm>

namespace {

// The longest path asked for: the longest a path may be on any system the game runs on.
constexpr size_t kLongestModulePath = 32768;

}  // namespace

std::string ModuleFileName(HMODULE module) {
    std::string path(260, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size() || path.size() >= kLongestModulePath) {
            path.resize(std::min<size_t>(length, path.size() - 1));
            return path;
        }
        path.resize(path.size() * 2);
    }
}
