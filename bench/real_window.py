#!/usr/bin/env python3
"""The game beside a plain SDL program in a real window: first frame, memory, frame period.

Usage (under an X display, as scripts/bench runs it inside xvfb-run):
    real_window.py GAME PLAIN RUN-FOLDER OUT.json [RUNS]

GAME is the real yume-math, PLAIN is bench_plain_window; both run as their own processes from
RUN-FOLDER (a laid-out run folder) with YUME_PRESENT_LOG set, so each presented frame leaves
its monotonic time in a file. Three figures, each beside its baseline from the same run:
- first presented frame: exec to the first present returning, RUNS runs each (medians; one
  warm-up run each is left out), the plain program drawing the two logos;
- resident memory (VmRSS) in the menu and during a drill, the game driven there with xdotool
  keys, beside the plain program holding the same pictures;
- frame period: five runs of 600 intervals between the game's presents in the menu, left
  alone, each with its p99; beside them the same from the plain program drawing the blackboard
  at 60 Hz with the game's pacer, so a slow p99 that comes from the machine shows on both.
"""
import json
import os
import signal
import statistics
import subprocess
import sys
import time

CAPTION = "ほしのユメの算数"
FRAMES = 600
PERIOD_RUNS = 5


class Process:
    """A spawned program whose presents are read from its log."""

    def __init__(self, argv, log):
        self.log = log
        if os.path.exists(log):
            os.remove(log)
        env = dict(os.environ, YUME_PRESENT_LOG=log, SDL_AUDIODRIVER="dummy")
        output = os.path.splitext(log)[0] + ".out"
        actions = [(os.POSIX_SPAWN_OPEN, 1, output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
                   (os.POSIX_SPAWN_DUP2, 1, 2)]
        self.started = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
        self.output = output
        self.running = True

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def presents(self, count, timeout):
        """The first `count` present times (ns), waiting up to `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            lines = []
            if os.path.exists(self.log):
                with open(self.log) as file:
                    lines = [int(line) for line in file.read().split("\n")[:-1]]
            if len(lines) >= count:
                return lines[:count]
            if os.waitpid(self.pid, os.WNOHANG)[0]:
                self.running = False
            if not self.running or time.monotonic() > deadline:
                with open(self.output) as file:
                    reason = file.read().strip()
                sys.exit(f"real_window.py: {len(lines)} of {count} presents ({reason or 'no output'})")
            time.sleep(0.02)

    def count(self):
        """Presents so far."""
        with open(self.log) as file:
            return file.read().count("\n")

    def resident_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return -1

    def stop(self):
        if not self.running:
            return
        self.running = False
        os.kill(self.pid, signal.SIGTERM)  # SDL turns it into a quit
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if os.waitpid(self.pid, os.WNOHANG)[0]:
                return
            time.sleep(0.05)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)


def frame_periods(process):
    """PERIOD_RUNS runs of FRAMES intervals between presents from now on: each run's figures, and the worst p99."""
    runs = []
    for _ in range(PERIOD_RUNS):
        shown = process.count()
        times = process.presents(shown + FRAMES + 1, 60)[shown:]
        intervals = sorted((b - a) / 1e6 for a, b in zip(times, times[1:]))
        runs.append({"mean_ms": statistics.fmean(intervals),
                     "p99_ms": intervals[-(-99 * len(intervals) // 100) - 1], "max_ms": intervals[-1]})
    return {"frames": FRAMES, "runs": runs, "worst_p99_ms": max(run["p99_ms"] for run in runs),
            "mean_ms": statistics.fmean(run["mean_ms"] for run in runs), "max_ms": max(run["max_ms"] for run in runs)}


def first_frame_ms(argv, log):
    with Process(argv, log) as process:
        return (process.presents(1, 60)[0] - process.started) / 1e6


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


def press(key, held=0.2):
    xdotool("keydown", key, "sleep", str(held), "keyup", key)


def game_window():
    for window in xdotool("search", "--name", "").split():
        if xdotool("getwindowname", window).strip() == CAPTION:
            return window
    return None


def in_menu(window, folder):
    """The menu's highlighted (magenta) label shows in its grid."""
    shot = os.path.join(folder, "window.png")
    subprocess.run(["import", "-window", window, shot], capture_output=True)
    share = subprocess.run(["convert", shot, "-crop", "780x180+115+140", "+repage", "-fuzz", "25%",
                            "-fill", "black", "+opaque", "magenta", "-format", "%[fx:mean * 1.5]", "info:"],
                           capture_output=True, text=True).stdout
    return float(share or 0) > 0.003


def drive_game(game, folder):
    """VmRSS (KiB) in the menu and three seconds into a drill, and the menu's frame period."""
    with Process([game], os.path.join(folder, "game.log")) as process:
        process.presents(1, 60)
        window = None
        for _ in range(60):
            window = window or game_window()
            if window:
                break
            time.sleep(0.5)
        if not window:
            sys.exit("real_window.py: no game window appeared")
        xdotool("mousemove", "--window", window, "500", "300")  # no window manager: the keys go where it points
        for _ in range(60):  # Space on the title, once it takes it
            if in_menu(window, folder):
                break
            press("space")
            time.sleep(0.8)
        else:
            sys.exit("real_window.py: the game did not reach the menu")
        time.sleep(1)
        menu = process.resident_kib()
        period = frame_periods(process)  # the menu left alone (no screenshots meanwhile)
        for _ in range(5):
            press("Return")
            time.sleep(0.6)
            if not in_menu(window, folder):
                break
        else:
            sys.exit("real_window.py: Enter did not start a drill")
        time.sleep(4 + 3)  # 3, 2, 1, go, then three seconds of play
        drill = process.resident_kib()
        return {"menu": menu, "drill": drill}, period


def plain_memory(plain, point, folder):
    with Process([plain, point], os.path.join(folder, f"memory-plain-{point}.log")) as process:
        process.presents(1, 60)
        time.sleep(1)
        return process.resident_kib()


def plain_periods(plain, folder):
    with Process([plain, "paced"], os.path.join(folder, "paced-plain.log")) as process:
        process.presents(1, 60)
        return frame_periods(process)


def main():
    game, plain, run_folder, out = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    folder = os.path.dirname(os.path.abspath(out))
    os.chdir(run_folder)  # posix_spawn starts both from here, where source/ is
    load_before = os.getloadavg()
    first = {"game": [], "plain": []}
    for run in range(runs + 1):  # the first run of each warms the caches and is left out
        for name, argv in (("game", [game]), ("plain", [plain, "logo"])):
            milliseconds = first_frame_ms(argv, os.path.join(folder, f"first-{name}.log"))
            if run > 0:
                first[name].append(milliseconds)
    renderer = subprocess.run([plain, "logo"], capture_output=True, text=True,
                              env=dict(os.environ, YUME_PRESENT_LOG="")).stdout.strip()
    game_kib, period = drive_game(game, folder)
    plain_period = plain_periods(plain, folder)
    memory = {point: {"game": game_kib[point], "plain": plain_memory(plain, point, folder)}
              for point in ("menu", "drill")}
    result = {"renderer": renderer, "runs": runs,
              "first_frame_ms": {name: {"median": statistics.median(values), "runs": values}
                                 for name, values in first.items()},
              "resident_kib": memory, "frame_period": period, "plain_frame_period": plain_period,
              "load_average": {"before": load_before, "after": os.getloadavg()}}
    with open(out, "w") as file:
        json.dump(result, file, indent=1)


if __name__ == "__main__":
    main()
