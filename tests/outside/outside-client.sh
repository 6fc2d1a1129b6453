#!/usr/bin/env bash
# The standalone backend, and the game on a damaged backend.db, as an outside client sees them: curl, openssl and
# sqlite3 only. Forged and borrowed tokens are refused, a save out of range changes nothing, and a truncated
# backend.db is set aside while the game starts and uploads into a new one. Exits non-zero on the first surprise.
# Usage: outside-client.sh BIN_DIR (the folder of ferrow and ferrow-backend)
set -euo pipefail
BIN=$(cd "${1:?the folder of the programs}" && pwd)
cd "$(dirname "$0")/../.."
DATA=$(mktemp -d /tmp/ferrow-outside-XXXX)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$DATA"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }
# expect WHAT EXPECTED ACTUAL: the actual text must begin with the expected one
expect() { [[ "$3" == "$2"* ]] || fail "$1: expected \"$2…\", got \"$3\""; echo "ok   $1: ${3:0:100}"; }
# exactly WHAT EXPECTED ACTUAL: the actual text must be the expected one, whole
exactly() { [[ "$3" == "$2" ]] || fail "$1: expected \"$2\", got \"$3\""; echo "ok   $1: $3"; }

setting() { python3 -c 'import json,sys; print(json.load(open("content/settings.json"))[sys.argv[1]])' "$1"; }
KEYHEX=$(setting gameServerPayloadKey | tr -d '\n' | od -An -tx1 | tr -d ' \n')
APP_TOKEN=$(setting authAppToken)

start_backend() {
  : >"$DATA/url"
  "$BIN/ferrow-backend" --data-dir "$DATA/backend" >"$DATA/url" 2>"$DATA/backend.log" &
  BACKEND=$!
  PIDS+=("$BACKEND")
  for _ in $(seq 100); do [ -s "$DATA/url" ] && break; sleep 0.1; done
  URL=$(head -1 "$DATA/url")
  [ -n "$URL" ] || fail "the backend did not say where it listens: $(cat "$DATA/backend.log")"
}
stop() { kill "$1"; wait "$1" 2>/dev/null || true; }

