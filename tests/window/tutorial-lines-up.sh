#!/usr/bin/env bash
# Opens the first level as a new player does, in a window of each size, and checks that the tutorial's lit cells are
# drawn on their own cells: the part of the board that the tutorial's dim leaves bright must match, where it stands,
# the board as it was the moment before the dim came. It needs a display of at least 1080x2400.
source "$(dirname "$0")/common.sh"
lit_cells="$(dirname "$0")/lit-cells.py"
# The check must see the fault it is for before it is trusted with the game's windows.
python3 "$lit_cells" --self-check >/dev/null || fail "the lit-cell check does not fail a copy that is off its cells"

# The board's rows, between the character and the hint, as a share of the window's height.
band() { echo "${1}x$(($2 * 46 / 100))+0+$(($2 * 28 / 100))"; }
# The light of the board's rows, and how much it varies: a board varies much more than the title's sky.
grab() { xwd -silent -id "$window" >"$shots/$1.xwd"; }
light() { convert "xwd:$shots/$1.xwd" -crop "$2" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:; }
quarter() { convert "xwd:$shots/$1.xwd" -scale 25% -depth 8 "rgb:$shots/$1.rgb"; }
is_below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

for size in 540x960 1080x2400; do
  width=${size%x*} height=${size#*x}
  rows=$(band "$width" "$height")
  launch --size "$size"

  # The last frame of the board at rest, then the first in which the dim has come over it. A board at rest is one
  # that shows, neither fading in nor dimmed, as bright as the frame before it.
  calm="" last="" found=""
  for _ in $(seq 300); do
    grab frame
    read -r mean spread <<<"$(light frame "$rows")"
    if [[ -n $calm ]] && is_below "$mean" "$(awk -v c="$calm" 'BEGIN { print 0.6 * c }')"; then
      found=1
      break
    fi
    if [[ -n $last ]] && is_below 0.18 "$spread" &&
      is_below "$(awk -v m="$mean" -v l="$last" 'BEGIN { d = m - l; print (d < 0 ? -d : d) }')" 0.02; then
      cp "$shots/frame.xwd" "$shots/board.xwd"
      calm=$mean
    fi
    last=$mean
  done
  [[ -n $found ]] || fail "the first tutorial step never dimmed the board at $size"
  # The dim fades in.
  sleep 0.5
  grab tutorial
  for picture in board tutorial; do
    convert "xwd:$shots/$picture.xwd" "$shots/$picture-$size.png"
    quarter $picture
  done
  verdict=$(python3 "$lit_cells" "$shots/board.rgb" "$shots/tutorial.rgb" $((width / 4)) $((height / 4)) 8) ||
    fail "the tutorial's lit cells are off their cells at $size: $verdict"
  echo "At $size: $verdict"
  quit
  rm -rf "$work/data"
  trap 'rm -rf "$work"' EXIT
done
echo "The tutorial lights its cells where they are, at both sizes."
