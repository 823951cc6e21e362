#!/bin/bash
# The window's own icon and keys, and the settings file, on the real game under Xvfb:
#  - the window shows the game's bird as its icon;
#  - F9, F10 and F8 change the sound level, show it in the window's title for a moment
#    and never reach the game (the screen stays the menu); each change is in the
#    settings file at once;
#  - the settings file is read at start: scale=1 opens a 640 x 400 window, a game
#    started in full screen leaves it with F11, lang=en gives the English menu, and an
#    option flag is never written into the file;
#  - without a lang= line the texts follow the locale, and --lang wins over it;
#  - F12 switches the picture between fitting the window and whole numbers;
#  - a damaged settings file is ignored with one line on standard error.
# Needs TORIKAGO_BUILD and XWIN.
source "$(dirname "$0")/xvfb_session.sh"

begin_x_session window-keys
settings=$WORK/config/torikago/settings

title() { xdotool getwindowname "$GAME_WINDOW"; }
size() { xwininfo -id "$GAME_WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
# Waits up to 2 s for the title to become the given one.
expect_title() {
  local want=$1 i
  for i in $(seq 40); do
    [[ "$(title)" == "$want" ]] && return 0
    sleep 0.05
  done
  die "the title is '$(title)', not '$want'"
}
# The game writes the file as it takes the key, which on a loaded machine may be a moment
# after the key was sent.
expect_setting() {
  local i
  for i in $(seq 40); do
    grep -qx "$1" "$settings" 2>/dev/null && return 0
    sleep 0.05
  done
  die "the settings file lacks $1: $(cat "$settings" 2>/dev/null)"
}
quit_game() {
  "$XWIN" close "$GAME_WINDOW" || die "cannot close the window"
  wait_gone 10 || die "the game did not end"
}

cd "$(make_run_folder)" || die "no run folder"
sim_menu=$WORK/menu.sim.png
"$TORIKAGO_BUILD/apps/torikago-sim" --dir . --screen-png "$sim_menu" >/dev/null 2>&1
export SDL_AUDIODRIVER=dummy

start_game
settled_screenshot "$WORK/menu.png" || die "no menu"
[[ "$(title)" == torikago ]] || die "the title at start is '$(title)'"
# The window carries the game's own icon: 64 x 64, the bird's yellow (light yellow of
# the palette, 0xFFFFFF88 as ARGB) among its pixels.
icon=$(xprop -id "$GAME_WINDOW" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null)
[[ "$icon" =~ _NET_WM_ICON\ =\ 64,\ 64, ]] || die "the window has no 64 x 64 icon: ${icon:0:80}"
[[ "$icon" == *4294967176* ]] || die "the window's icon is not the bird"
type_keys F9
expect_title "torikago - sound 90%"
expect_setting volume=90
type_keys F8
expect_title "torikago - sound off"
expect_setting muted=yes
type_keys F10 F10
expect_title "torikago - sound 100%"
expect_setting volume=100
expect_setting muted=no
# The title gives the level back to the name two seconds later: waited for, with a
# deadline, and not sooner than the two seconds (less a margin for the key's own trip).
shown=$(date +%s%N)
for _ in $(seq 100); do
  [[ "$(title)" == torikago ]] && break
  sleep 0.05
done
[[ "$(title)" == torikago ]] || die "the title still shows '$(title)' 5 s later"
after_ms=$((($(date +%s%N) - shown) / 1000000))
((after_ms >= 1500)) || die "the title went back after $after_ms ms, not two seconds"
settled_screenshot "$WORK/after.png" || die "the window never settled"
[[ $(pixels_differing "$WORK/after.png" "$sim_menu") == 0 ]] ||
  die "the volume keys changed the game's screen"
quit_game
[[ ! -s game.err ]] || die "standard error holds: $(cat game.err)"
echo "ok: F8, F9, F10 change the sound, the title and the settings file, not the game"

printf 'volume=40\nscale=1\n' >"$settings"
start_game
[[ "$(size)" == 640x400 ]] || die "scale=1 opened a $(size) window"
quit_game
# Without a window manager full screen changes no window size here; the host's own
# state shows: started in full screen, F11 leaves it and says so in the file.
printf 'fullscreen=yes\nvolume=40\n' >"$settings"
start_game
type_keys F11
expect_setting fullscreen=no
expect_setting volume=40
quit_game
# The game's options in the file reach the game; a flag is for its run only and is
# never written into the file.
printf 'lang=en\n' >"$settings"
"$TORIKAGO_BUILD/apps/torikago-sim" --dir . --lang en --screen-png "$WORK/menu.en.sim.png" \
  >/dev/null 2>&1
start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --speed 2
settled_screenshot "$WORK/menu.en.png" || die "no English menu"
[[ $(pixels_differing "$WORK/menu.en.png" "$WORK/menu.en.sim.png") == 0 ]] ||
  die "lang=en in the settings file did not give the English menu"
type_keys F9
expect_title "torikago - sound 90%"
expect_setting lang=en
grep -q '^speed=' "$settings" && die "the --speed flag was written into the settings file"
quit_game
echo "ok: the settings file is read at start"

# With no lang= line the texts follow the locale: a French one gives the English menu;
# --lang ja wins over an English one.
rm -f "$settings"
GAME_LOCALE=fr_FR.UTF-8 start_game
settled_screenshot "$WORK/menu.fr.png" || die "no menu under a French locale"
[[ $(pixels_differing "$WORK/menu.fr.png" "$WORK/menu.en.sim.png") == 0 ]] ||
  die "a French locale did not give the English menu"
quit_game
GAME_LOCALE=en_GB.UTF-8 start_game "$TORIKAGO_BUILD/apps/torikago" --dir . --lang ja
settled_screenshot "$WORK/menu.ja.png" || die "no menu with --lang ja"
[[ $(pixels_differing "$WORK/menu.ja.png" "$sim_menu") == 0 ]] ||
  die "--lang ja under an English locale did not give the Japanese menu"
quit_game
echo "ok: the texts follow the locale, and --lang wins over it"

# F12 switches a window in between from fitting it (smoothed) to whole numbers with black
# around, and back; the choice is kept in the file. picture=fit makes a window that the
# GPU smooths where there is one (here Mesa's software GL, taken only because
# SDL_RENDER_DRIVER names it): resized it stays the same window, and back at x2 it is
# the simulation's screen again.
raw_settled() {
  local out=$1 i
  timeout 10 import -window "$GAME_WINDOW" "$out.prev.png" 2>/dev/null || die "no screenshot"
  for i in $(seq 60); do
    sleep 0.1
    timeout 10 import -window "$GAME_WINDOW" "$out" 2>/dev/null || die "no screenshot"
    [[ $(pixels_differing "$out" "$out.prev.png") == 0 ]] && return 0
    mv "$out" "$out.prev.png"
  done
  die "the window never settled"
}
shades() { convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:; }
for start in auto fit; do
  printf 'volume=40\npicture=%s\n' "$start" >"$settings"
  if [[ $start == fit ]]; then export SDL_RENDER_DRIVER=opengl; fi
  start_game
  settled_screenshot "$WORK/menu.$start.png" || die "no menu with picture=$start"
  xdotool windowsize --sync "$GAME_WINDOW" 1000 700 || die "cannot resize the window"
  raw_settled "$WORK/between.$start.png"
  (($(shades "$WORK/between.$start.png" 1000x625+0+37) > 16)) ||
    die "picture=$start: a window in between is not smoothed"
  type_keys F12
  expect_setting picture=whole
  raw_settled "$WORK/whole.$start.png"
  convert "$WORK/whole.$start.png" -crop 640x400+180+150 +repage "$WORK/whole.$start.x1.png"
  [[ $(pixels_differing "$WORK/whole.$start.x1.png" "$sim_menu") == 0 &&
    $(convert "$WORK/whole.$start.png" -crop 180x700+0+0 +repage -format '%[max]' info:) == 0 ]] ||
    die "picture=$start, F12: not x1 with black around"
  type_keys F12
  expect_setting picture=fit
  xdotool windowsize --sync "$GAME_WINDOW" 1280 800 || die "cannot resize the window"
  settled_screenshot "$WORK/back.$start.png" || die "no picture back at x2"
  [[ $(pixels_differing "$WORK/back.$start.png" "$sim_menu") == 0 ]] ||
    die "picture=$start: back at x2 the window differs from torikago-sim"
  quit_game
  unset SDL_RENDER_DRIVER
  [[ ! -s game.err ]] || die "standard error holds: $(cat game.err)"
done
echo "ok: F12 switches between fit and whole numbers, kept in the settings file"

printf 'volume=55\nlang=en\n' >"$settings"
start_game
settled_screenshot "$WORK/damaged.png" || die "no menu with a damaged settings file"
[[ $(pixels_differing "$WORK/damaged.png" "$WORK/menu.en.sim.png") == 0 ]] ||
  die "the menu with a bad line differs from the English menu"
quit_game
[[ $(wc -l <game.err) == 1 ]] &&
  grep -q '^torikago: settings file .*, line 1: bad value "55" for volume (kept as it is' game.err ||
  die "standard error with a bad settings line holds: $(cat game.err)"
grep -qx 'volume=55' "$settings" && grep -qx 'lang=en' "$settings" ||
  die "the settings file lost a line: $(cat "$settings")"
echo "ok: a bad settings line is told once, kept, and the good ones used"
