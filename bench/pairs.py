#!/usr/bin/python3
"""Compares two builds of one benchmark in pairs: each round runs both, in
turn (the order alternating), each in a fresh KELVOR_BENCH_DIR, and the
medians of each build and of the rounds' ratios are printed. A machine that
other work shares gives noisy single runs; the median of many pairs holds.

usage: pairs.py ROUNDS BASE_BENCH MINE_BENCH [benchmark options...]
  e.g. pairs.py 7 old/build/bench/bench_MeterDatabaseBench \\
         build/bench/bench_MeterDatabaseBench --benchmark_filter='/(10000|40000)$'
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile


def run(bench, options):
    """The real time of each benchmark of one run, by name."""
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, KELVOR_BENCH_DIR=folder)
        out = subprocess.run([bench, "--benchmark_format=json", *options], capture_output=True, text=True, env=env)
    if out.returncode != 0:
        sys.exit(f"{bench} failed: {out.stderr[-2000:]}")
    return {b["name"]: b["real_time"] for b in json.loads(out.stdout)["benchmarks"]
            if b.get("run_type") == "iteration"}


def main():
    rounds, builds, options = int(sys.argv[1]), {"base": sys.argv[2], "mine": sys.argv[3]}, sys.argv[4:]
    times = {}
    for r in range(rounds):
        for who in (["base", "mine"] if r % 2 == 0 else ["mine", "base"]):
            for name, time in run(builds[who], options).items():
                times.setdefault(name, {"base": [], "mine": []})[who].append(time)
    for name, by in times.items():
        pairs = list(zip(by["base"], by["mine"]))
        if not pairs:
            continue
        print(f"{name:55s} base {statistics.median(by['base']):9.1f}  mine {statistics.median(by['mine']):9.1f}"
              f"  mine/base {statistics.median(m / b for b, m in pairs):.2f} (median of {len(pairs)} pairs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
