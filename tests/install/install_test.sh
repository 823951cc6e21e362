#!/bin/bash
# What `cmake --install` puts in a fresh prefix must be a game that runs from there:
# every file in its place, each checked by the desktop's own validators, the programs
# answering --help and --version, the installed torikago-sim playing stage 0 from the
# installed data to the build tree's screen, and the installed torikago making its run
# folder ready from the installed data.
# Needs TORIKAGO_BUILD (the build tree).
set -u
source "$(dirname "$0")/../../scripts/game_files.sh"
die() {
  echo "FAIL: $*" >&2
  exit 1
}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
P=$WORK/prefix
# The programs' folder as this tree installs them: bin, or games in the Debian package's.
bin=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$TORIKAGO_BUILD/CMakeCache.txt")
bin=${bin:-bin}
cmake --install "$TORIKAGO_BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 ||
  die "cmake --install failed: $(cat "$WORK/install.log")"

for f in $bin/torikago $bin/torikago-sim $bin/torikago-solve $bin/torikago-generate \
  share/torikago/stages/hard.stages share/doc/torikago/stage-format.md \
  share/man/man6/torikago-generate.6.gz share/torikago/${PICTURE_FILE} share/torikago/${RECORDS_FILE} share/applications/torikago.desktop \
  share/man/man6/torikago.6.gz share/man/man6/torikago-sim.6.gz \
  share/man/man6/torikago-solve.6.gz share/doc/torikago/copyright; do
  [[ -e "$P/$f" ]] || die "not installed: $f"
