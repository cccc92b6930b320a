#!/usr/bin/env python3
"""Writes PathExpected.inc: paths split into drive, directory, name and extension, and parts joined,
by Python's ntpath, for the paths on which ntpath and the framework's path rules agree (drive letters
only, no UNC names, no file names that begin with a dot). Run once; the output is checked in."""
import ntpath

SPLITS = [
    'C:\\Tovis\\Data\\House01.iff',
    'C:\\Dir\\name.v1.txt',
    'c:/tovis/readme.txt',
    'C:name.ext',
    'C:',
    'C:\\',
    '\\root\\file',
    'relative\\dir\\file.tar.gz',
    'file',
    'file.',
    'a..b',
    'dir\\',
    'dir/sub/',
    'a.b\\c',
    'a.b\\c.d.e',
    'D:\\folder.with.dots\\noext',
    'mixed/sep\\name.x',
    'x:..\\up.txt',
    '..\\x',
    'C:\\dir\\#12#x.bha',
    'E:\\Program Files\\Tovis Game\\tovis.exe',
]

JOINS = [
    ('C:', '\\dir', 'name', 'txt'),
    ('C:', '\\dir\\', 'name', '.txt'),
    ('c:', 'dir/', 'n', '.e'),
    ('', '', 'name', ''),
    ('', 'a\\b\\', '', ''),
    ('D:', '', 'x', 'y'),
    ('', '\\', 'f', ''),
    ('', 'rel', 'f', 'tar.gz'),
]


def c_string(text):
    return '"' + text.replace('\\', '\\\\') + '"'


out = ['// Written by make_path_expected.py from Python\'s ntpath; do not edit.',
       '// {path, drive, directory, name, extension}',
       'constexpr PathParts kNtpathSplits[] = {']
for path in SPLITS:
    drive, rest = ntpath.splitdrive(path)
    tail = ntpath.split(rest)[1]
    assert not tail.startswith('.') or tail in ('',), path
    directory = rest[:len(rest) - len(tail)]
    name, extension = ntpath.splitext(tail)
    out.append('    {%s},' % ', '.join(c_string(t) for t in (path, drive, directory, name, extension)))
out.append('};')
out.append('// {drive, directory, name, extension, joined}')
out.append('constexpr PathParts kNtpathJoins[] = {')
for drive, directory, name, extension in JOINS:
    dotted = extension if extension == '' or extension.startswith('.') else '.' + extension
    joined = ntpath.join(drive + directory, name + dotted)
    out.append('    {%s},' % ', '.join(c_string(t) for t in (drive, directory, name, extension, joined)))
out.append('};')
print('\n'.join(out))
