#!/usr/bin/env python3
"""A control declaration offers only the builders of its kind: each case is compiled on its own
against toolkit/declaration.h and must compile, or fail naming the builder it misuses.

Usage: declared_kinds.py <c++ compiler> <src dir>
"""

import subprocess
import sys
import tempfile

# (what, declaration, builder it misuses or None when it must compile)
CASES = [
    ("a label has no picture", 'label("l", 0, 0, 10, 10).picture("nav/back.png")', "picture"),
    ("a label is not checked", 'label("l", 0, 0, 10, 10).checked()', "checked"),
    ("a combo box has no password", 'combo("c", 0, 0, 10, 10).password()', "password"),
    ("a check box has no items", 'check_box("k", 0, 0, 10, 10).items({ "a" })', "items"),
    ("an edit box keeps its text as content, not a caption", 'edit("e", 0, 0, 10, 10).caption("x")', "caption"),
    ("a group box draws no picture", 'group("g", 0, 0, 10, 10).picture("nav/back.png")', "picture"),
    ("placing a control keeps its kind", 'label("l", 0, 0, 10, 10).in("p", 1).picture("x.png")', "picture"),
    ("a button's style is a button's", 'picture_box("p", 0, 0, 10, 10).style(ButtonStyle::Flat)', "style"),
    ("a picture box has a picture", 'picture_box("p", 0, 0, 10, 10).picture("nav/back.png").background_colour(1)', None),
    ("buttons and check boxes are checked", 'button("b", 0, 0, 10, 10).checked(); check_box("k", 0, 0, 10, 10).checked(false)', None),
    ("edit boxes and labels are multi-line", 'edit("e", 0, 0, 10, 10).multiline().password(); label("l", 0, 0, 10, 10).multiline().centred()', None),
    ("what every kind has, after placing", 'html_view("v", 0, 0, 10, 10).in("p").tooltip("t").caption("c").start_address("about:blank")', None),
    ("page and combo lists", 'pages("p", 0, 0, 10, 10).page_captions({ "a" }).current_page(0); combo("c", 0, 0, 10, 10).items({ "a" }).current_item(0)', None),
]

SOURCE = """#include "toolkit/declaration.h"
namespace zeph {
std::vector<ControlDecl> declared() { return { %s }; }
}
"""


def compile_case(compiler, src, declaration):
    # Statements joined by ';' become list elements.
    elements = ", ".join(part.strip() for part in declaration.split(";"))
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as source:
        source.write(SOURCE % elements)
        source.flush()
        run = subprocess.run([compiler, "-std=c++20", "-fsyntax-only", "-I", src, source.name],
                             capture_output=True, text=True)
    return run.returncode == 0, run.stderr


def main():
    compiler, src = sys.argv[1], sys.argv[2]
    failures = 0
    for what, declaration, misused in CASES:
        compiled, errors = compile_case(compiler, src, declaration)
        if misused is None and not compiled:
            print(f"FAIL {what}: does not compile\n{errors}")
            failures += 1
        elif misused is not None and compiled:
            print(f"FAIL {what}: compiles, so the property would be dropped")
            failures += 1
        elif misused is not None and f"::{misused}(" not in errors and f"‘{misused}’" not in errors:
            print(f"FAIL {what}: refused, but not for {misused}\n{errors}")
            failures += 1
        else:
            print(f"ok   {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
