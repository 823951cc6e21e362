#!/bin/bash
# No compile command may put the file system's root or the project's root on the include
# path: with either, any source could include a test file or a system path by its full
# name, and the layering would hold only by habit.
root=$1
commands=$2/compile_commands.json
[[ -s "$commands" ]] || { echo "no $commands"; exit 1; }
# The command lines' include flags, one per line, with the flag's folder made plain.
flags=$(grep -oE -- '-(I|isystem) ?[^ "]+' "$commands" | sed -E 's/^-(I|isystem) ?//' | sort -u)
[[ -n "$flags" ]] || { echo "the check finds no include flag at all"; exit 1; }
bad=$(printf '%s\n' "$flags" | grep -xE -- "/|${root%/}/?")
if [[ -n "$bad" ]]; then
  echo "include folders that open the whole tree:"
  echo "$bad"
  exit 1
fi
echo "ok: $(printf '%s\n' "$flags" | wc -l) include folders, none the root or the project"
