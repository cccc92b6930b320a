// Mesh files: the binary form (three tags) and the text form, read with every count bounded by the
// bytes left and every index checked, so that a damaged file is refused whole.
#include <cctype>
#include <fstream>
#include <sstream>

#include "XRD/algebra/AlgebraText.h"
#include "XRD/files/BoundedReader.h"
#include "XRD/files/LittleEndianWords.h"
#include "XRD/files/SearchPathFile.h"
#include "XRD/files/WholeFile.h"
#include "XRD/meshes/Mesh3D.h"
#include "host/Files.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/FourCC.h"

namespace {

// Bytes per element as stored in a binary file: three floats, two floats, and three vertex indices
// with a part. A vertex is two indices, three normal floats and a flag word, 24 bytes; the older
// record lacks the flag word, hence 20.
constexpr uint32_t kPositionBytes = 12;
constexpr uint32_t kTextureCoordinateBytes = 8;
constexpr uint32_t kFaceBytes = 16;
constexpr uint32_t kVertexBytes = 24;
constexpr uint32_t kOldVertexBytes = 20;

std::string& SearchPathText() {
    // Built at the first call, so the path exists even when another static object asks for it
    // during start-up. A reference from GetSearchPath sees later changes by SetSearchPath.
    static std::string path = "Meshes; ../Meshes";
    return path;
}

// A decimal token in [low, high].
bool ReadNumber(std::istream& in, int64_t low, int64_t high, int64_t* value) {
    long long read = 0;
    // Reading into a signed 64-bit number lets a negative or oversized token be seen and refused
    // instead of wrapped. On failure the caller's value is untouched.
    if (!(in >> read) || read < low || read > high) {
        return false;
    }
    *value = read;
    return true;
}

}  // namespace

const std::string& Mesh3D::GetSearchPath() {
    return SearchPathText();
}

void Mesh3D::SetSearchPath(const std::string& path) {
    SearchPathText() = path;
}

XRDResult Mesh3D::Fail(XRDResult code, const std::string& text) const {
    // Const, with a mutable text, so that const methods can report through it as well.
    mErrorText = text;
    return code;
}

XRDResult Mesh3D::Load(const std::string& name) {
    FileTypeRegistry& registry = GetFileTypeRegistry();
    const FourCC type("Mesh");
    // The type and its two extensions are registered by the first load that finds them absent;
    // later loads skip this.
    if (!registry.IsRegistered(type)) {
        registry.RegisterType(type);
        (void)registry.AddExtension(type, FourCC("MSH"));
        (void)registry.AddExtension(type, FourCC("MSB"));
    }
    // Read empties the mesh first; so does a missing file.
    Clear();
    return ReadFromSearchPath(
        type, GetSearchPath(), name, "mesh", "mesh", [this](std::istream& in) { return Read(in); }, &mErrorText);
}

XRDResult Mesh3D::LoadFromPath(const std::string& path) {
    // A non-empty reason means the path names something other than a file, and its text goes into
    // the message. The mesh is cleared on this path as well, so a failed load does not leave the
    // former geometry behind.
    if (const std::string kind = host::NotAFileReason(path.c_str()); !kind.empty()) {
        Clear();
        return Fail(XRD_FILE_NOT_OPENED, path + ": " + kind + ", not a mesh file");
    }
    // Binary mode keeps the bytes as they are; line-end translation would damage binary meshes and
    // upset the count of bytes left.
    std::ifstream in(host::ResolvePath(path.c_str()), std::ios::binary);
    if (!in.is_open()) {
        Clear();
        return Fail(XRD_FILE_NOT_OPENED, path + ": the file cannot be opened");
    }
    const XRDResult result = Read(in);
    if (result != XRD_OK) {
        // Read knows no file name, so the path is put before its text here.
        mErrorText = path + ": " + mErrorText;
    }
    return result;
}

