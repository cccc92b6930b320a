// The listing of trees made at random, read back by a second, independent reader written in Python from
// the listing's rules: the trees go into the object's private, semi-global and global files and, as
// plain text, to the reader, which works out every line itself and compares. Skipped without python3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "sim/tests/TreeFixtures.h"
#include "sim/tree/BehaviorListing.h"

namespace {

// Reads the trees ("tree FILE ID NAME" then "node OPCODE TRUE FALSE A B C D" lines) and the listing,
// and checks each listing line against the one it works out. Exit status 0 when all agree.
const char* const kReader = R"PY(
import sys

trees_path = sys.argv[1]
files = {"private": {}, "semi": {}, "global": {}}
with open(trees_path) as f:
    for raw in f:
        words = raw.rstrip("\n").split(" ")
        if words[0] == "tree":
            tree = {"name": " ".join(words[3:]), "nodes": []}
            files[words[1]][int(words[2])] = tree
        else:
            tree["nodes"].append([int(w) for w in words[1:]])

def file_of(tree_id):
    if tree_id < 256:
        return None
    if tree_id >= 8192:
        return files["semi"]
    return files["private"] if tree_id >= 4096 else files["global"]

def tree(tree_id):
    held = file_of(tree_id)
    return None if held is None else held.get(tree_id)

def name_of(tree_id):
    found = tree(tree_id)
    return "" if found is None else found["name"]

def true_only(node):
    if node[0] < 256:
        return False  # no language: no primitive is known to succeed always
    called = tree(node[0])
    return called is None or all(-1 not in (n[1], n[2]) for n in called["nodes"])

def target(t):
    return {-3: "undefined", -2: "true", -1: "false"}.get(t, str(t))

def is_default(node):
    return node[3:7] == [-1, -1, -1, -1]

def line(scope, tree_id, index, node, use_names):
    name = name_of(tree_id)
    prefix = "(%s).%03d " % (name, index) if use_names and name else "%05d.%03d " % (tree_id, index)
    branches = "true:" + target(node[1])
    if not true_only(node):
        branches += " false:" + target(node[2])
    if use_names:
        text = ("Prim #%d" % node[0]) if node[0] < 256 else name_of(node[0])
        text += "(" + ("default" if is_default(node) else ",".join(str(v) for v in node[3:7])) + ")"
        return prefix + text + " " + branches
    operands = "(default)" if is_default(node) else "(" + " ".join("%04X" % (v & 0xFFFF) for v in node[3:7]) + ")"
    if node[0] < 256:
        return prefix + " prim %d %s %s ()" % (node[0], operands, branches)
    called = name_of(node[0])
    where = called if scope == "Private" else scope + "::" + called
    return prefix + " call %05d.000 %s %s (%s)" % (node[0], operands, branches, where)

def check(listing_path, private_only, use_names):
    expected = []
    for key, scope in (("private", "Private"), ("semi", "Semi-global"), ("global", "Global")):
        if private_only and key != "private":
            continue
        for tree_id in sorted(files[key]):
            for index, node in enumerate(files[key][tree_id]["nodes"]):
                expected.append(line(scope, tree_id, index, node, use_names))
    with open(listing_path) as f:
        actual = f.read().split("\n")
    if actual[-1] != "":
        return listing_path + ": the listing does not end with a new line"
    actual = actual[:-1]
    for i in range(max(len(actual), len(expected))):
        a = actual[i] if i < len(actual) else "<none>"
        e = expected[i] if i < len(expected) else "<none>"
        if a != e:
            return "%s line %d:\n  listed   %s\n  expected %s" % (listing_path, i + 1, a, e)
    return None

# Then one listing after another: its file, private only (0 or 1), names (0 or 1).
problems = [check(sys.argv[i], sys.argv[i + 1] == "1", sys.argv[i + 2] == "1") for i in range(2, len(sys.argv), 3)]
problems = [p for p in problems if p is not None]
print("\n".join(problems))
sys.exit(1 if problems else 0)
)PY";

// One tree and the file it goes into. The string is used twice: the test picks the TreeFile by it,
// and the Python reader uses it as a key of its files dictionary, so the spelling must agree in
// both.
struct PlacedTree {
    const char* file;  // "private", "semi" or "global"
    TestTree tree;
};

