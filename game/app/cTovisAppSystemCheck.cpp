// The application's system check, run before the framework's windows exist: the processor, the
// platform and DirectX version, the screen's depth and size, and the host's box that offers to stop.
#include "game/app/cTovisApp.h"

#include <cstdio>

#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/ProcessorInfo.h"
#include "game/app/SplashScreen.h"
#include "host/Display.h"

namespace {

constexpr const char* kCannotStart = "Cannot start game because:";
constexpr const char* kFatalCaption = "Fatal Problem!";
constexpr const char* kNoDirectX = "\nWe can't find DirectX 5, or Service Pack 3 under NT4.";

constexpr uint32_t kDirectX3 = 0x300;
constexpr uint32_t kDirectX5 = 0x500;
constexpr uint32_t kPlatformWin95 = 1;
constexpr uint32_t kPlatformNT = 2;

}  // namespace

void cTovisApp::ParseScreenSize(const char* text, uint32_t* width, uint32_t* height) {
    if (text != nullptr)
        std::sscanf(text, "%ux%u", width, height);
}

SystemFacts cTovisApp::GatherSystemFacts() {
    SystemFacts facts;
    // A Pentium class or better: CPUID with a leaf 1 that reports family 5 or above.
    if (HasCpuid()) {
        const uint16_t family = GetCpuFamilyByCpuid();
        facts.processorPasses = family != kCpuNoFamily && family >= kCpuFamilyPentium;
    } else {
        facts.processorPasses = false;
    }
    facts.directXFound = GetDirectXVersion(&facts.directXVersion, &facts.platform);
    // The desktop's mode stands in for the screen device context's capabilities.
    const host::DesktopMode desktop = host::GetDesktopMode();
    facts.bitsPerPixel = desktop.bitsPerPixel;
    facts.screenWidth = desktop.width;
    facts.screenHeight = desktop.height;
    return facts;
}

cQLString cTovisApp::SystemCheckFailures(const SystemFacts& facts, uint32_t width, uint32_t height) {
    bool systemPasses = false;
    bool directXPasses = false;
    if (facts.platform == kPlatformNT) {
        systemPasses = true;
        directXPasses = facts.directXVersion >= kDirectX3;
    } else if (facts.platform == kPlatformWin95) {
        systemPasses = true;
        directXPasses = facts.directXVersion >= kDirectX5;
    }
    const bool depthPasses = facts.bitsPerPixel == 16;
    const bool sizePasses = facts.screenWidth >= 0 && facts.screenHeight >= 0 &&
                            static_cast<uint32_t>(facts.screenWidth) >= width &&
                            static_cast<uint32_t>(facts.screenHeight) >= height;
    cQLString lines;
    if (!facts.processorPasses)
        lines.Append("\nNot a Pentium processor (or eqivalent), or better.");
    if (!depthPasses)
        lines.Append("\nBit depth isn't set to 16 bpp.");
    if (!systemPasses)
        lines.Append("\nWe don't recognized the OS as NT, Win95, or Win98.");
    if (!directXPasses)
        lines.Append(kNoDirectX);
    if (!sizePasses)
        lines.Append("\nThe screen isn't set big enough (800x600, 1024x768, or bigger).");
    if (lines.GetLength() != 0)
        lines.Append("\nWould you like to exit now before risking a crash?");
    return lines;
}

int32_t cTovisApp::CheckSystemRequirements(uint32_t width, uint32_t height) {
    const SystemFacts facts = GatherSystemFacts();
    if (!facts.directXFound) {
        cQLString text(kCannotStart);
        text.Append(kNoDirectX);
        cJXWinMsgBox::AskHost(text.GetCString(), kFatalCaption, kBoxOk);
        return 1;
    }
    const cQLString failures = SystemCheckFailures(facts, width, height);
    if (failures.GetLength() != 0) {
        cQLString text(kCannotStart);
        text.Append(failures.GetCString());
        // Shown before the windows exist: the host's box.
        if (cJXWinMsgBox::AskHost(text.GetCString(), kFatalCaption, kBoxYesNo) == kAnswerYes)
            return 1;
    }
    StartSplashThread();
    return 0;
}

void cTovisApp::EndProcess(int32_t exitCode) {
    // The splash thread must not run on while the process ends under it.
    CloseSplash(nullptr);
    // The framework's own exit, which ends the process.
    gFrameWork->cJXFrameWorkW95::FatalExit(exitCode);
}
