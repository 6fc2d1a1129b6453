#!/usr/bin/env bash
# Starts the game on the current X display, plays the sample level's first move with the mouse, and checks that the
# move counter on screen answers. Usage: play-a-move.sh path/to/ferrow [folder for screenshots]
set -euo pipefail
work=$(mktemp -d)
shots=${2:-$work}

fail() {
  echo "play-a-move: $1" >&2
  cat "$work/log" >&2
  exit 1
}

# Retries a command for up to 30 seconds.
eventually() {
  for _ in $(seq 150); do
    "$@" && return
    sleep 0.2
  done
  return 1
}

"$1" --data-dir "$work/data" --size 540x960 2>"$work/log" &
game=$!
trap 'kill $game 2>/dev/null || true; rm -rf "$work"' EXIT

find_window() { window=$(xdotool search --onlyvisible --name '^Ferrow$' | head -n 1) && [[ -n $window ]]; }
shoot() { xwd -silent -id "$window" | convert xwd:- "$shots/$1.png"; }
panels() { convert "$shots/$1.png" -crop 540x170+0+0 -format '%#' info:; }
is_drawn() { shoot before && (($(convert "$shots/before.png" -format '%k' info:) > 1000)); }
is_still() { shoot before && sleep 0.5 && shoot after && [[ $(panels before) == $(panels after) ]]; }
has_changed() { shoot after && [[ $(panels before) != $(panels after) ]]; }

eventually find_window || fail "no window opened"
eventually is_drawn || fail "the window stayed blank"
eventually is_still || fail "the panels never came to rest"

# From the middle cell of the board to the one below it.
xdotool mousemove --window "$window" 270 505 sleep 0.2 mousedown 1 sleep 0.1 \
  mousemove --window "$window" 270 535 sleep 0.1 mousemove --window "$window" 270 560 sleep 0.1 mouseup 1
eventually has_changed || fail "the swap did not spend a move"

kill -TERM $game
wait $game || fail "the game did not quit cleanly"
! grep -E '^[0-9:.]+ (error: |warning: Missing )' "$work/log" || fail "the game logged a fault"
echo "The game took a move in a real window."
