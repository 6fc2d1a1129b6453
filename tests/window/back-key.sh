#!/usr/bin/env bash
# The back key on a returning player's quiet lobby, by real keys, at each window size: one press asks whether to quit,
# the next closes the question and the lobby stays; two and three presses in quick succession leave the game running
# with its window, never quit it. Keeps a picture after each. As:
#   back-key.sh path/to/ferrow-clocked [screenshot folder]    (sizes from $SIZES, 540x960 and 1080x2400 by default)
source "$(dirname "$0")/common.sh"

keep() { shoot "$1" && mv "$shots/$1.png" "$shots/back-$1-$size.png"; }
# The game still runs, and its window is still the one the script found.
is_running() { kill -0 "$process" 2>/dev/null && xwininfo -id "$window" >/dev/null 2>&1; }
# The middle of the screen, where the question stands, against the quiet lobby's.
middle() { echo "$((width / 2))x$((height / 4))+$((width / 4))+$((height * 3 / 8))"; }
# Presses the back key N times, D milliseconds apart.
back() {
  local keys=()
  for _ in $(seq "$1"); do keys+=(Escape); done
  xdotool key --window "$window" --delay "${2:-100}" "${keys[@]}"
  sleep 2
  is_running || fail "the game went away after $1 back key(s) at $size"
}

for size in ${SIZES:-540x960 1080x2400}; do
  width=${size%x*} height=${size#*x}
  "$bin/ferrow-lobby-points" --size "$size" --data-dir "$work/data" >"$work/points" || fail "no points at $size"
  launch --size "$size"
  sleep "${WAIT:-20}"
  # What the lobby brings up by itself is closed as the layout run closed it.
  for _ in $(seq "$(awk '$1 == "popups" { print $2 }' "$work/points")"); do
    xdotool key --window "$window" Escape
    sleep 1.5
  done
  eventually is_still "$(middle)" || fail "the lobby did not settle at $size"
  keep quiet
  back 1
  keep asked
  has_changed "$(middle)" || fail "the back key on the quiet lobby asked nothing at $size"
  back 1
  keep stayed
  back 2 30
  keep twice
  back 3 30
  keep thrice
  quit
  rm -rf "$work/data"
done
echo "The back key's screens are in $shots."
