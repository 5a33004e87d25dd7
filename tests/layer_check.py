#!/usr/bin/env python3
"""Fails when code above the platform layer sees a system library's headers.

Only src/platform/, src/toolkit/gtk/ and src/app/main.cpp may include GTK, GDK, WebKit, GLib/GIO,
libsoup, libcurl, libqrencode, libsodium or SQLite headers. Everything else reaches them through the plain
interfaces of those two folders, so it builds and tests without them. A header of those folders
that a file elsewhere includes must not pull such a header in either.

Usage: layer_check.py <src dir>
"""

import pathlib
import re
import sys

LIBRARY_HEADER = re.compile(
    r"^(gtk|gtkmm|gdk|gdkmm|gdk-pixbuf|webkit|webkit2|jsc|JavaScriptCore|glib|glibmm|gio|giomm|gobject"
    r"|libsoup|curl|qrencode|sodium|sqlite3|atk|atkmm|pango|pangomm|cairo|cairomm|fontconfig)(\b|[-/.])")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
ALLOWED_FOLDERS = ("platform/", "toolkit/gtk/")
ALLOWED_FILES = ("app/main.cpp",)


def allowed(relative):
    return relative.startswith(ALLOWED_FOLDERS) or relative in ALLOWED_FILES


def main():
    src = pathlib.Path(sys.argv[1]).resolve()
    sources = {p.relative_to(src).as_posix(): p for p in src.rglob("*") if p.suffix in (".h", ".cpp")}
    includes = {name: INCLUDE.findall(path.read_text(encoding="utf-8")) for name, path in sources.items()}

    # The library header a file pulls in, itself or through our headers; None when it pulls none.
    pulled = {}

    def library_header_of(name, seen=()):
        if name in pulled:
            return pulled[name]
        found = None
        for header in includes.get(name, ()):
            if LIBRARY_HEADER.match(header):
                found = header
            elif header in sources and header not in seen:
                inner = library_header_of(header, seen + (name,))
                found = inner and f"{inner} (through {header})"
            if found:
                break
        pulled[name] = found
        return found

    faults = []
    for name in sorted(sources):
        if allowed(name):
            continue
        for header in includes[name]:
            if LIBRARY_HEADER.match(header):
                faults.append(f"src/{name}: includes <{header}>")
            elif header in sources and allowed(header) and library_header_of(header):
                faults.append(f"src/{name}: includes {header}, which pulls in {library_header_of(header)}")
    for fault in faults:
        print(fault)
    if not sources:
        print(f"no sources under {src}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
