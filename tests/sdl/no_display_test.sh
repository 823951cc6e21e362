#!/bin/bash
# With no display to open (and no driver asked for), the game's start-up fails as a
# failed graphics opening: its texts go to standard error, and the key wait reads a line
# from the terminal, or does not wait when standard input is none. Needs TORIKAGO_BUILD.
source "$(dirname "$0")/xvfb_session.sh"

game=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-nodisplay.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export RUN_PARENT=$WORK XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
cd "$(make_run_folder)" || die "no run folder"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" --dir . \
  </dev/null >out.txt 2>err.txt || status=$?
[[ $status != 124 ]] || die "still running after 20 s: $(cat err.txt)"
[[ $status == 1 ]] || die "exit status $status, not the failed start-up's 1"
# Only the game's own texts: whatever SDL's back ends say while failing is kept back.
expected=$'グラフィックの初期化ができませんでした。\nno display found\n何かキーを押して下さい。'
[[ "$(cat err.txt)" == "$expected" ]] || die "standard error holds: $(cat err.txt)"
[[ ! -s out.txt ]] || die "standard output got: $(cat out.txt)"
[[ "$(cat "$RECORDS_FILE")" == 00000000000000000000 ]] || die "best-moves file changed"
echo "ok: no display found, no terminal: the key wait does not wait"

# On a terminal the key wait reads a line: the game ends only after one is typed.
start=$(date +%s%N)
(sleep 1.5 && printf '\n') | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 \
  script -qec "$game --dir ." /dev/null >tty.txt 2>&1
took_ms=$((($(date +%s%N) - start) / 1000000))
grep -qF 'no display found' tty.txt || die "on a terminal: $(cat tty.txt)"
((took_ms >= 1400)) || die "on a terminal the game ended after $took_ms ms, before the line"
((took_ms < 15000)) || die "on a terminal the game did not end after the line"
echo "ok: on a terminal the key wait reads a line"
