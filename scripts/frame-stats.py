#!/usr/bin/env python3
"""Frame intervals of a --frame-log file: count, median, 90th and 99th percentile, longest, and
the frames whose cost (work, finishing the picture and the swap; not the pacing wait) went over a
limit.

    scripts/frame-stats.py LOG [--skip SECONDS] [--from SECONDS] [--to SECONDS] [--frames A:B] [--limit MS]

--skip drops the first seconds (window opening, first scene load); --from/--to keep the frames
shown in that stretch of the run (seconds since the loop started); --frames keeps frames A to B
(for headless runs, whose frames are 1/60 s of virtual time each)."""
import argparse
import statistics
import sys


def percentile(sorted_values, pct):
    if not sorted_values:
        return float("nan")
    i = min(len(sorted_values) - 1, max(0, int(round(pct / 100.0 * (len(sorted_values) - 1)))))
    return sorted_values[i]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("--skip", type=float, default=2.0)
    ap.add_argument("--from", dest="start", type=float, default=None)
    ap.add_argument("--to", type=float, default=None)
    ap.add_argument("--frames", default=None, help="first:last frame number to keep")
    ap.add_argument("--show", type=int, default=3, help="how many of the frames over the limit to list")
    ap.add_argument("--limit", type=float, default=25.0, help="cost in ms a frame must stay under")
    a = ap.parse_args()
    start = a.start if a.start is not None else a.skip
    first, last = (int(x) for x in a.frames.split(":")) if a.frames else (None, None)
    if a.frames:
        start = 0
    rows = []
    with open(a.log) as log:
        for line in log:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.split()
            frame, shown, interval, work = cols[:4]
            finish, wait, swap = (float(x) for x in cols[4:7])
            shown_s = float(shown) / 1000.0
            if shown_s < start or (a.to is not None and shown_s > a.to):
                continue
            if first is not None and not (first <= int(frame) <= last):
                continue
            rows.append((int(frame), shown_s, float(interval), float(work), finish, wait, swap))
    if not rows:
        print("no frames in that stretch", file=sys.stderr)
        return 1
    intervals = sorted(r[2] for r in rows if r[2] > 0)
    works = sorted(r[3] for r in rows)
    costs = sorted(r[3] + r[4] + r[6] for r in rows)  # everything but the pacing wait
    over = [r for r in rows if r[3] + r[4] + r[6] > a.limit]
    print(f"frames {len(rows)}  interval median {statistics.median(intervals):.2f} ms  p90 {percentile(intervals, 90):.2f}"
          f"  p99 {percentile(intervals, 99):.2f}  max {intervals[-1]:.2f}")
    print(f"work median {statistics.median(works):.2f} ms  p90 {percentile(works, 90):.2f}  max {works[-1]:.2f}")
    print(f"cost (work + finish + swap) median {statistics.median(costs):.2f} ms  p90 {percentile(costs, 90):.2f}"
          f"  max {costs[-1]:.2f}  frames over {a.limit:g} ms: {len(over)}")
    finishes = sorted(r[4] for r in rows)
    print(f"finish (the renderer's own cost where the loop paces) median {statistics.median(finishes):.2f} ms"
          f"  p90 {percentile(finishes, 90):.2f}")
    # The pacing apart from the renderer: intervals between two frames that were both ready
    # before their deadline (both waited for it).
    fit = [rows[i][2] for i in range(1, len(rows)) if rows[i][5] > 0.3 and rows[i - 1][5] > 0.3 and rows[i][2] > 0]
    if fit:
        fit.sort()
        print(f"between frames both ready in time ({len(fit)} of {len(rows)}): interval median {statistics.median(fit):.2f} ms"
              f"  p90 {percentile(fit, 90):.2f}")
    for r in over[:a.show]:
        print(f"  frame {r[0]} at {r[1]:.2f} s: work {r[3]:.1f} ms, finish {r[4]:.1f} ms, swap {r[6]:.1f} ms, interval {r[2]:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
