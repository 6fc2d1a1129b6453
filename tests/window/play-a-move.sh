#!/usr/bin/env bash
# Plays the sample level's first move with the mouse, and checks that the panels on screen answer.
source "$(dirname "$0")/common.sh"
panels=540x170+0+0

launch --size 540x960
eventually is_still $panels || fail "the panels never came to rest"

# From the middle cell of the board to the one below it.
xdotool mousemove --window "$window" 270 505 sleep 0.2 mousedown 1 sleep 0.1 \
  mousemove --window "$window" 270 535 sleep 0.1 mousemove --window "$window" 270 560 sleep 0.1 mouseup 1
eventually has_changed $panels || fail "the swap did not spend a move"

quit
echo "The game took a move in a real window."
