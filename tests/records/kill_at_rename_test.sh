#!/usr/bin/env bash
# Every kind of save, killed at its rename, leaves its temporary file and the old file
# whole; the next start removes the temporary file, whoever wrote it.
#   kill_at_rename_test.sh SAVE_EACH_KIND
set -euo pipefail
save=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
temporaries() { find "$1" -name '*.tmp.*' | wc -l; }

for kind in records pack daily settings replay picture; do
  dir="$work/$kind"
  "$save" "$dir" setup
  before=$(cd "$dir" && find . -type f -exec md5sum {} + | sort)
  status=0
  strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=KILL "$save" "$dir" "$kind" || status=$?
  if [[ $status -ne 137 ]]; then
    echo "$kind: the save was not killed at its rename (status $status)"; exit 1
  fi
  if [[ $(temporaries "$dir") -ne 1 ]]; then
    echo "$kind: no temporary file left at the kill:"; find "$dir"; exit 1
  fi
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
echo "every kind of save killed at its rename is tidied at the next start"
