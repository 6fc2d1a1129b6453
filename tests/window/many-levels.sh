#!/usr/bin/env bash
# Plays level after level in a 540x960 window drawn by software, each held for two seconds, and prints the resident
# memory after 0, 50, 100 and 200 levels, the frames drawn a second and the level load times. It asserts nothing,
# since the figures depend on the machine. On the current X display, as: many-levels.sh path/to/ferrow-bench [levels]
set -euo pipefail
bench=$1
export LIBGL_ALWAYS_SOFTWARE=1 FERROW_FRAME_STATS=1 FERROW_BENCH_WINDOW=1 FERROW_BENCH_LEVELS=${2:-200}
"$bench" --benchmark_filter=LevelLoadInWindow --benchmark_counters_tabular=true
