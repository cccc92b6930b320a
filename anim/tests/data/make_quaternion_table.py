#!/usr/bin/env python3
"""Writes quaternion_table.txt: reference rotation matrices and spherical interpolations for the
quaternion tests. It computes what scipy.spatial.transform.Rotation.as_matrix and Slerp compute,
with the same formulas in plain double-precision Python (scipy is not needed to regenerate it):

  as_matrix: the quaternion (x, y, z, w) is normalised, then
    [[1-2(y2+z2), 2(xy-zw), 2(xz+yw)], [2(xy+zw), 1-2(x2+z2), 2(yz-xw)], [2(xz-yw), 2(yz+xw), 1-2(x2+y2)]]
  Slerp([0, 1], [b, a])(t): b * exp(t * log(b^-1 * a)), through rotation vectors, so it always goes
    the short way and t = 0 gives b, t = 1 gives a.

Lines: "matrix x y z w m00 m01 m02 m10 m11 m12 m20 m21 m22" and
       "slerp ax ay az aw bx by bz bw t rx ry rz rw" (r with w >= 0; q and -q are one rotation).
Run it from this folder; the table is kept in the repository and not regenerated at build time.
"""
import math
import random


def normalise(q):
    n = math.sqrt(sum(c * c for c in q))
    return [c / n for c in q]


def as_matrix(q):
    x, y, z, w = normalise(q)
    return [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w),
            2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
            2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]


def multiply(p, q):
    # Composition p * q (q applied first), scalar-last Hamilton product.
    px, py, pz, pw = p
    qx, qy, qz, qw = q
    return [pw * qx + px * qw + py * qz - pz * qy,
            pw * qy - px * qz + py * qw + pz * qx,
            pw * qz + px * qy - py * qx + pz * qw,
            pw * qw - px * qx - py * qy - pz * qz]


def inverse(q):
    return [-q[0], -q[1], -q[2], q[3]]


def as_rotvec(q):
    x, y, z, w = normalise(q)
    if w < 0:
        x, y, z, w = -x, -y, -z, -w
    s = math.sqrt(x * x + y * y + z * z)
    angle = 2 * math.atan2(s, w)
    if s < 1e-12:
        return [0.0, 0.0, 0.0]
    return [angle * x / s, angle * y / s, angle * z / s]


def from_rotvec(v):
    angle = math.sqrt(sum(c * c for c in v))
    if angle < 1e-12:
        return [0.0, 0.0, 0.0, 1.0]
    s = math.sin(angle / 2) / angle
    return [v[0] * s, v[1] * s, v[2] * s, math.cos(angle / 2)]


def slerp(a, b, t):
    a = normalise(a)
    b = normalise(b)
    delta = as_rotvec(multiply(inverse(b), a))
    r = normalise(multiply(b, from_rotvec([c * t for c in delta])))
    return [-c for c in r] if r[3] < 0 else r


def fmt(values):
    return " ".join("%.9g" % v for v in values)


def random_quaternion(rng):
    return normalise([rng.uniform(-1, 1) for _ in range(4)])


def main():
    rng = random.Random(35)
    quaternions = [[0, 0, 0, 1], [1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0],
                   normalise([0, 0, math.sin(math.pi / 8), math.cos(math.pi / 8)]),
                   normalise([0.3, -0.2, 0.5, 0.8])] + [random_quaternion(rng) for _ in range(10)]
    lines = []
    for q in quaternions:
        lines.append("matrix " + fmt(q) + " " + fmt(as_matrix(q)))
    pairs = []
    for _ in range(12):
        pairs.append((random_quaternion(rng), random_quaternion(rng)))
    q = normalise([0.1, 0.7, -0.3, 0.6])
    pairs.append((q, [-c for c in q]))  # q against -q: the same rotation
    pairs.append((q, normalise([-c + 0.01 for c in q])))  # nearly opposite: the short way
    pairs.append(([0, 0, 0, 1], normalise([0, 0, math.sin(0.5), math.cos(0.5)])))
    for a, b in pairs:
        for t in (0.0, 0.25, 0.5, 0.9, 1.0):
            lines.append("slerp " + fmt(a) + " " + fmt(b) + " " + fmt([t]) + " " + fmt(slerp(a, b, t)))
    with open("quaternion_table.txt", "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
