#!/usr/bin/env python3
"""Writes RandomExpected.inc: draws of the framework's generators computed with Python's integers
and floats, independently of the C++ code. Run once; the output is checked in."""
import math
import struct

M32 = 0xFFFFFFFF
SCALE = struct.unpack('<d', struct.pack('<Q', 0x3DF0000000000007))[0]


class Gen:
    def __init__(self, seed):
        self.i = seed & M32
        self.r = seed & M32
        self.cached = None

    def raw(self):
        x = self.i * 1103515245 + 12345
        self.i = x & M32
        return (x >> 16) & M32

    def below(self, n):
        if n == 0:
            return 0
        if n < 0xFFFFFF:
            return self.raw() % n
        mask = (1 << n.bit_length()) - 1
        while True:
            r = self.raw() & mask
            if r <= n:
                return r

    def real(self):
        if self.r == 0:
            self.r = 0x12345678
        self.r = (self.r * 663608941) & M32
        return float(self.r) * SCALE

    def normal(self):
        if self.cached is not None:
            v, self.cached = self.cached, None
            return v
        while True:
            p = 2.0 * self.real() - 1.0
            q = 2.0 * self.real() - 1.0
            s = p * p + q * q
            if s < 1.0 and s != 0.0:
                break
        f = math.sqrt(-2.0 * math.log(s) / s)
        self.cached = q * f
        return p * f


def ints(values):
    return ', '.join('%du' % v for v in values)


def reals(values):
    return ', '.join(v.hex() for v in values)


out = ['// Written by make_random_expected.py from Python integers and floats; do not edit.']

g = Gen(1)
draws = [g.raw() for _ in range(8)]
out.append('constexpr uint32_t kRawFromSeed1[] = {%s};' % ints(draws))
g = Gen(1)
g.raw()
out.append('constexpr uint32_t kIntegerSeedAfterOneDraw = %du;' % g.i)

g = Gen(12345)
out.append('constexpr uint32_t kBelow6FromSeed12345[] = {%s};' % ints([g.below(6) for _ in range(16)]))
g = Gen(777)
out.append('constexpr uint32_t kBelowFFFFFFFromSeed777[] = {%s};' % ints([g.below(0xFFFFFF) for _ in range(8)]))
g = Gen(777)
out.append('constexpr uint32_t kBelow80000001FromSeed777[] = {%s};' % ints([g.below(0x80000001) for _ in range(8)]))
# A seed whose first draw below 0xFFFFFF is the bound itself (found by a search over the seeds).
SEED_AT_TOP = 66469965
assert Gen(SEED_AT_TOP).below(0xFFFFFF) == 0xFFFFFF
out.append('constexpr int32_t kSeedDrawingTheTop = %d;' % SEED_AT_TOP)

g = Gen(0)
first = g.real()
out.append('constexpr uint32_t kRealSeedAfterZero = %du;' % g.r)
out.append('constexpr double kRealsFromSeed0[] = {%s};' % reals([first] + [g.real() for _ in range(7)]))
g = Gen(2024)
out.append('constexpr double kNormalsFromSeed2024[] = {%s};' % reals([g.normal() for _ in range(8)]))

print('\n'.join(out))
