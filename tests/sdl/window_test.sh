#!/bin/bash
# The real game in a window on a private X server, typed at with real X key events; what
# the window shows must be what the simulation host shows for the same keys.
#   window_test.sh screens   menu, a few moves, a solve (screen, best-moves file, menu)
#   window_test.sh leaving   window closed in a slide, SIGTERM in the fanfare, SIGINT in
#                            the farewell: each ends the game at once, status 0, file whole
#   window_test.sh replays   a replay watched in the window: paused, stepped, to its end
#   window_test.sh pictures  a run folder's picture file that cannot be used (a folder, a
#                            FIFO, a link loop, a read-only damaged file): the game plays
#                            with its own pictures and says so
#   window_test.sh hints     H and the checks before stage 7's table, answered on a thread
#   window_test.sh sound     what stage 0 plays, recorded by SDL's disk audio driver and
#                            checked by the sound probe (PROBE) against the beeper record
# Needs TORIKAGO_BUILD and XWIN.

source "$(dirname "$0")/xvfb_session.sh"

SIM=$TORIKAGO_BUILD/apps/torikago-sim
SOLVE=$TORIKAGO_BUILD/apps/torikago-solve
FRESH=00000000000000000000

begin_x_session window

# The simulation host's screen (and best-moves file) after the keys of a key script, with
# the game's options that follow.
sim_screen() {
  local keys=$1 out=$2 dir
  dir=$(make_run_folder)
  "$SIM" --dir "$dir" --keys "$keys" --screen-png "$out" "${@:3}" >/dev/null 2>&1
  [[ -s "$out" ]] || die "torikago-sim made no screen for keys '$keys'"
  cp "$dir/${RECORDS_FILE}" "$out.best"
  rm -rf "$dir"
}

# The settled window must equal the simulated screen.
expect_screen() {
  local what=$1 keys=$2
  settled_screenshot "$WORK/$what.png" || die "$what: the window never settled"
  sim_screen "$keys" "$WORK/$what.sim.png"
  local diff
  diff=$(pixels_differing "$WORK/$what.png" "$WORK/$what.sim.png")
  [[ "$diff" == 0 ]] || die "$what: $diff pixels differ from torikago-sim (see $WORK)"
  echo "ok: $what"
}

# The same, waited for as itself (up to 30 s): an answer the window searches on a thread
# of its own comes in while the screen stands still. The game's options follow.
expect_screen_comes() {
  local what=$1 keys=$2 i
  sim_screen "$keys" "$WORK/$what.sim.png" "${@:3}"
  for i in $(seq 300); do
    screenshot "$WORK/$what.png" &&
      [[ $(pixels_differing "$WORK/$what.png" "$WORK/$what.sim.png") == 0 ]] && break
    sleep 0.1
  done
  [[ $(pixels_differing "$WORK/$what.png" "$WORK/$what.sim.png") == 0 ]] ||
    die "$what: the window never showed the simulation's screen (see $WORK)"
  echo "ok: $what"
}

# Waits until the file's content is no longer the given one.
wait_changed() {
  local file=$1 old=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    [[ "$(cat "$file")" != "$old" ]] && return 0
    sleep 0.1
  done
  return 1
}

solution() {
  local line
  line=$("$SOLVE" 0) || die "torikago-solve failed"
  [[ "$line" =~ keys\ ([0-9]+) ]] || die "no keys in: $line"
  echo "${BASH_REMATCH[1]}"
}

# The game must end at once with status 0, its best-moves file holding one of the given
# contents (the old one, or the one a finished write would leave).
expect_quick_clean_end() {
  local what=$1
  shift
  # Each way out is taken at once: a second covers the unwinding and SDL's shutdown.
  wait_gone 1 || die "$what: the game still runs 1 s later"
  local status=0
  game_status || status=$?
  [[ $status == 0 ]] || die "$what: exit status $status"
  local now allowed
  now=$(cat "$RECORDS_FILE")
  for allowed in "$@"; do
    [[ "$now" == "$allowed" ]] && echo "ok: $what" && return 0
  done
  die "$what: best-moves file is '$now'"
}

