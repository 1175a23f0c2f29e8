#!/usr/bin/env python3
"""Measures maze-dump on the largest boards it allows: for each generator, 1000 x 1000 cells
generated and solved, several runs each; the wall time of the whole process and its peak resident
memory (ru_maxrss of the child). Prints the medians beside the budgets (1 s, 200 MB) and exits 1
when a median is over one. bench/measure_large.sh runs it.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

NAMES = ["binary", "subdivision", "dfs", "prim", "kruskal"]
BUDGET_SECONDS = 1.0
BUDGET_MB = 200.0


def run_once(dump, index, seed, extra):
    start = time.monotonic()
    child = subprocess.Popen([dump, str(seed), f"gen:{index}:1000x1000", "solve", *extra],
                             stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        raise SystemExit(f"maze-dump failed for {NAMES[index]} (status {status})")
    return seconds, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dump")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--extra", nargs="*", default=[],
                        help="further maze-dump options, for example --svg /tmp/m.svg")
    args = parser.parse_args()
    over = False
    print(f"{'generator':<12} {'seconds':>8} {'peak MB':>8}   (medians of {args.runs} runs; "
          f"budgets {BUDGET_SECONDS:g} s, {BUDGET_MB:g} MB)")
    for index, name in enumerate(NAMES):
        runs = [run_once(args.dump, index, seed, args.extra) for seed in range(1, args.runs + 1)]
        seconds = statistics.median(r[0] for r in runs)
        peak = statistics.median(r[1] for r in runs)
        flag = "" if seconds < BUDGET_SECONDS and peak < BUDGET_MB else "  OVER BUDGET"
        over = over or bool(flag)
        print(f"{name:<12} {seconds:8.3f} {peak:8.1f}{flag}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