// Trees of every scope with random nodes: primitives and calls of trees that exist and of some that do
// not, every kind of target, default and other operands, some trees without a name.
std::vector<PlacedTree> RandomTrees(uint32_t seed) {
    // The engine's sequence is fixed by the standard, but the distribution's mapping is not, so
    // another standard library may give other trees for the same seed. The comparison still holds,
    // since the reader is given the trees themselves.
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // The ids are out of order on purpose (4100 before 4099, 8200 before 8192, 300 before 256),
    // because the reader expects each file's trees sorted by id. 256, 4095, 4096 and 8192 also sit
    // on the edges of their scopes.
    const std::vector<std::pair<const char*, int16_t>> places = {
        {"private", 4096}, {"private", 4100}, {"private", 4099}, {"semi", 8200},
        {"semi", 8192},    {"global", 300},   {"global", 256},   {"global", 4095}};
    // The first eight are the ids placed above. The last three are held by no file, one for each
    // scope: 4200 private, 9000 semi-global, 1000 global. The reader takes a call of such a tree
    // as true-only, so its line must have no false branch.
    const std::vector<int16_t> callable = {4096, 4100, 4099, 8200, 8192, 300, 256, 4095, 4200, 9000, 1000};
    std::vector<PlacedTree> trees;
    for (size_t t = 0; t < places.size(); ++t) {
        // Trees 2 and 5, ids 4099 and 300, get no name, so listings with names must fall back to
        // the number for their lines.
        TestTree tree{places[t].second, 0, {}, t % 3 == 2 ? "" : "Tree " + std::to_string(t)};
        const int count = pick(1, 7);
        for (int n = 0; n < count; ++n) {
            TestNode node{};
            // About one node in three is a call. The upper bound 10 is the last index of callable
            // and must follow its size; the other nodes take an opcode below 256, which the reader
            // lists as a primitive.
            node.opcode =
                pick(0, 2) == 0 ? callable[static_cast<size_t>(pick(0, 10))] : static_cast<int16_t>(pick(0, 255));
            // -3, -2 and -1 are the undefined, true and false targets; from 0 up it is a node of
            // this same tree. With a count of 3 the range is -3 to 2, so no target points past the
            // last node.
            node.trueTarget = static_cast<int8_t>(pick(-3, count - 1));
            node.falseTarget = static_cast<int8_t>(pick(-3, count - 1));
            // About one node in four gets -1 in all four operands, which the listing must shorten
            // to "default".
            const bool fallback = pick(0, 3) == 0;
            for (int16_t& operand : node.operands)
                operand = fallback ? -1 : static_cast<int16_t>(pick(-32768, 32767));
            if (!fallback && pick(0, 4) == 0)
                node.operands[2] = 0;  // almost default: -1, -1, 0, -1 is not
            tree.nodes.push_back(node);
        }
        trees.push_back({places[t].first, tree});
    }
    return trees;
}

// Writes the text the Python reader parses by splitting at spaces. The name comes last because it
// may hold spaces itself, as in "Tree 0"; a nameless tree leaves a space at the end of its line,
// which the reader turns into an empty name.
std::string TreesText(const std::vector<PlacedTree>& trees) {
    std::ostringstream out;
    for (const PlacedTree& placed : trees) {
        out << "tree " << placed.file << ' ' << placed.tree.id << ' ' << placed.tree.name << '\n';
        for (const TestNode& n : placed.tree.nodes) {
            // The targets are int8_t, which a stream would print as characters; int{} makes them
            // numbers.
            out << "node " << n.opcode << ' ' << int{n.trueTarget} << ' ' << int{n.falseTarget};
            for (int16_t operand : n.operands)
                out << ' ' << operand;
            out << '\n';
        }
    }
    return out.str();
}

TEST(BehaviorListingReaderTest, EveryLineAgreesWithASecondReader) {
    if (std::system("python3 -c 'import sys' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed: the second reader cannot run";
    TempFolder folder;
    // The unnamed stream is destroyed at the end of the statement, so the script is flushed and
    // closed before python3 opens it.
    std::ofstream(folder.File("reader.py")) << kReader;
    for (uint32_t seed : {1u, 2u, 3u}) {
        // The seed is part of the name, so each round has tree files of its own. The reader's text
        // and the listings are overwritten instead, which works because the command runs before
        // the next round.
        TreeFile own(folder, "own" + std::to_string(seed) + ".iff");
        TreeFile semi(folder, "semi" + std::to_string(seed) + ".iff");
        TreeFile global(folder, "global" + std::to_string(seed) + ".iff");
        const std::vector<PlacedTree> trees = RandomTrees(seed);
        for (const PlacedTree& placed : trees) {
            // The strings are wrapped because == on two const char* would compare addresses.
            TreeFile& file = std::string(placed.file) == "private" ? own
                             : std::string(placed.file) == "semi"  ? semi
                                                                   : global;
            file.Put(placed.tree);
        }
        std::ofstream(folder.File("trees.txt")) << TreesText(trees);
        LayerBehavior behavior(nullptr, &global.file, &own.file, &semi.file);
        // The script takes the trees' path first, then three arguments for each listing. Single
        // quotes keep a path with spaces in one argument.
        std::string command = "python3 '" + folder.File("reader.py") + "' '" + folder.File("trees.txt") + "'";
        for (const auto& [privateOnly, useNames] :
             {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
            const std::string listing = folder.File("listing" + std::to_string(privateOnly) + std::to_string(useNames));
            BehaviorListingOptions options;
            options.SetPath(listing.c_str());
            options.privateOnly = privateOnly;
            options.useNames = useNames;
            ASSERT_TRUE(WriteBehaviorsAsText(&behavior, options));
            // The order path, private only, names must match the steps of three in which the
            // reader walks sys.argv.
            command += " '" + listing + "' " + std::to_string(privateOnly) + ' ' + std::to_string(useNames);
        }
        // Error output joins the same file, so that a Python traceback shows in the failure
        // message as well as a differing line.
        const int status = std::system((command + " > '" + folder.File("reader.out") + "' 2>&1").c_str());
        std::ifstream said(folder.File("reader.out"));
        EXPECT_EQ(status, 0) << "seed " << seed << ": " << std::string(std::istreambuf_iterator<char>(said), {});
    }
}

}  // namespace