XRDResult Mesh3D::Read(std::istream& in) {
    // Cleared before anything can fail, so the early returns below also leave an empty mesh.
    Clear();
    mErrorText.clear();
    uint64_t left = 0;
    if (!StreamBytesLeft(in, &left)) {
        return Fail(XRD_FILE_READ_FAILED, "the stream cannot tell its length");
    }
    // Peeking leaves the byte in the stream for the reader chosen. A text mesh starts with the
    // decimal count of its positions, while the binary tags start, low byte first, with 0xB2, 0xB1
    // or 0xB0, none of them a digit. A text file with a blank before its first count is therefore
    // taken as binary and refused. An empty stream fails at the tag.
    const int first = in.peek();
    XRDResult result;
    if (first != std::char_traits<char>::eof() && std::isdigit(first) != 0) {
        result = ReadText(in, left);
    } else {
        BoundedReader reader(in, left);
        uint32_t tag = 0;
        if (!reader.Word(&tag)) {
            return Fail(XRD_FILE_READ_FAILED, "the file ends before its tag");
        }
        if (tag != kMeshFileTag && tag != kMeshFileTagNoFlags && tag != kMeshFileTagNoSizes) {
            return Fail(XRD_FILE_UNKNOWN_TAG, "the file is neither a binary nor a text mesh");
        }
        // The tag has been read, so at least four bytes were there and the subtraction cannot
        // wrap.
        result = ReadBinary(in, tag, left - 4);
    }
    if (result == XRD_OK) {
        // Indices can be checked only now, because faces come before the vertices they name in
        // both forms.
        result = CheckIndices();
    }
    if (result != XRD_OK) {
        // A reader that fails halfway has already filled some lists; they are dropped here, while
        // the error text stays.
        Clear();
    }
    return result;
}

XRDResult Mesh3D::ReadBinary(std::istream& in, uint32_t tag, uint64_t bytesLeft) {
    BoundedReader reader(in, bytesLeft);
    // Only the oldest tag lacks the element-size words; the two others have one after the count of
    // each list but the part names.
    const bool sizeWords = tag != kMeshFileTagNoSizes;
    // The count of a list (and its element-size word, read and not used), checked against the bytes
    // its elements need.
    auto count = [&](const char* what, uint32_t elementBytes, bool hasSizeWord, uint32_t* n) -> XRDResult {
        uint32_t ignored = 0;
        if (!reader.Word(n) || (hasSizeWord && !reader.Word(&ignored))) {
            return Fail(XRD_FILE_READ_FAILED, std::string("the file ends before the count of its ") + what);
        }
        // The product is taken in 64 bits: 268435456 faces of 16 bytes are 4294967296 bytes, which
        // would wrap to 0 in 32 bits and pass. Since this runs before the resize, a damaged count
        // cannot ask for far more memory than the file's size warrants.
        if (static_cast<uint64_t>(*n) * elementBytes > reader.Left()) {
            return Fail(XRD_FILE_READ_FAILED, std::to_string(*n) + " " + what + " need " +
                                                  std::to_string(static_cast<uint64_t>(*n) * elementBytes) +
                                                  " bytes; only " + std::to_string(reader.Left()) + " are left");
        }
        return XRD_OK;
    };
    uint32_t n = 0;
    if (XRDResult r = count("positions", kPositionBytes, sizeWords, &n); r != XRD_OK) {
        return r;
    }
    mPositions.resize(n);
    for (Vector3& p : mPositions) {
        // The results of these reads are not tested, because count has already made sure that the
        // bytes of the whole list are left. The same holds for the other fixed-size lists below.
        reader.Float(&p.x), reader.Float(&p.y), reader.Float(&p.z);
    }
    if (XRDResult r = count("texture coordinates", kTextureCoordinateBytes, sizeWords, &n); r != XRD_OK) {
        return r;
    }
    mTextureCoordinates.resize(n);
    for (Vector2& t : mTextureCoordinates) {
        reader.Float(&t.x), reader.Float(&t.y);
    }
    if (XRDResult r = count("faces", kFaceBytes, sizeWords, &n); r != XRD_OK) {
        return r;
    }
    mFaces.resize(n);
    for (MeshFace& face : mFaces) {
        uint32_t part = 0;
        reader.Word(&face.vertices[0]), reader.Word(&face.vertices[1]), reader.Word(&face.vertices[2]);
        reader.Word(&part);
        // The part is stored as a plain word and the cast brings back its sign: 0xFFFFFFFF becomes
        // -1.
        face.part = static_cast<int32_t>(part);
    }
    // This follows the tag, not the size word in the file. The tag without flags has size words
    // but still the 20-byte record.
    const uint32_t vertexBytes = tag == kMeshFileTag ? kVertexBytes : kOldVertexBytes;
    // The oldest form has a count before its vertices but no size word.
    if (XRDResult r = count("vertices", vertexBytes, sizeWords, &n); r != XRD_OK) {
        return r;
    }
    // 65535 vertices pass and 65536 are refused, before room is made for them.
    if (n > kMaxMeshVertices) {
        return Fail(XRD_FILE_READ_FAILED, std::to_string(n) + " vertices are more than 16-bit indices can name");
    }
    mVertices.resize(n);
    for (MeshVertex& v : mVertices) {
        reader.Word(&v.position), reader.Word(&v.texture);
        reader.Float(&v.normal.x), reader.Float(&v.normal.y), reader.Float(&v.normal.z);
        if (vertexBytes == kVertexBytes) {
            uint32_t flagWord = 0;
            reader.Word(&flagWord);
            // The flag takes a whole word in the file and its low 16 bits count. In the older
            // records the flag keeps its initial 0.
            v.flag = static_cast<uint16_t>(flagWord & 0xFFFF);
        }
    }
    // A name takes at least the four bytes of its length word, which gives the smallest size to
    // check the count against. This list has no size word under any tag.
    if (XRDResult r = count("part names", 4, false, &n); r != XRD_OK) {
        return r;
    }
    mPartNames.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t length = 0;
        if (!reader.Word(&length)) {
            return Fail(XRD_FILE_READ_FAILED, "the file ends before part name " + std::to_string(i));
        }
        // Checked before the string is made, so a damaged length cannot cause a huge allocation. A
        // length of 0 gives an empty name.
        if (length > reader.Left()) {
            return Fail(XRD_FILE_READ_FAILED, "part name " + std::to_string(i) + " is longer than the bytes left");
        }
        std::string name(length, '\0');
        reader.Bytes(name.data(), length);
        mPartNames.push_back(std::move(name));
    }
    // Bytes after the last name are not looked at.
    return XRD_OK;
}

