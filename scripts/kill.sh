#!/usr/bin/env bash
# Kill: SIGKILL at random moments around the save of the records file.
#   scripts/kill.sh KILLS [SEED] [BUILD_FOLDER]      (default folder: build)
# Each trial starts the game on the simulation host from a known records file, solves
# stage 0 (the save comes last: the game then waits for a key the script never types)
# and kills it at a random moment within such a run's time. Checked after
# every kill:
#  - the records file holds exactly the old table or exactly the new one, never a mix;
#  - once the game has started again in the folder, nothing but its two files is there
#    (a temporary file a kill left behind is the game's to remove).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/game_files.sh"
kills="${1:?usage: scripts/kill.sh KILLS [SEED] [BUILD_FOLDER]}"
seed="${2:-$$}"
build="${3:-$root/build}"
sim="$build/apps/torikago-sim"
source "$root/scripts/sanitizer_options.sh"

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$build/data/${PICTURE_FILE}" "$dir/"
# Stage 0, then torikago-solve's fewest moves.
solve="0$("$build/apps/torikago-solve" 0 | sed -n 's/.* keys //p')"
[[ $solve =~ ^0[0-9]+$ && ${#solve} -gt 1 ]] || { echo "kill: torikago-solve gave no keys"; exit 1; }
olds=(00000000000000000000 20232425262728293031 99999999999999999999)
new_of=(16000000000000000000 16232425262728293031 16999999999999999999)

# How long a whole run takes here, in microseconds: the best of five.
span=0
for _ in 1 2 3 4 5; do
  printf '%s' "${olds[0]}" >"$dir/${RECORDS_FILE}"
  t0="$(date +%s%N)"
  "$sim" --dir "$dir" --keys "$solve" || true
  t=$((($(date +%s%N) - t0) / 1000))
  ((span == 0 || t < span)) && span=$t
done
[ "$(cat "$dir/${RECORDS_FILE}")" = "${new_of[0]}" ] || { echo "kill: the solve saves nothing"; exit 1; }

# A read that never gets a line times the delay without starting a sleep process.
exec {pause}<> <(:)
RANDOM="$seed"
old_seen=0 new_seen=0 temp_seen=0 ended=0
for ((k = 1; k <= kills; k++)); do
  pick=$((RANDOM % 3))
  printf '%s' "${olds[pick]}" >"$dir/${RECORDS_FILE}"
  # Anywhere from the start to the end of a run; the save is in its last part.
  delay=$(((RANDOM * 32768 + RANDOM) % (span + 1)))
  "$sim" --dir "$dir" --keys "$solve" 2>/dev/null &
  pid=$!
  read -r -t "$(printf '0.%06d' "$delay")" -u "$pause" || true
  kill -KILL "$pid" 2>/dev/null || ended=$((ended + 1))
  wait "$pid" 2>/dev/null || true

  now="$(cat "$dir/${RECORDS_FILE}")"
  if [ "$now" = "${olds[pick]}" ]; then
    old_seen=$((old_seen + 1))
  elif [ "$now" = "${new_of[pick]}" ]; then
    new_seen=$((new_seen + 1))
  else
    echo "kill: kill $k after ${delay} us left '$now' (old ${olds[pick]}, new ${new_of[pick]})"
    exit 1
  fi
  ls -A "$dir" | grep -q -v -x -e "$PICTURE_FILE" -e "$RECORDS_FILE" && temp_seen=$((temp_seen + 1))
  # Started again (the menu, then quit), the game clears what the kill left.
  "$sim" --dir "$dir" --keys "q " >/dev/null 2>&1 || true
  left="$(ls -A "$dir" | grep -v -x -e "$PICTURE_FILE" -e "$RECORDS_FILE" || true)"
  [ -z "$left" ] || { echo "kill: kill $k left behind, past the next start: $left"; exit 1; }
done
echo "kill: $kills kills (seed $seed, a run takes ${span} us): old file $old_seen, new file" \
  "$new_seen, a temporary file until the next start $temp_seen, ended before the kill $ended"
