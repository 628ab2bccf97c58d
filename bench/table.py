#!/usr/bin/env python3
"""The one table scripts/bench prints: every figure beside its baseline, measured in the same
program run, and their ratio, from the results the benchmark programs left in one folder.

    bench/table.py RESULTS CORES LOAD_BEFORE LOAD_AFTER   (scripts/bench runs it)

RESULTS holds Google Benchmark's JSON of each program (screens.json, startup.json, ...), and
real-window.json and web.json from bench/real_window.py and bench/web_page.js. The repeated
benchmarks give their median. The title-window, real-window and browser rows are left out,
with the reason on stderr, when their results are missing; any other missing result stops the
table with an error. CORES and the load averages go in the table's header.
"""
import json, sys

folder, cores, load_before, load_after = sys.argv[1:5]

def runs(name):
    with open(f"{folder}/{name}.json") as file:
        return json.load(file)["benchmarks"]

def pick(name, benchmark):
    """The median of a repeated benchmark, else its single run."""
    found = [run for run in runs(name) if run["run_name"] == benchmark]
    medians = [run for run in found if run.get("aggregate_name") == "median"]
    chosen = (medians or found)
    if not chosen:
        sys.exit(f"scripts/bench: no result for {benchmark} in {name}.json")
    if "error_message" in chosen[0]:
        sys.exit(f"scripts/bench: {benchmark}: {chosen[0]['error_message']}")
    return chosen[0]