XRDResult Mesh3D::ReadText(std::istream& in, uint64_t bytesLeft) {
    // Every item takes at least one character, so no count can exceed the bytes of the file.
    const auto limit = static_cast<int64_t>(std::min<uint64_t>(bytesLeft, UINT32_MAX));
    auto count = [&](const char* what, int64_t* n) -> XRDResult {
        // In a file of 100 bytes a count of 101 is refused at once. A smaller count may still be
        // wrong, so the loops below test each item and append one at a time instead of resizing
        // first.
        if (!ReadNumber(in, 0, limit, n)) {
            return Fail(XRD_FILE_READ_FAILED,
                        std::string("the count of the ") + what + " is missing or larger than the file");
        }
        return XRD_OK;
    };
    auto failed = [&](const char* what, int64_t index) {
        return Fail(XRD_FILE_READ_FAILED,
                    std::string("the file ends or is damaged inside ") + what + " " + std::to_string(index));
    };
    int64_t n = 0;
    if (XRDResult r = count("positions", &n); r != XRD_OK) {
        return r;
    }
    for (int64_t i = 0; i < n; ++i) {
        Vector3 p;
        if (!(in >> p)) {
            return failed("position", i);
        }
        mPositions.push_back(p);
    }
    if (XRDResult r = count("texture coordinates", &n); r != XRD_OK) {
        return r;
    }
    for (int64_t i = 0; i < n; ++i) {
        Vector2 t;
        if (!(in >> t)) {
            return failed("texture coordinate", i);
        }
        mTextureCoordinates.push_back(t);
    }
    if (XRDResult r = count("faces", &n); r != XRD_OK) {
        return r;
    }
    for (int64_t i = 0; i < n; ++i) {
        int64_t v[3] = {0, 0, 0};
        int64_t part = 0;
        // The ranges match the types of MeshFace, so the casts below lose nothing. Vertex indices
        // are tested against the vertex list later, in CheckIndices; the part may be negative.
        if (!ReadNumber(in, 0, UINT32_MAX, &v[0]) || !ReadNumber(in, 0, UINT32_MAX, &v[1]) ||
            !ReadNumber(in, 0, UINT32_MAX, &v[2]) || !ReadNumber(in, INT32_MIN, INT32_MAX, &part)) {
            return failed("face", i);
        }
        mFaces.push_back(
            MeshFace{{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]), static_cast<uint32_t>(v[2])},
                     static_cast<int32_t>(part)});
    }
    if (XRDResult r = count("vertices", &n); r != XRD_OK) {
        return r;
    }
    // The same limit as in the binary form, checked before the first vertex is read.
    if (n > kMaxMeshVertices) {
        return Fail(XRD_FILE_READ_FAILED, std::to_string(n) + " vertices are more than 16-bit indices can name");
    }
    for (int64_t i = 0; i < n; ++i) {
        int64_t position = 0;
        int64_t texture = 0;
        MeshVertex v;
        if (!ReadNumber(in, 0, UINT32_MAX, &position) || !ReadNumber(in, 0, UINT32_MAX, &texture) ||
            !(in >> v.normal)) {
            return failed("vertex", i);
        }
        v.position = static_cast<uint32_t>(position);
        v.texture = static_cast<uint32_t>(texture);
        // The text form has no flag, so v.flag stays 0.
        mVertices.push_back(v);
    }
    if (XRDResult r = count("part names", &n); r != XRD_OK) {
        return r;
    }
    for (int64_t i = 0; i < n; ++i) {
        int64_t length = 0;
        // A name is its length, then that many characters, which lets it hold blanks: 8 followed
        // by "Dark red" is read as one name.
        if (!ReadNumber(in, 0, limit, &length)) {
            return failed("part name", i);
        }
        // Blanks and line ends before the name are skipped; the name's own characters are taken as
        // they stand.
        std::string name(static_cast<size_t>(length), '\0');
        // For a length of 0 nothing is read here; the empty line that Save writes for such a name
        // is skipped as white space before the next number. Reading fewer characters than
        // announced sets the stream's fail state and refuses the file.
        if (length > 0 && (!(in >> std::ws) || !in.read(name.data(), static_cast<std::streamsize>(length)))) {
            return failed("part name", i);
        }
        mPartNames.push_back(std::move(name));
    }
    return XRD_OK;
}

