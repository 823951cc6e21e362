#!/bin/bash
# The flow's parts check: small trees where a routine takes the program whole, or where the
# program is defined outside run_program's file, are refused with that line named; one that
# keeps it to run_program passes; then the project's own tree passes.
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
make_tree() {
  mkdir -p "$1/src/game" "$1/tests/solver"
  printf 'struct Program {\n  Program(const Program&) = delete;\n  Program& operator=(const Program&) = delete;\n};\nint run_program() { Program p; return menu(p.texts); }\n' \
    > "$1/src/game/game.cpp"
  printf 'struct ProgramRun {};\nProgramRun run_solver(const char* arguments);\n' \
    > "$1/tests/solver/solve_app_test.cpp"
}
check="$root/scripts/check_flow_parts.sh"
source "$root/tests/support/expect_check.sh" || exit 1
make_tree "$work/clean"
expect 0 "ok:" "$work/clean"

for taken in 'std::int16_t menu(Program& p);' 'int start_up(const Program &p);' \
             'void keep_play(Program* p, bool solved);' 'bool dekita(int verdict, Program p);'; do
  make_tree "$work/taken"
  printf '%s\n' "$taken" > "$work/taken/src/game/flow.h"
  expect 1 "src/game/flow.h:1:$taken" "$work/taken"
  rm -rf "$work/taken"
done

make_tree "$work/elsewhere"
printf 'struct Program {\n  int m;\n};\n' > "$work/elsewhere/src/game/program.h"
expect 1 "src/game/program.h defines the program whole" "$work/elsewhere"

((failures == 0)) || exit 1
bash "$root/scripts/check_flow_parts.sh" "$root"
