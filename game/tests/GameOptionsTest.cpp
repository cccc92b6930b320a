#include "game/app/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/cQLCmdLine.h"

namespace {

// Every option the game reads passes in either case and with any prefix; any other option is named
// with what the game reads instead; arguments that are no option are left alone.
TEST(GameOptionsTest, AnOptionTheGameDoesNotReadIsNamed) {
    const struct {
        const char* line;
        std::vector<std::string> unknown;
    } cases[] = {
        {"-lFrench /r1024x768 -radio:off -x \\c -D -f -w -vSysRAM", {}},
        {"notes.txt plain words -Install", {}},
        {"-install", {"-install"}},
        {"-q", {"-q"}},
        {"-lFrench /zap -", {"/zap", "-"}},
        {"--x", {"--x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<std::string> said = UnknownGameOptions(cQLCmdLine(c.line));
        ASSERT_EQ(said.size(), c.unknown.size());
        for (size_t i = 0; i < said.size(); ++i) {
            EXPECT_EQ(said[i], "game option \"" + c.unknown[i] +
                                   "\" is not one the game knows (it reads -c -d -f -l -r -v -w -x, -Install and "
                                   "-radio:on or off); it is ignored");
        }
    }
}

}  // namespace
