#!/usr/bin/env python3
"""Compiles one include in a layer's include root and checks that it compiles or not, as the
layer table says: an include upward or sideways outside the table must not compile, and the
same header does compile in the layers that see it (so the failure is the layer's doing).

Usage: layer_include_test.py <c++ compiler> <build/layers>
"""

import concurrent.futures
import pathlib
import subprocess
import sys
import tempfile

# (layer, header, compiles)
CASES = [
    ("platform", "platform/codec.h", True),
    ("platform", "toolkit/control.h", False),  # upward
    ("toolkit", "toolkit/control.h", True),
    ("toolkit", "toolkit/gtk/gtk_backend.h", False),  # the backend lives above the model
    ("gtk", "toolkit/gtk/gtk_backend.h", True),
    ("toolkit", "toolkit/headless/headless_backend.h", False),
    ("headless", "toolkit/headless/headless_backend.h", True),
    ("app", "toolkit/headless/headless_backend.h", False),  # the test double stays out of the program
    ("root", "browse/shortcuts.h", False),  # the root is below every subsystem
    ("accounts", "browse/shortcuts.h", False),  # sideways, not in the table
    ("history", "browse/shortcuts.h", True),  # sideways, in the table
    ("browse", "siteinfo/nameplate.h", True),
    ("siteinfo", "app/program.h", False),  # upward
    ("menu", "feedback/feedback_part.h", False),
    ("app", "feedback/feedback_part.h", True),
]


def compiles(compiler, layers, scratch, case):
    layer, header, _ = case
    probe = scratch / f"{layer}_{header.replace('/', '_')}.cpp"
    probe.write_text(f'#include "{header}"\n', encoding="utf-8")
    result = subprocess.run([compiler, "-std=c++20", "-fsyntax-only", "-I", str(layers / layer), str(probe)],
                            capture_output=True, text=True, check=False)
    return result.returncode == 0, result.stderr


def main():
    compiler, layers = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = 0
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(2) as pool:
        results = pool.map(lambda case: compiles(compiler, layers, pathlib.Path(scratch), case), CASES)
        for (layer, header, expected), (compiled, errors) in zip(CASES, results):
            # A refused include must fail for the header it names, not for something else.
            refused_for_it = f"{header}: No such file" in errors
            if compiled != expected or (not expected and not refused_for_it):
                failures += 1
                print(f"{layer} including {header}: {'compiled' if compiled else 'failed'}, "
                      f"expected to {'compile' if expected else 'fail for want of it'}\n{errors}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
