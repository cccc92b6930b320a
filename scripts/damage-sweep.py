#!/usr/bin/env python3
"""Runs the built game headless on copies of its data folder, each damaged in one way, and sorts what
each run did: crash (a signal or a sanitizer report), hang (past the time limit), said (an error that
names the damaged file or tree), silent (the summary or the words differ from an undamaged run and
nothing names the damage), or unchanged.

    scripts/damage-sweep.py BUILD_FOLDER [--frames N] [--seconds S] [--only TEXT] [--keep] [--jobs N]

BUILD_FOLDER holds the program (tovis), its data folder (data/) and the tools (tools/iffpack). The
behaviour files are damaged through iffpack: unpacked, one tree's bytes changed, packed again. A tree is
a 12-byte header (marker -32768, node count, type, three spare fields) and 12-byte nodes (opcode, true
target, false target, four operand words), in native order when converted, else big-endian.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

HEADER = 12
NODE = 12


def tree_file(folder, tree_id):
    for name in os.listdir(folder):
        if name.startswith("#%d#" % tree_id) and name.endswith(".BHAV"):
            return folder / name
    raise SystemExit("no tree %d in %s" % (tree_id, folder))


def edit_tree(iffpack, iff, tree_id, change):
    """Unpacks `iff`, hands tree `tree_id`'s bytes to `change` (None removes the tree), packs it again."""
    with tempfile.TemporaryDirectory() as scratch:
        unpacked = Path(scratch) / "unpacked"
        subprocess.run([iffpack, "unpack", str(iff), str(unpacked)], check=True)
        path = tree_file(unpacked, tree_id)
        data = bytearray(path.read_bytes())
        changed = change(data)
        if changed is None:
            path.unlink()
        else:
            path.write_bytes(bytes(changed))
        iff.unlink()
        subprocess.run([iffpack, "pack", str(unpacked), str(iff)], check=True)


def order(data):
    """The tree's byte order: the marker -32768 tells it (converted trees are kept in native order)."""
    return "<" if bytes(data[0:2]) == b"\x00\x80" else ">"


def set_node(data, node, opcode=None, true=None, false=None):
    at = HEADER + NODE * node
    if opcode is not None:
        data[at:at + 2] = struct.pack(order(data) + "h", opcode)
    if true is not None:
        data[at + 2] = true & 0xFF
    if false is not None:
        data[at + 3] = false & 0xFF
    return data


def set_header(data, marker=None, count=None, kind=None):
    endian = order(data)
    if count is not None:
        data[2:4] = struct.pack(endian + "h", count)
    if marker is not None:
        data[0:2] = struct.pack(endian + "h", marker)
    if kind is not None:
        data[4] = kind
    return data


# Trees that run in every undamaged run: the clock's main tree (4096, in Objects/Clock.iff, called by the
# clock from the start) and the global "Wait" (256, in Global/Global.iff, called by the lamp).
CLOCK = ("Objects/Clock.iff", 4096)
WAIT = ("Global/Global.iff", 256)

TREE_CASES = [
    ("truncated", lambda d: d[:HEADER + NODE + 5]),
    ("count past the data", lambda d: set_header(d, count=200)),
    ("negative count", lambda d: set_header(d, count=-4)),
    ("no nodes", lambda d: set_header(d[:HEADER], count=0)),
    ("old form", lambda d: set_header(d, marker=3)),
    ("header only cut", lambda d: d[:6]),
    ("bad opcode 250", lambda d: set_node(d, 0, opcode=250)),
    ("negative opcode", lambda d: set_node(d, 0, opcode=-7)),
    ("true target past the nodes", lambda d: set_node(d, 0, true=90)),
    ("false target below -3", lambda d: set_node(d, 0, false=-9, true=-9)),
    ("call of a missing global tree", lambda d: set_node(d, 0, opcode=3000)),
    ("call of a missing private tree", lambda d: set_node(d, 0, opcode=4500)),
    ("call of a missing semi-global tree", lambda d: set_node(d, 0, opcode=9000)),
    ("switch tree with no nodes", lambda d: set_header(d[:HEADER], count=0, kind=4)),
    ("tree removed", lambda d: None),
]

