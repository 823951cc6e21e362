#!/bin/bash
# The Debian package of the build: lintian finds no error in it, its programs sit where
# Debian keeps games, and its desktop entry's Exec line, run as a menu would run it on a
# private X server, opens the game on its menu, as torikago-sim draws it.
# Needs TORIKAGO_BUILD, TORIKAGO_SOURCE and XWIN.
source "$TORIKAGO_SOURCE/tests/sdl/xvfb_session.sh"

begin_x_session package

(cd "$TORIKAGO_BUILD" && cpack -G DEB -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
  die "cpack failed: $(cat "$WORK/cpack.log")"
deb=("$WORK"/out/torikago_*.deb)
[[ -f "${deb[0]}" ]] || die "no package made: $(cat "$WORK/cpack.log")"
lintian --fail-on error "${deb[0]}" >"$WORK/lintian.log" 2>&1 ||
  die "lintian: $(cat "$WORK/lintian.log")"
echo "ok: lintian finds no error ($(grep -c '^W:' "$WORK/lintian.log") warnings)"

root=$WORK/root
dpkg-deb -x "${deb[0]}" "$root" || die "the package does not unpack"
for f in usr/games/torikago usr/games/torikago-sim usr/games/torikago-solve usr/games/torikago-generate \
  usr/share/torikago/stages/easy.stages \
  usr/share/torikago/${PICTURE_FILE} usr/share/applications/torikago.desktop; do
  [[ -e "$root/$f" ]] || die "not in the package: $f"
done
echo "ok: the package holds the game where Debian keeps games"

# The entry's command, as a menu runs it: no terminal, no folder of its own, the games
# folder on the PATH.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$root/usr/share/applications/torikago.desktop")
[[ -n "$command" ]] || die "the desktop entry has no Exec"
export PATH=$root/usr/games:$PATH XDG_DATA_HOME=$WORK/xdg
export SDL_AUDIODRIVER=dummy
cd /
# shellcheck disable=SC2086  # the Exec line is split into words, as a menu splits it
start_game $command
settled_screenshot "$WORK/menu.png" || die "the window never settled"
sim_dir=$(make_run_folder)
"$TORIKAGO_BUILD/apps/torikago-sim" --dir "$sim_dir" --screen-png "$WORK/menu.sim.png" >/dev/null 2>&1
diff=$(pixels_differing "$WORK/menu.png" "$WORK/menu.sim.png")
[[ "$diff" == 0 ]] || die "the menu from the desktop entry differs in $diff pixels"
[[ -f "$XDG_DATA_HOME/torikago/${RECORDS_FILE}" ]] || die "no run folder made"
"$XWIN" close "$GAME_WINDOW" || die "cannot close the window"
wait_gone 10 || die "the game still runs after its window was closed"
echo "ok: the desktop entry launches the game on its menu"
