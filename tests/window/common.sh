# What the real-window tests share. They run on the current X display, as: script path/to/program [screenshot folder]
set -euo pipefail
program=$1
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

find_window() { window=$(xdotool search --onlyvisible --name '^Ferrow' | head -n 1) && [[ -n $window ]]; }
shoot() { xwd -silent -id "$window" | convert xwd:- "$shots/$1.png"; }
is_drawn() { shoot before && (($(convert "$shots/before.png" -format '%k' info:) > 1000)); }

# These take an area of the window, as WxH+X+Y. `has_changed` compares with the last time that it was still.
digest() { convert "$shots/$1.png" -crop "$2" -format '%#' info:; }
is_still() { shoot before && sleep 0.5 && ! has_changed "$1"; }
has_changed() { shoot after && [[ $(digest before "$1") != $(digest after "$1") ]]; }

# X, Y and the button, which is the left one unless given.
click() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 mousedown "${3:-1}" sleep 0.1 mouseup "${3:-1}" sleep 0.3; }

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
