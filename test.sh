#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test. Flags go to ctest, such as -R Routine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prepare.sh check
exec env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset check --parallel "$(nproc)" "$@"
