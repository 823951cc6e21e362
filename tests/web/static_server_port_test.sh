#!/bin/bash
# The site server from the command line, as `scripts/web.sh --serve` starts it: on a busy
# port it says so and serves on the next free one; a port it cannot use at all is told.
here="$(cd "$(dirname "$0")" && pwd)"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-port.XXXXXX")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$WORK"' EXIT
die() { echo "FAIL: $*"; exit 1; }
echo '<p>site</p>' > "$WORK/index.html"

# await_line FILE TEXT PID: waits until FILE has a line with TEXT, while PID runs (the
# test's timeout bounds it).
await_line() {
  until grep -q "$2" "$1" 2>/dev/null; do
    kill -0 "$3" 2>/dev/null || die "the server ended: $(cat "$1")"
    sleep 0.05
  done
}

# A busy port: the first server holds one that the system picked.
node "$here/static_server.mjs" "$WORK" 0 > "$WORK/first.out" 2>&1 &
pids+=($!)
await_line "$WORK/first.out" "served at" $!
busy=$(sed -n 's|.*127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$WORK/first.out")
[[ -n $busy ]] || die "no port: $(cat "$WORK/first.out")"

node "$here/static_server.mjs" "$WORK" "$busy" > "$WORK/second.out" 2>&1 &
pids+=($!)
await_line "$WORK/second.out" "served at" $!
grep -q "^Port $busy is in use: trying $((busy + 1))" "$WORK/second.out" ||
  die "the busy port was not told: $(cat "$WORK/second.out")"
! grep -q "EADDRINUSE" "$WORK/second.out" || die "a raw error: $(cat "$WORK/second.out")"
port=$(sed -n 's|.*served at http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$WORK/second.out")
((port > busy)) || die "served on $port, not after $busy"
[[ $(node -e "fetch('http://127.0.0.1:$port/').then(r => r.text()).then(t => console.log(t.trim()))") == '<p>site</p>' ]] ||
  die "nothing served on $port"
echo "ok: a busy port $busy is told and $port serves the site"

status=0
node "$here/static_server.mjs" "$WORK" 70000 > "$WORK/bad.out" 2>&1 || status=$?
[[ $status == 2 ]] && grep -q "usage" "$WORK/bad.out" || die "port 70000 gave $status: $(cat "$WORK/bad.out")"
echo "ok: a port out of range is told"
