#!/usr/bin/env bash
# Soak: many runs of the game on the simulation host with random keys over all stages, in
# one folder whose records file carries over from run to run.
#   scripts/soak.sh RUNS [SEED] [BUILD_FOLDER]      (default folder: build-asan)
# Each run picks stages at random and either types the stage's fewest-move solution, or
# one of stage 0's slower solutions, or tilts, takes back, restarts and waits at random
# before returning to the menu; the first run begins with stage 0 solved in its fewest
# moves and then slower. Checked after every run:
#  - the exit status is the game's normal end (0) or the runner's "stopped waiting for
#    keys" (3); a sanitizer report ends the run with another status and fails the soak;
#  - the records file is twenty digits, and no stage's count ever grows: it stays, goes
#    from never solved (00) to a count within the move limit, or shrinks;
#  - a stage solved in its fewest moves holds exactly that count;
#  - a slower solve never raises a count: the stage holds the fewer of the two;
#  - nothing but the two files of the game is left in the folder;
#  - the same keys in a copy of the folder as it was reach the same screen, text plane,
#    beeper record and records file;
#  - the last play's replay, checked, comes to what the play came to, and watched again
#    (when the run ended at the menu) ends on the run's own screen, and sounds as the run
#    did when the run was that one play.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/game_files.sh"
runs="${1:?usage: scripts/soak.sh RUNS [SEED] [BUILD_FOLDER]}"
seed="${2:-$$}"
build="${3:-$root/build-asan}"
sim="$build/apps/torikago-sim"
solve="$build/apps/torikago-solve"
source "$root/scripts/sanitizer_options.sh"

dir="$(mktemp -d)"
twin="$(mktemp -d)"  # the folder as it was before each run, for the same keys again
out="$(mktemp -d)"   # the runs' captures and the last play's replay
trap 'rm -rf "$dir" "$twin" "$out"' EXIT
cp "$build/data/${PICTURE_FILE}" "$root/data/${RECORDS_FILE}" "$dir/"

# The fewest-move solution and its length for each stage, from the solver.
declare -a solution fewest
while read -r _ stage _ moves _ _ _ _ _ keys; do
  stage="${stage%:}"
  solution[stage]="$keys"
  fewest[stage]="${moves%,}"
done < <("$solve")
[[ "${#solution[@]}" -eq 10 && "${solution[9]}" =~ ^[2468]+$ ]] || { echo "soak: the solver gave ${#solution[@]} solutions"; exit 1; }

counts() {  # the ten counts of the records file, or a complaint
  local bytes
  bytes="$(cat "$dir/${RECORDS_FILE}")"
  [[ "$bytes" =~ ^[0-9]{20}$ ]] || { echo "not twenty digits: '$bytes'"; return 1; }
  for i in {0..9}; do printf '%d ' "$((10#${bytes:2*i:2}))"; done
}

# Stage 0 solved in more than its fewest moves, by the number of moves.
declare -A slower=([18]=648486262428486868 [20]=26464624868482426262
                   [25]=8626846848486262428486868)
slower_lengths=(18 20 25)

