/*
 * Turns vectors, matrices and transforms into text and back. Writing goes from matrix to rows to
 * components, and reading takes the same steps word by word, so spaces and line breaks count
 * alike. Matrices are read into a temporary first, and a transform derives its kind from the
 * matrix it ends up with.
 */
#include "XRD/algebra/AlgebraText.h"

#include <cstdio>
#include <string>

namespace {

// Components 1, 0.5 and -2 come out as "| 1 0.5 -2 |"; the digits follow the precision set on the
// stream.
void WriteComponents(std::ostream& out, std::initializer_list<float> components) {
    out << "| ";
    bool first = true;
    for (float c : components) {
        if (!first)
            out << ' ';
        out << c;
        first = false;
    }
    out << " |";
}

// Reads a whole word, not a float, so that a bad word is used up without putting the stream into a
// failed state: "| 1 abc 3 |" keeps the old y and still reads 3 into z.
void ReadComponent(std::istream& in, float* component) {
    std::string word;
    if (!(in >> word))
        return;
    float value = 0.0f;
    if (std::sscanf(word.c_str(), "%f", &value) == 1)
        *component = value;
}

// The bar must stand apart from the numbers: in "|1 2 3 |" the first word "|1" would be taken for
// the bar and the components would shift.
void ReadBar(std::istream& in) {
    std::string word;
    in >> word;
}

template <typename Row, int N>
std::ostream& WriteRows(std::ostream& out, const Row (&rows)[N]) {
    for (int r = 0; r < N; ++r) {
        if (r != 0)
            out << '\n';
        out << rows[r];
    }
    return out;
}

template <typename Matrix>
std::istream& ReadMatrix(std::istream& in, Matrix& m) {
    // Starts as the identity, so a word that is no number leaves the identity's value there, not
    // the target's.
    Matrix read;
    for (auto& row : read.rows)
        in >> row;
    // Tests fail() and not good(), because a closing bar at the very end of the input sets the
    // end-of-file state though the matrix is complete.
    if (!in.fail())
        m = read;
    return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    WriteComponents(out, {v.x, v.y});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    WriteComponents(out, {v.x, v.y, v.z});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    WriteComponents(out, {v.x, v.y, v.z, v.w});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Matrix3& m) {
    return WriteRows(out, m.rows);
}

std::ostream& operator<<(std::ostream& out, const Matrix4& m) {
    return WriteRows(out, m.rows);
}

std::ostream& operator<<(std::ostream& out, const Transform3D& t) {
    return out << t.matrix;
}

std::istream& operator>>(std::istream& in, Vector2& v) {
    ReadBar(in);
    ReadComponent(in, &v.x);
    ReadComponent(in, &v.y);
    ReadBar(in);
    return in;
}

std::istream& operator>>(std::istream& in, Vector3& v) {
    ReadBar(in);
    ReadComponent(in, &v.x);
    ReadComponent(in, &v.y);
    ReadComponent(in, &v.z);
    ReadBar(in);
    return in;
}

std::istream& operator>>(std::istream& in, Vector4& v) {
    ReadBar(in);
    ReadComponent(in, &v.x);
    ReadComponent(in, &v.y);
    ReadComponent(in, &v.z);
    ReadComponent(in, &v.w);
    ReadBar(in);
    return in;
}

std::istream& operator>>(std::istream& in, Matrix3& m) {
    return ReadMatrix(in, m);
}

std::istream& operator>>(std::istream& in, Matrix4& m) {
    return ReadMatrix(in, m);
}

std::istream& operator>>(std::istream& in, Transform3D& t) {
    ReadMatrix(in, t.matrix);
    // Runs after a failed read too; the matrix is then the old one, and the kind is derived from
    // that.
    t.DetectKind();
    return in;
}
