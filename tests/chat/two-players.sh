#!/usr/bin/env bash
# Two game processes, each on a data folder of its own, join one guild on one ferrow-backend and must each see the
# other's chat line. Usage: two-players.sh <ferrow-backend> <ferrow-chat>
set -u
backend=$1
chat=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/ferrow-two-players-XXXXXX")
backendPid=
cleanup() {
  [ -n "$backendPid" ] && kill "$backendPid" 2>/dev/null && wait "$backendPid" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

mkdir -p "$root/backend" "$root/a" "$root/b"
"$backend" --data-dir "$root/backend" >"$root/address" 2>"$root/backend.log" &
backendPid=$!
url=
for _ in $(seq 600); do
  url=$(head -n 1 "$root/address")
  [ -n "$url" ] && break
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "the backend did not start:" >&2
  cat "$root/backend.log" >&2
  exit 1
fi

lineA="hi from A"
lineB="hello A, this is B"
# Each listens until it has seen both lines, however long the other takes to sign in, up to a generous cap.
"$chat" --data-dir "$root/a" --server "$url" --say "$lineA" --until "$lineB" --seconds 150 >"$root/a.out" 2>"$root/a.err" &
pidA=$!
"$chat" --data-dir "$root/b" --server "$url" --say "$lineB" --until "$lineA" --seconds 150 >"$root/b.out" 2>"$root/b.err" &
pidB=$!
wait "$pidA"
codeA=$?
wait "$pidB"
codeB=$?

failed=0
for player in a b; do
  for line in "$lineA" "$lineB"; do
    if ! grep -qF "): $line" "$root/$player.out"; then
      echo "player $player never saw \"$line\"" >&2
      failed=1
    fi
  done
done
if [ "$codeA" != 0 ] || [ "$codeB" != 0 ] || [ "$failed" != 0 ]; then
  echo "exit codes: a $codeA, b $codeB" >&2
  for player in a b; do
    echo "--- player $player:" >&2
    sed 's/^/  /' "$root/$player.out" "$root/$player.err" >&2
  done
  exit 1
fi
# Each saw both lines once the two were in the guild: print one side for the record.
cat "$root/a.out"
