#!/usr/bin/env bash
# Windowed frame intervals under a virtual display: the menu, level 1 and level 38 for 30 s each,
# the game and the display server pinned to one core, frames counted at the buffer swap
# (--frame-log). Prints the median and 90th percentile of the intervals for each.
#   scripts/frame-intervals.sh [BUILD_DIR] [CORE] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CORE=${2:-0}
SECONDS_EACH=${3:-30}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export ALSOFT_DRIVERS=null
# name:seconds left out at the start:options. The first seconds (window, first scene load and
# warm-up) are left out of the figures; the menu comes after the start scene, about 6 s in.
for run in "menu:7:" "level1:3:--level 1" "level38:3:--level 38"; do
  name=${run%%:*}
  rest=${run#*:}
  skip=${rest%%:*}
  args=${rest#*:}
  env -u DISPLAY taskset -c "$CORE" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$BUILD/app/longshot" $args --seconds "$((SECONDS_EACH + skip))" --data-dir "$OUT/data" \
    --frame-log "$OUT/$name.log" > "$OUT/$name.out" 2>&1
  echo "== $name ($BUILD, core $CORE, ${SECONDS_EACH} s after the first ${skip} s)"
  python3 scripts/frame-stats.py "$OUT/$name.log" --skip "$skip"
done
