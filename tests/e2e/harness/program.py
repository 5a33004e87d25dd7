"""A fresh program directory in a temporary folder, and the program started from it.

The program reads no environment of its own and no command line beyond an optional address and
--new-window (start(args=...)): everything a test sets goes into settings.ini and the data files
beside the executable. Only the registry stand-in lives elsewhere, under the user's config
directory, which is pointed at the same temporary folder.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from .tls import SYSTEM_CA_BUNDLE

USER_FOLDERS = ("User/Account", "User/Password", "User/Nickname", "User/Head", "User/dlz")


def built_program():
    """The executable under test, as CMake passes it in."""
    path = os.environ.get("ZEPH_PROGRAM")
    if not path or not os.path.isfile(path):
        raise RuntimeError("ZEPH_PROGRAM does not name the built ZephBrowser (got %r)" % path)
    return path


def settings_text(groups):
    lines = []
    for group, keys in groups.items():
        lines.append("[%s]" % group)
        lines.extend("%s=%s" % (k, v) for k, v in keys.items())
        lines.append("")
    return "\n".join(lines)


def user_environment(config_home, cache_home, data_home):
    """This environment with the user's folders pointed at the test's own and the accessibility
    bridge on."""
    env = dict(os.environ)
    env.update(XDG_CONFIG_HOME=config_home, XDG_CACHE_HOME=cache_home, XDG_DATA_HOME=data_home,
               NO_AT_BRIDGE="0")
    return env


class ProgramDir:
    """`settings`: {group: {key: value}}, written as settings.ini (None: no file). `files`:
    {relative path: str or bytes}; text is written in GB18030 as the program's own files are."""

    def __init__(self, settings=None, files=None, executable=None):
        self.root = tempfile.mkdtemp(prefix="zeph-e2e-")
        self.dir = os.path.join(self.root, "program")
        self.config_home = os.path.join(self.root, "config")
        self.cache_home = os.path.join(self.root, "cache")
        self.data_home = os.path.join(self.root, "data")
        for d in (self.config_home, self.cache_home, self.data_home):
            os.makedirs(d)
        # A blinking caret keeps the screen from ever settling for a screenshot; steady it.
        os.makedirs(os.path.join(self.config_home, "gtk-3.0"))
        with open(os.path.join(self.config_home, "gtk-3.0", "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-cursor-blink=false\n")
        for folder in USER_FOLDERS:
            os.makedirs(os.path.join(self.dir, folder))
        self.executable = os.path.join(self.dir, "ZephBrowser")
        shutil.copy2(executable or built_program(), self.executable)
        if settings is not None:
            self.write("settings.ini", settings_text(settings).encode("utf-8"))
        for name, content in (files or {}).items():
            self.write(name, content)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, content):
        if isinstance(content, str):
            content = content.encode("gb18030")
        path = self.path(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)

    def read(self, name):
        """Bytes of a file the program wrote, or None when it is missing."""
        try:
            with open(self.path(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def environment(self):
        return user_environment(self.config_home, self.cache_home, self.data_home)

    def start(self, extra_env=None, args=(), trusted_ca=None):
        """`args`: the program's command-line arguments (an address to open, --new-window).
        `trusted_ca`: a CA file the program trusts in place of the system's, in a private mount
        namespace (root only; see tls.py)."""
        env = self.environment()
        env.update(extra_env or {})
        return Program(self, env, args, trusted_ca)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """The running program; its output goes to files in the temporary folder."""

    def __init__(self, program_dir, env, args=(), trusted_ca=None):
        self.program_dir = program_dir
        self.stdout_path = os.path.join(program_dir.root, "stdout.log")
        self.stderr_path = os.path.join(program_dir.root, "stderr.log")
        self.started = time.monotonic()
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            # Its own session, so that ending it also ends the web and network processes.
            command = [program_dir.executable, *args]
            if trusted_ca:
                # unshare and sh both hand over to the program itself, so its pid is this one.
                command = ["unshare", "-m", "--propagation", "private", "sh", "-c",
                           'mount --bind "$1" %s && shift && exec "$@"' % SYSTEM_CA_BUNDLE, "sh",
                           trusted_ca] + command
            self.process = subprocess.Popen(
                command, cwd=program_dir.root, env=env,
                stdout=out, stderr=err, stdin=subprocess.DEVNULL, start_new_session=True)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout):
        """The exit status, or None when it is still running after `timeout` seconds."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def error_text(self):
        """Everything the program has written to stderr so far."""
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def output(self):
        parts = []
        for label, path in (("stdout", self.stdout_path), ("stderr", self.stderr_path)):
            with open(path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
            if text.strip():
                parts.append("--- program %s ---\n%s" % (label, text[-8000:]))
        return "\n".join(parts)

    def stop(self):
        """End the program and whatever it started, if still there."""
        if self.running():
            self._signal(signal.SIGTERM)
            if self.wait(5) is None:
                self._signal(signal.SIGKILL)
                self.wait(5)
        # The web processes live in the same session and may outlive a killed parent.
        self._signal(signal.SIGKILL)

    def _signal(self, sig):
        try:
            os.killpg(self.process.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass
