#!/usr/bin/env bash
# A new player's first lobby by real input, at each window size: level 1 (rewritten to three hearts, so that one swap
# wins it) is won and its clear closed, the star and the coins fly home; then a support
# gift of 500 coins is posted on the backend as a designer would, and the next lobby opens it as a box that lands,
# opens on a tap, fans out and flies to the counter; then the player stays away eight days and comes back to the
# comeback reward's box. Keeps a picture at each of these steps, and fails when the gift's box does not open or the
# counter does not count it. As:
#   first-lobby.sh path/to/ferrow-clocked [screenshot folder]    (sizes from $SIZES, 540x960 and 1080x2400 by default)
# The level and the gift are played on the plain game beside it, which takes the data folder's own level 1; the eight
# days away on the clocked one.
source "$(dirname "$0")/common.sh"
clocked=$program
centres_program="$bin/ferrow-cell-centres"
admin_key=first-lobby-key

cell() { awk -v c="$1" -v r="$2" '$1 == c && $2 == r { print $3, $4 }' "$work/centres"; }
swap() {
  read -r fx fy <<<"$(cell "$1" "$2")"
  read -r tx ty <<<"$(cell "$3" "$4")"
  drag "$fx" "$fy" "$tx" "$ty"
}
keep() { shoot "$1" && cp "$shots/$1.png" "$shots/first-$1-$size.png"; }
# The coin counter's area of the top bar, to see it count.
counter() { echo "$((width * 3 / 10))x$((height / 20))+$((width * 3 / 10))+0"; }
# The game's own backend, which runs inside it and takes the data folder's settings: its address is the port that the
# game listens on.
server() {
  local port
  port=$(ss -ltnpH 2>/dev/null | awk -v p="pid=$process," 'index($0, p) { split($4, a, ":"); print a[length(a)]; exit }')
  [[ -n $port ]] && echo "http://127.0.0.1:$port/"
}
uid() { sqlite3 "$work/data/backend.db" 'SELECT uid FROM game_accounts ORDER BY uid LIMIT 1'; }

for size in ${SIZES:-540x960 1080x2400}; do
  width=${size%x*} height=${size#*x}
  program=$bin/ferrow
  "$centres_program" --size "$size" >"$work/centres"
  # The first launch starts level 1 at once and fills the data folder; level 1 is then won with the tutorial's swap,
  # rewritten there as a download would be.
  launch --size "$size"
  sleep "${WAIT:-15}"
  keep tutorial
  quit
  rewrite_level 'd["tutorials"] = ""; d["missions"] = "N:R:3"'
  # The game's own backend takes the data folder's settings: these open its admin paths.
  echo "{\"backendAdminKey\": \"$admin_key\"}" >"$work/data/settings.json"
  launch --size "$size"
  sleep 10
  xdotool key --window "$window" Escape  # the question about notifications: not now
  sleep "${WAIT:-8}"
  swap 3 4 3 3
  sleep "${WAIT:-25}"
  keep clear
  xdotool key --window "$window" Escape
  film chain 12
  sleep 6
  keep story
  # The story's opening is skipped with its own button, top right; the lobby's first steps follow.
  click $((width * 633 / 720)) $((width * 53 / 720))
  sleep 4
  keep lobby-1
  sleep 4
  keep lobby-2

  # A support gift, posted for this player as a designer would; it comes with the next login.
  eventually server >/dev/null || fail "the game's backend has no address"
  reply=$(curl -s "$(server)admin/postNotice" -H 'content-type: application/json' \
    -d "{\"admin_key\": \"$admin_key\", \"uid\": $(uid), \"message\": \"Sorry for the wait! Here are 500 coins.\", \"item_id\": 2, \"item_count\": 500}")
  [[ $reply == *'"code":200'* ]] || fail "the backend refused the gift: $reply"
  quit
  launch --size "$size"
  sleep 14
  keep gift-landed
  click $((width / 2)) $((height / 2))
  sleep 2
  keep gift-fanned
  shoot before
  click $((width / 2)) $((height / 2))
  film gift-flying 4
  sleep 2
  keep gift-counted
  has_changed "$(counter)" || fail "the counter did not count the gift at $size"
  quit

  # Eight days away: the next lobby offers the comeback reward.
  program=$clocked
  launch --size "$size" --after 8d
  sleep 10
  xdotool key --window "$window" Escape  # a week on, the title asks about notifications again: not now
  sleep 8
  keep comeback-landed
  click $((width / 2)) $((height / 2))
  sleep 2
  keep comeback-fanned
  click $((width / 2)) $((height / 2))
  film comeback-flying 4
  sleep 3
  keep comeback-after
  quit

  rm -rf "$work/data"
done
echo "The first lobby's screens are in $shots."
