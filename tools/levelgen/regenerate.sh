#!/bin/sh
# Regenerates content/levels: generate, measure every level with the checker's bot, generate
# again with the measured bullets and thresholds, and check that every level can be completed.
#   tools/levelgen/regenerate.sh [BUILD_DIR]   (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
"$build/tools/levelgen/levelgen" --out "$root/content/levels"
"$build/tools/levelcheck/levelcheck" --content "$root/content" --measure "$root/tools/levelgen/measured.json"
"$build/tools/levelgen/levelgen" --out "$root/content/levels"
"$build/tools/levelcheck/levelcheck" --content "$root/content"
