#!/usr/bin/env bash
# The ranking page of a returning player by real input, at each window size: the players' tab as it opens, the list
# carried to its last row and back by its scroll buttons, and the teams' tab. Fails when a tap moves nothing. As:
#   ranking-screens.sh path/to/ferrow [screenshot folder]    (sizes from $SIZES, 540x960 and 1080x2400 by default)
source "$(dirname "$0")/common.sh"
points_program="$(dirname "$program")/ferrow-lobby-points"

point() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/points"; }
tap() {
  read -r x y <<<"$(point "$1")"
  [[ -n ${y:-} ]] || fail "ferrow-lobby-points gave no $1 at $size"
  click "$x" "$y"
}
keep() { shoot "$1" && cp "$shots/$1.png" "$shots/ranking-$1-$size.png"; }
pages() { echo "${width}x$((height / 2))+0+$((height / 4))"; }
# Taps the control and waits until the pages' area has changed, then until it is still.
tap_and_settle() {
  shoot before
  tap "$1"
  eventually has_changed "$(pages)" || fail "the tap on $1 changed nothing at $size"
  for _ in $(seq 20); do is_still "$(pages)" && break; done
}

for size in ${SIZES:-540x960 1080x2400}; do
  width=${size%x*} height=${size#*x}
  "$points_program" --size "$size" --data-dir "$work/data" >"$work/points" || fail "ferrow-lobby-points failed at $size"
  launch --size "$size"
  sleep "${WAIT:-20}"
  for _ in $(seq "$(awk '$1 == "popups" { print $2 }' "$work/points")"); do
    xdotool key --window "$window" Escape
    sleep 1.5
  done
  tap_and_settle TabRanking
  sleep 2
  keep players
  tap_and_settle RankingScrollDown
  keep players-last
  tap_and_settle RankingScrollUp
  keep players-first
  tap_and_settle TabRankingTeams
  sleep 2
  keep teams
  quit
  rm -rf "$work/data"
done
