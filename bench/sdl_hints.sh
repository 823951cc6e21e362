#!/bin/bash
# What --hints costs the desktop's window on stage 7, measured under Xvfb: resident memory
# at the menu, its peak over the stage's first seconds (the table built while the player
# moves and asks H: 4 8 H 6 H typed 0.3 s after the stage's key, as a quick player, or 2 s
# after, as one who looks first), while playing once the table is ready, and
# one second after the menu is back from the stage (M); the same keys without --hints
# beside it. Each build given is measured in turn, twice.
# Usage: bench/sdl_hints.sh [BUILD_DIR...]   (default: build). Needs Xvfb, xdotool,
# ImageMagick and the xwin tool of tests/sdl.
builds=()
for b in "${@:-build}"; do builds+=("$(cd "$b" && pwd)") || exit 1; done
BUILD=${builds[0]}
export TORIKAGO_BUILD=$BUILD XWIN=$BUILD/tests/sdl/xwin
source "$(dirname "$0")/../tests/sdl/xvfb_session.sh"
[[ -x "$XWIN" ]] || die "build xwin first"
begin_x_session hints

mb() { awk -v f="$1:" '$1 == f {printf "%.1f", $2 / 1024}' "/proc/$GAME_PID/status"; }

measure() {
  local build=$1 label=$2 after=$3
  shift 3
  cd "$(make_run_folder)" || die "no run folder"
  start_game "$build/apps/torikago" --dir . "$@"
  settled_screenshot "$WORK/menu.png" >/dev/null || die "the menu never settled"
  local menu peak playing left
  menu=$(mb VmRSS)
  echo 5 >"/proc/$GAME_PID/clear_refs"  # the peak from here on
  type_keys 7
  sleep "$after"
  type_keys 4 8 h 6 h
  settled_screenshot "$WORK/moved.png" >/dev/null || die "the moves never settled"
  sleep 3  # the table ready
  peak=$(mb VmHWM)
  playing=$(mb VmRSS)
  [[ -n "${SHOTS:-}" ]] && screenshot "$SHOTS/${label//[^a-z]/}-before.png"
  type_keys m
  settled_screenshot "$WORK/left.png" >/dev/null || die "the menu never came back"
  sleep 1
  left=$(mb VmRSS)
  [[ -n "${SHOTS:-}" ]] && screenshot "$SHOTS/${label//[^a-z]/}.png"
  printf '%-56s menu %6s MB, peak %6s MB, playing %6s MB, 1 s after leaving %6s MB\n' \
    "$label" "$menu" "$peak" "$playing" "$left"
  kill -TERM "$GAME_PID"
  game_status >/dev/null 2>&1
}

for round in 1 2; do
  for b in "${builds[@]}"; do
    measure "$b" "$b --hints, keys at 0.3 s" 0.3 --hints
    measure "$b" "$b --hints, keys at 2 s" 2 --hints
    measure "$b" "$b" 0.3 --no-hints
  done
done
