#!/usr/bin/env bash
# Windowed frame intervals under a virtual display: the menu (at a first start and for a
# returning player), level 1 and level 38 for 30 s each, the game and the display server pinned
# to one core, frames counted at the buffer swap (--frame-log). Prints the median and 90th
# percentile of the intervals for each.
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
# warm-up) are left out of the figures; the menu comes after the start scene, about 6 s in. The
# first menu is a first start's, under the privacy notice; then the notice is marked accepted
# in the preferences (as its Accept button does) and the menu is measured as a returning
# player sees it.
for run in "menu-first-start:7:" "menu-returning:7:" "level1:3:--level 1" "level38:3:--level 38"; do
  name=${run%%:*}
  if [ "$name" = "menu-returning" ]; then
    python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 1, 1)", ("firstTime",)); db.commit()' "$OUT/data/prefs.sqlite"
  fi
  rest=${run#*:}
  skip=${rest%%:*}
  args=${rest#*:}
  env -u DISPLAY taskset -c "$CORE" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$BUILD/app/longshot" $args --seconds "$((SECONDS_EACH + skip))" --data-dir "$OUT/data" \
    --frame-log "$OUT/$name.log" > "$OUT/$name.out" 2>&1
  echo "== $name ($BUILD, core $CORE, ${SECONDS_EACH} s after the first ${skip} s)"
  python3 scripts/frame-stats.py "$OUT/$name.log" --skip "$skip"
done