def milliseconds(run, key="cpu_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run[key] * scale

rows = []
def row(figure, measured, baseline, ratio):
    rows.append((figure, measured, baseline, f"{ratio:.2f}"))

for screen in ["logo", "title", "menu", "countdown", "play", "results"]:
    game = pick("screens", f"Screen/{screen}/game")
    minimal = pick("screens", f"Screen/{screen}/minimal")
    pixels = int(minimal.get("differing_pixels", -1))
    row(f"frame CPU, {screen} (vs minimal SDL; {pixels} px differ)",
        f"{milliseconds(game) * 1000:.0f} us", f"{milliseconds(minimal) * 1000:.0f} us",
        milliseconds(game) / milliseconds(minimal))
factmap = pick("screens", "Screen/factmap/game")
menu = pick("screens", "Screen/menu/game")
row("frame CPU, fact map (vs the menu's) goal <= 1.00", f"{milliseconds(factmap) * 1000:.0f} us",
    f"{milliseconds(menu) * 1000:.0f} us", milliseconds(factmap) / milliseconds(menu))

loose = pick("startup", "BM_StartUpFromLooseFiles/iterations:10/manual_time")
packed = pick("startup", "BM_StartUpFromArchive/iterations:10/manual_time")
row("start-up to first frame, archive (vs loose files)",
    f"{milliseconds(packed, 'real_time'):.1f} ms", f"{milliseconds(loose, 'real_time'):.1f} ms",
    milliseconds(packed, "real_time") / milliseconds(loose, "real_time"))

memcpy = pick("archive", "BM_MemcpyMember")["bytes_per_second"]
for figure, benchmark in [("unpack", "BM_UnpackMember"), ("descramble", "BM_DescrambleMember")]:
    speed = pick("archive", benchmark)["bytes_per_second"]
    row(f"archive {figure} throughput (vs memcpy)", f"{speed / 2**20:.0f} MiB/s", f"{memcpy / 2**20:.0f} MiB/s",
        speed / memcpy)

loaded = pick("sound", "BM_LoadGameSounds")
whole = pick("sound", "BM_DecodeGameSoundsWhole")
row("loading and decoding the 13 sounds, music streamed (vs all decoded whole)",
    f"{milliseconds(loaded, 'real_time'):.1f} ms", f"{milliseconds(whole, 'real_time'):.1f} ms",
    milliseconds(loaded, "real_time") / milliseconds(whole, "real_time"))
row("heap the 13 loaded sounds hold (vs all decoded whole)",
    f"{loaded['heap_MiB']:.1f} MiB", f"{whole['heap_MiB']:.1f} MiB", loaded["heap_MiB"] / whole["heap_MiB"])

reset = milliseconds(pick("drill", "BM_DrillReset"))
row("drill reset (vs one frame's budget)", f"{reset:.2f} ms", "16.7 ms", reset / (1000 / 60))

def budget_and_raw_rows(figure, measured, raw, budget_ms, raw_label):
    """Two rows of one read: against its budget, and against reading the same bytes raw."""
    took, raw_took = milliseconds(measured, "real_time"), milliseconds(raw, "real_time")
    row(f"{figure} (vs the {budget_ms} ms budget)", f"{took:.1f} ms", f"{budget_ms} ms", took / budget_ms)
    row(f"{figure} (vs {raw_label})", f"{took:.1f} ms", f"{raw_took:.2f} ms", took / raw_took)

load = pick("history", "BM_LoadHistory")
budget_and_raw_rows(f"history load, {int(load.get('rows', 0)):,} rows", load, pick("history", "BM_ReadHistoryBytes"),
                    50, "reading its bytes raw")
facts = pick("history", "BM_LoadAndSummarizeFacts")
budget_and_raw_rows(f"facts load and summary, {int(facts.get('rows', 0)):,} rows", facts,
                    pick("history", "BM_ReadFactsBytes"), 50, "reading its bytes raw")
report = pick("history", "BM_ClassReport")
budget_and_raw_rows(f"class report, {int(report.get('children', 0))} children a year of daily play each", report,
                    pick("history", "BM_ReadClassBytes"), 200, "reading their files raw")

memory = pick("memory", "BM_ResidentMemory/iterations:1")
startup_kib, drills_kib = memory["rss_startup_KiB"], memory["rss_after_drills_KiB"]
first_kib = memory["rss_after_first_drill_KiB"]
drills = f"{int(memory['drills'])} drills ({int(memory['answers'])} answers)"
row(f"resident memory after {drills} (vs after start-up)",
    f"{drills_kib / 1024:.1f} MiB", f"{startup_kib / 1024:.1f} MiB", drills_kib / startup_kib)
row(f"resident memory after {drills} (vs after the first)",
    f"{drills_kib / 1024:.1f} MiB", f"{first_kib / 1024:.1f} MiB", drills_kib / first_kib)
packed_kib = memory["packed_rss_after_drills_KiB"]
row(f"resident memory after {drills}, packed source.zuk as installed (vs the loose run folder) goal <= 1.02",
    f"{packed_kib / 1024:.1f} MiB", f"{drills_kib / 1024:.1f} MiB", packed_kib / drills_kib)

try:
    software = pick("window-software", "BM_TitleRaysInWindow/iterations:300/process_time")
    opengl = pick("window-opengl", "BM_TitleRaysInWindow/iterations:300/process_time")
    row(f"title rays in a window, CPU per frame, {software.get('label', '?')} (vs {opengl.get('label', '?')})",
        f"{milliseconds(software):.2f} ms", f"{milliseconds(opengl):.2f} ms", milliseconds(software) / milliseconds(opengl))
    plain = pick("window-software", "BM_PlainTitlePicturesInWindow/iterations:300/process_time")
    row("title frame CPU, software, other core busy (vs half a 60 Hz period) goal <= 1.00",
        f"{milliseconds(software):.2f} ms", "8.33 ms", milliseconds(software) / (500 / 60))
    row("title frame CPU, software, other core busy (vs plain SDL copying its pictures unturned) goal <= 1.20",
        f"{milliseconds(software):.2f} ms", f"{milliseconds(plain):.2f} ms", milliseconds(software) / milliseconds(plain))
except (OSError, SystemExit) as reason:
    print(f"title window rows left out: {reason}", file=sys.stderr)

try:
    with open(f"{folder}/real-window.json") as file:
        window = json.load(file)
    first, plain = window["first_frame_ms"]["game"]["median"], window["first_frame_ms"]["plain"]["median"]
    row(f"first presented frame from exec, {window['renderer']} (vs plain SDL, 2 logos; "
        f"medians of {window['runs']}) goal <= 1.20", f"{first:.0f} ms", f"{plain:.0f} ms", first / plain)
    for point, kib in window["resident_kib"].items():
        row(f"resident memory in the {point} (vs plain SDL holding its pictures) goal <= 1.10",
            f"{kib['game'] / 1024:.1f} MiB", f"{kib['plain'] / 1024:.1f} MiB", kib["game"] / kib["plain"])
    period, plain_period = window["frame_period"], window["plain_frame_period"]
    runs = f"{len(period['runs'])} runs of {period['frames']}"
    row(f"frame period in the menu, mean of {runs} (vs 60 Hz) goal 0.99-1.01",
        f"{period['mean_ms']:.2f} ms", "16.67 ms", period["mean_ms"] / (1000 / 60))
    row(f"frame period in the menu, worst p99 of {runs} (max {period['max_ms']:.1f} ms) goal < 1.00",
        f"{period['worst_p99_ms']:.2f} ms", "20 ms", period["worst_p99_ms"] / 20)
    row(f"frame period, worst p99 of {runs}, game menu (vs plain SDL paced alike, max {plain_period['max_ms']:.1f} ms)",
        f"{period['worst_p99_ms']:.2f} ms", f"{plain_period['worst_p99_ms']:.2f} ms",
        period["worst_p99_ms"] / plain_period["worst_p99_ms"])
except (OSError, KeyError) as reason:
    print(f"real window rows left out: {reason}", file=sys.stderr)

try:
    with open(f"{folder}/web.json") as file:
        web = json.load(file)
    desktop = None
    try:
        with open(f"{folder}/real-window.json") as file:
            desktop = json.load(file)["first_frame_ms"]["game"]["median"]
    except (OSError, KeyError):
        pass
    if desktop:
        row(f"first frame in headless Chromium, first visit, from navigation (vs the desktop game's from exec; "
            f"medians of {web['runs']})", f"{web['first_frame_ms']:.0f} ms", f"{desktop:.0f} ms",
            web["first_frame_ms"] / desktop)
        row("first frame in headless Chromium, repeat visit from the service worker (vs the desktop game's)",
            f"{web['repeat_first_frame_ms']:.0f} ms", f"{desktop:.0f} ms", web["repeat_first_frame_ms"] / desktop)
    for screen in ["menu", "play"]:
        measured = web[f"{screen}_frame_ms"]
        row(f"frame CPU in Chromium, {screen}, the page's main thread (vs half a 60 Hz period) goal <= 1.00",
            f"{measured:.2f} ms", "8.33 ms", measured / (500 / 60))
    row("game frames per frame the browser shows, menu (vs one: animations counted in frames keep their speed)",
        f"{web['game_frames_per_shown']:.2f}", "1", web["game_frames_per_shown"])
    total, code = web["first_visit_gzip_bytes"], web["code_gzip_bytes"]
    row("first visit, every file fetched, gzip level 6 (vs the 8 MB goal) goal <= 1.00",
        f"{total / 1e6:.2f} MB", "8 MB", total / 8e6)
    row(".wasm and .js, gzip level 6 (vs the 1.5 MB goal) goal <= 1.00", f"{code / 1e6:.2f} MB", "1.5 MB", code / 1.5e6)
    fetched = web["repeat_fetches"]
    row(f"repeat visit, files the network sends ({' '.join(fetched)}) (vs the page alone) goal 1.00",
        f"{len(fetched)}", "1", len(fetched))
    row("repeat visit offline, files fetched before the first frame (goal 0)", f"{web['offline_fetches']}", "0",
        float(web["offline_fetches"]))
except (OSError, KeyError, ValueError) as reason:
    print(f"browser rows left out: {reason}", file=sys.stderr)

print(f"{cores} cores; load average {load_before} before the run, {load_after} after "
      "(other work on the machine inflates timings)")
headers = ("figure", "measured", "baseline", "ratio")
widths = [max(len(line[i]) for line in rows + [headers]) for i in range(4)]
print("  ".join(header.ljust(width) for header, width in zip(headers, widths)))
print("  ".join("-" * width for width in widths))
for line in rows:
    print("  ".join([line[0].ljust(widths[0])] + [cell.rjust(width) for cell, width in zip(line[1:], widths[1:])]))
