#!/usr/bin/env python3
"""Runs the built game headless on copies of its data folder, each damaged in one way, and sorts what
each run did, worst first:

    crash      a signal or an AddressSanitizer report
    hang       past the time limit
    ub         an UndefinedBehaviorSanitizer report ("runtime error:")
    raw        a control character (an escape sequence) printed raw, which could drive the terminal
    lost       a file the player saved (house, family, neighbourhood) changed or went, and nothing said so
    dropped    the run's words lost a line of the undamaged run (an object, a house, a count) unsaid
    unnamed    new words came, but none names the damaged file
    silent     the picture, the sound or the summary differs from an undamaged run and nothing says why
    unknowable damage that no program could tell from an install made that way (UNKNOWABLE says why)
    said       a new line names the damaged file (and, for a tree, the tree)
    unchanged  words, picture and sound as in the undamaged run

    scripts/damage-sweep.py BUILD_FOLDER [--frames N] [--seconds S] [--only TEXT] [--list] [--keep]
                            [--jobs N] [--limit N] [--from N] [--part K/N] [--no-tools]

BUILD_FOLDER holds the program (tovis), its data folder (data/) and the tools (tools/iffpack,
tools/contentpack). Use the sanitizer build (-DTOVIS_SANITIZE=ON) so that memory faults show. The
machine is shared: keep --jobs at 3 or below. A full run (about 750 cases) takes 30-60 minutes;
--only narrows the cases by a piece of their title ("stdlight", "folder", "tree 4096"; several pieces
joined by "||" take the cases of any), --list prints
the titles and stops. --from N starts at the N-th case (counted from 1, as --list numbers them) and
--part K/N runs every N-th case from the K-th, so that a long sweep can be run in pieces. Exits 1 when any case ends in one of the first seven classes.

Every file of the data folder is damaged in each of the ways of FILE_CASES (missing, empty, cut,
zeroed, bit flips, garbage, a folder, a FIFO in its place); the folders of FOLDER_CASES go missing or
become a file; the texts of TEXT_CASES get odd values; the behaviour trees of TREE_CASES are edited
through iffpack (unpacked, one tree's bytes changed, packed again: a tree is a 12-byte header of marker
-32768, node count, type and three spare fields, then 12-byte nodes of opcode, true target, false target
and four operand words, in native order when converted, else big-endian), and so are the object
definitions of OBJD_CASES; the files of COPY_CASES are replaced by a copy of another file of the same
kind; the input scripts of INPUT_CASES are played with --input. Then contentpack is given
damaged copies of the content manifests: it must refuse each naming the manifest, or build it.

Every run is headless with --log (the debug stream goes to standard error), --screenshot and
--audio-out, so a change of picture or sound is seen as well as a change of words.
"""

import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

HEADER = 12
NODE = 12

# Files the player's game saves into: a run must never lose them without a word.
SAVED = ("House01.iff", "House02.iff", "Neighborhood.iff", "Families.iff")


# ---------------------------------------------------------------------------------------------------
# Behaviour trees


def resource_file(folder, kind, res_id):
    """The unpacked resource of type `kind` and id `res_id` (None: the first of the type)."""
    for name in sorted(os.listdir(folder)):
        if name.endswith("." + kind) and (res_id is None or name.startswith("#%d#" % res_id)):
            return folder / name
    raise SystemExit("no %s %s in %s" % (kind, res_id, folder))


def edit_tree(iffpack, iff, tree_id, change, kind="BHAV"):
    """Unpacks `iff`, hands tree `tree_id`'s bytes (or another resource's, of `kind`) to `change` (None
    removes it), packs it again."""
    with tempfile.TemporaryDirectory() as scratch:
        unpacked = Path(scratch) / "unpacked"
        subprocess.run([iffpack, "unpack", str(iff), str(unpacked)], check=True, capture_output=True)
        path = resource_file(unpacked, kind, tree_id)
        data = bytearray(path.read_bytes())
        changed = change(data)
        if changed is None:
            path.unlink()
        else:
            path.write_bytes(bytes(changed))
        iff.unlink()
        subprocess.run([iffpack, "pack", str(unpacked), str(iff)], check=True, capture_output=True)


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
TREES = [("Objects/Clock.iff", 4096), ("Global/Global.iff", 256)]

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


