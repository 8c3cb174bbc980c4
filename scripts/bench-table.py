#!/usr/bin/env python3
"""Prints the table of scripts/bench.sh from the JSON files of the benchmarks
and the timing of the simulated run, found in the folder given."""

import json
import pathlib
import re
import sys

# (benchmark name, figure, unit, goal, what it measures). The figure is a
# counter the benchmark sets, or "time" for the mean time per iteration; a
# goal is "< N" or "> N", or "" when the figure is only watched.
GOALS = [
    (r"BM_BuildPoolAndDrawOneAnswer", "time", "ms", "", "callsign pool built, first answer drawn"),
    (r"BM_DrawFirstAnswerFromLoadedList", "time", "ms", "", "first answer from a loaded list"),
    (r"BM_NoiseBed", "x_realtime", "x real time", "> 500", "noise bed generated"),
    (r"BM_TrainingEffects/0", "x_realtime", "x real time", "> 10000", "training effects, beginner"),
    (r"BM_TrainingEffects/1", "x_realtime", "x real time", "> 10000", "training effects, standard"),
    (r"BM_TrainingEffects/2", "x_realtime", "x real time", "> 10000", "training effects, advanced"),
    (r"BM_MixPileup", "x_realtime", "x real time", "> 1000", "pile-up of three callers mixed"),
    (r"BM_SpellCallsignFromAssets", "time", "ms", "< 10", "callsign spelled from the recordings"),
    (r"BM_MixTenMilliseconds/(\d+)", "time", "us", "< 1000",
     "device block of 10 ms mixed, bed and {0} voices"),
    (r"BM_ExtractPrefix", "time", "us", "", "prefix of 24 callsigns"),
    (r"BM_NormalizeCallsign", "time", "us", "", "24 callsigns normalised"),
    (r"BM_CalculateScore/\d+", "time", "us", "< 1000", "score of a whole run, {label}"),
    (r"BM_InsertQsoAndReadRun", "time", "ms", "< 2", "contact stored and run read back"),
    (r"BM_DxccLookup", "time", "us", "", "country lookups"),
    (r"BM_ParseBuiltInTable", "time", "ms", "", "country table parsed"),
    (r"BM_AssignBuiltInTable", "time", "ms", "", "country table assigned"),
    (r"BM_SeedDxccCache", "time", "ms", "< 50", "country cache seeded (first start)"),
    (r"BM_LoadDxccFromCache", "time", "ms", "< 50", "country table read from the cache"),
    (r"BM_KeyInCallToPaint", "median_ms", "ms", "< 30", "key in Call to its paint, median"),
    (r"BM_EnterToFirstSampleOfTheAnswer", "median_ms", "ms", "< 30",
     "Enter to the first sample heard, real time, median"),
    (r"BM_RebuildTableOf500Rows", "time", "ms", "< 5", "log table of 500 rows rebuilt"),
    (r"BM_RunReactionLatency/(\w+)", "enter_median_ms", "ms", "< 30",
     "Enter to the first sample heard, {0}, median"),
    (r"BM_RunReactionLatency/(\w+)", "caller_median_ms", "ms", "< 30",
     "caller's clip to the first sample heard, {0}, median"),
]

TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def figure_of(benchmark, figure, unit):
    if figure != "time":
        return benchmark.get(figure)
    seconds = benchmark["real_time"] * TIME_UNITS[benchmark["time_unit"]]
    return seconds / TIME_UNITS[unit]


def met(value, goal):
    if not goal or value is None:
        return ""
    bound = float(goal[1:])
    return "yes" if (value < bound if goal[0] == "<" else value > bound) else "NO"


def number(value):
    if value is None:
        return "-"
    if value >= 100:
        return f"{value:,.0f}"
    return f"{value:.3g}"


def rows(folder):
    for path in sorted(folder.glob("*_bench.json")):
        for benchmark in json.loads(path.read_text())["benchmarks"]:
            if benchmark.get("run_type") == "aggregate":
                continue
            name = benchmark["name"].split("/iterations:")[0].split("/min_time:")[0]
            described = False
            for pattern, figure, unit, goal, measure in GOALS:
                match = re.fullmatch(pattern, name)
                if not match:
                    continue
                described = True
                value = figure_of(benchmark, figure, unit)
                text = measure.format(*match.groups(), label=benchmark.get("label", ""))
                yield text, value, unit, goal
            if not described:
                yield name, figure_of(benchmark, "time", "us"), "us", ""
    times = (folder / "simulate.times").read_text().split()
    seconds = float(times[1]) - float(times[0])
    yield "simulated 120-minute run (CQ WPX, run, standard)", seconds, "s", "< 2.4"


def main():
    table = list(rows(pathlib.Path(sys.argv[1])))
    print("| measure | figure | unit | goal | met |")
    print("|---|---:|---|---|---|")
    for measure, value, unit, goal in table:
        print(f"| {measure} | {number(value)} | {unit} | {goal or '-'} | {met(value, goal) or '-'} |")


if __name__ == "__main__":
    main()
