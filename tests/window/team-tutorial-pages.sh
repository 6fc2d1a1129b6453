#!/usr/bin/env bash
# A player past the level that opens teams, in no team, who has not met the team tutorial: the tutorial over the home
# page, then each other lobby page while it waits, home again after each, and last the team tab tapped. Shots at each
# size. The taps are where the tab bar puts its five tabs along the window's foot (shop, rankings, home, team,
# episodes), and what closes the entry's popups first, as ENTRY_<width>="X Y;X Y;...";
# BUILD_<width>="X Y" taps the first card's Build on the episodes page.
source "$(dirname "$0")/common.sh"
# Where these sit for a player made as below: the daily gifts' Claim, then the two event popups' close, twice over in
# case one comes late; the taps fall on the tutorial's cover once the popups are gone.
: "${ENTRY_540:=270 660;490 183;490 183;490 183}" "${ENTRY_1080:=540 1560;980 606;980 606;980 606}"
: "${BUILD_540:=415 454}" "${BUILD_1080:=830 909}"
for size in ${SIZES:-540x960 1080x2400}; do
  width=${size%x*} height=${size#*x}
  rm -rf "$work/data"
  "$bin/ferrow-player-data" --data-dir "$work/data" --level 30 --coins 5000 >/dev/null
  launch --size "$size"
  eventually shows_tab_bar || fail "no lobby at $size"
  sleep 6
  shoot "entry-$size"
  entry_var="ENTRY_$width"
  [[ -n ${!entry_var:-} ]] || { quit; continue; }
  step=0
  IFS=';' read -ra taps <<<"${!entry_var}"
  for at in "${taps[@]}"; do
    read -r x y <<<"$at"
    click "$x" "$y"
    sleep 3
    shoot "entry$((++step))-$size"
  done
  shoot "home-$size"
  tab_y=$((height - height * 45 / 960))
  tab() { click $((width * (2 * $1 + 1) / 10)) "$tab_y"; sleep 2; }
  for page in ${PAGES:-4 0 1}; do
    tab "$page"
    shoot "page$page-$size"
    build_var="BUILD_$width"
    if [[ $page == 4 && -n ${!build_var:-} ]]; then
      read -r x y <<<"${!build_var}"
      click "$x" "$y"
      sleep 3
      shoot "page4-build-$size"
    fi
    tab 2
    shoot "home-after$page-$size"
  done
  tab 3
  shoot "team-$size"
  sleep 2
  shoot "team-later-$size"
  quit
done