# Object definitions: (file, title, change of the first definition's bytes, words that name it).
OBJD_CASES = [
    # The version alone, of the current version: every field after it would read as zero.
    ("Objects/Clock.iff", "definition cut to its version", lambda d: d[:4], "object definition"),
]

# Files replaced by a copy of another of their kind: (file, the other).
COPY_CASES = [
    # The game's own sprites without the ones it draws: the selection marker and the balloons.
    ("sprites.iff", "walls.iff"),
]

# Input scripts played with --input: (title, text). A bad line ends the run naming the script.
INPUT_CASES = [
    ("a type line of 8 MiB", "1 type " + "x" * (8 << 20) + "\n"),
    ("a comment line of 64 MiB", "# " + "x" * (64 << 20) + "\n1 close\n"),
    # The refusal quotes the word: its escape sequence must not reach the terminal raw.
    ("an escape sequence for a frame", "\x1b[2J\x1b]0;title\x07 move 1 1\n"),
]


# ---------------------------------------------------------------------------------------------------
# Whole files


def seeded(path, salt):
    return random.Random(hashlib.sha1(("%s|%s" % (path, salt)).encode()).digest())


def flip_bits(count, salt):
    def damage(p, data):
        if not data:
            return data
        rng = seeded(p.name, salt)
        data = bytearray(data)
        for _ in range(count):
            at = rng.randrange(len(data))
            data[at] ^= 1 << rng.randrange(8)
        return bytes(data)
    return damage


def flip_head(p, data):
    """Bit flips in the first 64 bytes, where the headers and counts are."""
    data = bytearray(data)
    rng = seeded(p.name, "head")
    for _ in range(6):
        if data:
            at = rng.randrange(min(64, len(data)))
            data[at] ^= 1 << rng.randrange(8)
    return bytes(data)


def garbage(p, data):
    return bytes((i * 37 + 11) & 0xFF for i in range(len(data)))


def ones_in_head(p, data):
    """The first 32 bytes all 0xFF: every count and size there at its largest."""
    return b"\xff" * min(32, len(data)) + data[32:]


