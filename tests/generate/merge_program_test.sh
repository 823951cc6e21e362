#!/bin/bash
# torikago-generate --merge names each stage it leaves out and why, fails when none is
# left, and writes to /dev/stdout and /dev/null as to any file.
set -euo pipefail
build=$1
generator="$build/apps/torikago-generate"
work=$(mktemp -d "${TMPDIR:-/tmp}/torikago-merge.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Built-in stage 0 turned a quarter, and a stage with no solve.
printf 'torikago stages 1\n\n######\n#*  *#\n# ## #\n# ## #\n# ** #\n#+##+#\n######\n' \
  > "$work/turned.stages"
printf 'torikago stages 1\n\n######\n#+#*+#\n######\n' > "$work/unsolvable.stages"
"$generator" --seed 4 --band easy --count 2 --threads 2 --output "$work/two.stages"

status=0
"$generator" --merge --threads 2 --output "$work/merged.stages" "$work/two.stages" \
  "$work/turned.stages" "$work/unsolvable.stages" "$work/two.stages" 2> "$work/err" || status=$?
[[ $status -eq 0 ]] || fail "merge exit $status: $(cat "$work/err")"
[[ $(grep -c '^name: ' "$work/merged.stages") -eq 2 ]] || fail "not two stages kept"
grep -qF "turned.stages: stage 0 left out: the same puzzle as built-in stage 0" "$work/err" ||
  fail "the turned stage not named: $(cat "$work/err")"
grep -qF "unsolvable.stages: stage 0 left out: no solve within 60 moves" "$work/err" ||
  fail "the unsolvable stage not named: $(cat "$work/err")"
grep -qF "two.stages: stage 1 left out: the same puzzle as $work/two.stages: stage 1" "$work/err" ||
  fail "the repeat not named: $(cat "$work/err")"

status=0
"$generator" --merge --output "$work/none.stages" "$work/unsolvable.stages" 2> "$work/err" ||
  status=$?
[[ $status -eq 4 ]] || fail "a merge of nothing exits $status"
[[ ! -e "$work/none.stages" ]] || fail "an empty catalogue written"
grep -qF "no stage is left to write" "$work/err" || fail "nothing said: $(cat "$work/err")"

"$generator" --merge --output /dev/null "$work/two.stages" || fail "/dev/null refused"
"$generator" --merge --output /dev/stdout "$work/two.stages" > "$work/stdout.stages" ||
  fail "/dev/stdout refused"
cmp "$work/stdout.stages" "$work/merged.stages" || fail "/dev/stdout got other bytes"
[[ -c /dev/null ]] || fail "/dev/null replaced"
echo "ok: the merge names what it leaves out"