FILE_CASES = [
    ("missing", lambda p: p.unlink()),
    ("empty", lambda p: p.write_bytes(b"")),
    ("halved", lambda p: p.write_bytes(p.read_bytes()[: p.stat().st_size // 2])),
    ("a folder", lambda p: (p.unlink(), p.mkdir())),
    ("garbage", lambda p: p.write_bytes(bytes((i * 37 + 11) & 0xFF for i in range(p.stat().st_size)))),
]


def run_game(program_dir, data_dir, frames, seconds):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    try:
        done = subprocess.run([str(program_dir / "tovis"), "--headless", "--frames", str(frames)], cwd=data_dir,
                              env=env, capture_output=True, timeout=seconds, text=True, errors="replace")
    except subprocess.TimeoutExpired:
        return None, ""
    return done.returncode, done.stdout + done.stderr


def prepare(build, scratch):
    """A program folder of its own: the program (linked), its ini naming the copied data."""
    program = scratch / "program"
    program.mkdir(parents=True)
    try:
        os.link(build / "tovis", program / "tovis")
    except OSError:
        shutil.copy2(build / "tovis", program / "tovis")
    data = program / "data"
    shutil.copytree(build / "data", data, symlinks=True)
    (program / "Tovis.ini").write_text("[Directories]\nData=%s/\n" % data)
    return program, data


def words(output, data_dir):
    # Paths of the scratch folder differ from run to run.
    return output.replace(str(data_dir), "DATA")


def classify(code, output, clean_output, names):
    if code is None:
        return "hang"
    if code < 0 or "runtime error:" in output or "AddressSanitizer" in output:
        return "crash"
    clean_lines = set(clean_output.splitlines())
    new_lines = [line for line in output.splitlines() if line not in clean_lines]
    if any(name in line for line in new_lines for name in names):
        return "said"
    return "unchanged" if output == clean_output else "silent"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--seconds", type=int, default=120)
    parser.add_argument("--only", default="")
    parser.add_argument("--keep", action="store_true", help="print each run's new lines")
    parser.add_argument("--jobs", type=int, default=2, help="runs at once")
    args = parser.parse_args()
    build = args.build.resolve()
    iffpack = str(build / "tools" / "iffpack")

    cases = []
    for path, tree in (CLOCK, WAIT):
        for name, change in TREE_CASES:
            cases.append(("%s tree %d: %s" % (path, tree, name), path, tree, change, None))
    for path in ("Global/Global.iff", "Objects/Clock.iff"):
        for name, damage in FILE_CASES:
            cases.append(("%s: %s" % (path, name), path, None, None, damage))
    cases = [c for c in cases if args.only in c[0]]

    with tempfile.TemporaryDirectory() as top:
        program, data = prepare(build, Path(top) / "clean")
        code, clean = run_game(program, data, args.frames, args.seconds)
        if code != 0:
            raise SystemExit("the undamaged run ended %s:\n%s" % (code, clean))
        clean = words(clean, data)
        counts = {}

        def one(case):
            title, path, tree, change, damage = case
            scratch = Path(tempfile.mkdtemp(dir=top))
            program, data = prepare(build, scratch)
            target = data / path
            if change is not None:
                edit_tree(iffpack, target, tree, change)
            else:
                damage(target)
            code, output = run_game(program, data, args.frames, args.seconds)
            output = words(output, data)
            shutil.rmtree(scratch, ignore_errors=True)
            names = [Path(path).name, Path(path).stem]
            if tree is not None:
                names.append("tree %d" % tree)
            return title, code, output, classify(code, output, clean, names)

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for title, code, output, kind in pool.map(one, cases):
                counts[kind] = counts.get(kind, 0) + 1
                print("%-9s %s (exit %s)" % (kind, title, code), flush=True)
                if args.keep or kind in ("crash", "silent"):
                    for line in output.splitlines():
                        if line not in clean.splitlines():
                            print("          | " + line[:300])
        print(", ".join("%s %d" % item for item in sorted(counts.items())))
        return 1 if counts.get("crash") or counts.get("hang") or counts.get("silent") else 0


if __name__ == "__main__":
    sys.exit(main())
