#!/usr/bin/env python3
"""Medians over several runs of mandalight_bench, as one Markdown table.

Each argument is a report written with --benchmark_out=FILE --benchmark_out_format=json. For a
benchmark run with repetitions, the run's own median row is taken. Every user counter (ms, xM,
max_ms, MB, ...) is the median over the files; M is the median of the runs' "M_ms" context.
Usage: bench/summarise-runs.py run1.json run2.json run3.json
"""
import json
import statistics
import sys

SKIPPED_KEYS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "aggregate_name", "aggregate_unit", "error_occurred", "error_message",
}


def rows_of(report):
    """(name, counters) for each benchmark of one report, in its order."""
    for b in report.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            yield b.get("run_name", b["name"]), {"error": b.get("error_message", "error")}
            continue
        counters = {k: v for k, v in b.items() if k not in SKIPPED_KEYS and isinstance(v, (int, float))}
        yield b.get("run_name", b["name"]), counters


def main(paths):
    order, values, ms = [], {}, []
    for path in paths:
        with open(path) as f:
            report = json.load(f)
        m = report.get("context", {}).get("M_ms")
        if m is not None:
            ms.append(float(m))
        for name, counters in rows_of(report):
            if name not in values:
                order.append(name)
                values[name] = {}
            for key, value in counters.items():
                values[name].setdefault(key, []).append(value)
    if ms:
        print(f"M = {statistics.median(ms):.3f} ms (median of {len(ms)} runs: "
              + ", ".join(f"{m:.3f}" for m in ms) + ")\n")
    print("| benchmark | figures (median over runs) |")
    print("|---|---|")
    for name in order:
        parts = []
        for key in sorted(values[name], key=lambda k: (k not in ("ms", "xM"), k)):
            v = values[name][key]
            if key == "error":
                parts.append("error: " + str(v[0]))
            else:
                parts.append(f"{key}={statistics.median(v):.3g}")
        print(f"| {name} | {' '.join(parts)} |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
