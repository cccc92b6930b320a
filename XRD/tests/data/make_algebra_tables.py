#!/usr/bin/python3
"""Writes the algebra tests' tables, kept beside this script.

inverse_table.txt: random well-conditioned 4x4 matrices and their inverses by numpy, each case two
lines of 16 numbers (the matrix row by row, then its inverse). gformat_table.txt: Python's '%g' of
some floats. Run once by hand with the system Python (needs python3-numpy).
"""
import numpy as np

rng = np.random.default_rng(20261214)
cases = []
while len(cases) < 64:
    m = rng.uniform(-4.0, 4.0, size=(4, 4)).astype(np.float32)
    # Some cases look like the library's own transforms: rotation and scale with a translation row.
    if len(cases) % 2 == 1:
        m[:, 3] = [0.0, 0.0, 0.0, 1.0]
    if np.linalg.cond(m.astype(np.float64)) > 50.0:
        continue
    cases.append((m, np.linalg.inv(m.astype(np.float64))))

with open("inverse_table.txt", "w") as out:
    for m, inv in cases:
        out.write(" ".join("%.9g" % v for v in m.flatten()) + "\n")
        out.write(" ".join("%.9g" % v for v in inv.flatten()) + "\n")

# Python's '%g' of float32 values, which the vector text form must match: the value's bits in hex,
# then the text.
values = [0.0, -0.0, 1e-7, 123456789.0, float("nan"), 1.5, -2.25e10, 100000.0, 1000000.0, 1e-4, 1e-5,
          3.14159265, -0.5, 65504.0, 1e30]
with open("gformat_table.txt", "w") as out:
    for v in values:
        f = np.float32(v)
        out.write("%08x %s\n" % (f.view(np.uint32), "%g" % float(f)))
