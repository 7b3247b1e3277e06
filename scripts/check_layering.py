#!/usr/bin/env python3
"""Checks the layering of the engine's folders.

Reads every #include "..." line of the C and C++ files under a source tree
and fails on an include that crosses from one folder to another along an
edge the table does not allow. The table has one line per folder:

    folder: allowed folder, allowed folder ...

Lines starting with '#' are comments. A folder may always include its own
headers. The public header folder (include/) is named "include".

Usage: check_layering.py SOURCE_ROOT TABLE [PUBLIC_INCLUDE_DIR]
Exit status 0 when every edge is allowed, 1 otherwise (each offending
include is printed with its file, the include and the edge), 2 on a bad
command line or table.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp')


def read_table(path):
    allowed = {}
    with open(path, encoding='utf-8') as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            folder, colon, rest = line.partition(':')
            if not colon or not folder.strip():
                raise ValueError(f'{path}:{number}: expected "folder: allowed folders"')
            allowed[folder.strip()] = set(rest.split())
    return allowed


def folder_of(path, root):
    return os.path.relpath(os.path.dirname(path), root).replace(os.sep, '/')


def included_folder(including_file, name, root, public_dir):
    """The folder of the header an include names, or None when none is found."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
    if os.path.isfile(beside):
        return folder_of(beside, root)
    under_root = os.path.normpath(os.path.join(root, name))
    if os.path.isfile(under_root):
        return folder_of(under_root, root)
    if public_dir and os.path.isfile(os.path.join(public_dir, name)):
        return 'include'
    return None


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, table_path = argv[1], argv[2]
    public_dir = argv[3] if len(argv) == 4 else None
    try:
        allowed = read_table(table_path)
    except (OSError, ValueError) as error:
        print(f'layering table: {error}', file=sys.stderr)
        return 2

    faults = []
    for directory, subdirs, files in os.walk(root):
        subdirs.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, file_name)
            source = folder_of(path, root)
            shown = os.path.relpath(path, os.path.dirname(os.path.abspath(root)))
            with open(path, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    name = match.group(1)
                    target = included_folder(path, name, root, public_dir)
                    if target is None:
                        faults.append(f'{shown}:{number}: #include "{name}": no such header')
                    elif target != source and target not in allowed.get(source, ()):
                        faults.append(f'{shown}:{number}: #include "{name}": edge {source} -> '
                                      f'{target} is not allowed by {table_path}')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) break the layering', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
