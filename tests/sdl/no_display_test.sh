#!/bin/bash
# With no display to open (and no driver asked for), the game's start-up fails as a
# failed graphics opening: its texts go to standard error, and as standard input is no
# terminal the key wait does not wait. Needs TORIKAGO_BUILD.
source "$(dirname "$0")/xvfb_session.sh"

game=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-nodisplay.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export RUN_PARENT=$WORK
cd "$(make_run_folder)" || die "no run folder"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" \
  </dev/null >out.txt 2>err.txt || status=$?
[[ $status != 124 ]] || die "still running after 20 s: $(cat err.txt)"
[[ $status == 1 ]] || die "exit status $status, not the failed start-up's 1"
# Only the game's own texts: whatever SDL's back ends say while failing is kept back.
expected=$'グラフィックの初期化ができませんでした。\nno display found\n何かキーを押して下さい。'
[[ "$(cat err.txt)" == "$expected" ]] || die "standard error holds: $(cat err.txt)"
[[ ! -s out.txt ]] || die "standard output got: $(cat out.txt)"
[[ "$(cat SEMUDTS.DTA)" == 00000000000000000000 ]] || die "best-moves file changed"
echo "ok: no display found"
