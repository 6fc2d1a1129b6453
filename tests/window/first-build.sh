#!/usr/bin/env bash
# A new player's level 1 and first build by real mouse input, at each window size: the swap that level 1's tutorial
# shows (the level rewritten, as a download would be, so that this swap wins it), the clear's Continue, the story's
# opening read for two lines and then skipped, the lobby's tutorial through the build button, the job list's pay
# button, the picker (a look tapped, then another, then saved), Oskel and his story (skipped), the build, the jump
# ahead declined and the HUD back. Keeps a picture at each step, and fails when the picker or the build does not
# change the room. As:
#   first-build.sh path/to/ferrow-clocked [screenshot folder]    (sizes from $SIZES, 540x960 and 1080x2400 by default)
# ferrow-lobby-points beside it says where the cells and controls lie at each size.
source "$(dirname "$0")/common.sh"

at() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/points"; }
press() {
  local x y
  read -r x y <<<"$(at "$1")"
  [[ -n $x ]] || fail "no point for $1"
  click "$x" "$y"
}
swap() {
  local fx fy tx ty
  read -r fx fy <<<"$(at SwapFrom)"
  read -r tx ty <<<"$(at SwapTo)"
  drag "$fx" "$fy" "$tx" "$ty"
}
keep() { shoot "$1" && mv "$shots/$1.png" "$shots/build-$1-$size.png"; }
# Whether the clear's Continue is drawn: its face, below its label, is green.
shows_continue() {
  local x y
  read -r x y <<<"$(at ButtonRow/Continue)"
  shoot before
  [[ $(convert "$shots/before.png" -crop "3x3+$((x - 1))+$((y + height / 60))" -scale 1x1 \
    -format '%[fx:g > 0.6 && r < 0.5 && b < 0.4]' info:) == 1 ]]
}
# The room's area, between the counters and the build controls.
room() { echo "${width}x$((height * 35 / 100))+0+$((height * 20 / 100))"; }

for size in ${SIZES:-540x960 1080x2400}; do
  width=${size%x*} height=${size#*x}
  "$bin/ferrow-lobby-points" --size "$size" --show first-build >"$work/points" || fail "no points at $size"
  # The first launch fills the data folder; level 1 is then rewritten there so that the tutorial's swap meets its goal.
  launch --size "$size"
  sleep "${WAIT:-12}"
  quit
  rewrite_level 'd["missions"] = "N:R:3"'
  launch --size "$size"
  sleep 10
  xdotool key --window "$window" Escape # the question about notifications: not now
  sleep "${WAIT:-8}"
  keep tutorial
  swap
  sleep 3
  keep swapped
  # The clear comes when the board has settled, later on a busy machine; its Continue is pressed until it takes.
  eventually shows_continue || fail "no Continue after the winning swap at $size"
  keep clear
  for _ in $(seq 10); do
    press ButtonRow/Continue
    sleep 1
    shows_continue || break
  done
  ! shows_continue || fail "the clear's Continue did not take at $size"
  film lobby 8
  # The story's opening: two lines read by a tap each, then the rest skipped.
  sleep 4
  keep opening-1
  click $((width / 2)) $((height / 2))
  sleep 3
  click $((width / 2)) $((height / 2))
  sleep 3
  keep opening-2
  press BtnSkip
  sleep 5
  keep build-tutorial
  press BtnBuild
  sleep 3
  keep job-list
  press BtnPay
  sleep 5
  keep picker
  shoot before
  press Variation2
  sleep 1
  keep look-2
  has_changed "$(room)" || fail "a tap on a look did not show it on the room at $size"
  press Variation3
  sleep 1
  keep look-3
  press BtnSave
  sleep 4
  keep oskel
  sleep 4
  keep oskel-story
  press BtnSkip
  shoot before
  film building 6
  has_changed "$(room)" || fail "the build did not change the room at $size"
  sleep 6
  keep after-build-1
  sleep 4
  keep after-build-2
  xdotool key --window "$window" Escape # the jump ahead: not now
  sleep 5
  keep hud-back
  quit
  rm -rf "$work/data"
done
echo "The first build's screens are in $shots."
