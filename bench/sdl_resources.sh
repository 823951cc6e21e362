#!/bin/bash
# What the game costs on the desktop host, measured under Xvfb:
#   - start-up: from exec to the window mapped (xwin start), several runs;
#   - at the menu, waiting for a key: CPU share of one core and resident memory, without
#     a sound device and with SDL's dummy and disk drivers standing in for one;
#   - at the menu over 30 s: wake-ups a second (context switches of all its threads)
#     and CPU share;
#   - stage 7 solved with its 52 moves typed ahead: CPU share over 30 s of slides, at x2
#     and in windows of sizes in between, smoothed on the CPU and on the GPU;
#   - leaving: from SIGTERM to the process gone, in each state of the game.
# Usage: bench/sdl_resources.sh [BUILD_DIR [SECTION...]]   (default: build, every
# section of: start idle sleep solve leave frames). Needs Xvfb, xdotool, ImageMagick and
# the xwin tool of tests/sdl.

BUILD=$(cd "${1:-build}" && pwd) || exit 1
shift
SECTIONS=" ${*:-start idle sleep solve sizes leave frames} "
wanted() { [[ "$SECTIONS" == *" $1 "* ]]; }
export TORIKAGO_BUILD=$BUILD XWIN=$BUILD/tests/sdl/xwin
source "$(dirname "$0")/../tests/sdl/xvfb_session.sh"
[[ -x "$XWIN" && -x "$BUILD/apps/torikago" ]] || die "build torikago and xwin first"

begin_x_session bench
HZ=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the game in the current folder; a build from before the game took --dir plays
# in the current folder by itself.
start_this_build() {
  if "$BUILD/apps/torikago" --help 2>&1 | grep -q -- --dir; then
    start_game
  else
    start_game "$BUILD/apps/torikago"
  fi
}

# Starts the game in a fresh folder and leaves it at the menu.
fresh_game() {
  cd "$(make_run_folder)" || die "no run folder"
  start_this_build
  settled_screenshot "$WORK/menu.png" || die "the menu never settled"
}

# SIGTERM, then the time until the process is gone (in LEFT_MS); checks the status.
leave() {
  local t0 t1 status=0
  t0=$(now_ms)
  kill -TERM "$GAME_PID"
  game_status || status=$?
  t1=$(now_ms)
  [[ $status == 0 ]] || die "exit status $status"
  LEFT_MS=$((t1 - t0))
}

if wanted start; then
echo "== start-up: exec to window mapped (ms)"
starts=()
for _ in 1 2 3 4 5; do
  cd "$(make_run_folder)" || die "no run folder"
  start_this_build
  starts+=("$GAME_MAP_MS")
  settled_screenshot "$WORK/menu.png" >/dev/null
  leave
done
printf '%s\n' "${starts[@]}" | sort -n | tr '\n' ' '
echo
fi

# CPU and memory over 20 s at the menu, or (with a second argument) in stage 0 while
# the music plays and the game waits for a move.
idle() {
  local label=$1 seconds=20 a b
  fresh_game
  if [[ -n "${2:-}" ]]; then
    type_keys 0
    settled_screenshot "$WORK/board.png" >/dev/null
  fi
  sleep 2
  a=$(cpu_ticks "$GAME_PID")
  sleep "$seconds"
  b=$(cpu_ticks "$GAME_PID")
  local rss hwm threads
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$GAME_PID/status")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$GAME_PID/status")
  threads=$(awk '/Threads/ {print $2}' "/proc/$GAME_PID/status")
  awk -v l="$label" -v t=$((b - a)) -v hz="$HZ" -v s="$seconds" -v r="$rss" -v h="$hwm" \
    -v th="$threads" 'BEGIN { printf "%-28s cpu %.2f%% of a core, rss %.1f MB (peak %.1f MB), %d threads\n", l, 100 * t / hz / s, r / 1024, h / 1024, th }'
  leave
}

# Context switches of every thread of the game: each one is a wake-up (or a preemption).
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/voluntary_ctxt_switches/ {n += $2} END {print n}'
}

# Wake-ups a second and CPU share over 30 s, the game at the menu.
sleeping() {
  local label=$1 seconds=30 a b ca cb
  fresh_game
  sleep 2
  a=$(cpu_ticks "$GAME_PID")
  ca=$(switches "$GAME_PID")
  sleep "$seconds"
  b=$(cpu_ticks "$GAME_PID")
  cb=$(switches "$GAME_PID")
  awk -v l="$label" -v t=$((b - a)) -v c=$((cb - ca)) -v hz="$HZ" -v s="$seconds" \
    'BEGIN { printf "%-28s %.1f wake-ups a second, cpu %.3f%% of a core\n", l, c / s, 100 * t / hz / s }'
  leave
}

# CPU share over 30 s of stage 7's slides, its fewest-move solve typed ahead.
solving() {
  local label=$1 seconds=30 keys a b
  keys=$("$BUILD/apps/torikago-solve" 7 | sed -n 's/.*keys \([0-9]*\).*/\1/p')
  [[ -n "$keys" ]] || die "no solution from torikago-solve"
  fresh_game
  if [[ -n "${WINDOW_SIZE:-}" ]]; then
    xdotool windowsize --sync "$GAME_WINDOW" "${WINDOW_SIZE%x*}" "${WINDOW_SIZE#*x}" ||
      die "cannot resize the window"
  fi
  type_keys 7
  settled_screenshot "$WORK/board.png" >/dev/null
  # shellcheck disable=SC2046
  type_keys $(digit_keys "$keys")
  sleep 1
  a=$(cpu_ticks "$GAME_PID")
  sleep "$seconds"
  b=$(cpu_ticks "$GAME_PID")
  [[ "$(cat "$RECORDS_FILE")" == 00000000000000000000 ]] || die "the solve ended within the measurement"
  local ca cb
  ca=$(switches "$GAME_PID")
  sleep 5
  cb=$(switches "$GAME_PID")
  awk -v l="$label" -v t=$((b - a)) -v hz="$HZ" -v s="$seconds" -v c=$((cb - ca)) \
    'BEGIN { printf "%-28s cpu %.2f%% of a core, %.0f wake-ups a second\n", l, 100 * t / hz / s, c / 5 }'
  leave
}

