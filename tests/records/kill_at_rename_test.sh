#!/usr/bin/env bash
# Every kind of save, killed at its rename, leaves its temporary file and the old file
# whole; the next start removes the temporary file, whoever wrote it: the game's, the
# simulation's in its folder and the generator's beside its output.
#   kill_at_rename_test.sh SAVE_EACH_KIND TORIKAGO_SIM TORIKAGO_GENERATE DATA_DIR
set -euo pipefail
save=$1 sim=$2 generate=$3 data=$4
source "$(dirname "$0")/../../scripts/game_files.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
temporaries() { find "$1" -name '*.tmp.*' | wc -l; }
# Runs the command, killed at its first rename; it must die there with one temporary file
# left in the folder.
killed_at_rename() {
  local what=$1 folder=$2 status=0
  shift 2
  strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=KILL "$@" >/dev/null 2>&1 || status=$?
  if [[ $status -ne 137 ]]; then
    echo "$what: not killed at its rename (status $status)"; exit 1
  fi
  if [[ $(temporaries "$folder") -ne 1 ]]; then
    echo "$what: no temporary file left at the kill:"; find "$folder"; exit 1
  fi
}

for kind in records pack daily settings replay picture; do
  dir="$work/$kind"
  "$save" "$dir" setup
  before=$(cd "$dir" && find . -type f -exec md5sum {} + | sort)
  killed_at_rename "$kind" "$dir" "$save" "$dir" "$kind"
  removed=$("$save" "$dir" start)
  if [[ $removed -ne 1 || $(temporaries "$dir") -ne 0 ]]; then
    echo "$kind: the start removed $removed; left:"; find "$dir" -name '*.tmp.*'; exit 1
  fi
  after=$(cd "$dir" && find . -type f -exec md5sum {} + | sort)
  if [[ $before != "$after" ]]; then
    echo "$kind: the files changed:"; diff <(echo "$before") <(echo "$after"); exit 1
  fi
done
# An earlier build's half-written replay, a minute old, goes too; one being written stays.
dir="$work/earlier"
"$save" "$dir" setup
touch -d '2 minutes ago' "$dir/replays/.20270103-120000-stage0-16moves-last.replay.new"
touch "$dir/replays/.20270103-120100-stage0-16moves-last.replay.new"
[[ $("$save" "$dir" start) == 1 ]] || { echo "an earlier build's replay was not removed"; exit 1; }
[[ $(find "$dir/replays" -name '*.new' | wc -l) == 1 ]] || { echo "a replay being written was removed"; exit 1; }

# The simulation makes a pack's fresh records file in its folder; its next start, playing
# the built-in stages (which never look at the pack's file), tidies.
dir="$work/sim"
mkdir -p "$dir"
cp "$data/$PICTURE_FILE" "$data/$RECORDS_FILE" "$dir"
killed_at_rename "torikago-sim's pack records" "$dir" \
  "$sim" --dir "$dir" --stages "$data/stages/easy.stages" --keys ""
"$sim" --dir "$dir" --keys "" >/dev/null || true
if [[ $(temporaries "$dir") -ne 0 ]]; then
  echo "torikago-sim's next start left:"; find "$dir" -name '*.tmp.*'; exit 1
fi

# The generator replaces its output whole; a next run for that output tidies, even one that
# ends before it writes (a catalogue that is not there).
dir="$work/generate"
mkdir -p "$dir"
killed_at_rename "torikago-generate's output" "$dir" \
  "$generate" --seed 1 --band easy --count 1 --output "$dir/pack.stages"
"$generate" --merge --output "$dir/pack.stages" "$dir/no-such.stages" >/dev/null 2>&1 || true
if [[ $(temporaries "$dir") -ne 0 || -e "$dir/pack.stages" ]]; then
  echo "torikago-generate's next run left:"; ls -A "$dir"; exit 1
fi
echo "every kind of save killed at its rename is tidied at the next start"
