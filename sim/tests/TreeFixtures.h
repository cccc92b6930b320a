// Trees written into a temporary IFF file, either already converted (native order) or stored big-endian
// for the reader's swap, and the behaviour access over them.
#pragma once

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"
#include "sim/tree/Behavior.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

struct TestNode {
    int16_t opcode;
    int8_t trueTarget;
    int8_t falseTarget;
    int16_t operands[4];
};

struct TestTree {
    int16_t id;
    uint8_t type;
    std::vector<TestNode> nodes;
    std::string name = {};
};

// Current form in native order.
inline Bytes NativeTree(const TestTree& tree) {
    // A 12-byte header comes first, then 12 bytes for each node, so a tree of two nodes takes 36
    // bytes and its second node starts at byte 24. Bytes that are not set below stay 0.
    Bytes b(12 + 12 * tree.nodes.size(), 0);
    const int16_t marker = -32768;
    const int16_t count = static_cast<int16_t>(tree.nodes.size());
    std::memcpy(b.data(), &marker, 2);
    std::memcpy(b.data() + 2, &count, 2);
    b[4] = tree.type;
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        uint8_t* p = b.data() + 12 + 12 * n;
        std::memcpy(p, &tree.nodes[n].opcode, 2);
        p[2] = static_cast<uint8_t>(tree.nodes[n].trueTarget);
        p[3] = static_cast<uint8_t>(tree.nodes[n].falseTarget);
        std::memcpy(p + 4, tree.nodes[n].operands, 8);
    }
    return b;
}

class TreeFile {
public:
    TreeFile(const TempFolder& folder, const std::string& name) {
        const PName path(folder.File(name));
        // A constructor cannot use ASSERT_EQ, which returns from its function, so a failed create
        // is recorded and the open is still tried.
        EXPECT_EQ(file.Create(path.bytes), 0);
        EXPECT_EQ(file.OpenPath(path.bytes), 0);
    }

    void Put(int16_t id, const Bytes& bytes, int16_t converted, const std::string& name = "",
             uint32_t type = TypeCode("BHAV")) {
        MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
        // data() of an empty vector may be null, and memcpy must not be given a null pointer even
        // for 0 bytes.
        if (!bytes.empty())
            std::memcpy(h->data, bytes.data(), bytes.size());
        file.AddResource(h, type, id, PName(name).bytes, converted);
        // A failure here leaves only Put: the calling test is marked as failed but goes on
        // running.
        ASSERT_EQ(file.GetError(), 0);
        file.WriteResource(h);
        ASSERT_EQ(file.FreeResource(h), 0);
    }
    void Put(const TestTree& tree) { Put(tree.id, NativeTree(tree), 1, tree.name); }

    IFFResFile file;
};
