"""The test's Wine session: its loader and server, and the processes of its
prefix."""

import collections
import os
import subprocess
import tempfile


class Wine:
    """The Wine loader and server of the test's prefix, and the probe that
    tells what the system knows of its windows (window_states.c)."""

    def __init__(self, loader, server, window_states_exe=None):
        self.loader, self.server = loader, server
        self.window_states_exe = window_states_exe

    def run(self, *args, check=True, timeout=None):
        """Runs a program to its end; its output is read from files. The
        processes that the call starts in the session (its services, its
        desktop) would inherit pipes, and reading those to their end would
        wait for the session's."""
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            ended = subprocess.run([self.loader, *args], stdout=out, stderr=err,
                                   timeout=timeout)
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(ended.args, ended.returncode, out.read(),
                                                 err.read())
        if check and result.returncode != 0:
            # What the program said comes with the failure: a rare one is
            # then told by its first sighting.
            raise AssertionError(f"{' '.join(map(str, args))} ended with {result.returncode}:\n"
                                 f"{result.stdout}{result.stderr}")
        return result

    def start(self, *args, stdout=subprocess.DEVNULL, debug=None):
        """debug: Wine's debug channels (WINEDEBUG) for this process, whose
        notes then come on its stderr."""
        return subprocess.Popen([self.loader, *args], stdout=stdout,
                                stderr=subprocess.PIPE if debug else subprocess.DEVNULL,
                                env=dict(os.environ, WINEDEBUG=debug) if debug else None,
                                text=True)

    def window_states(self):
        """A line per visible window: enabled, answering, its thread's focus,
        capture and menu; or why that could not be learnt."""
        if not self.window_states_exe:
            return "(no probe given)"
        try:
            return self.run(self.window_states_exe, check=False, timeout=120).stdout
        except subprocess.TimeoutExpired:
            return "(the probe did not end)"

    def kill_session(self):
        """Kills every process of the prefix, the session's own too
        (wineserver -k); the server writes the registry to disk as it ends.
        A new one then serves the rest of the test, kept up between Wine
        calls as with-wine keeps its own."""
        subprocess.run([self.server, "-k"], timeout=60)
        subprocess.run([self.server, "-p"], check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _processes_of_prefix():
    """(pid, name, command line) of each process that runs in this test's
    Wine prefix."""
    prefix = f"WINEPREFIX={os.environ['WINEPREFIX']}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm", "rb") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # gone meanwhile
            continue
        if prefix in environment:
            yield int(pid), name, command


def running_copies():
    """{pid: command line} of the Blinkora processes in this test's Wine prefix."""
    return {pid: command for pid, name, command in _processes_of_prefix()
            if name == b"Blinkora.exe"}


def _thread_states(pid):
    """How many of the process's threads are in each state and wait where,
    as "2 S futex_wait_queue, 1 R -"; under the emulator each thread of the
    program is one of qemu's."""
    counts = collections.Counter()
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                state = f.read().rpartition(")")[2].split()[0]
            with open(f"/proc/{pid}/task/{tid}/wchan") as f:
                waits_in = f.read() or "-"
        except OSError:  # ended meanwhile
            continue
        counts[f"{state} {waits_in}"] += 1
    return ", ".join(f"{n} {where}" for where, n in sorted(counts.items()))


def prefix_processes():
    """A line per process of the prefix: its threads' states and where they
    wait, its command line."""
    lines = []
    for pid, _, command in _processes_of_prefix():
        try:
            lines.append(f"{pid} [{_thread_states(pid)}] {command}")
        except OSError:  # ended meanwhile
            continue
    return "\n".join(lines)
