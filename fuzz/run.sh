#!/usr/bin/env bash
# Runs one libFuzzer harness for a while from its seed corpus; new inputs go to a temporary
# folder (the seeds stay as committed), a crash is written to fuzz/crash-<name>-*.
#   fuzz/run.sh BUILD_DIR NAME SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 name=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="fuzz/crash-$name-" "$work" "fuzz/corpus/$name"