XRDResult Mesh3D::CheckIndices() {
    for (size_t i = 0; i < mFaces.size(); ++i) {
        for (uint32_t v : mFaces[i].vertices) {
            // Indices are unsigned, so the upper bound is the one test needed. With 3 vertices,
            // index 2 passes and 3 fails. An empty mesh passes, having nothing to check.
            // ComputeNormals indexes without checks and depends on this after a read.
            if (v >= mVertices.size()) {
                return Fail(XRD_FILE_READ_FAILED, "face " + std::to_string(i) + " names vertex " + std::to_string(v) +
                                                      " of " + std::to_string(mVertices.size()));
            }
        }
    }
    for (size_t i = 0; i < mVertices.size(); ++i) {
        const MeshVertex& v = mVertices[i];
        // Both tests matter even for a vertex that no face uses, since the loop goes through the
        // vertex list and not the faces.
        if (v.position >= mPositions.size()) {
            return Fail(XRD_FILE_READ_FAILED, "vertex " + std::to_string(i) + " names position " +
                                                  std::to_string(v.position) + " of " +
                                                  std::to_string(mPositions.size()));
        }
        if (v.texture >= mTextureCoordinates.size()) {
            return Fail(XRD_FILE_READ_FAILED, "vertex " + std::to_string(i) + " names texture coordinate " +
                                                  std::to_string(v.texture) + " of " +
                                                  std::to_string(mTextureCoordinates.size()));
        }
    }
    return XRD_OK;
}

