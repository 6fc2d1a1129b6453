#!/usr/bin/env bash
# Has the smart player play every level with 20 seeds, and rewrites docs/difficulty.md and its chart.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=20
soak=${SOAK:-build/release/bin/ferrow-soak}
[[ -x $soak ]] || scripts/prepare.sh release ferrow-soak

field() { grep -oP "\"$1\": *\K[0-9]+" "$2"; }

# id, difficulty, moves, percentage cleared
measured=$("$soak" --levels content/levels --seeds $seeds --player smart |
  awk -F, -v seeds=$seeds 'NR > 1 { clears[$1] += ($3 == "clear") } END { for (f in clears) print f, 100 * clears[f] / seeds }' |
  sort -n | while read -r file rate; do
    echo "${file%.json} $(field difficulty "content/levels/$file") $(field moves "content/levels/$file") $rate"
  done)

awk -v seeds=$seeds '
  BEGIN {
    split("Normal Hard SuperHard", name)
    print "# Difficulty\n\nHow often the smart player clears each level, with no boosters, over " seeds " seeds. Written by"
    print "`scripts/measure-levels.sh`. The aims: levels 1 to 10 at least 85%, other Normal levels at least 50%, Hard 20 to 60%,"
    print "SuperHard 5 to 35%.\n\n![The clear rate of each level](pictures/difficulty.svg)\n"
    print "| level | difficulty | moves | cleared | within its aim |\n|--:|---|--:|--:|---|"
  }
  {
    fits = $2 == 2 ? ($4 >= 5 && $4 <= 35) : $2 == 1 ? ($4 >= 20 && $4 <= 60) : $4 >= ($1 <= 10 ? 85 : 50)
    print "| " $1 " | " name[$2 + 1] " | " $3 " | " $4 "% | " (fits ? "yes" : "**no**") " |"
  }' <<<"$measured" >docs/difficulty.md

awk -v count="$(wc -l <<<"$measured")" '
  BEGIN {
    split("Normal Hard SuperHard", name)
    split("#3c92ff #ff902b #c0223c", color)
    width = 60 + 7 * count
    print "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" width "\" height=\"260\" font-family=\"sans-serif\" font-size=\"11\">"
    print "<rect width=\"" width "\" height=\"260\" fill=\"white\"/>"
    for (rate = 0; rate <= 100; rate += 25) {
      y = 230 - 2 * rate
      print "<path d=\"M42 " y "H" width - 10 "\" stroke=\"#ddd\"/><text x=\"38\" y=\"" y + 4 "\" text-anchor=\"end\">" rate "%</text>"
    }
    for (i = 1; i <= 3; i++) print "<text x=\"" 70 * i - 26 "\" y=\"18\" fill=\"" color[i] "\">" name[i] "</text>"
  }
  {
    x = 37 + 7 * NR
    print "<rect x=\"" x "\" y=\"" 230 - 2 * $4 "\" width=\"5\" height=\"" 2 * $4 "\" fill=\"" color[$2 + 1] "\"/>"
    if ($1 == NR && NR % 10 == 0) print "<text x=\"" x + 2 "\" y=\"246\" text-anchor=\"middle\">" $1 "</text>"
  }
  END { print "</svg>" }' <<<"$measured" >docs/pictures/difficulty.svg

! grep -F '**no**' docs/difficulty.md
