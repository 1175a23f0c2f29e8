#!/usr/bin/env python3
"""maze-dump's text output over every size the program allows, held byte for byte against the
output of the maze-dump that came before the fast generators (dump_golden.txt, one SHA-256 per
case). The cases are spelled out by a formula, so the file holds only their digests.

usage: dump_golden.py check MAZE_DUMP [GOLDEN]     exit 1 on any difference
       dump_golden.py write MAZE_DUMP [GOLDEN]     only with a maze-dump known to be right
"""
import hashlib
import os
import subprocess
import sys

SIZES = [(w, h) for w in range(1, 23) for h in range(1, 11)]
ALGORITHMS = 5
RUNS_PER_ALGORITHM = 40
MIXED_RUNS = 60


def actions(run, algorithm_of):
    """Every size once, in an order turned by the run, each board solved never, once or twice."""
    out = []
    for i in range(len(SIZES)):
        w, h = SIZES[(i * 7 + run) % len(SIZES)]
        out.append("gen:%d:%dx%d" % (algorithm_of(i), w, h))
        if (i + run) % 3 != 0:
            out.append("solve")
        if (i + run) % 5 == 0:
            out.append("solve")
    return out


def cases():
    """(name, arguments) for every case; names are what dump_golden.txt lists."""
    for algorithm in range(ALGORITHMS):
        for run in range(RUNS_PER_ALGORITHM):
            number = algorithm * RUNS_PER_ALGORITHM + run + 1
            seed = (2654435761 * number) % 2**32
            yield ("alg%d-run%d" % (algorithm, run),
                   [str(seed)] + actions(run, lambda i, a=algorithm: a))
    for run in range(MIXED_RUNS):
        seed = (40503 * (run + 1) + 12345) % 2**32
        yield ("mixed-run%d" % run,
               [str(seed)] + actions(run, lambda i, r=run: (i * 3 + r) % ALGORITHMS))


def digest(dump, arguments):
    done = subprocess.run([dump] + arguments, capture_output=True)
    if done.returncode != 0:
        return "status-%d" % done.returncode
    return hashlib.sha256(done.stdout).hexdigest()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("check", "write"):
        sys.exit(__doc__)
    mode, dump = sys.argv[1], sys.argv[2]
    golden = sys.argv[3] if len(sys.argv) > 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "dump_golden.txt")
    if mode == "write":
        with open(golden, "w") as out:
            for name, arguments in cases():
                out.write("%s %s\n" % (name, digest(dump, arguments)))
        return 0
    with open(golden) as lines:
        want = dict(line.split() for line in lines if line.strip())
    bad = 0
    count = 0
    for name, arguments in cases():
        count += 1
        got = digest(dump, arguments)
        if want.get(name) != got:
            bad += 1
            if bad <= 3:
                print("DIFFERS %s: %s %s" % (name, dump, " ".join(arguments)))
    if count != len(want):
        print("dump_golden.txt lists %d cases, the formula makes %d" % (len(want), count))
        bad += 1
    print("%d cases of %d boards each, %d differ" % (count, len(SIZES), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
