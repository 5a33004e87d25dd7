#!/usr/bin/env python3
"""Fails when a C++ file of ours differs from what clang-format makes of it (.clang-format).

Usage: format_check.py <clang-format> <source dir>
"""

import pathlib
import subprocess
import sys

FOLDERS = ("src", "tests", "fuzz", "bench")


def main():
    clang_format, root = sys.argv[1], pathlib.Path(sys.argv[2])
    files = sorted(str(p) for folder in FOLDERS for p in (root / folder).rglob("*")
                   if p.suffix in (".cpp", ".h") and p.is_file())
    drifted = []
    for file in files:
        run = subprocess.run([clang_format, "--dry-run", "--Werror", file], capture_output=True)
        if run.returncode != 0:
            drifted.append(file)
    for file in drifted:
        print(f"not formatted: {file}  (clang-format -i {file})")
    return 1 if drifted else 0


if __name__ == "__main__":
    sys.exit(main())
