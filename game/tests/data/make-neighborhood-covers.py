#!/usr/bin/python3
# Run from the repository root with python3-shapely installed: writes game/tests/data/NeighborhoodCovers.txt.
# Writes the regions' coverage as shapely sees it: vertices, lattice points on the edges, and a grid.
import math, re, sys
from shapely.geometry import Polygon, Point
src = open('game/panels/NeighborhoodRegions.h').read()
regions = []
for line in src.splitlines():
    m = re.match(r'\s*\{(-?\d+), (\d+), (\d+), (\d+), (-?\d+), (-?\d+), (\d+), \{(.*)\}\},\s*$', line)
    if m:
        pts = [tuple(map(int, p)) for p in re.findall(r'\{(-?\d+), (-?\d+)\}', m.group(8))]
        regions.append(pts)
assert len(regions) == 13
notched = {1, 2, 7}
out = ["# The neighbourhood regions as shapely's Polygon.covers sees them (edges and vertices inside).",
       "# Written by a script from the region table; regions 1, 2 and 7 leave out what the",
       "# lines of their notch (the two edges at the first vertex, which turns the other way) cut off, where the two differ.",
       "# point REGION X Y INSIDE, or grid REGION Y X0 STEP BITS (one bit per point from X0 on)."]
for r, pts in enumerate(regions):
    poly = Polygon(pts)
    # The notch: the first vertex turns the other way, and the lines of its two edges cut the lot.
    cx = sum(p[0] for p in pts[:-1]) / (len(pts) - 1); cy = sum(p[1] for p in pts[:-1]) / (len(pts) - 1)
    def side(a, b, x, y):
        return (x - a[0]) * (b[1] - a[1]) - (y - a[1]) * (b[0] - a[0])
    def keep(x, y):
        if r not in notched:
            return True
        for a, b in ((pts[-2], pts[-1]), (pts[0], pts[1])):
            if side(a, b, x, y) * side(a, b, cx, cy) <= 0:
                return False
        return True
    seen = set()
    for i in range(1, len(pts)):
        (ax, ay), (bx, by) = pts[i - 1], pts[i]
        g = math.gcd(abs(bx - ax), abs(by - ay)) or 1
        for k in sorted(set([0, 1, g // 2, g - 1])):
            if k > g: continue
            x = ax + (bx - ax) * k // g; y = ay + (by - ay) * k // g
            if (x, y) in seen or not keep(x, y): continue
            seen.add((x, y))
            out.append("point %d %d %d %d" % (r, x, y, 1 if poly.covers(Point(x, y)) else 0))
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    x0 = min(xs) - 6; step = 5
    for y in range(min(ys) - 6, max(ys) + 7, 5):
        bits = ''.join(('1' if poly.covers(Point(x, y)) else '0') if keep(x, y) else '-' for x in range(x0, max(xs) + 7, step))
        out.append("grid %d %d %d %d %s" % (r, y, x0, step, bits))
open('game/tests/data/NeighborhoodCovers.txt', 'w').write('\n'.join(out) + '\n')
print(len(out))