# (name, change of the bytes) or (name, None, action on the path)
FILE_CASES = [
    ("a folder", None, lambda p: (p.unlink(), p.mkdir())),
    ("garbage", garbage),
    ("halved", lambda p, d: d[: len(d) // 2]),
    ("missing", None, lambda p: p.unlink()),
    ("bits flipped in the head", flip_head),
    ("empty", lambda p, d: b""),
    ("8 bits flipped", flip_bits(8, "a")),
    ("zeroed", lambda p, d: bytes(len(d))),
    ("head all ones", ones_in_head),
    ("cut to 16 bytes", lambda p, d: d[:16]),
    ("64 bits flipped", flip_bits(64, "b")),
    ("one byte", lambda p, d: d[:1]),
    ("a FIFO", None, lambda p: (p.unlink(), os.mkfifo(p))),
]

# Damage kinds that only make sense for bigger files.
SMALL_SKIPS = {"cut to 16 bytes": 17, "one byte": 2, "64 bits flipped": 64}


# Folders whose loss or replacement by a file the game must say.
def folder_missing(p):
    shutil.rmtree(p)


def folder_a_file(p):
    shutil.rmtree(p)
    p.write_bytes(b"not a folder\n")


FOLDER_KINDS = [("missing", folder_missing), ("a file", folder_a_file)]


# ---------------------------------------------------------------------------------------------------
# Text files with odd values: (file, title, change of the text)


def replace_value(key, value):
    """Sets every `key=...` (ini) or `key ...` line's value."""
    pattern = re.compile(r"^(\s*%s\s*=).*$" % re.escape(key), re.M)

    def change(text):
        changed, count = pattern.subn(lambda m: m.group(1) + value, text)
        return changed if count else text + "\n%s=%s\n" % (key, value)
    return change


def words_replaced(pattern, value):
    regex = re.compile(pattern)
    return lambda text: regex.sub(value, text)


def text_cases(data):
    cases = []
    ini = data / "resources.ini"
    if ini.exists():
        cases += [
            ("resources.ini", "key 1 names a missing table", replace_value("1", "ResTables\\Nothing.rt"), "Nothing.rt"),
            ("resources.ini", "key 1 names a folder", replace_value("1", "Res"), "Res\""),
            ("resources.ini", "key 1 empty", replace_value("1", "")),
            ("resources.ini", "a line of 1 MiB", lambda t: t + "\n" + "x" * (1 << 20) + "\n"),
            ("resources.ini", "no section", lambda t: re.sub(r"^\[.*\]$", "", t, flags=re.M)),
            ("resources.ini", "NUL bytes", lambda t: t.replace("=", "=\0", 1)),
        ]
    for text in sorted(data.rglob("*.txt")):
        rel = str(text.relative_to(data))
        cases += [
            (rel, "numbers made NaN", words_replaced(r"-?\d+(\.\d+)?", "nan")),
            (rel, "numbers made huge", words_replaced(r"-?\d+(\.\d+)?", "1e39")),
            (rel, "numbers made words", words_replaced(r"-?\d+(\.\d+)?", "many")),
            (rel, "names /etc/passwd", lambda t: "/etc/passwd\n" + t),
            (rel, "names a device", lambda t: "/dev/zero\n" + t),
            (rel, "lines doubled", lambda t: t + t),
            (rel, "only the first line", lambda t: t.split("\n", 1)[0]),
        ]
    return cases


# Program-folder ini values (Tovis.ini beside the program).
INI_CASES = [
    ("data folder missing", lambda data: "[Directories]\nData=%s/nowhere/\n" % data),
    ("data folder a file", lambda data: "[Directories]\nData=%s/resources.ini/\n" % data),
    ("data value empty", lambda data: "[Directories]\nData=\n"),
    ("no data key", lambda data: "[Directories]\n"),
    ("a 1 MiB line in the middle", lambda data: "[Directories]\n" + "x" * (1 << 20) + "\nData=%s/\n" % data),
    ("NUL in the section", lambda data: "[Direc\0tories]\nData=%s/\n" % data),
    ("garbage", lambda data: "\x01\xff[Dir\0ect"),
    # The path is printed in messages: its control characters must not reach the terminal raw.
    ("escape sequences in the data path", lambda data: "[Directories]\nData=%s/\x1b[2J\x1b]0;title\x07no\rwhere/\n" % data),
    ("screen size words", lambda data: "[Directories]\nData=%s/\n[Display]\nWidth=wide\nHeight=-5\n" % data),
]

# Game command lines worth a case of their own: (title, arguments, folder removed first, words that
# say it besides the option itself).
ARG_CASES = [
    ("-lFrench without French texts", ["-lFrench"], "Res/Text/French", []),
    ("-lKlingon", ["-lKlingon"], None, []),
    ("-r0x0", ["-r0x0"], None, []),
    # A size past any screen fails the system check, whose box says so in its own fixed words.
    ("-r99999x99999", ["-r99999x99999"], None, ["The screen isn't set big enough"]),
]


# ---------------------------------------------------------------------------------------------------
# Running the game


def run_game(program_dir, data_dir, frames, seconds, extra=()):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    picture = program_dir / "last.png"
    sound = program_dir / "sound.wav"
    command = [str(program_dir / "tovis"), "--headless", "--log", "--frames", str(frames), "--screenshot",
               str(picture), "--audio-out", str(sound)] + list(extra)
    try:
        done = subprocess.run(command, cwd=data_dir, env=env, capture_output=True, timeout=seconds, text=True,
                              errors="replace")
    except subprocess.TimeoutExpired:
        return None, "", None, None
    return done.returncode, done.stdout + done.stderr, digest(picture), digest(sound)


def digest(path):
    # Reading a FIFO put in a saved file's place would block for ever: only a regular file is read.
    if path.is_symlink() or not path.exists():
        return None
    if not path.is_file():
        return "not a file"
    try:
        return hashlib.sha1(path.read_bytes()).hexdigest()
    except OSError:
        return None


def saved_state(data):
    return {name: digest(data / name) for name in SAVED}


def changed_saves(before, after):
    """The saved files that were there before the run and that it changed or removed (a file the run
    makes where none was loses nothing)."""
    return sorted(name for name in SAVED if before[name] is not None and before[name] != after[name])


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


# Words that differ from run to run whatever the data: the scratch folder, the time on the clock.
NOISE = [re.compile(r"\d+ ms on the clock"), re.compile(r"0x[0-9a-f]{6,}")]


def words(output, program_dir, data_dir):
    output = output.replace(str(data_dir), "DATA").replace(str(program_dir), "PROGRAM")
    for pattern in NOISE:
        output = pattern.sub("#", output)
    return output


SUMMARY = re.compile(r"^(frames \d+, game time|house: |plot: |language: |Tovis ran headless)")


# Cases whose damage leaves an install that no program could tell from one made that way: (title
# pattern, why, words the run must have said all the same or None). Only silence is forgiven them: a
# crash, a hang or a lost save still counts.
UNKNOWABLE = [
    (re.compile(r"^res/sound/radio/stations/[^/]+/: missing$"), "a station never installed; the radio plays the others",
     None),
    (re.compile(r"^res/sound/radio/stations/[^/]+/: a file$"),
     "a stray file beside the station folders, as a readme would be", None),
    # A house names the objects it holds by GUID alone: when an object's file is gone, the GUID is all
    # that can be named.
    (re.compile(r"^Objects/[^/]+\.iff: missing$"), "the house names its objects by GUID only",
     "(the object file that defines it is missing or damaged)"),
    # Bits flipped among a wave's samples make other samples; nothing in the file can tell them.
    (re.compile(r"(?i)^[^:]+\.wav: (8|64) bits flipped$"), "any bytes are samples", None),
    # The same of an uncompressed picture's pixels (face.bmp's one flip outside them is in the count of
    # important colours, which a picture of 24 bits has no use for).
    (re.compile(r"(?i)^Textures/face\.bmp: 8 bits flipped$"), "any bytes are pixels", None),
]


# Control characters other than the line's own: the game prints them escaped (\x1b).
RAW_CONTROL = re.compile(r"[\x00-\x08\x0b-\x1f\x7f]")


def unknowable(title, output):
    return any(pattern.match(title) and (words is None or words in output) for pattern, _, words in UNKNOWABLE)


def classify(result, clean, names, title=""):
    code, output, picture, sound, saved = result
    if code is None:
        return "hang"
    if code < 0 or "AddressSanitizer" in output or "LeakSanitizer" in output:
        return "crash"
    if "runtime error:" in output:
        return "ub"
    if RAW_CONTROL.search(output):
        return "raw"
    clean_lines = set(clean["output"].splitlines())
    new_lines = [line for line in output.splitlines() if line not in clean_lines]
    lost_lines = [line for line in clean["output"].splitlines() if line not in set(output.splitlines())]
    said = any(name in line for line in new_lines for name in names)
    if saved != clean["saved"] and not said:
        return "lost"
    if said:
        return "said"
    if unknowable(title, output):
        return "unknowable"
    if output == clean["output"] and picture == clean["picture"] and sound == clean["sound"] and code == clean["code"]:
        return "unchanged"
    if any(not SUMMARY.match(line) for line in lost_lines) and not any(not SUMMARY.match(l) for l in new_lines):
        return "dropped"
    if any(not SUMMARY.match(line) for line in new_lines):
        return "unnamed"
    return "silent"


def names_for(rel, all_files):
    """The words that name the file `rel` in a report: its path either way round, its name when no other
    file has it, its stem when that is distinctive."""
    path = Path(rel)
    names = [rel, rel.replace("/", "\\")]
    if path.suffix and len(path.parts) >= 2:
        # Resource files are named without their ending ("Global/Global").
        bare = str(path.with_suffix(""))
        names += [bare + '"', bare.replace("/", "\\") + '"']
    if len(path.parts) >= 2:
        tail = "/".join(path.parts[-2:])
        names += [tail, tail.replace("/", "\\")]
    same_name = [f for f in all_files if Path(f).name.lower() == path.name.lower()]
    if len(same_name) <= 1:
        names.append(path.name)
    same_stem = [f for f in all_files if Path(f).stem.lower() == path.stem.lower()]
    if len(same_stem) <= 1 and len(path.stem) >= 3:
        names.append(path.stem)
    return names


# Which damage each file gets. The files one of a kind, and one of each kind of the rest, get every
# damage; the many files of a kind (panel pictures, cursors, skills, objects) get a few, and the
# folders of hundreds of pictures only a sample: about 750 cases in all.
EVERY = [case[0] for case in FILE_CASES]
SOME = ["a folder", "garbage", "halved", "missing", "empty", "8 bits flipped"]
FEW = ["garbage", "halved"]
EVERY_FILES = {
    "House02.iff", "House01.iff", "Neighborhood.iff", "Families.iff", "walls.iff", "floors.iff", "RORADEZU",
    "resources.ini", "test_chime.wav", "Global/Global.iff", "Objects/Clock.iff", "Objects/Person.iff",
    "Lights/stdlight.lgt", "Lights/ambient.txt", "Textures/face.bmp", "resrc/App.iff", "ResTables/Interface.rt",
    "Res/Text/English/AppStrings.str", "UI/View/ZoomIn.bmp", "cmx/adult.cmx", "cmx/walk-loop.cfp",
    "cmx/adult_head.msb", "cmx/cap.msh", "cmx/posture-stand-base.bin", "Sounds/tick.wav",
    "res/sound/radio/stations/Reeds/REED.id", "res/sound/radio/stations/Reeds/Reed Radio.dsc",
    "res/sound/radio/stations/Reeds/music/tune1.wav", "h/InterfaceBitmapIds.h",
}
# Files of few kinds whose folders get all their files damaged a few ways each.
SOME_FOLDERS = re.compile(r"^(\.|h|Global|Lights|resrc|ResTables|Res/Text/.*|Res/Sound/Shared/Sys|"
                          r"res/sound/radio/stations/[^/]+)$")
# Folders whose loss or replacement by a file is tried.
FOLDERS = re.compile(r"^(h|Global|Lights|Objects|cmx|Textures|Sounds|resrc|ResTables|Res|Res/Text|"
                     r"Res/Text/English|Res/Sound/Shared/Sys|res/sound/radio|res/sound/radio/stations|"
                     r"res/sound/radio/stations/Reeds|res/sound/radio/stations/Reeds/music|UI|UI/View|UI/Panels|"
                     r"UI/Look|SearchPath|res/ui/shared/cursors)$")


def damages_for(rel, index_in_folder, folder_size):
    if rel in EVERY_FILES:
        return EVERY
    parent = str(Path(rel).parent)
    if SOME_FOLDERS.match(parent) or index_in_folder == 0:
        return SOME
    # Folders of many files of one kind (pictures, cursors, skills, objects): a sample.
    return FEW if index_in_folder % (3 if folder_size < 30 else 12) == 0 else []


# The build's own steps, which the game never reads: the objects as bhavasm made them before they were
# copied to Objects/. (The headers in h/ are read at every start: the resource-table scripts include them.)
BUILD_STEPS = ("GameData",)


def build_cases(data):
    def kept(p):
        return p.relative_to(data).parts[0] not in BUILD_STEPS
    files = sorted(str(p.relative_to(data)) for p in data.rglob("*") if p.is_file() and not p.is_symlink() and kept(p))
    folders = sorted(str(p.relative_to(data)) for p in data.rglob("*") if p.is_dir() and kept(p))
    cases = []
    seen = {}
    for rel in files:
        size = (data / rel).stat().st_size
        parent = str(Path(rel).parent)
        index = seen.get(parent, 0)
        seen[parent] = index + 1
        chosen = damages_for(rel, index, sum(1 for f in files if str(Path(f).parent) == parent))
        for case in FILE_CASES:
            if case[0] not in chosen or size < SMALL_SKIPS.get(case[0], 0):
                continue
            depth = "every" if chosen is EVERY else "some" if chosen is SOME else "few"
            names = names_for(rel, files)
            if case[0] == "missing" and parent != ".":
                # A file found by its folder and kind (the only character file, a station's id file) can
                # only be missed by naming the folder that lacks it.
                names += [parent + "/", parent.replace("/", "\\") + "\\"]
            cases.append(("%s: %s" % (rel, case[0]), rel, ("file", case), names, depth))
    for rel in folders:
        if not FOLDERS.match(rel):
            continue
        # A folder gone is said by naming it, or the files in it that the game misses.
        inside = [name for f in files if f.startswith(rel + "/") for name in names_for(f, files)[2:]]
        for kind, action in FOLDER_KINDS:
            cases.append(("%s/: %s" % (rel, kind), rel, ("folder", action), names_for(rel, folders) + inside))
    for rel, title, change, *named in text_cases(data):
        # A value naming another file is said by naming that file.
        cases.append(("%s: %s" % (rel, title), rel, ("text", change), names_for(rel, files) + named))
    for path, tree in TREES:
        for title, change in TREE_CASES:
            names = names_for(path, files) + ["tree %d" % tree]
            cases.append(("%s tree %d: %s" % (path, tree, title), path, ("tree", tree, change), names))
    for path, title, change, word in OBJD_CASES:
        cases.append(("%s: %s" % (path, title), path, ("objd", change), names_for(path, files) + [word]))
    for path, other in COPY_CASES:
        cases.append(("%s: a copy of %s" % (path, other), path, ("copy", other), names_for(path, files)))
    for title, text in INPUT_CASES:
        cases.append(("--input %s" % title, None, ("input", text), ["damaged.input"]))
    for title, make in INI_CASES:
        cases.append(("Tovis.ini: %s" % title, "Tovis.ini", ("ini", make), ["Tovis.ini"]))
    for title, arguments, removed, words in ARG_CASES:
        names = [arguments[0][2:]] + ([removed, removed.replace("/", "\\")] if removed else []) + words
        cases.append(("command line %s" % title, removed, ("args", arguments, removed), names))
    # Round by round: each round damages every file (folder, tree, text) once, the most telling damage
    # first, the files of one kind before the samples. A run cut short has covered the most kinds.
    rounds = {}
    order = []
    for case in cases:
        subject = case[1] if case[2][0] in ("file", "folder") else case[2][0] + str(case[1])
        n = rounds.get(subject, 0)
        rounds[subject] = n + 1
        tier = {"every": 0, "some": 1, "few": 2}.get(case[4] if len(case) > 4 else "every")
        order.append(((n, tier, len(order)), case))
    return [case for _, case in sorted(order, key=lambda item: item[0])]


def damage(case, program, data, iffpack):
    """Damages the copy; returns the game's extra arguments."""
    rel, how = case[1], case[2]
    target = data / rel if rel else None
    kind = how[0]
    if kind == "file":
        entry = how[1]
        if entry[1] is None:
            entry[2](target)
        else:
            before = target.read_bytes()
            target.unlink()
            target.write_bytes(entry[1](target, before))
    elif kind == "folder":
        how[1](target)
    elif kind == "text":
        target.write_bytes(how[1](target.read_text(errors="surrogateescape")).encode(errors="surrogateescape"))
    elif kind == "tree":
        edit_tree(iffpack, target, how[1], how[2])
    elif kind == "objd":
        edit_tree(iffpack, target, None, how[1], "OBJD")
    elif kind == "copy":
        target.unlink()
        shutil.copy2(data / how[1], target)
    elif kind == "input":
        script = program / "damaged.input"
        script.write_bytes(how[1].encode(errors="surrogateescape"))
        return ["--input", str(script)]
    elif kind == "ini":
        (program / "Tovis.ini").write_bytes(how[1](data).encode(errors="surrogateescape"))
    elif kind == "args":
        if how[2]:
            shutil.rmtree(data / how[2], ignore_errors=True)
        return how[1]
    return []


# ---------------------------------------------------------------------------------------------------
# contentpack on damaged manifests


def tool(build, name):
    """A tool of the build folder: tools/NAME, or tools/NAME/NAME where it has a folder of its own."""
    path = build / "tools" / name
    return str(path / name if path.is_dir() else path)


def manifest_cases(source):
    cases = []
    for manifest in sorted(source.glob("*.content")):
        text = manifest.read_bytes()
        lines = text.split(b"\n")
        cuts = [("empty", b""), ("comments only", b"# nothing here\n"), ("garbage", garbage(None, text[:400]))]
        for fraction in (4, 2):
            cuts.append(("cut at 1/%d of its lines" % fraction, b"\n".join(lines[: len(lines) // fraction]) + b"\n"))
            cuts.append(("cut mid-line at 1/%d" % fraction, text[: len(text) // fraction]))
        cuts.append(("last line cut", b"\n".join(lines[:-2])))
        for title, body in cuts:
            cases.append(("contentpack %s: %s" % (manifest.name, title), manifest.name, body))
    return cases


def run_contentpack(build, case, seconds):
    title, name, body = case
    with tempfile.TemporaryDirectory() as scratch:
        manifest = Path(scratch) / name
        manifest.write_bytes(body)
        try:
            done = subprocess.run([tool(build, "contentpack"), str(Path(scratch) / "out"), str(manifest)],
                                  capture_output=True, timeout=seconds, text=True, errors="replace")
        except subprocess.TimeoutExpired:
            return title, "hang", ""
        output = done.stdout + done.stderr
        if done.returncode < 0 or "Sanitizer" in output or "runtime error:" in output:
            return title, "crash", output
        if done.returncode == 0:
            return title, "accepted", output
        return title, "refused" if str(manifest) in output else "unnamed", output


# ---------------------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("--frames", type=int, default=150)
    parser.add_argument("--seconds", type=int, default=180)
    parser.add_argument("--only", default="")
    parser.add_argument("--list", action="store_true", help="print the cases' titles and stop")
    parser.add_argument("--keep", action="store_true", help="print each run's new lines")
    parser.add_argument("--jobs", type=int, default=2, help="runs at once (3 at most on a shared machine)")
    parser.add_argument("--limit", type=int, default=0, help="run only the first N cases")
    parser.add_argument("--from", dest="first", type=int, default=1, help="start at the N-th case (from 1)")
    parser.add_argument("--part", default="", help="K/N: run every N-th case from the K-th")
    parser.add_argument("--no-tools", action="store_true", help="leave out the contentpack cases")
    args = parser.parse_args()
    build = args.build.resolve()
    source = Path(__file__).resolve().parent.parent / "content"
    iffpack = tool(build, "iffpack")

    pieces = args.only.split("||")

    def chosen(title):
        return any(piece in title for piece in pieces)
    numbered = [(n, c) for n, c in enumerate(build_cases(build / "data"), 1) if chosen(c[0])]
    tools = [] if args.no_tools else [c for c in manifest_cases(source) if chosen(c[0])]
    numbered = [(n, c) for n, c in numbered if n >= args.first]
    if args.part:
        match = re.fullmatch(r"(\d+)/(\d+)", args.part)
        if not match or not 1 <= int(match.group(1)) <= int(match.group(2)):
            raise SystemExit("--part wants K/N with 1 <= K <= N, not %r" % args.part)
        k, n = int(match.group(1)), int(match.group(2))
        numbered = numbered[k - 1::n]
        tools = tools[k - 1::n]
    if args.limit:
        numbered = numbered[: args.limit]
    cases = [c for _, c in numbered]
    if args.list:
        for n, case in numbered:
            print("%4d %s" % (n, case[0]))
        for case in tools:
            print(case[0])
        print("%d game cases, %d tool cases" % (len(cases), len(tools)))
        return 0

    with tempfile.TemporaryDirectory() as top:
        # Two undamaged runs: what differs between them is noise and is not held against a damaged run.
        clean_runs = []
        for n in range(2):
            program, data = prepare(build, Path(top) / ("clean%d" % n))
            before = saved_state(data)
            code, output, picture, sound = run_game(program, data, args.frames, args.seconds)
            if code != 0:
                raise SystemExit("the undamaged run ended %s:\n%s" % (code, output))
            clean_runs.append({"code": code, "output": words(output, program, data), "picture": picture,
                               "sound": sound, "saved": changed_saves(before, saved_state(data))})
            shutil.rmtree(Path(top) / ("clean%d" % n), ignore_errors=True)
        clean = clean_runs[0]
        for key in ("output", "picture", "sound", "saved"):
            if clean_runs[0][key] != clean_runs[1][key]:
                print("note: two undamaged runs differ in their %s" % key, flush=True)
        if clean_runs[0]["output"] != clean_runs[1]["output"]:
            second = set(clean_runs[1]["output"].splitlines())
            clean["output"] = "\n".join(l for l in clean["output"].splitlines() if l in second)

        counts = {}

        def one(case):
            scratch = Path(tempfile.mkdtemp(dir=top))
            program, data = prepare(build, scratch)
            try:
                extra = damage(case, program, data, iffpack)
                before = saved_state(data)
                code, output, picture, sound = run_game(program, data, args.frames, args.seconds, extra)
                result = (code, words(output, program, data), picture, sound, changed_saves(before, saved_state(data)))
            finally:
                shutil.rmtree(scratch, ignore_errors=True)
            return case[0], result, classify(result, clean, case[3], case[0])

        bad = ("crash", "hang", "ub", "raw", "lost", "dropped", "unnamed")
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for number, (title, result, kind) in zip((n for n, _ in numbered), pool.map(one, cases)):
                counts[kind] = counts.get(kind, 0) + 1
                print("%-9s %4d %s (exit %s)" % (kind, number, title, result[0]), flush=True)
                if args.keep or kind in bad + ("silent",):
                    clean_lines = set(clean["output"].splitlines())
                    output = result[1].splitlines()
                    for line in output:
                        if line not in clean_lines:
                            print("          + " + line[:300])
                    kept = set(output)
                    for line in clean["output"].splitlines():
                        if line not in kept and not SUMMARY.match(line):
                            print("          - " + line[:300])
                    if result[2] != clean["picture"]:
                        print("          (the picture differs)")
                    if result[3] != clean["sound"]:
                        print("          (the sound differs)")
            tool_counts = {}
            for title, kind, output in pool.map(lambda c: run_contentpack(build, c, args.seconds), tools):
                tool_counts[kind] = tool_counts.get(kind, 0) + 1
                print("%-9s %s" % (kind, title), flush=True)
                if args.keep or kind != "refused":
                    for line in output.splitlines()[:5]:
                        print("          | " + line[:300])
        print("game: " + ", ".join("%s %d" % item for item in sorted(counts.items())))
        if tools:
            print("contentpack: " + ", ".join("%s %d" % item for item in sorted(tool_counts.items())))
        failed = any(counts.get(kind) for kind in bad) or any(tool_counts.get(k) for k in ("crash", "hang", "unnamed"))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
