#!/usr/bin/env bash
# Plays the first level as a new player does at each window size, pressing on the cells where the game's own layout
# puts them at that size (ferrow-cell-centres, beside the program), and keeps the screens a player meets on the way:
# the tutorial's two steps, the level's display after them, the last move's end and the continue offer, and a clear.
# The offer and the clear come from level 1 rewritten in the data folder (kept there as a download would be): one
# move for the offer, short goals for the clear. It fails when a swap is not taken. As:
#   level-screens.sh path/to/ferrow [screenshot folder]    (sizes from $SIZES, 540x960 720x1280 768x1024 by default)
source "$(dirname "$0")/common.sh"
centres_program="$(dirname "$program")/ferrow-cell-centres"

# The centre of a cell, counted from the bottom left, as "X Y" in window pixels.
cell() { awk -v c="$1" -v r="$2" '$1 == c && $2 == r { print $3, $4 }' "$work/centres"; }
# Presses on one cell and lets go on another, moving through the way between.
swap() {
  read -r fx fy <<<"$(cell "$1" "$2")"
  read -r tx ty <<<"$(cell "$3" "$4")"
  drag "$fx" "$fy" "$tx" "$ty"
}
keep() { shoot "$1" && cp "$shots/$1.png" "$shots/$1-$size.png"; }
# A later launch asks about notifications first; Escape answers "not now".
answer_prompt() { sleep "${WAIT:-10}" && xdotool key --window "$window" Escape; }
moves() { convert "$shots/$1.png" -crop "$moves_area" -format '%#' info:; }

for size in ${SIZES:-540x960 720x1280 768x1024}; do
  width=${size%x*} height=${size#*x}
  # The moves counter, top right.
  moves_area="$((width * 3 / 10))x$((height / 10))+$((width * 7 / 10))+0"
  "$centres_program" --size "$size" >"$work/centres"
  [[ $(wc -l <"$work/centres") -eq 45 ]] || fail "ferrow-cell-centres gave no board at $size"

  # The tutorial: the lone heart moves down into the row of two.
  launch --size "$size"
  sleep "${WAIT:-20}"
  keep tutorial-1
  swap 3 4 3 3
  sleep 4
  keep tutorial-2
  click $((width / 2)) $((height / 2))
  sleep 3
  keep level-hud
  [[ $(moves tutorial-1) != $(moves level-hud) ]] || fail "the tutorial's swap was not taken at $size"
  quit

  # One move and thirty hearts: the level ends out of moves and offers to go on.
  rewrite_level 'd["tutorials"] = ""; d["moves"] = 1'
  launch --size "$size"
  answer_prompt
  sleep "${WAIT:-15}"
  keep continue-before
  swap 3 4 3 3
  sleep 1.5
  keep out-of-moves
  sleep 5
  keep continue
  quit
  # The same swap clears a level of three hearts.
  rewrite_level 'd["tutorials"] = ""; d["missions"] = "N:R:3"'
  launch --size "$size"
  sleep "${WAIT:-15}"
  keep clear-before
  swap 3 4 3 3
  sleep 6
  keep clear-bonus
  # The moves left turn into specials that go off, and then the clear shows.
  sleep "${WAIT:-20}"
  keep clear
  quit

  rm -rf "$work/data"
done
echo "The first level's screens are in $shots."
