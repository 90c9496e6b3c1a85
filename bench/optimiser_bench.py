#!/usr/bin/env python3
"""Bytes and T-states with and without -O.

Runs every program of the suite on every target with `kiv run --stats`, as
it is and with -O, and prints markdown tables: per target and overall the
geometric means of (bytes without -O / bytes with -O) and of (T-states
without / with), and the three kernels against their hand-written
counterparts. The suite is every program that assembles and returns on a
target in both modes: the examples, the golden sources, generated programs
(kiv_generative print N) and the kernels in bench/kernels.

usage: bench/optimiser_bench.py BUILD_DIR [GENERATED_COUNT]
"""
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ["ti85", "ti82-oshell", "ti82-ash", "ti83", "ti86"]
KERNELS = ["count", "fill", "move"]


def stats(kiv, source, target, optimise):
    args = [kiv, "run", source, "--target", target, "--stats", "--max-steps", "20000000"]
    if optimise:
        args.append("-O")
    r = subprocess.run(args, capture_output=True, text=True, cwd=os.path.dirname(source))
    if r.returncode != 0:
        return None
    t = re.search(r"^program T-states: (\d+)", r.stdout, re.M)
    b = re.search(r"^program bytes: (\d+)", r.stdout, re.M)
    if not t or not b:
        return None
    return int(b.group(1)), int(t.group(1))


def geomean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values)) if values else float("nan")


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    kiv = os.path.join(build, "kiv", "kiv")
    generator = os.path.join(build, "tests", "generative", "kiv_generative")
    work = tempfile.mkdtemp(prefix="optbench")

    suite = []  # (group, path)
    for name in sorted(os.listdir(os.path.join(ROOT, "examples"))):
        if name.endswith(".kiv"):
            suite.append(("examples", os.path.join(ROOT, "examples", name)))
    golden = os.path.join(ROOT, "tests", "golden", "sources")
    for name in sorted(os.listdir(golden)):
        if name.endswith(".kiv"):
            suite.append(("golden", os.path.join(golden, name)))
    for seed in range(count):
        text = subprocess.run([generator, "print", str(seed)], capture_output=True,
                              text=True).stdout
        path = os.path.join(work, "gen%d.kiv" % seed)
        with open(path, "w") as f:
            f.write(text + ("" if text.endswith("\n") else "\n") + "  RET\n")
        suite.append(("generated", path))
    for k in KERNELS:
        suite.append(("kernels", os.path.join(ROOT, "bench", "kernels", k + ".kiv")))

    rows = []  # (group, name, target, plain, optimised)
    for group, path in suite:
        # Sources in inverted case mode are not run here; their twins are.
        for target in TARGETS:
            plain = stats(kiv, path, target, False)
            if plain is None:
                continue
            fast = stats(kiv, path, target, True)
            if fast is None:
                print("FAULT: %s runs without -O but not with it on %s" % (path, target))
                continue
            rows.append((group, os.path.basename(path), target, plain, fast))

    def summary(selected):
        size = geomean([p[0] / f[0] for (_, _, _, p, f) in selected])
        speed = geomean([p[1] / max(f[1], 1) for (_, _, _, p, f) in selected if p[1] > 0])
        return len(selected), size, speed

    print("| set | programs | bytes: without / with -O | T-states: without / with -O |")
    print("|---|---|---|---|")
    for target in TARGETS:
        n, size, speed = summary([r for r in rows if r[2] == target])
        print("| %s | %d | %.2f (%.0f %% smaller) | %.2fx |" % (target, n, size, 100 * (1 - 1 / size), speed))
    for group in ["examples", "golden", "generated", "kernels"]:
        n, size, speed = summary([r for r in rows if r[0] == group])
        print("| %s | %d | %.2f (%.0f %% smaller) | %.2fx |" % (group, n, size, 100 * (1 - 1 / size), speed))
    n, size, speed = summary(rows)
    print("| **all** | %d | %.2f (%.0f %% smaller) | %.2fx |" % (n, size, 100 * (1 - 1 / size), speed))

    print()
    print("| kernel | target | bytes plain / -O / by hand | T-states plain / -O / by hand | -O / by hand (T-states) |")
    print("|---|---|---|---|---|")
    for k in KERNELS:
        hand = os.path.join(ROOT, "bench", "kernels", k + "_hand.kiv")
        for target in TARGETS:
            p = stats(kiv, os.path.join(ROOT, "bench", "kernels", k + ".kiv"), target, False)
            f = stats(kiv, os.path.join(ROOT, "bench", "kernels", k + ".kiv"), target, True)
            h = stats(kiv, hand, target, False)
            if not p or not f or not h:
                continue
            print("| %s | %s | %d / %d / %d | %d / %d / %d | %.2f |" %
                  (k, target, p[0], f[0], h[0], p[1], f[1], h[1], f[1] / h[1]))

    print()
    print("| program | target | bytes | -O | T-states | -O |")
    print("|---|---|---|---|---|---|")
    for group, name, target, p, f in rows:
        if group != "generated":
            print("| %s | %s | %d | %d | %d | %d |" % (name, target, p[0], f[0], p[1], f[1]))


if __name__ == "__main__":
    main()
