#!/bin/bash
# With no display to open (and no driver asked for), the game says so in one line on
# standard error, in the player's language, and ends with status 1 at once: it waits for
# no key, on a terminal neither, and touches no file. Needs TORIKAGO_BUILD.
source "$(dirname "$0")/xvfb_session.sh"

game=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-nodisplay.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export RUN_PARENT=$WORK XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
cd "$(make_run_folder)" || die "no run folder"
# The game's texts follow the locale: the original's Japanese unless a case gives one.
headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES \
    LANG="${GAME_LOCALE:-C.UTF-8}" timeout 20 "$@"
}

# The language as the player chose it: the default, a flag, the settings file, the
# locale, and a flag over the locale.
mkdir -p "$XDG_CONFIG_HOME/torikago"
for case in "ja||ゲームのウィンドウを開けません（no display found）|" \
            "en|--lang en|cannot open the game's window (no display found)|" \
            "settings|lang=en|cannot open the game's window (no display found)|" \
            "locale||cannot open the game's window (no display found)|fr_FR.UTF-8" \
            "flag over locale|--lang ja|ゲームのウィンドウを開けません（no display found）|en_US.UTF-8"; do
  IFS='|' read -r name flag words locale <<<"$case"
  args=(--dir .)
  : > "$XDG_CONFIG_HOME/torikago/settings"
  if [[ $name == settings ]]; then echo "$flag" > "$XDG_CONFIG_HOME/torikago/settings"
  elif [[ -n $flag ]]; then read -ra more <<<"$flag"; args+=("${more[@]}"); fi
  status=0
  GAME_LOCALE=$locale headless "$game" "${args[@]}" </dev/null >out.txt 2>err.txt || status=$?
  [[ $status != 124 ]] || die "$name: still running after 20 s: $(cat err.txt)"
  [[ $status == 1 ]] || die "$name: exit status $status, not 1"
  # Only the one line: whatever SDL's back ends say while failing is kept back.
  [[ $(wc -l < err.txt) == 1 && "$(cat err.txt)" == "torikago: "*"$words"* ]] ||
    die "$name: standard error holds: $(cat err.txt)"
  [[ ! -s out.txt ]] || die "$name: standard output got: $(cat out.txt)"
done
[[ "$(cat "$RECORDS_FILE")" == 00000000000000000000 ]] || die "best-moves file changed"
echo "ok: no display found: one line in the player's language, status 1"

# On a terminal whose input stays open and silent, it ends all the same.
exec {silent}< <(sleep 30)
silent_pid=$!
status=0
headless script -qec "$game --dir . --lang en" /dev/null <&"$silent" >tty.txt 2>&1 || status=$?
kill "$silent_pid" 2>/dev/null
[[ $status != 124 ]] || die "on a terminal the game waited: $(cat tty.txt)"
grep -qF "cannot open the game's window (no display found)" tty.txt || die "on a terminal: $(cat tty.txt)"
echo "ok: on a terminal it waits for no key"