done
for size in 16 32 48 64 128 256; do
  icon=$P/share/icons/hicolor/${size}x${size}/apps/torikago.png
  [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x${size}" ]] ||
    die "icon $icon is not ${size}x${size}"
done
[[ "$(cat "$P/share/torikago/${RECORDS_FILE}")" == 00000000000000000000 ]] ||
  die "the installed best-moves file is not a fresh one"
echo "ok: every file in its place"

desktop-file-validate "$P/share/applications/torikago.desktop" || die "desktop entry"
grep -qx 'Categories=Game;LogicGame;' "$P/share/applications/torikago.desktop" ||
  die "desktop entry categories"
metainfo=("$P"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" >"$WORK/appstream.log" 2>&1 ||
  die "metainfo: $(cat "$WORK/appstream.log")"
for program in "$P"/$bin/*; do
  grep -qF "<binary>${program##*/}</binary>" "${metainfo[@]}" ||
    die "the metainfo does not name ${program##*/} among what it provides"
done
for page in "$P"/share/man/man6/*.6.gz; do
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || die "$page: $warnings"
done
echo "ok: desktop entry, metainfo and manual pages validate"

for program in torikago torikago-sim torikago-solve torikago-generate; do
  out=$("$P/$bin/$program" --help) || die "$program --help: status $?"
  [[ "$out" == "usage: $program"* ]] || die "$program --help says: $out"
  out=$("$P/$bin/$program" --version) || die "$program --version: status $?"
  [[ "$out" =~ ^$program\ [0-9]+\.[0-9]+ ]] || die "$program --version says: $out"
done
status=0
"$P/$bin/torikago" --no-such-flag >"$WORK/out" 2>"$WORK/err" || status=$?
[[ $status == 2 && ! -s "$WORK/out" ]] && grep -q '^usage: torikago' "$WORK/err" ||
  die "an unknown argument gave status $status: $(cat "$WORK/err")"
status=0
"$P/$bin/torikago" --dir "$WORK/no-such-folder" >/dev/null 2>"$WORK/err" || status=$?
[[ $status == 2 ]] && grep -qF "cannot enter $WORK/no-such-folder" "$WORK/err" ||
  die "--dir with a missing folder gave status $status: $(cat "$WORK/err")"
echo "ok: --help, --version, an unknown argument and a missing --dir"

# The same keys on the installed program and data, and on the build tree's.
keys=$("$P/$bin/torikago-solve" 0 | sed -n 's/.*keys \([0-9]*\).*/\1/p')
[[ -n "$keys" ]] || die "no solution of stage 0"
play() {
  local sim=$1 data=$2 fresh=$3 out=$4 dir
  dir=$(mktemp -d "$WORK/run.XXXXXX")
  cp "$data/${PICTURE_FILE}" "$fresh/${RECORDS_FILE}" "$dir/"
  local status=0
  "$sim" --dir "$dir" --keys "0$keys" --screen-png "$out" || status=$?
  # 3: the game waits for a key after the solve, as it should.
  [[ $status == 3 ]] || die "$sim ended with $status"
}
play "$P/$bin/torikago-sim" "$P/share/torikago" "$P/share/torikago" "$WORK/installed.png"
play "$TORIKAGO_BUILD/apps/torikago-sim" "$TORIKAGO_BUILD/data" "$TORIKAGO_SOURCE/data" \
  "$WORK/built.png"
cmp -s "$WORK/installed.png" "$WORK/built.png" || die "the installed game plays differently"
echo "ok: the installed torikago-sim solves stage 0 to the build tree's screen"

# A ready pack by name, from the installed share folder, is the pack the build tree's is.
"$P/$bin/torikago-solve" --stages journey-3 >"$WORK/installed.txt" ||
  die "the installed torikago-solve does not find journey-3"
"$TORIKAGO_BUILD/apps/torikago-solve" --stages "$TORIKAGO_SOURCE/data/stages/journey-3.stages" \
  >"$WORK/built.txt" || die "journey-3 does not solve"
cmp -s "$WORK/installed.txt" "$WORK/built.txt" || die "the installed journey-3 is another pack"
[[ $("$P/$bin/torikago" --list-packs | grep -c ' 10 stages$') == 13 ]] ||
  die "the installed torikago does not list the thirteen ready packs"
echo "ok: the installed programs find the ready packs by name"

# Run from anywhere: no display here, so the game stops at its graphics opening, after
# it has made its run folder ready.
cd "$WORK" || die "no work folder"
export XDG_DATA_HOME=$WORK/xdg XDG_CONFIG_HOME=$WORK/config
run=$XDG_DATA_HOME/torikago
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" </dev/null >/dev/null 2>&1; }
headless "$P/$bin/torikago"
cmp -s "$run/${PICTURE_FILE}" "$P/share/torikago/${PICTURE_FILE}" || die "no picture file in $run"
cmp -s "$run/${RECORDS_FILE}" "$P/share/torikago/${RECORDS_FILE}" || die "no best-moves file in $run"
printf '12000000000000000000' >"$run/${RECORDS_FILE}"
printf 'stale' >"$run/${PICTURE_FILE}"
headless "$P/$bin/torikago"
[[ "$(cat "$run/${RECORDS_FILE}")" == 12000000000000000000 ]] || die "the records were replaced"
cmp -s "$run/${PICTURE_FILE}" "$P/share/torikago/${PICTURE_FILE}" || die "the pictures were not refreshed"
[[ ! -e "$WORK/${PICTURE_FILE}" && ! -e "$P/$bin/${RECORDS_FILE}" ]] || die "files written outside the run folder"
echo "ok: the run folder is made ready, the records kept"

# A program copied away from its data says where it looked.
mkdir -p "$WORK/elsewhere/bin" && cp "$P/$bin/torikago" "$WORK/elsewhere/bin/"
status=0
env -u DISPLAY "$WORK/elsewhere/bin/torikago" </dev/null >/dev/null 2>"$WORK/err" || status=$?
[[ $status == 1 ]] || die "without its data the game ended with $status"
grep -qF "$WORK/elsewhere/share/torikago" "$WORK/err" && grep -qF "$WORK/elsewhere/data" "$WORK/err" ||
  die "the message does not say where it looked: $(cat "$WORK/err")"
echo "ok: without its data the game says where it looked"
