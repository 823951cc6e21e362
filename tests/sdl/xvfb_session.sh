# shellcheck shell=bash
# Helpers for running the real game in a window on a private X server; sourced by the
# window tests and by bench/sdl_resources.sh. Needs TORIKAGO_BUILD (the build tree) and
# XWIN (the xwin tool).

set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/game_files.sh"

die() {
  echo "FAIL: $*" >&2
  exit 1
}

# A scratch folder holding what a run of the game needs: the picture file and a
# never-solved best-moves file, under RUN_PARENT.
make_run_folder() {
  local dir
  dir=$(mktemp -d "${RUN_PARENT:-/tmp}/run.XXXXXX")
  cp "$TORIKAGO_BUILD/data/${PICTURE_FILE}" "$dir/" || die "no picture file in $TORIKAGO_BUILD/data"
  printf '00000000000000000000' >"$dir/${RECORDS_FILE}"
  echo "$dir"
}

# Starts Xvfb on a display number it picks itself; sets DISPLAY. No window manager runs.
start_xvfb() {
  local work=$1
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
  done
  [[ -s "$work/display" ]] || die "Xvfb gave no display number"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

stop_xvfb() {
  if [[ -n "${XVFB_PID:-}" ]]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}

# Makes the session's scratch folder WORK (named after $1), starts Xvfb, and on exit ends
# the game and the server; a failed run keeps its folder (screenshots, run folders) for a
# look.
begin_x_session() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-$1.XXXXXX")
  trap end_x_session EXIT
  export RUN_PARENT=$WORK
  start_xvfb "$WORK"
}

end_x_session() {
  local status=$?
  [[ -n "${GAME_PID:-}" ]] && kill -KILL "$GAME_PID" 2>/dev/null
  stop_xvfb
  if ((status == 0)); then rm -rf "$WORK"; else echo "kept $WORK" >&2; fi
}

# Starts the game (or the given command) in the current folder and waits for its window: sets GAME_PID,
# GAME_WINDOW, GAME_MAP_MS (start to window mapped) and XWIN_PID, whose exit status is
# the game's (see game_status). The game's standard error goes to game.err.
start_game() {
  local -a command=("$@")
  ((${#command[@]})) || command=("$TORIKAGO_BUILD/apps/torikago" --dir .)
  # The game's settings and kept replays stay with the test, away from the player's.
  export XDG_CONFIG_HOME=${RUN_PARENT:-/tmp}/config XDG_DATA_HOME=${RUN_PARENT:-/tmp}/data
  rm -f xwin.out
  # A job started in the background of a script inherits SIGINT ignored; the game is
  # to meet SIGINT as a player's terminal sends it, so its default comes back first.
  # The window comes within a second or two; the deadline allows for a machine whose two
  # cores the other tests hold (a window once took over 10 s there).
  # The game's texts follow the locale: it plays the original's Japanese, as the screens
  # it is compared with, unless a test asks for another locale (GAME_LOCALE).
  env --default-signal=INT -u LC_ALL -u LC_MESSAGES LANG="${GAME_LOCALE:-C.UTF-8}" \
    "$XWIN" start torikago 30000 "${command[@]}" >xwin.out 2>game.err </dev/null &
  XWIN_PID=$!
  local i
  for i in $(seq 3100); do
    [[ -s xwin.out ]] && break
    kill -0 "$XWIN_PID" 2>/dev/null || break
    sleep 0.01
  done
  [[ -s xwin.out ]] || die "no window: $(cat game.err)"
  # shellcheck disable=SC2034  # GAME_MAP_MS is for the benchmark
  read -r GAME_PID GAME_WINDOW GAME_MAP_MS <xwin.out
  xdotool windowfocus --sync "$GAME_WINDOW" || die "cannot focus the window"
}

# Waits at most the given seconds for the game to end; 0 if it has ended.
wait_gone() {
  local seconds=$1 i
  for i in $(seq $((seconds * 100))); do
    kill -0 "$GAME_PID" 2>/dev/null || return 0
    sleep 0.01
  done
  return 1
}

# The exit status of the ended game.
game_status() {
  wait "$XWIN_PID"
}

# One screenshot of the game window, brought back to 640 x 400 (the window shows the
# screen at a whole-number scale, so point sampling recovers every pixel).
screenshot() {
  local out=$1
  timeout 10 import -window "$GAME_WINDOW" png:- 2>/dev/null |
    convert png:- -sample 640x400\! "$out" 2>/dev/null
}

# Polls screenshots until two in a row are the same; leaves that one in $1.
settled_screenshot() {
  local out=$1 tries=${2:-100} i
  screenshot "$out.prev.png" || return 1
  for i in $(seq "$tries"); do
    sleep 0.15
    screenshot "$out" || return 1
    if [[ $(compare -metric AE "$out" "$out.prev.png" /dev/null 2>&1) == 0 ]]; then
      rm -f "$out.prev.png"
      return 0
    fi
    mv "$out" "$out.prev.png"
  done
  return 1
}

# A settled screenshot of the window, unscaled, at the size WxH it was given: after a
# resize, the window has taken the size and drawn it when two shots in a row agree at that
# size. Fails after about 10 s.
settled_at_size() {
  local size=$1 out=$2 i
  rm -f "$out.prev.png"
  for i in $(seq 60); do
    timeout 10 import -window "$GAME_WINDOW" "$out" 2>/dev/null || return 1
    if [[ $(identify -format '%wx%h' "$out") == "$size" && -f "$out.prev.png" &&
          $(compare -metric AE "$out" "$out.prev.png" /dev/null 2>&1) == 0 ]]; then
      rm -f "$out.prev.png"
      return 0
    fi
    mv "$out" "$out.prev.png"
    sleep 0.15
  done
  return 1
}

# Number of differing pixels between two pictures (or an error text).
# Takes screenshots into $2 until one differs from $1 (a change began); fails after 10 s.
until_screen_differs() {
  local before=$1 out=$2 i
  for i in $(seq 200); do
    screenshot "$out" || return 1
    [[ $(pixels_differing "$out" "$before") != 0 ]] && return 0
    sleep 0.05
  done
  return 1
}

pixels_differing() {
  compare -metric AE "$1" "$2" /dev/null 2>&1
}

# Types keys into the focused window, as xdotool key names.
type_keys() {
  xdotool key --delay 30 "$@"
}

# The game keys of a torikago-solve digit string, as xdotool key names.
digit_keys() {
  local digits=$1 i
  for ((i = 0; i < ${#digits}; i++)); do printf '%s ' "${digits:i:1}"; done
}
