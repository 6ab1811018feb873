"""Measures the footprint of Windows programs under Wine, side by side.

Run inside tests/wine/with-wine (a display and a fresh prefix):
    measure.py NAME=EXE[+VALUE...] [NAME=EXE[+VALUE...]...]
where each VALUE names a value of Blinkora's settings set for that program's
runs only: a REG_DWORD of 1, or NAME=TYPE:DATA (for example
EXE+QuietFullScreen+WorkHoursStart=REG_DWORD:480+Sound=REG_SZ:SystemAsterisk).
For each program, a few runs of: start-up time to its first visible window,
then, over an idle span after Blinkora's first pop-up has had time to hide
(between reminders), the process's resident memory (sampled each second, as a
task manager shows it) and the context switches (wake-ups) of all its threads.
Every program is started the same way, straight from the Wine loader in one
warm prefix, after the same steps: the programs take turns, one round after
another, after a round that warms the prefix up, and before every start each
VALUE named anywhere is written for the program that names it and deleted
for the others. Prints the medians as a Markdown table, start-up time and
memory also as the median ratio to the last program's figure in the same
round. Figures only; nothing is asserted.
"""

import os
import statistics
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
RUNS = 5
IDLE_FROM = 4.0  # after the first window shows: Blinkora's 2 s pop-up is gone
IDLE_SPAN = 10.0
SETTINGS_KEY = r"HKCU\Software\Quillmere\Blinkora"


def visible(exe):
    classname = "^" + os.path.basename(exe).replace(".", r"\.") + "$"
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", classname],
                          capture_output=True, text=True).stdout.split()


def status(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise KeyError(field)


def wakeups(pid):
    """Context switches of all threads of the process so far."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            total += (status(f"{pid}/task/{tid}", "voluntary_ctxt_switches") +
                      status(f"{pid}/task/{tid}", "nonvoluntary_ctxt_switches"))
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def reg(*args, check=True):
    subprocess.run([WINE, "reg", *args], check=check, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def run_once(exe, values, switches):
    for name in switches:
        if name in values:
            kind, data = values[name]
            reg("add", SETTINGS_KEY, "/v", name, "/t", kind, "/d", data, "/f")
        else:
            reg("delete", SETTINGS_KEY, "/v", name, "/f", check=False)
    started = time.monotonic()
    process = subprocess.Popen([WINE, exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not visible(exe):
            # Generous: the first start in a fresh prefix on a loaded machine is slow.
            if time.monotonic() - started > 180:
                raise RuntimeError(f"{exe}: no window within 180 s")
            time.sleep(0.005)
        shown = time.monotonic()
        startup = shown - started
        time.sleep(max(0.0, shown + IDLE_FROM - time.monotonic()))
        still_visible = bool(visible(exe))
        before = wakeups(process.pid)
        idle_end = time.monotonic() + IDLE_SPAN
        rss = []
        while time.monotonic() < idle_end:
            rss.append(status(process.pid, "VmRSS"))
            time.sleep(min(1.0, max(0.0, idle_end - time.monotonic())))
        idle = wakeups(process.pid) - before
        threads = len(os.listdir(f"/proc/{process.pid}/task"))
        return {"startup": startup, "rss": statistics.median(rss), "idle": idle, "threads": threads,
                "visible": still_visible}
    finally:
        process.kill()
        process.wait()
        time.sleep(1)  # let the shell drop the dead program's tray icon


def keep_wine_up():
    """A Wine process that waits on its input, so the server and the system
    processes stay up between runs and every start is measured warm."""
    return subprocess.Popen([WINE, "cmd"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def program(arg):
    """NAME=EXE[+VALUE...] as (name, exe, {value's name: (type, data)})."""
    name, run = arg.split("=", 1)
    exe, *values = run.split("+")
    named = {}
    for value in values:
        value_name, _, setting = value.partition("=")
        kind, _, data = setting.partition(":") if setting else ("REG_DWORD", "", "1")
        named[value_name] = (kind, data)
    return name, exe, named


def main():
    programs = [program(arg) for arg in sys.argv[1:]]
    switches = sorted({value for _, _, values in programs for value in values})
    keeper = keep_wine_up()
    try:
        for _, exe, values in programs:  # warm-up: first loads of the Wine DLLs
            run_once(exe, values, switches)
        # In turns, so that the state of the prefix and the load on the
        # machine hit all alike.
        rounds = [{name: run_once(exe, values, switches) for name, exe, values in programs}
                  for _ in range(RUNS)]
    finally:
        keeper.stdin.close()
        keeper.wait()

    base = programs[-1][0]
    print(f"Medians of {RUNS} runs under Wine (x86_64), idle span {IDLE_SPAN:.0f} s; "
          f"in brackets, the median ratio to {base} in the same round.\n")
    print("| program | start-up to first window | resident memory while idle | "
          f"wake-ups in {IDLE_SPAN:.0f} s idle | window while idle | threads |")
    print("| --- | ---: | ---: | ---: | --- | ---: |")
    for name, _, _ in programs:
        runs = [r[name] for r in rounds]
        median = lambda key: statistics.median(r[key] for r in runs)
        ratio = lambda key: statistics.median(r[name][key] / r[base][key] for r in rounds)
        window = "shown" if any(r["visible"] for r in runs) else "hidden"
        print(f"| {name} | {median('startup') * 1000:.0f} ms ({ratio('startup'):.2f}×) | "
              f"{median('rss') / 1024:.1f} MiB ({ratio('rss'):.2f}×) | {median('idle'):.0f} | "
              f"{window} | {median('threads'):.0f} |")


if __name__ == "__main__":
    main()
