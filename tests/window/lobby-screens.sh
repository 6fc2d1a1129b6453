#!/usr/bin/env bash
# A returning player's lobby at each window size, by real input: its home page and each tab of the tab bar, then the
# settings on both their tabs, tapped where the game's own layout puts them at that size (ferrow-lobby-points, beside
# the program, which also leaves the player's data folder: past the first level, the story's opening seen). Keeps
# the title and the loading screen, the home page as the player arrives, each page and the settings' two tabs, and
# fails when a tab's tap turns no page. As:
#   lobby-screens.sh path/to/ferrow [screenshot folder]    (sizes from $SIZES, the four phone and tablet shapes by default)
source "$(dirname "$0")/common.sh"
points_program="$(dirname "$program")/ferrow-lobby-points"

point() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/points"; }
tap() {
  read -r x y <<<"$(point "$1")"
  [[ -n ${y:-} ]] || fail "ferrow-lobby-points gave no $1 at $size"
  click "$x" "$y"
}
keep() { shoot "$1" && cp "$shots/$1.png" "$shots/lobby-$1-$size.png"; }
# The pages' area: the screen between the top bar and the tab bar.
pages() { echo "${width}x$((height / 2))+0+$((height / 4))"; }

for size in ${SIZES:-540x960 720x1280 768x1024 1080x2400}; do
  width=${size%x*} height=${size#*x}
  "$points_program" --size "$size" --data-dir "$work/data" >"$work/points" || fail "ferrow-lobby-points failed at $size"
  launch --size "$size"
  sleep 1.5
  keep title
  sleep 1.5
  keep loading
  # The layout run answered the title's question about notifications. What the lobby brings up by itself is closed
  # as that run closed it.
  sleep "${WAIT:-20}"
  for _ in $(seq "$(awk '$1 == "popups" { print $2 }' "$work/points")"); do
    xdotool key --window "$window" Escape
    sleep 1.5
  done
  keep arrival
  for tab in TabShop TabRanking TabTeam TabEpisode TabHome; do
    shoot before
    tap "$tab"
    turned=false
    for _ in $(seq 20); do
      sleep 0.5
      if has_changed "$(pages)"; then turned=true && break; fi
    done
    $turned || fail "the tap on $tab turned no page at $size"
    # On a slow machine the page takes its time to come to rest.
    for _ in $(seq 20); do is_still "$(pages)" && break; done
    keep "${tab#Tab}"
  done
  shoot before
  tap BtnSetting
  eventually has_changed "$(pages)" || fail "the gear opened nothing at $size"
  sleep 2
  keep settings-game
  tap TabAccount
  sleep 1
  keep settings-account
  tap TabGame
  sleep 1
  xdotool key --window "$window" Escape
  sleep 1
  quit
  rm -rf "$work/data"
done
echo "The lobby's screens are in $shots."
