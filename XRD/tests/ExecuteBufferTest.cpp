/*
 * Checks the byte layout that ExecuteBufferBuilder produces and what happens to it afterwards.
 * Operations are appended to a builder, which tracks the write position, the vertex count and the
 * start of the instructions; the bytes then go into a device buffer through CreateBuffer, or into
 * an ExecuteBuffer that prints them. Vertices are appended ahead of the instructions. Most
 * expectations are byte offsets, so a change in the size of a vertex, an instruction header or an
 * operand moves many of them at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "XRD/buffers/D3DInstruction.h"
#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "host/testing/D3DTarget.h"

namespace {

// The offset counts bytes from the start of the vertices, not from the first instruction. The
// header is copied out, which avoids reading a struct through a byte pointer of unknown alignment.
// At least sizeof(D3DINSTRUCTION) bytes must have been written from there on.
D3DINSTRUCTION HeaderAt(const ExecuteBufferBuilder& builder, size_t at) {
    D3DINSTRUCTION header;
    std::memcpy(&header, builder.Bytes() + at, sizeof(header));
    return header;
}

// Each operation is a 4-byte header followed by its operands, and a state takes 8 bytes. That
// gives 4 + 3 * 8 = 28 for the transforms, 4 + 8 = 12 for the light and 4 for the exit, which has
// no operand: 44.
TEST(ExecuteBufferTest, AStateBufferOfThreeTransformsOneLightAndExitIs44Bytes) {
    D3DTarget target(8, 8);
    ExecuteBufferBuilder builder(target.Device());
    OpStateTransform transforms;
    transforms.Add(D3DTRANSFORMSTATE_PROJECTION, 1);
    transforms.Add(D3DTRANSFORMSTATE_VIEW, 2);
    transforms.Add(D3DTRANSFORMSTATE_WORLD, 3);
    OpStateLight light;
    light.Add(D3DLIGHTSTATE_AMBIENT, 0xFFFF7F00);
    ASSERT_EQ(builder.Append(transforms), XRD_OK);
    ASSERT_EQ(builder.Append(light), XRD_OK);
    ASSERT_EQ(builder.Append(OpExit()), XRD_OK);
    EXPECT_EQ(builder.WritePosition(), 44u);
    EXPECT_EQ(builder.VertexCount(), 0u);

    // CreateBuffer hands over a reference that the test must give back with Release; the builder
    // stays usable, and its bytes are compared with the buffer's below.
    IDirect3DExecuteBuffer* buffer = nullptr;
    ASSERT_EQ(builder.CreateBuffer(&buffer), XRD_OK);
    D3DEXECUTEDATA data;
    buffer->GetExecuteData(&data);
    EXPECT_EQ(data.dwVertexCount, 0u);
    // Instructions start at byte 0 because no vertices precede them. With vertices the offset
    // would be their total size.
    EXPECT_EQ(data.dwInstructionOffset, 0u);
    EXPECT_EQ(data.dwInstructionLength, 44u);
    EXPECT_EQ(data.dsStatus.dwFlags, D3DSETSTATUS_STATUS | D3DSETSTATUS_EXTENTS);
    EXPECT_EQ(data.dsStatus.dwStatus, 0x1FFF000u);
    EXPECT_EQ(buffer->Bytes().size(), 44u);
    EXPECT_EQ(std::memcmp(buffer->Bytes().data(), builder.Bytes(), 44), 0);
    buffer->Release();
}

// Before a triangle list the builder looks at where its header would fall. If that is 4 bytes past
// a multiple of eight, it writes an empty instruction of 4 bytes first. Both outcomes are checked:
// the list at 128 goes in directly, the one due at 156 moves to 160.
TEST(ExecuteBufferTest, ATriangleListFourBytesPastABoundaryGetsANoOpFirst) {
    D3DTarget target(8, 8);
    ExecuteBufferBuilder builder(target.Device());
    const D3DVERTEX vertices[3] = {};
    ASSERT_EQ(builder.AppendVertices(3, vertices), XRD_OK);
    ASSERT_EQ(builder.Append(OpProcessVertices(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, 3)), XRD_OK);
    OpStateLight light;
    light.Add(D3DLIGHTSTATE_MATERIAL, 1);
    ASSERT_EQ(builder.Append(light), XRD_OK);  // 96 + 20 + 12 = 128: aligned
    OpTriangleList list;
    list.Add(0, 1, 2, D3DTRIFLAG_EDGEENABLETRIANGLE);
    ASSERT_EQ(builder.AppendTriangles(list), XRD_OK);
    // A filler carries the same opcode as a real list, so the opcode could not tell them apart.
    // The count can: 1 for the list, 0 for a filler.
    EXPECT_EQ(HeaderAt(builder, 128).wCount, 1u) << "no padding on a boundary";

    // An exit in the middle does not close the builder. Here it serves as 4 bytes that bring the
    // position back to a boundary.
    ASSERT_EQ(builder.Append(OpExit()), XRD_OK);  // 128 + 12 + 4 = 144: aligned again
    OpStateRender render;
    render.Add(D3DRENDERSTATE_TEXTUREHANDLE, 0);
    ASSERT_EQ(builder.Append(render), XRD_OK);  // 156: 4 past
    ASSERT_EQ(builder.AppendTriangles(list), XRD_OK);
    // The filler names a triangle's size of 8 but a count of 0. A reader that steps by header plus
    // size times count moves on by exactly 4 bytes and draws nothing.
    const D3DINSTRUCTION nop = HeaderAt(builder, 156);
    EXPECT_EQ(nop.bOpcode, D3DOP_TRIANGLE);
    EXPECT_EQ(nop.bSize, 8);
    EXPECT_EQ(nop.wCount, 0);
    const D3DINSTRUCTION triangles = HeaderAt(builder, 160);
    EXPECT_EQ(triangles.bOpcode, D3DOP_TRIANGLE);
    EXPECT_EQ(triangles.wCount, 1);
    // 160 + 4 for the header + 8 for one triangle. The instructions still start at 96, right after
    // three vertices of 32 bytes; padding does not move that start.
    EXPECT_EQ(builder.WritePosition(), 172u);
    EXPECT_EQ(builder.InstructionStart(), 96u);
}

// The limit applies to the running total, not to a single call: 40000 + 25536 = 65536 is one too
// many, 40000 + 25535 = 65535 just fits. The refused call must leave the count untouched, or the
// next one would fail too.
TEST(ExecuteBufferTest, MoreThan65535VerticesAreRefusedAndTheScratchAreaGrows) {
    D3DTarget target(8, 8);
    std::vector<D3DVERTEX> vertices(40000);
    // Each vertex carries its own index in x, so a misplaced copy can be recognized. A float holds
    // whole numbers of this size exactly.
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i].x = static_cast<float>(i);
    ExecuteBufferBuilder builder(target.Device());
    ASSERT_EQ(builder.AppendVertices(40000, vertices.data()), XRD_OK);
    EXPECT_EQ(builder.AppendVertices(25536, vertices.data()), XRD_ERR_BAD_PARAMETER);
    ASSERT_EQ(builder.AppendVertices(25535, vertices.data()), XRD_OK);
    EXPECT_EQ(builder.AppendVertices(1, vertices.data()), XRD_ERR_BAD_PARAMETER);
    EXPECT_EQ(builder.VertexCount(), 65535u);
    D3DVERTEX last;
    // Vertex 65534 comes from the second batch, at 65534 - 40000 = 25534 in the source, which is
    // the x expected. It also shows that growing the storage kept the positions right.
    std::memcpy(&last, builder.Bytes() + 65534 * sizeof(D3DVERTEX), sizeof(last));
    EXPECT_EQ(last.x, 25534.0f);

    ASSERT_EQ(builder.Append(OpExit()), XRD_OK);
    EXPECT_EQ(builder.AppendVertices(1, vertices.data()), XRD_ERR_BAD_PARAMETER) << "vertices after instructions";
}

TEST(ExecuteBufferTest, AFullTriangleListTakesNoMore) {
    OpTriangleList list;
    for (size_t i = 0; i < OpTriangleList::kMaxTriangles; ++i)
        ASSERT_TRUE(list.Add(0, 1, 2, 0));
    EXPECT_FALSE(list.Add(0, 1, 2, 0));
    // wCount has 16 bits, so counting one more triangle would wrap it to 0 and make the full list
    // look empty. The refused Add must leave it as it was.
    EXPECT_EQ(list.Header().wCount, 0xFFFF);
}

// The number at the left of each entry is its byte offset. After 96 bytes of vertices the status
// takes 4 + 24, the light 12, the vertex processing 20 and the two render states 4 + 16. The
// triangles thus land on 176, a multiple of eight, and no filler appears in the text.
TEST(ExecuteBufferTest, ASmallBufferDisassembles) {
    D3DTarget target(8, 8);
    ExecuteBufferBuilder builder(target.Device());
    D3DVERTEX vertices[3];
    vertices[1].x = 1.0f;
    vertices[1].nz = -1.0f;
    vertices[2].y = 2.5f;
    vertices[2].tu = 0.5f;
    ASSERT_EQ(builder.AppendVertices(3, vertices), XRD_OK);
    // The corners are given in reverse, the larger values first. The text must show them as
    // stored, without sorting them.
    ASSERT_EQ(builder.Append(OpSetStatus(D3DSETSTATUS_ALL, D3DSTATUS_DEFAULT, D3DRECT{32767, 32767, -32768, -32768})),
              XRD_OK);
    OpStateLight light;
    // A state's 32 bits are printed both as an integer and as a float. 6.0f has the bits
    // 0x40C00000, which read as 1086324736; a small integer such as 4 shows up as a tiny float.
    light.AddFloat(D3DLIGHTSTATE_FOGSTART, 6.0f);
    ASSERT_EQ(builder.Append(light), XRD_OK);
    ASSERT_EQ(
        builder.Append(OpProcessVertices(D3DPROCESSVERTICES_TRANSFORM | D3DPROCESSVERTICES_UPDATEEXTENTS, 0, 0, 3)),
        XRD_OK);
    OpStateRender render;
    render.Add(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    // 200 has no name in the listing. Its value must be printed all the same, and the instructions
    // after it must stay in step.
    render.Add(200, 1);
    ASSERT_EQ(builder.Append(render), XRD_OK);
    OpTriangleList list;
    list.Add(0, 1, 2, D3DTRIFLAG_EDGEENABLETRIANGLE);
    // The low part of the flags holds the start value: 3 prints as STARTFLAT(3), while the first
    // triangle has 0 there and prints as START beside its edge flag.
    list.Add(2, 1, 0, 3);
    ASSERT_EQ(builder.AppendTriangles(list), XRD_OK);
    ASSERT_EQ(builder.Append(OpExit()), XRD_OK);

    ExecuteBuffer buffer(target.Device());
    // An ExecuteBuffer that has not been built writes nothing at all, not even the title lines.
    std::ostringstream none;
    buffer.WriteText(none);
    EXPECT_EQ(none.str(), "");
    ASSERT_EQ(buffer.Build(builder), XRD_OK);
    std::ostringstream text;
    buffer.WriteText(text);
    EXPECT_EQ(text.str(),
              "D3D ExecuteBuffer Disassembler\n"
              "==============================\n"
              "\n"
              "    0\t0\t| 0 0 0 |\t| 0 0 0 |\t| 0 0 |\n"
              "   32\t1\t| 1 0 0 |\t| 0 0 -1 |\t| 0 0 |\n"
              "   64\t2\t| 0 2.5 0 |\t| 0 0 0 |\t| 0.5 0 |\n"
              "   96\tD3DOP_SETSTATUS\n"
              "\t\t\tdwFlags =\tD3DSETSTATUS_ALL\n"
              "\t\t\tdwStatus =\tD3DSTATUS_DEFAULT\n"
              "\t\t\t<32767,32767>-<-32768,-32768>\n"
              "  124\tD3DOP_STATELIGHT (1 states to follow)\n"
              "\t\t\tdlstLightStateType =\tD3DLIGHTSTATE_FOGSTART\n"
              "\t\t\tValue (int)   =\t1086324736\n"
              "\t\t\tValue (float) =\t6\n"
              "  136\tD3DOP_PROCESSVERTICES (1 to follow)\n"
              "\t\t\tdwFlags=\t\tD3DPROCESSVERTICES_TRANSFORM | D3DPROCESSVERTICES_UPDATEEXTENTS\n"
              "\t\t\twStart =\t\t0\n"
              "\t\t\twDest =\t\t\t0\n"
              "\t\t\tdwCount =\t\t3\n"
              "\t\t\tdwReserved =\t0\n"
              "  156\tD3DOP_STATERENDER (2 states to follow)\n"
              "\t\t\tdrstRenderStateType =\tD3DRENDERSTATE_ZFUNC\n"
              "\t\t\tValue (int)   =\t4\n"
              "\t\t\tValue (float) =\t5.60519e-45\n"
              "\t\t\tdrstRenderStateType =\t***UNKNOWN RENDER STATE***\n"
              "\t\t\tValue (int)   =\t1\n"
              "\t\t\tValue (float) =\t1.4013e-45\n"
              "  176\tD3DOP_TRIANGLE (2 triangles to follow)\n"
              "  180\t\t   0\t   1\t   2\twFlags:\tD3DTRIFLAG_START | D3DTRIFLAG_EDGEENABLETRIANGLE\n"
              "  188\t\t   2\t   1\t   0\twFlags:\tD3DTRIFLAG_STARTFLAT(3)\n"
              "  196\tD3DOP_EXIT\n");
}

TEST(ExecuteBufferTest, ATextFileThatCannotBeCreatedIsReported) {
    D3DTarget target(8, 8);
    ExecuteBuffer buffer(target.Device());
    // Nothing has been built here either, and the failure to open the file is still what gets
    // reported.
    EXPECT_EQ(buffer.WriteTextFile("/nonexistent-folder/buffer.txt"), XRD_ERR_FILE_OPEN_ERROR);
}

}  // namespace