XRDResult Mesh3D::Save(const std::string& path, bool binary) const {
    mErrorText.clear();
    // Either form is first put together in memory and then written by one call, so the file is not
    // touched until its content is complete.
    std::string bytes;
    if (binary) {
        // Only the newest form is written, whichever tag the mesh was read from. The order of
        // lists and words must stay that of ReadBinary. An empty mesh takes 40 bytes: the tag, a
        // count and a size word for four lists, and the count of part names. A single triangle
        // without part names and with one shared texture coordinate adds 36 + 8 + 16 + 72, making
        // 172.
        PutLittleEndianWord(bytes, kMeshFileTag);
        PutLittleEndianWord(bytes, static_cast<uint32_t>(mPositions.size()));
        PutLittleEndianWord(bytes, kPositionBytes);
        for (const Vector3& p : mPositions) {
            PutLittleEndianFloat(bytes, p.x), PutLittleEndianFloat(bytes, p.y), PutLittleEndianFloat(bytes, p.z);
        }
        PutLittleEndianWord(bytes, static_cast<uint32_t>(mTextureCoordinates.size()));
        PutLittleEndianWord(bytes, kTextureCoordinateBytes);
        for (const Vector2& t : mTextureCoordinates) {
            PutLittleEndianFloat(bytes, t.x), PutLittleEndianFloat(bytes, t.y);
        }
        PutLittleEndianWord(bytes, static_cast<uint32_t>(mFaces.size()));
        PutLittleEndianWord(bytes, kFaceBytes);
        for (const MeshFace& face : mFaces) {
            PutLittleEndianWord(bytes, face.vertices[0]), PutLittleEndianWord(bytes, face.vertices[1]),
                PutLittleEndianWord(bytes, face.vertices[2]);
            PutLittleEndianWord(bytes, static_cast<uint32_t>(face.part));
        }
        PutLittleEndianWord(bytes, static_cast<uint32_t>(mVertices.size()));
        PutLittleEndianWord(bytes, kVertexBytes);
        for (const MeshVertex& v : mVertices) {
            PutLittleEndianWord(bytes, v.position), PutLittleEndianWord(bytes, v.texture);
            PutLittleEndianFloat(bytes, v.normal.x), PutLittleEndianFloat(bytes, v.normal.y),
                PutLittleEndianFloat(bytes, v.normal.z);
            // Widened to a whole word, which fills the record to the 24 bytes announced by its
            // size word.
            PutLittleEndianWord(bytes, v.flag);
        }
        // No size word follows this count, as ReadBinary expects.
        PutLittleEndianWord(bytes, static_cast<uint32_t>(mPartNames.size()));
        for (const std::string& name : mPartNames) {
            PutLittleEndianWord(bytes, static_cast<uint32_t>(name.size()));
            bytes += name;
        }
    } else {
        std::ostringstream text;
        // The count comes first without a tag, so the file begins with a digit, by which Read
        // knows the text form.
        text << mPositions.size() << '\n';
        for (const Vector3& p : mPositions) {
            text << p << '\n';
        }
        text << mTextureCoordinates.size() << '\n';
        for (const Vector2& t : mTextureCoordinates) {
            text << t << '\n';
        }
        text << mFaces.size() << '\n';
        for (const MeshFace& face : mFaces) {
            text << face.vertices[0] << '\n'
                 << face.vertices[1] << '\n'
                 << face.vertices[2] << '\n'
                 << face.part << '\n';
        }
        text << mVertices.size() << '\n';
        for (const MeshVertex& v : mVertices) {
            // The flag is not written in this form; after reading the file back it is 0.
            text << v.position << '\n' << v.texture << '\n' << v.normal << '\n';
        }
        text << mPartNames.size() << '\n';
        for (const std::string& name : mPartNames) {
            // The length goes first because a name may contain blanks and could not be read back
            // as a single token.
            text << name.size() << '\n' << name << '\n';
        }
        bytes = text.str();
    }
    return WriteWholeFile(path, bytes, &mErrorText);
}
