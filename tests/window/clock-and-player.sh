#!/usr/bin/env bash
# A player far on (level 46, 4,321 coins, the season pass at step 3) in Tokyo late on a Sunday, by real windows: the
# game goes on from the clock that ferrow-player-data left, its login's server time agrees with it, a move while the
# window is open carries the game past midnight, and a launch three days later is seen as three days away. Fails
# when the game and its backend disagree about the time, or the clock runs back. Keeps the lobby before and after
# midnight and after the days away. As:
#   clock-and-player.sh path/to/ferrow-clocked [screenshot folder]    (sizes from $SIZES, 540x960 by default)
source "$(dirname "$0")/common.sh"

seconds_of() { date -u -d "$1" +%s; }
# The last "logged in" line of the log: the server's time and the clock's, in Unix seconds.
login_times() {
  local line
  line=$(grep -o 'logged in: server time [^ ]*, clock [^ ]*' "$work/log" | tail -n 1) || return 1
  read -r _ _ _ _ server _ clock <<<"${line//,/}"
  echo "$(seconds_of "$server") $(seconds_of "$clock")"
}
logged_in() { grep -q 'logged in: server time' "$work/log"; }
# The login's server time is the clock's, to the second or two a busy machine takes, and no earlier than `$1`.
expect_login_at() {
  eventually logged_in || fail "no login at $size"
  read -r server clock <<<"$(login_times)"
  ((server - clock <= 2 && clock - server <= 2)) || fail "the server's time $server is not the clock's $clock at $size"
  ((clock >= $1)) || fail "the clock $clock ran back before $1 at $size"
}
keep() { shoot "$1" && cp "$shots/$1.png" "$shots/clock-$1-$size.png"; }

for size in ${SIZES:-540x960}; do
  rm -rf "$work/data"
  # Sunday 23:57 in Tokyo.
  "$bin/ferrow-player-data" --data-dir "$work/data" --clock 2027-01-03T14:57:00Z --zone Asia/Tokyo --level 46 \
    --coins 4321 --pass-step 3 >"$work/made" || fail "ferrow-player-data failed"
  made=$(seconds_of "$(awk '$1 == "clock" { print $2 }' "$work/made")")
  grep -qx 'level 47' "$work/made" || fail "the player is not past level 46: $(cat "$work/made")"

  launch --size "$size"
  expect_login_at "$made"
  eventually shows_tab_bar || fail "no lobby at $size"
  sleep 2
  keep sunday
  before=$(seconds_of "$(clock_now)")

  # Past midnight with the window open.
  move_clock advance 3m
  moved=$(seconds_of "$(clock_now)")
  ((moved - before >= 180)) || fail "the clock moved from $before only to $moved at $size"
  sleep 2
  keep monday
  quit

  # Three days away.
  launch --size "$size" --after 3d
  expect_login_at $((moved + 3 * 86400))
  eventually shows_tab_bar || fail "no lobby after the days away at $size"
  sleep 2
  keep back
  quit
done
