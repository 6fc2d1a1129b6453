#!/usr/bin/env bash
# Builds the game and starts it. Flags are passed on; try --help.
set -euo pipefail
root=$(dirname "$0")
"$root/scripts/prepare.sh" release ferrow
exec "$root/build/release/bin/ferrow" "$@"
