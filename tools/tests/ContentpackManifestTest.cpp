// contentpack refuses a manifest that would build less than it seems to say, naming the line and why.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/testing/TempFolder.h"

namespace {

// One faulty manifest: text is written to a file byte for byte, and said is the rest of the single
// line contentpack must print after the manifest's path.
struct ManifestCase {
    const char* name;
    const char* text;
    const char* said;  // after the manifest's path
};

TEST(ContentpackManifest, EmptyHalfAndBadManifestsAreRefusedWithTheirLine) {
    const ManifestCase cases[] = {
        {"empty", "", ": it lists no files"},
        {"comments only", "# nothing\n\n", ": it lists no files"},
        {"cut after its iff line", "iff A.iff\n", ":1: iff A.iff lists no resources"},
        {"an iff without resources before another", "iff A.iff\niff B.iff\ncst 1 x\n\"a\"\nend\n",
         ":1: iff A.iff lists no resources"},
        {"cut inside a resource", "iff A.iff\ncst 1 x\n\"a\"\n", ":3: missing end"},
        {"cut inside a string", "iff A.iff\ncst 1 x\n\"a\n", ":3: expected a quoted string or end"},
        {"id no number", "iff A.iff\nstr# x1 marker n\nend\n",
         ":2: the id \"x1\" is not a whole number from -32768 to 32767"},
        {"id too large", "iff A.iff\ntext TEXT 40000 n\nend\n",
         ":2: the id \"40000\" is not a whole number from -32768 to 32767"},
    };
    for (const ManifestCase& c : cases) {
        TempFolder temp;
        const std::string manifest = temp.File("m.content");
        std::ofstream(manifest, std::ios::binary) << c.text;
        const std::string log = temp.File("log.txt");
        // Both output streams go to the log. The time limit turns a hang into a failure, as
        // timeout then exits with 124 rather than the 1 expected below.
        const int status = std::system(
            (std::string("timeout 60 " CONTENTPACK_PATH " ") + temp.File("out") + " " + manifest + " >" + log + " 2>&1")
                .c_str());
        // WIFEXITED is tested first because the exit status has a meaning just when the process
        // ended by itself, not by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.name;
        std::ifstream in(log, std::ios::binary);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Compared whole, so an additional message or a wrong line number fails too.
        EXPECT_EQ(said, manifest + c.said + "\n") << c.name;
        // Most of the manifests open an iff block for A.iff before the fault; no such file may be
        // left behind.
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "out" / "A.iff")) << c.name;
    }
}

}  // namespace
