#!/usr/bin/env bash
# Installs a build under a temporary prefix and checks that a desktop finds the game there and that it starts from
# anywhere: the program on the path, its content beside it, the launcher and the icon, and a headless start that
# signs in and saves. Usage: installed-game.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "${1:?the build folder, such as build/release}" && pwd)
PREFIX=$(mktemp -d /tmp/ferrow-install-XXXX)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$PREFIX.log" || fail "cmake --install: $(tail -5 "$PREFIX.log")"
rm -f "$PREFIX.log"

for file in bin/ferrow lib/ferrow/bin/ferrow-backend lib/ferrow/content/text/en.json \
  share/applications/ferrow.desktop share/icons/hicolor/scalable/apps/ferrow.svg; do
  [ -e "$PREFIX/$file" ] || fail "$file is not installed"
done
[ -x "$(readlink -f "$PREFIX/bin/ferrow")" ] || fail "bin/ferrow does not lead to the game"
[ -n "$(ls -A "$PREFIX/lib/ferrow/shipped")" ] || fail "no design data is shipped"
grep -qx 'Exec=ferrow' "$PREFIX/share/applications/ferrow.desktop" || fail "the launcher does not start ferrow"
grep -qx 'Icon=ferrow' "$PREFIX/share/applications/ferrow.desktop" || fail "the launcher names another icon"
VERSION=$("$PREFIX/bin/ferrow" --version)
[[ "$VERSION" == "ferrow "* ]] || fail "--version says \"$VERSION\""
echo "ok   installed: $VERSION"

# Started from elsewhere, with no display: it finds its content, signs in to the backend it starts and saves.
DATA="$PREFIX/player"
mkdir -p "$DATA"
(cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$PREFIX/bin/ferrow" --data-dir "$DATA" --size 540x960) >"$PREFIX/game.log" 2>&1 &
GAME=$!
for _ in $(seq 600); do
  version=$(sqlite3 "$DATA/backend.db" 'SELECT max(sync_version) FROM game_saves' 2>/dev/null || true)
  [ -n "$version" ] && [ "$version" -ge 1 ] && break
  kill -0 "$GAME" 2>/dev/null || fail "the installed game ended on its own: $(tail -5 "$PREFIX/game.log")"
  sleep 0.2
done
[ -n "$version" ] && [ "$version" -ge 1 ] || { kill "$GAME"; fail "the installed game never saved: $(tail -5 "$PREFIX/game.log")"; }
kill -TERM "$GAME"
status=0
wait "$GAME" || status=$?
[ "$status" -eq 0 ] || fail "the installed game ended with $status on TERM"
echo "ok   the installed game starts from / with no display, signs in and saves"