# The sound report of the runs since the last call.
sound_report() {
  [[ -s "$WORK/sound.report" ]] || return 0
  awk '{b += $2; l += $4; g += $6} END {printf "%-28s %d buffers, %d late events, %d gaps\n", "  its sound report", b, l, g}' "$WORK/sound.report"
  rm -f "$WORK/sound.report"
}

if wanted sleep; then
  echo "== at the menu, waiting for a key (30 s)"
  (export SDL_AUDIODRIVER=no_such_driver; sleeping "no sound device")
  (export SDL_AUDIODRIVER=dummy; sleeping "dummy audio driver")
fi
if wanted solve; then
  echo "== stage 7's 52 moves, slides (30 s)"
  (export SDL_AUDIODRIVER=no_such_driver; solving "no sound device")
  # With the device's report (buffers, events too late for their place, buffers so late
  # that the device ran dry) at each closing; then on a loaded machine, a busy loop on
  # every core meanwhile.
  (
    export SDL_AUDIODRIVER=dummy TORIKAGO_SOUND_REPORT=$WORK/sound.report
    rm -f "$WORK/sound.report"
    solving "dummy audio driver"
    sound_report
    busy=()
    for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy+=($!); done
    solving "dummy, every core busy"
    kill "${busy[@]}"
    sound_report
  )
fi

if wanted sizes; then
  echo "== stage 7's slides (30 s) in windows of sizes in between"
  # picture=auto smooths on the CPU; picture=fit opens a window that the GPU smooths
  # (under Xvfb Mesa's software GL stands in for one, named by SDL_RENDER_DRIVER since
  # the game refuses a software GL by itself; its threads count as the game's).
  for size in 1000x700 1600x1000; do
    for picture in auto fit; do
      mkdir -p "$WORK/config/torikago"
      printf 'picture=%s\n' "$picture" >"$WORK/config/torikago/settings"
      (export SDL_AUDIODRIVER=no_such_driver WINDOW_SIZE=$size RUN_PARENT=$WORK
       [[ $picture == fit ]] && export SDL_RENDER_DRIVER=opengl
       solving "$size, picture=$picture")
    done
  done
  rm -rf "$WORK/config"
fi

if wanted idle; then
echo "== at the menu, waiting for a key (20 s)"
# Without a device no audio thread runs; SDL's dummy and disk drivers stand in for a
# real one, whose thread wakes for every buffer as theirs do.
(export SDL_AUDIODRIVER=no_such_driver; idle "no sound device")
(export SDL_AUDIODRIVER=dummy; idle "dummy audio driver")
(export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null; idle "disk audio driver")
echo "== in stage 0, music playing, waiting for a move (20 s)"
(export SDL_AUDIODRIVER=dummy; idle "dummy audio driver" play)
fi

if wanted leave; then

echo "== leaving by SIGTERM (ms until the process is gone)"
keys=$("$BUILD/apps/torikago-solve" 0 | sed -n 's/.*keys \([0-9]*\).*/\1/p')
[[ -n "$keys" ]] || die "no solution from torikago-solve"
state() {
  leave
  printf '%-28s %s\n' "$1" "$LEFT_MS"
}

fresh_game
state "menu"

fresh_game
type_keys 0
settled_screenshot "$WORK/board.png"
state "play, music playing"

fresh_game
type_keys 0
settled_screenshot "$WORK/board.png"
type_keys "${keys:0:1}"
sleep 0.1
state "a slide"

fresh_game
# shellcheck disable=SC2046
type_keys 0 $(digit_keys "$keys")
settled_screenshot "$WORK/done.png"
state "the fanfare"

fresh_game
# shellcheck disable=SC2046
type_keys 0 $(digit_keys "$keys")
for _ in $(seq 200); do [[ "$(cat "$RECORDS_FILE")" != 00000000000000000000 ]] && break; sleep 0.1; done
sleep 0.2
state "the completion wait"

fresh_game
type_keys q
sleep 0.5
state "the farewell, standing"

fresh_game
type_keys q
sleep 2.5
state "the farewell, flying"
fi

# Frames shown per second, counted with a uprobe on SDL_UpdateWindowSurface: needs perf
# and the right to add probes, so only with SDL_BENCH_FRAMES=1.
if wanted frames && [[ "${SDL_BENCH_FRAMES:-}" == 1 ]]; then
  lib=$(ldd "$BUILD/apps/torikago" | awk '/libSDL2/ {print $3}')
  event=probe_libSDL2:SDL_UpdateWindowSurface
  perf probe -q -x "$lib" SDL_UpdateWindowSurface || die "cannot add the probe"
  frames() {
    perf stat -x, -e "$event" -p "$GAME_PID" -- sleep "$1" 2>&1 |
      awk -F, -v s="$1" '/SDL_UpdateWindowSurface/ {printf "%.1f", $1 / s}'
  }
  echo "== frames presented per second"
  fresh_game
  printf '%-28s %s\n' "menu, waiting" "$(frames 3)"
  type_keys q
  sleep 2.2
  printf '%-28s %s\n' "the farewell's flight" "$(frames 2)"
  game_status
  perf probe -q -d "$event"
fi
