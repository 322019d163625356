#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game
# (for example --fullscreen, or --headless --scenario content/scenarios/sample.json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS" --target longshot
exec build/app/longshot "$@"
