"""scripts/test-summary over a JUnit file as ctest writes it: counts per run, the failed tests, and
every skip with the reason the test gave, whether ctest skipped the whole test or a test file
skipped one case."""

import os
import subprocess
import tempfile
import unittest

SUMMARY = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                       "scripts", "test-summary")

RESULTS = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++" tests="5" failures="1" skipped="2">
  <testcase name="Settings.Read" status="run" time="0.5"><system-out>[  PASSED  ] 1 test.</system-out></testcase>
  <testcase name="Settings.Broken" status="fail" time="1.0"><failure message=""/></testcase>
  <testcase name="Files.ReadOnly" status="notrun" time="0">
    <skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
    <system-out>[ RUN      ] Files.ReadOnly
/src/tests/unit/files_test.cpp:102: Skipped
root writes into read-only folders
[  SKIPPED ] Files.ReadOnly (0 ms)</system-out>
  </testcase>
  <testcase name="e2e.test_start" status="notrun" time="0.2">
    <skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>skipped: DISPLAY is not set; run under xvfb-run</system-out>
  </testcase>
  <testcase name="e2e.test_tls" status="run" time="30">
    <system-out>test_accepted (__main__.Tls.test_accepted) ... ok
test_pinned (__main__.Tls.test_pinned) ... skipped 'trusting the test CA needs root'</system-out>
  </testcase>
</testsuite>
"""


class Summary(unittest.TestCase):
    def test_counts_and_the_reason_for_every_skip(self):
        with tempfile.TemporaryDirectory() as folder:
            results = os.path.join(folder, "results.xml")
            with open(results, "w", encoding="utf-8") as f:
                f.write(RESULTS)
            shown = subprocess.run([SUMMARY, "whole suite=" + results, "sanitizers=" + folder + "/none.xml"],
                                   capture_output=True, text=True, check=True).stdout.splitlines()
        self.assertEqual(shown[:7], [
            "== summary",
            "whole suite: 2 passed, 1 failed, 2 skipped (32 s of test time)",
            "  failed Settings.Broken",
            "  skipped Files.ReadOnly: root writes into read-only folders",
            "  skipped e2e.test_start: DISPLAY is not set; run under xvfb-run",
            "  skipped e2e.test_tls, test_pinned: trusting the test CA needs root",
            "sanitizers: not run (No such file or directory)",
        ])


if __name__ == "__main__":
    unittest.main()
