/*
 * Keeps one process-wide pointer to the installed colour source, never null, so callers can use
 * the reference they get without a check.
 */
#include "view/palette/GameColors.h"

namespace {

class NoGameColors : public GameColors {
public:
    int32_t GetPixelFormat() const override { return 0; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }
};

const NoGameColors kNone;
const GameColors* gInstalled = &kNone;

}  // namespace

const GameColors& GetGameColors() {
    return *gInstalled;
}

void SetGameColors(const GameColors* colors) {
    gInstalled = colors != nullptr ? colors : &kNone;
}
