#!/usr/bin/env python3
"""Whole-run benchmark: the optimized program against a floor, both built by
the bench preset (build/bench).

Generates three seeded inputs of random 32-bit integers (a square, a tall and
a wide matrix, each after the four answers), checks that the program and the
floor (bench/floor.cpp) write the same bytes for them, then times both in
alternating runs with their output read through a pipe. Prints, per shape,
the median of the paired ratios program / floor and the program's peak
resident memory beside the storage its matrix needs.

Usage: python3 bench/run.py [--runs N] [--shapes square,tall,wide]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "bench", "out")
PROGRAM = os.path.join(ROOT, "build", "bench", "matrixoszlopfelsor")
FLOOR = os.path.join(ROOT, "build", "bench", "bench", "matrix_floor")

SHAPES = {
    "square": (2048, 2048),
    "tall": (1_000_000, 1),
    "wide": (1, 1_000_000),
}


def generate(name, rows, columns):
    path = os.path.join(OUT, f"{name}.txt")
    if os.path.exists(path):
        return path
    rng = random.Random(f"{name}-{rows}x{columns}")
    lo, hi = -(2**31), 2**31 - 1
    with open(path + ".part", "w") as f:
        f.write(" ".join(str(rng.randint(lo, hi)) for _ in range(4)) + "\n")
        f.write(f"{rows} {columns}\n")
        for _ in range(rows):
            f.write(" ".join(str(rng.randint(lo, hi)) for _ in range(columns)) + "\n")
    os.replace(path + ".part", path)
    return path


def matrix_storage(rows, columns):
    """Bytes the program's vector-of-rows matrix needs: the row objects, and
    one heap block per non-empty row (glibc: 8 bytes of header, 16-byte
    granules, 32 bytes at the least)."""
    block = max(32, (4 * columns + 8 + 15) // 16 * 16) if columns else 0
    return rows * (24 + block)


def run(command, input_path, keep=False):
    """Runs command once; returns (seconds, peak KiB, output or None).

    The command runs under GNU time, which reports its peak resident memory:
    a child started straight from this script would be charged this
    script's own peak as well."""
    report = os.path.join(OUT, "time.txt")
    with open(input_path, "rb") as stdin:
        start = time.perf_counter()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report, command],
                                 stdin=stdin, stdout=subprocess.PIPE)
        chunks = []
        fd = child.stdout.fileno()
        while True:
            chunk = os.read(fd, 1 << 20)
            if not chunk:
                break
            if keep:
                chunks.append(chunk)
        child.wait()
        seconds = time.perf_counter() - start
        child.stdout.close()
    if child.returncode != 0:
        sys.exit(f"{command} exited with {child.returncode}")
    with open(report) as f:
        peak = int(f.read().split()[-1])
    return seconds, peak, b"".join(chunks) if keep else None


def build():
    """The bench preset builds the program as the release preset does, and the
    floor beside it."""
    subprocess.run(["cmake", "--workflow", "--preset", "bench"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7, help="paired runs per shape")
    parser.add_argument("--shapes", default=",".join(SHAPES), help="comma-separated")
    args = parser.parse_args()

    os.makedirs(OUT, exist_ok=True)
    build()
    print(f"{'shape':<22} {'program s':>10} {'floor s':>8} {'ratio':>6}"
          f" {'peak MiB':>9} {'matrix MiB':>11} {'over MiB':>9}")
    for name in args.shapes.split(","):
        rows, columns = SHAPES[name]
        path = generate(name, rows, columns)
        ours = run(PROGRAM, path, keep=True)[2]
        if ours != run(FLOOR, path, keep=True)[2]:
            sys.exit(f"{name}: the program and the floor write different bytes")
        del ours
        times, floors, ratios, peaks = [], [], [], []
        for n in range(args.runs):
            # Alternate which goes first, so drift in the machine's speed
            # does not favour either.
            if n % 2 == 0:
                p, f = run(PROGRAM, path), run(FLOOR, path)
            else:
                f, p = run(FLOOR, path), run(PROGRAM, path)
            times.append(p[0])
            floors.append(f[0])
            ratios.append(p[0] / f[0])
            peaks.append(p[1])
        peak = statistics.median(peaks) / 1024
        storage = matrix_storage(rows, columns) / 2**20
        print(f"{name + f' {rows}x{columns}':<22} {statistics.median(times):>10.3f}"
              f" {statistics.median(floors):>8.3f} {statistics.median(ratios):>6.2f}"
              f" {peak:>9.1f} {storage:>11.1f} {peak - storage:>9.1f}")


if __name__ == "__main__":
    main()