enc() { printf '%s' "$1" | openssl enc -aes-128-ecb -K "$KEYHEX" | base64 -w0; }
dec() { printf '%s' "$1" | base64 -d | openssl enc -d -aes-128-ecb -K "$KEYHEX"; }
# post PATH JSON [TOKEN]: the HTTP status and the deciphered reply, or the plain envelope of a refusal
post() {
  local body out status reply r
  body=$(printf '{"k":"%s"}' "$(enc "$2")")
  out=$(curl -s -w '\n%{http_code}' -H 'Content-Type: application/json' ${3:+-H "Authorization: Bearer $3"} \
    --data-binary "$body" "$URL$1")
  status=${out##*$'\n'} reply=${out%$'\n'*}
  r=$(printf '%s' "$reply" | sed -n 's/.*"r":"\([^"]*\)".*/\1/p')
  if [ -n "$r" ]; then echo "$status $(dec "$r")"; else echo "$status $reply"; fi
}
envelope() {
  printf '{"platform":"android","device_id":"%s","user_version":"1.0.0","auth_platform":"guest","uid":%s,"timestamp":%s%s}' \
    "$1" "$2" "$(date +%s)" "${3:+,$3}"
}
login() { post user/login "$(envelope "$1" 0 '"auth_id":"","nickname":"'"$1"'","push_id":""')"; }
uid_of() { sed -n 's/.*"user_info":{[^}]*"uid":\([0-9]*\).*/\1/p'; }
token_of() { sed -n 's/.*"token":"\([^"]*\)".*/\1/p'; }
b64url() { base64 -w0 | tr '+/' '-_' | tr -d '='; }
jwt() { # jwt KEY CLAIMS
  local head body sig
  head=$(printf '{"alg":"HS256","typ":"JWT"}' | b64url)
  body=$(printf '%s' "$2" | b64url)
  sig=$(printf '%s.%s' "$head" "$body" | openssl dgst -sha256 -hmac "$1" -binary | b64url)
  printf '%s.%s.%s' "$head" "$body" "$sig"
}
save() { post user/save "$(envelope "$1" "$2" '"user_info":{"uid":'"$2"',"sync_version":'"$3"',"coin":'"$4"'}')" "$5"; }

echo "== the backend on its own"
start_backend
ALICE=$(login alice)
AUID=$(printf '%s' "$ALICE" | uid_of)
ATOKEN=$(printf '%s' "$ALICE" | token_of)
BUID=$(login bob | uid_of)
[ -n "$AUID" ] && [ -n "$BUID" ] && [ -n "$ATOKEN" ] || fail "the guests did not sign in: $ALICE"
expect "alice saves 40 coins" "200" "$(save alice "$AUID" 1 40 "$ATOKEN")"

echo "== tokens signed with any key that the repository holds or held"
NOW=$(date +%s)
CLAIMS='{"sub":"'"$AUID"'","aud":"game","iat":'"$NOW"',"exp":'$((NOW + 600))'}'
mapfile -t KEYS < <(python3 -c '
import json
def texts(v):
    if isinstance(v, str): yield v
    elif isinstance(v, dict):
        for x in v.values(): yield from texts(x)
    elif isinstance(v, list):
        for x in v: yield from texts(x)
for t in sorted(set(texts(json.load(open("content/settings.json"))))):
    if t: print(t)
'; printf '%s\n' ferrow-local-game-signing-key ferrow-local-signing-key ferrow-local-admin-key)
for key in "${KEYS[@]}"; do
  expect "signed with \"$key\"" "401" "$(save alice "$AUID" 9 999999 "$(jwt "$key" "$CLAIMS")")"
done
GAMEKEY=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["game"])' "$DATA/backend/signing-keys.json")
expect "signed with the data folder's own key (the control)" "200" \
  "$(save alice "$AUID" 1 40 "$(jwt "$GAMEKEY" "$CLAIMS")")"
expect "the keys are their owner's only" "-rw-------" "$(stat -c %A "$DATA/backend/signing-keys.json")"

echo "== the token exchange gives a token only for the user id that the login token proves"
auth() { curl -s -w ' %{http_code}' ${2:+-H "Authorization: Bearer $2"} \
  --data-binary '{"token":"'"$APP_TOKEN"'","extra_param":{"uid":'"$1"'}}' "${URL}auth"; }
expect "alice's login token for bob's uid" '{"code":401' "$(auth "$BUID" "$ATOKEN")"
expect "the app token alone" '{"code":401' "$(auth "$AUID")"
OWN=$(auth "$AUID" "$ATOKEN")
expect "alice's login token for her own uid" "200" "${OWN##* }"
AJWT=$(printf '%s' "$OWN" | sed -n 's/.*"jwt":"\([^"]*\)".*/\1/p')
[ -n "$AJWT" ] || fail "no token in $OWN"
expect "that token at the game server" "401" "$(save alice "$AUID" 9 999999 "$AJWT")"

echo "== saves with a coin count of 2^40, -5 and \"lots\" are refused and change nothing"
for coin in 1099511627776 -5 '"lots"'; do
  expect "coin $coin" '400 {"code":400,"msg":"request: user_info.coin' "$(save alice "$AUID" 2 "$coin" "$ATOKEN")"
done
STORED=$(login alice)
exactly "alice's stored coins" '40' "$(printf '%s' "$STORED" | sed -n 's/.*"user_info":{[^}]*"coin":\([0-9]*\).*/\1/p')"
exactly "alice's stored sync_version" '1' \
  "$(printf '%s' "$STORED" | sed -n 's/.*"user_info":{[^}]*"sync_version":\([-0-9]*\).*/\1/p')"
stop "$BACKEND"

echo "== a truncated backend.db, and the backend started again"
half() { local size; size=$(stat -c %s "$1"); head -c $((size / 2)) "$1" >"$1.half" && mv "$1.half" "$1"; }
half "$DATA/backend/backend.db"
start_backend
grep -q 'backend.db cannot be read.*set aside as backend.db.unreadable' "$DATA/backend.log" ||
  fail "no warning: $(cat "$DATA/backend.log")"
[ -f "$DATA/backend/backend.db.unreadable" ] || fail "the damaged backend.db was not kept aside"
expect "a guest signs in on the new one" "200" "$(login carol)"
stop "$BACKEND"

echo "== the game on a truncated backend.db"
GAME="$DATA/game"
mkdir -p "$GAME"
saved_version() { sqlite3 "$GAME/backend.db" 'SELECT max(sync_version) FROM game_saves' 2>/dev/null || true; }
# run_game LOG: starts the game with no display and waits until its device save is on its backend
run_game() {
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$BIN/ferrow" --data-dir "$GAME" --size 540x960 >"$DATA/$1" 2>&1 &
  local pid=$! version=""
  PIDS+=("$pid")
  for _ in $(seq 600); do
    version=$(saved_version)
    [ -n "$version" ] && [ "$version" -ge 1 ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended on its own: $(tail -5 "$DATA/$1")"
    sleep 0.2
  done
  [ -n "$version" ] && [ "$version" -ge 1 ] || fail "the game's save never reached its backend: $(tail -5 "$DATA/$1")"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  expect "the game ended on TERM with" "0" "$status"
}
run_game first.log
FIRST=$(saved_version)
half "$GAME/backend.db"
# Nobody is at this game to answer the notifications prompt that a later launch brings; the player had been asked.
sqlite3 "$GAME/preferences.db" "INSERT OR REPLACE INTO preferences VALUES ('NOTIFICATION_IS_OPENED_APP_2ND_LAUNCH', 1)"
run_game second.log
grep -q 'backend.db cannot be read' "$DATA/second.log" || fail "no warning from the game: $(tail -5 "$DATA/second.log")"
[ -f "$GAME/backend.db.unreadable" ] || fail "the game did not keep the damaged backend.db aside"
[ "$(saved_version)" -ge "$FIRST" ] || fail "the new backend.db holds version $(saved_version), the device had $FIRST"
echo "ok   the device's save is on the new backend.db (sync_version $(saved_version), $FIRST before)"
echo "all held"