# Brightest channel value in a region of a picture (0: all black).
brightest() {
  convert "$1" -crop "$2" +repage -format '%[max]' info:
}

# A square window shows the screen across its width with black bars above and below;
# back at its first size it shows the screen exactly again.
resized_keeps_aspect() {
  local size
  size=$(xwininfo -id "$GAME_WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  xdotool windowsize --sync "$GAME_WINDOW" 700 700 || die "cannot resize the window"
  settled_at_size 700x700 "$WORK/square.png" || die "the square window never settled"
  # 700 x 437 of picture, 131 rows of bar above and 132 below.
  [[ $(brightest "$WORK/square.png" 700x131+0+0) == 0 ]] || die "no black bar above"
  [[ $(brightest "$WORK/square.png" 700x132+0+568) == 0 ]] || die "no black bar below"
  [[ $(brightest "$WORK/square.png" 700x437+0+131) != 0 ]] || die "no picture between the bars"
  # No whole multiple: sharp-bilinear, so the edges of the squares blend into shades
  # that are none of the 16 colours (nearest-neighbour would keep only those).
  local shades
  shades=$(convert "$WORK/square.png" -crop 700x437+0+131 +repage -unique-colors -format '%w' info:)
  ((shades > 16)) || die "a size in between shows only $shades colours: not smoothed"
  echo "ok: a size in between is smoothed ($shades colours)"
  # Wider than x2 by a little: the picture at x2 exactly, centred, black beside it.
  xdotool windowsize --sync "$GAME_WINDOW" 1300 800 || die "cannot resize the window"
  settled_at_size 1300x800 "$WORK/wide.png" || die "the wide window never settled"
  [[ $(brightest "$WORK/wide.png" 10x800+0+0) == 0 ]] || die "no black left of the x2 picture"
  [[ $(brightest "$WORK/wide.png" 10x800+1290+0) == 0 ]] || die "no black right of it"
  convert "$WORK/wide.png" -crop 1280x800+10+0 +repage -sample 640x400\! "$WORK/wide.x2.png"
  sim_screen "" "$WORK/wide.sim.png"
  [[ $(pixels_differing "$WORK/wide.x2.png" "$WORK/wide.sim.png") == 0 ]] ||
    die "the x2 picture with black around differs from torikago-sim"
  echo "ok: x2 with black around"
  xdotool windowsize --sync "$GAME_WINDOW" "${size%x*}" "${size#*x}" || die "cannot resize back"
  expect_screen "menu, resized and back" ""
}

# The keys of a replay file, without their times.
replay_keys() {
  sed -n 's/^keys: //p' "$1" | tr ' ' '\n' | sed 's|.*/||' | tr '\n' ' '
}

# The solve just played is kept as a replay that set a record, which the simulation
# proves and whose keys are those the simulation records for the same keys typed.
kept_replay_is_the_sims() {
  local keys=$1 kept dir
  kept=("$XDG_DATA_HOME"/torikago/replays/*-stage0-16moves-record.replay)
  [[ -f "${kept[0]}" && ${#kept[@]} == 1 ]] ||
    die "no kept replay of the solve: $(ls -R "$XDG_DATA_HOME" 2>&1)"
  [[ "$("$SIM" --dir "$PWD" --verify "${kept[0]}")" == \
    "stage 0: solved in 16 moves, within the target of 16" ]] ||
    die "the kept replay does not prove the solve: $("$SIM" --dir "$PWD" --verify "${kept[0]}" 2>&1)"
  dir=$(make_run_folder)
  "$SIM" --dir "$dir" --keys "0$keys<enter>" --record "$WORK/sim.replay" >/dev/null 2>&1
  [[ "$(replay_keys "${kept[0]}")" == "$(replay_keys "$WORK/sim.replay")" ]] ||
    die "the window's replay has keys $(replay_keys "${kept[0]}"), the simulation's $(replay_keys "$WORK/sim.replay")"
  # The menu's wait for the digit is a key time too.
  [[ "$(grep -v -e '^keys:' -e '^wait:' "${kept[0]}")" == \
    "$(grep -v -e '^keys:' -e '^wait:' "$WORK/sim.replay")" ]] ||
    die "the window's replay differs from the simulation's beyond the key times"
  rm -rf "$dir"
  echo "ok: the solve is kept as a proved replay, the simulation's keys"
}

# A replay watched in the window: Space pauses before the first move, . steps one key,
# Space goes on; the end is the recorded play's end, and the folder is left as it was.
replays() {
  local keys
  keys=$(solution)
  cd "$(make_run_folder)" || die "no run folder"
  # Its first move comes 3 s into the stage: time enough to pause before it.
  "$SIM" --dir "$(make_run_folder)" --keys "0<wait 3000>$keys<enter>" \
    --record "$WORK/solve.replay" >/dev/null 2>&1 || true
  [[ -s "$WORK/solve.replay" ]] || die "torikago-sim recorded no replay"
  start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --replay "$WORK/solve.replay"
  settled_screenshot "$WORK/begun.png" || die "the replay's stage never showed"
  type_keys space
  expect_screen "a replay paused as its stage begins" "0"
  [[ "$(xdotool getwindowname "$GAME_WINDOW")" == "torikago - replay, paused (Space goes on)" ]] ||
    die "the title while paused is '$(xdotool getwindowname "$GAME_WINDOW")'"
  type_keys period
  expect_screen "one key stepped" "0${keys:0:1}"
  type_keys 4 b r m
  expect_screen "the player's own keys do nothing" "0${keys:0:1}"
  type_keys space
  # The replay's own pauses between keys would pass for a settled screen: the end is
  # waited for as itself.
  sim_screen "0$keys<enter>" "$WORK/end.sim.png"
  local i
  for i in $(seq 200); do
    screenshot "$WORK/end.png" && [[ $(pixels_differing "$WORK/end.png" "$WORK/end.sim.png") == 0 ]] &&
      break
    sleep 0.1
  done
  [[ $(pixels_differing "$WORK/end.png" "$WORK/end.sim.png") == 0 ]] ||
    die "the replay's end never came (see $WORK)"
  [[ "$(cat "$RECORDS_FILE")" == "$FRESH" ]] || die "watching a replay wrote the records"
  [[ ! -e "$XDG_DATA_HOME/torikago/replays" ]] || die "watching a replay kept a replay"
  type_keys Escape
  wait_gone 10 || die "Esc did not stop the replay"
  echo "ok: a replay watched, paused, stepped and stopped"
}

screens() {
  local keys
  keys=$(solution)
  cd "$(make_run_folder)" || die "no run folder"
  # No sound device to be had: the game plays silently and says so once.
  export SDL_AUDIODRIVER=no_such_driver
  start_game
  expect_screen menu ""
  resized_keeps_aspect

  type_keys 0 "${keys:0:1}" "${keys:1:1}" "${keys:2:1}"
  expect_screen "stage 0 after three moves" "0${keys:0:3}"

  # shellcheck disable=SC2046
  type_keys $(digit_keys "${keys:3}")
  wait_changed "$RECORDS_FILE" "$FRESH" 30 || die "the best-moves file was not rewritten"
  expect_screen "stage 0 solved" "0$keys"
  [[ "$(cat "$RECORDS_FILE")" == "$(cat "$WORK/stage 0 solved.sim.png.best")" ]] ||
    die "best-moves file '$(cat "$RECORDS_FILE")', torikago-sim wrote '$(cat "$WORK/stage 0 solved.sim.png.best")'"
  echo "ok: best-moves file"

  type_keys Return
  expect_screen "menu after the solve" "0$keys<enter>"
  kept_replay_is_the_sims "$keys"

  # The farewell's flight draws without pausing; each of its passes must still reach the
  # window, not only the last. Screenshots taken as fast as they come must keep changing.
  type_keys q
  local shot=0 changes=0
  while kill -0 "$GAME_PID" 2>/dev/null && screenshot "$WORK/farewell.$shot.png"; do
    if ((shot > 0)) &&
      [[ $(pixels_differing "$WORK/farewell.$shot.png" "$WORK/farewell.$((shot - 1)).png") != 0 ]]; then
      changes=$((changes + 1))
    fi
    shot=$((shot + 1))
  done
  ((changes >= 8)) || die "the farewell showed only $changes changes in $shot screenshots"
  echo "ok: the farewell seen in motion ($changes changes in $shot screenshots)"
  expect_quick_clean_end "the program's own end after the farewell" "$(cat "$RECORDS_FILE")"
  if [[ $(wc -l <game.err) != 1 ]] || ! grep -q '^torikago: playing without sound: ' game.err; then
    die "standard error, without sound, holds: $(cat game.err)"
  fi
  echo "ok: one line about the missing sound"
}

leaving() {
  local keys home
  keys=$(solution)
  home=$(make_run_folder)

  # Closed once the slide shows, and only counted when the screen seen last was the
  # slide's, not its end (a slide takes 0.37 s: missed only on a very busy machine, so it
  # is tried again).
  sim_screen "0${keys:0:1}" "$WORK/moved.sim.png"
  local tries mid_slide=false
  for tries in 1 2 3; do
    cd "$home" && start_game
    type_keys 0
    settled_screenshot "$WORK/board.png" || die "no board"
    type_keys "${keys:0:1}"
    until_screen_differs "$WORK/board.png" "$WORK/sliding.png" || die "the slide never began"
    "$XWIN" close "$GAME_WINDOW" || die "cannot send WM_DELETE_WINDOW"
    expect_quick_clean_end "window closed during a slide" "$FRESH"
    if [[ $(pixels_differing "$WORK/sliding.png" "$WORK/moved.sim.png") != 0 ]]; then
      mid_slide=true
      break
    fi
  done
  $mid_slide || die "the slide was over before the window was closed, $tries times"

  start_game
  # shellcheck disable=SC2046
  type_keys 0 $(digit_keys "$keys")
  # The well-done message stands still while the fanfare plays, 6.6 s before the file.
  settled_screenshot "$WORK/fanfare.png" || die "no completion screen"
  [[ "$(cat "$RECORDS_FILE")" == "$FRESH" ]] || die "the fanfare was over before the signal"
  kill -TERM "$GAME_PID"
  sim_screen "0$keys" "$WORK/solved.sim.png"
  expect_quick_clean_end "SIGTERM during the fanfare" "$FRESH" "$(cat "$WORK/solved.sim.png.best")"

  # The signal comes once the farewell shows, while the game still runs.
  start_game
  settled_screenshot "$WORK/menu.png" || die "no menu"
  type_keys q
  until_screen_differs "$WORK/menu.png" "$WORK/farewell.png" || die "the farewell never began"
  kill -0 "$GAME_PID" 2>/dev/null || die "the farewell was over before the signal"
  kill -INT "$GAME_PID"
  expect_quick_clean_end "SIGINT during the farewell" "$FRESH"
}

pictures() {
  local kind run
  for kind in folder fifo loop damaged; do
    # The game's own run folder, as a player's start without --dir finds it.
    export RUN_PARENT=$WORK/pictures-$kind
    run=$RUN_PARENT/data/torikago
    mkdir -p "$run"
    printf '%s' "$FRESH" >"$run/${RECORDS_FILE}"
    case $kind in
      folder) mkdir "$run/${PICTURE_FILE}" ;;
      fifo) mkfifo "$run/${PICTURE_FILE}" ;;
      loop) ln -s "${PICTURE_FILE}" "$run/${PICTURE_FILE}" ;;
      damaged) printf 'damaged' >"$run/${PICTURE_FILE}" && chmod 444 "$run/${PICTURE_FILE}" ;;
    esac
    start_game "$TORIKAGO_BUILD/apps/torikago"
    expect_screen "the menu with the game's own pictures, a $kind there" ""
    grep -q "playing with the game's own pictures" game.err ||
      die "a $kind there: standard error holds $(cat game.err)"
    kill -TERM "$GAME_PID"
    wait_gone 5 || die "a $kind there: the game still runs"
  done
  echo "ok: an unusable picture file never blocks play"
}

sound() {
  cd "$(make_run_folder)" || die "no run folder"
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/heard.raw
  start_game "$PROBE"
  # The probe plays by itself: the stage once the menu's idle device has closed (2 s),
  # the menu after the first note (a second after the board), and its end once the
  # device has closed again after the music stop's click.
  wait_gone 30 || die "the probe still runs"
  local status=0
  game_status || status=$?
  tail -n +2 xwin.out
  [[ $status == 0 ]] || die "the recording does not match the beeper record (status $status)"
}

# A stage pack in the window, from its file and then from its code: the menu of its two
# stages and a solve as torikago-sim shows them, the record in the pack's own file, the
# original records file untouched.
packs() {
  local pack
  pack="$(cd "$(dirname "$0")/../stages" && pwd)/good_two.stages"
  cd "$(make_run_folder)" || die "no run folder"
  local stage0 dir
  stage0=$(solution)
  dir=$(make_run_folder)
  "$SIM" --dir "$dir" --stages "$pack" --keys "" --screen-png "$WORK/pack-menu.sim.png" \
    >/dev/null 2>&1
  "$SIM" --dir "$dir" --stages "$pack" --keys "0$stage0" --screen-png "$WORK/pack.sim.png" \
    >/dev/null 2>&1
  start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --stages "$pack"
  settled_screenshot "$WORK/pack-menu.png" || die "no pack menu"
  [[ $(pixels_differing "$WORK/pack-menu.png" "$WORK/pack-menu.sim.png") == 0 ]] ||
    die "the pack's menu differs from torikago-sim's"
  # shellcheck disable=SC2046
  type_keys 9 0 $(digit_keys "$stage0")
  for _ in $(seq 300); do
    compgen -G "stages/*.DTA" >/dev/null && [[ "$(cat stages/*.DTA)" == 16* ]] && break
    sleep 0.1
  done
  [[ "$(cat stages/*.DTA 2>/dev/null)" == 16000000000000000000 ]] ||
    die "the pack's records file holds '$(cat stages/*.DTA 2>/dev/null)'"
  settled_screenshot "$WORK/pack.png" || die "no solved screen"
  [[ $(pixels_differing "$WORK/pack.png" "$WORK/pack.sim.png") == 0 ]] ||
    die "the solve in the pack differs from torikago-sim's"
  [[ "$(cat "$RECORDS_FILE")" == "$FRESH" ]] || die "the original records file changed"
  "$XWIN" close "$GAME_WINDOW" || die "cannot close the window"
  wait_gone 10 || die "the game did not end"
  echo "ok: a pack file plays in the window with its own records"
  local code
  code=$("$SOLVE" --code "$pack") || die "no code"
  start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --stages "$code"
  "$SIM" --dir "$dir" --stages "$code" --keys "0${stage0}x" --screen-png "$WORK/code.sim.png" \
    >/dev/null 2>&1
  settled_screenshot "$WORK/code.png" || die "no menu for the code"
  [[ $(pixels_differing "$WORK/code.png" "$WORK/code.sim.png") == 0 ]] ||
    die "the code's menu (with the file's record) differs from torikago-sim's"
  "$XWIN" close "$GAME_WINDOW" || die "cannot close the window"
  wait_gone 10 || die "the game did not end"
  rm -rf "$dir"
  echo "ok: the same pack as a code plays with the same records"
}

# With hints, before stage 7's table is ready (it takes a second and more), the window
# searches H and the check after each move on a thread of its own and reads keys
# meanwhile: what it shows once the answers are in is what the simulation shows, which
# waits for each; a key typed while H is awaited is played.
hints() {
  cd "$(make_run_folder)" || die "no run folder"
  start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --hints
  expect_screen_comes "the menu with hints" "" --hints
  type_keys 7 h
  expect_screen_comes "H before the table" "7h" --hints
  type_keys 4 h 8
  expect_screen_comes "moves and H before the table" "7h4h8" --hints
  type_keys h
  expect_screen_comes "H after them" "7h4h8h" --hints
  "$XWIN" close "$GAME_WINDOW" || die "cannot close the window"
  wait_gone 10 || die "the game did not end"
}

case "${1:-}" in
  screens) screens ;;
  leaving) leaving ;;
  sound) sound ;;
  pictures) pictures ;;
  packs) packs ;;
  replays) replays ;;
  hints) hints ;;
  *) die "usage: $0 screens|leaving|sound|packs|replays|hints" ;;
esac
