// The text form of vectors and matrices, in which the animation and mesh text files are written: a
// vector is "| x y z |" with each component as printf's %g writes it; a matrix is its rows, one per
// line, with no newline after the last.
#pragma once

#include <istream>
#include <ostream>

#include "XRD/algebra/Matrix.h"
#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"

std::ostream& operator<<(std::ostream& out, const Vector2& v);
std::ostream& operator<<(std::ostream& out, const Vector3& v);
std::ostream& operator<<(std::ostream& out, const Vector4& v);
std::ostream& operator<<(std::ostream& out, const Matrix3& m);
std::ostream& operator<<(std::ostream& out, const Matrix4& m);
std::ostream& operator<<(std::ostream& out, const Transform3D& t);

// The bar words are read and not examined; a component word that is no number leaves the component
// as it was.
std::istream& operator>>(std::istream& in, Vector2& v);
std::istream& operator>>(std::istream& in, Vector3& v);
std::istream& operator>>(std::istream& in, Vector4& v);
// The target changes only when the whole matrix was read.
std::istream& operator>>(std::istream& in, Matrix3& m);
std::istream& operator>>(std::istream& in, Matrix4& m);
// Reads the matrix, then sets the kind from it.
std::istream& operator>>(std::istream& in, Transform3D& t);
