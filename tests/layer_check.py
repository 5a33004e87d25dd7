#!/usr/bin/env python3
"""Fails when a file includes a header its layer may not see.

The layers and what each sees come from cmake/layers.cmake, the table the build makes its include
roots from. Our own headers: a file of a layer includes only its own layer's headers and those of
the layers the table says it sees, always written from src/ ("browse/x.h", never "x.h" or
"../x.h"). System libraries (GTK, GDK, WebKit, GLib/GIO, libsoup, libcurl, libqrencode, libsodium,
SQLite, ...): only SYSTEM layers include their headers, and a header of such a layer that a file
elsewhere includes must not pull one in either, so the rest builds and tests without them.

Usage: layer_check.py <src dir> [<layer table>]
"""

import pathlib
import re
import sys

LIBRARY_HEADER = re.compile(
    r"^(gtk|gtkmm|gdk|gdkmm|gdk-pixbuf|webkit|webkit2|jsc|JavaScriptCore|glib|glibmm|gio|giomm|gobject"
    r"|libsoup|curl|qrencode|sodium|sqlite3|atk|atkmm|pango|pangomm|cairo|cairomm|fontconfig)(\b|[-/.])")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
LAYER = re.compile(r"^\s*zeph_layer\(([^)]*)\)", re.MULTILINE)


class Layer:
    def __init__(self, words):
        self.name, self.folder = words[0], words[1]
        self.system = "SYSTEM" in words
        sees = words[words.index("SEES") + 1:] if "SEES" in words else []
        self.sees = {word for word in sees if word != "SYSTEM"}


def read_layers(table):
    text = "\n".join(line.split("#", 1)[0] for line in table.read_text(encoding="utf-8").splitlines())
    layers = {layer.name: layer for layer in (Layer(match.split()) for match in LAYER.findall(text))}
    unknown = [f"{layer.name} sees {seen}, which is no layer" for layer in layers.values()
               for seen in sorted(layer.sees - layers.keys())]
    return layers, unknown


def layer_of(relative, layers):
    """The layer whose folder holds the file: the deepest one; "." holds the files at the root."""
    folder = relative.rsplit("/", 1)[0] if "/" in relative else "."
    owners = [layer for layer in layers.values()
              if layer.folder == folder or (layer.folder != "." and folder.startswith(layer.folder + "/"))]
    return max(owners, key=lambda layer: len(layer.folder), default=None)


def main():
    src = pathlib.Path(sys.argv[1]).resolve()
    table = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else src.parent / "cmake" / "layers.cmake"
    layers, faults = read_layers(table)
    sources = {p.relative_to(src).as_posix(): p for p in src.rglob("*") if p.suffix in (".h", ".cpp")}
    includes = {name: INCLUDE.findall(path.read_text(encoding="utf-8")) for name, path in sources.items()}
    owner = {name: layer_of(name, layers) for name in sources}

    def system(name):
        return owner[name] is not None and owner[name].system

    # The library header a file pulls in, itself or through our headers; None when it pulls none.
    pulled = {}

    def library_header_of(name, seen=()):
        if name in pulled:
            return pulled[name]
        found = None
        for _, header in includes.get(name, ()):
            if LIBRARY_HEADER.match(header):
                found = header
            elif header in sources and header not in seen:
                inner = library_header_of(header, seen + (name,))
                found = inner and f"{inner} (through {header})"
            if found:
                break
        pulled[name] = found
        return found

    for name in sorted(sources):
        layer = owner[name]
        if layer is None:
            faults.append(f"src/{name}: in no layer of {table.name}")
            continue
        for quote, header in includes[name]:
            if quote == '"' and header not in sources and (sources[name].parent / header).exists():
                faults.append(f"src/{name}: includes \"{header}\", not written from src/")
            elif LIBRARY_HEADER.match(header):
                if not layer.system:
                    faults.append(f"src/{name}: includes <{header}>")
            elif header in sources:
                seen = owner[header]
                if seen is not layer and (seen is None or seen.name not in layer.sees):
                    faults.append(f"src/{name}: includes {header}, but {layer.name} does not see "
                                  f"{seen.name if seen else 'its folder'}")
                elif not layer.system and system(header) and library_header_of(header):
                    faults.append(f"src/{name}: includes {header}, which pulls in {library_header_of(header)}")
    for fault in faults:
        print(fault)
    if not sources:
        print(f"no sources under {src}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