RANDOM="$seed"
tilts="2468"
before=($(counts))
keys_typed=0
for ((run = 1; run <= runs; run++)); do
  keys=""
  declare -A solved=()
  slowest=0  # the fewest moves of stage 0's slower solves in this run, 0 for none
  if ((run == 1)); then
    # The first run solves stage 0 in its fewest moves and then slower: however few runs
    # there are, the record's rule is tried.
    keys+="0${solution[0]} 0${slower[18]} "
    solved[0]=1
  fi
  for ((visit = 0; visit < 1 + RANDOM % 5; visit++)); do
    stage=$((RANDOM % 10))
    kind=$((RANDOM % 4))
    if ((kind == 1 && stage == 0)); then
      # A slower solve after whatever came before: the stored count must stay the lower.
      length=${slower_lengths[RANDOM % 3]}
      keys+="0${slower[$length]} "
      ((slowest == 0 || length < slowest)) && slowest=$length
      continue
    fi
    # Now and then the menu waits for the digit: a replay starts the stage when it started.
    ((RANDOM % 3 == 0)) && keys+="<wait $((RANDOM % 700))>"
    keys+="$stage"
    # A fewest-move solve holds its count for good: nothing can beat it.
    if ((kind == 0)); then
      keys+="${solution[stage]} "  # any key after the solve: back at the menu
      solved[$stage]=1
    else
      for ((k = 0; k < RANDOM % 90; k++)); do
        case $((RANDOM % 12)) in
          0) keys+="b" ;; 1) keys+="r" ;; 2) keys+="<wait $((RANDOM % 3000))>" ;;
          3) keys+="<left>" ;; 4) keys+="<up>" ;;
          *) keys+="${tilts:RANDOM%4:1}" ;;
        esac
      done
      # m leaves the stage (or, after an accidental solve, passes its key wait); at the
      # menu it means nothing, so every visit ends at the menu.
      keys+="m"
    fi
  done
  visits=$visit
  ((RANDOM % 2 == 0)) && keys+="q "
  keys_typed=$((keys_typed + ${#keys}))

  rm -rf "$twin" && cp -a "$dir" "$twin"
  rm -f "$out"/*
  captures() {  # the captures of a run, named by $1
    echo --screen-png "$out/$1.png" --screen-text "$out/$1.txt" --beeper-log "$out/$1.log"
  }
  status=0
  "$sim" --dir "$dir" --keys "$keys" $(captures run) --record "$out/last.replay" 2>"$dir.err" ||
    status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "soak: run $run (seed $seed) ended with status $status; keys: $keys"
    cat "$dir.err"
    exit 1
  fi
  after=($(counts)) || { echo "soak: run $run: ${after[*]}"; exit 1; }
  for i in {0..9}; do
    old="${before[i]}" new="${after[i]}"
    if ! ((new == old || (old == 0 && new >= 1 && new <= 60) || (new >= 1 && new < old))); then
      echo "soak: run $run: stage $i went from $old to $new; keys: $keys"
      exit 1
    fi
  done
  if ((slowest > 0 && !${solved[0]:-0})); then
    want=$slowest
    ((before[0] >= 1 && before[0] < want)) && want=${before[0]}
    # (random keys may solve it sooner still, never later)
    if ((after[0] < 1 || after[0] > want)); then
      echo "soak: run $run: stage 0 held ${before[0]}, solved in $slowest at best, now ${after[0]}; keys: $keys"
      exit 1
    fi
  fi
  for s in "${!solved[@]}"; do
    if ((after[s] != fewest[s])); then
      echo "soak: run $run: stage $s solved in ${fewest[s]} but holds ${after[s]}; keys: $keys"
      exit 1
    fi
  done
  left="$(ls -A "$dir" | grep -v -x -e "$PICTURE_FILE" -e "$RECORDS_FILE" || true)"
  [ -z "$left" ] || { echo "soak: run $run left behind: $left"; exit 1; }
  again=0
  "$sim" --dir "$twin" --keys "$keys" $(captures again) >/dev/null 2>&1 || again=$?
  for f in png txt log; do
    cmp -s "$out/run.$f" "$out/again.$f" ||
      { echo "soak: run $run: the same keys again give another .$f; keys: $keys"; exit 1; }
  done
  [[ $again == "$status" ]] && cmp -s "$dir/$RECORDS_FILE" "$twin/$RECORDS_FILE" ||
    { echo "soak: run $run: the same keys again end otherwise; keys: $keys"; exit 1; }
  # The last play: what its replay's check says is what the play came to.
  said="$(sed -n 's/^result: //p' "$out/last.replay")"
  checked="$("$sim" --verify "$out/last.replay" 2>&1 || true)"
  [[ "$checked" =~ ^stage\ [0-9]:\ (solved\ in|left\ after)\ ([0-9]+)\ (moves?) ]] &&
    [[ "$said" == "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" ]] ||
    { echo "soak: run $run: the last play says '$said', its check '$checked'; keys: $keys"; exit 1; }
  if [[ $status == 3 ]]; then  # the run ended at the menu, after its last play
    "$sim" --dir "$dir" --replay "$out/last.replay" --screen-png "$out/watched.png" \
      --beeper-log "$out/watched.log" 2>"$dir.err" ||
      { echo "soak: run $run: the last play's replay did not play"; cat "$dir.err"; exit 1; }
    cmp -s "$out/run.png" "$out/watched.png" ||
      { echo "soak: run $run: the last play watched again ends on another screen; keys: $keys"; exit 1; }
    # A run of one play is that play: its replay sounds every note at the run's moment.
    if ((visits == 1 && run > 1)) && ! cmp -s "$out/run.log" "$out/watched.log"; then
      echo "soak: run $run: the play watched again sounds otherwise; keys: $keys"
      exit 1
    fi
  fi
  before=("${after[@]}")
done
rm -f "$dir.err"
echo "soak: $runs runs, $keys_typed key characters, seed $seed; records now ${after[*]}"
