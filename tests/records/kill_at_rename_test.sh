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
echo "every kind of save killed at its rename is tidied at the next start"
