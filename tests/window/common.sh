# What the real-window tests share. They run on the current X display, as: script path/to/program [screenshot folder]
#
# A script about time or a player far on is given ferrow-clocked, the game with a clock it sets, and finds
# ferrow-player-data beside it ($bin). Both keep where the clock stands in the data folder (script-clock.txt), and a
# launch there goes on from it, so the game and its backend only ever see time pass:
#   "$bin/ferrow-player-data" --data-dir "$work/data" --clock 2027-01-03T14:50:00Z --zone Asia/Tokyo --level 46
#   launch --size 540x960                  # goes on from the folder's clock; --clock T starts later, at T
#   move_clock advance 1h                  # the open game, its backend and its server time move on together
#   quit && launch --after 3d              # the player comes back three days later
# ferrow-player-data --help lists the rest: coins, stars, lives, past the story, the season pass, album photos, a
# team; with --server, several folders share one ferrow-clocked-backend --clock T (see its --help).
set -euo pipefail
program=$1
bin=$(dirname "$program")
work=$(mktemp -d)
shots=${2:-$work}

fail() {
  echo "$(basename "$0"): $1" >&2
  cat "$work/log" >&2
  exit 1
}

# Retries a command for 30 seconds or more.
eventually() {
  for _ in $(seq 150); do
    "$@" && return
    sleep 0.2
  done
  return 1
}

# The launched game's own window, never another game's on the same display.
find_window() { window=$(xdotool search --all --onlyvisible --pid "$process" --name '^Ferrow' | head -n 1) && [[ -n $window ]]; }
shoot() { xwd -silent -id "$window" | convert xwd:- "$shots/$1.png" || gone "$1"; }
# Says why a picture could not be taken: the game ended (how), or it runs on without the window.
gone() {
  local status=0
  kill -0 "$process" 2>/dev/null || {
    wait "$process" || status=$?
    ((status > 128)) && fail "the game was ended by signal $((status - 128)) before $1"
    fail "the game had quit before $1, with exit status $status"
  }
  fail "the game runs but its window $window was gone before $1"
}
is_drawn() { shoot before && (($(convert "$shots/before.png" -format '%k' info:) > 1000)); }

# These take an area of the window, as WxH+X+Y. `has_changed` compares with the last time that it was still.
digest() { convert "$shots/$1.png" -crop "$2" -format '%#' info:; }
is_still() { shoot before && sleep 0.5 && ! has_changed "$1"; }
has_changed() { shoot after && [[ $(digest before "$1") != $(digest after "$1") ]]; }

# X, Y and the button, which is the left one unless given.
click() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 mousedown "${3:-1}" sleep 0.1 mouseup "${3:-1}" sleep 0.3; }
# Presses at X1 Y1 and lets go at X2 Y2, moving through the way between, as a finger swaps two pieces.
drag() {
  xdotool mousemove --window "$window" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.15 \
    mousemove --window "$window" $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.15 \
    mousemove --window "$window" "$3" "$4" sleep 0.15 mouseup 1
}
# A picture every half second, as name-1, name-2, ..., each kept by the script's own `keep`.
film() { for i in $(seq "$2"); do keep "$1-$i"; sleep 0.5; done; }
# The shipped level 1 as the data folder's own copy, kept there as a download would be, with its record changed by a
# line of Python on `d`; written as level $2 when given.
rewrite_level() {
  local key
  key=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["specDataFileKey"])' \
    "$(dirname "${BASH_SOURCE[0]}")/../../content/settings.json" | tr -d '\n' | xxd -p -c 256)
  mkdir -p "$work/data/spec/prod/map_data"
  openssl enc -d -aes-256-ecb -K "$key" -in "$bin/../shipped/SpecData/Prod/map_data/1.bin" |
    python3 -c "import json, sys; d = json.load(sys.stdin); $1; sys.stdout.write(json.dumps(d))" |
    openssl enc -aes-256-ecb -K "$key" -out "$work/data/spec/prod/map_data/${2:-1}.bin"
}

# Starts the program with these flags, and waits until it shows something.
launch() {
  "$program" --data-dir "$work/data" "$@" 2>"$work/log" &
  process=$!
  trap 'kill $process 2>/dev/null || true; rm -rf "$work"' EXIT
  eventually find_window || fail "no window opened"
  eventually is_drawn || fail "the window stayed blank"
}

quit() {
  kill -TERM $process
  wait $process || fail "the program did not quit cleanly"
  ! grep -E '^[0-9:.]+ (error: |warning: Missing )' "$work/log" || fail "the program logged a fault"
}

# Moves the running game's clock, as "advance 90s|15m|2h|3d", "set 2027-01-04T10:00:00Z" or "zone Asia/Tokyo", and
# waits until the game has taken it.
move_clock() {
  echo "$*" >"$work/data/clock-move.new" && mv "$work/data/clock-move.new" "$work/data/clock-move"
  eventually test ! -e "$work/data/clock-move" || fail "the game did not take the clock move \"$*\""
}
# Where the game's clock stood at its last look, in UTC.
clock_now() { head -n 1 "$work/data/script-clock.txt"; }
# Whether the lobby's tab bar shows along the bottom: dark, where the title and the loading screen are light.
shows_tab_bar() {
  shoot before
  local size height
  size=$(convert "$shots/before.png" -format '%wx%h' info:)
  height=${size#*x}
  (($(convert "$shots/before.png" -crop "${size%x*}x$((height / 30))+0+$((height - height / 30))" \
    -colorspace Gray -format '%[fx:int(mean*100)]' info:) < 40))
}
