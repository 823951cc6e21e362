#!/bin/bash
# The set-up's installer on a stand-in system: stand-ins for dpkg-query, id, apt-get and
# sudo, and only the few tools it needs on the PATH. It says in one line what it installs
# and why and keeps apt's own output for a failure; without root and without sudo it names
# the one line to run as root; with everything there it says nothing and goes on.
# Needs TORIKAGO_SOURCE.
set -u
script=$TORIKAGO_SOURCE/scripts/install-deps.sh
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-deps.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL ($case): $*"; failures=$((failures + 1)); }

# system INSTALLED UID SUDO APT_STATUS: a stand-in system in $WORK/$case/bin.
system() {
  local bin=$WORK/$case/bin tool
  mkdir -p "$bin"
  for tool in grep mktemp rm cat env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  if [[ $1 == yes ]]; then
    printf '#!/bin/bash\nprintf "install ok installed"\n' > "$bin/dpkg-query"
  else
    printf '#!/bin/bash\nexit 1\n' > "$bin/dpkg-query"
  fi
  printf '#!/bin/bash\necho %s\n' "$2" > "$bin/id"
  cat > "$bin/apt-get" <<APT
#!/bin/bash
echo "\$*" >> "$WORK/$case/apt-calls"
for i in \$(seq 1 200); do echo "(Reading database ... \$i%"; done
exit $4
APT
  [[ $3 == yes ]] && printf '#!/bin/bash\necho sudo >> "%s"\nexec "$@"\n' "$WORK/$case/apt-calls" > "$bin/sudo"
  ln -s "$(command -v seq)" "$bin/seq"
  chmod +x "$bin"/*
}
run() { PATH=$WORK/$case/bin /bin/bash "$script" play > "$WORK/$case/out" 2> "$WORK/$case/err"; }
calls() { cat "$WORK/$case/apt-calls" 2>/dev/null; }

case=user_without_sudo
system no 1000 no 0
if run; then fail "went on without its packages"; fi
grep -q "no sudo" "$WORK/$case/err" || fail "does not say there is no sudo: $(cat "$WORK/$case/err")"
grep -qE "^  apt-get update && apt-get install --no-install-recommends .*cmake.*libsdl2-dev" \
  "$WORK/$case/err" || fail "names no apt-get line to run as root: $(cat "$WORK/$case/err")"
[[ -z $(calls) ]] || fail "ran apt-get: $(calls)"

case=user_with_everything
system yes 1000 no 0
run || fail "stopped though nothing is missing: $(cat "$WORK/$case/err")"
[[ ! -s $WORK/$case/out && ! -s $WORK/$case/err && -z $(calls) ]] ||
  fail "spoke or installed though nothing is missing"

case=user_with_sudo
system no 1000 yes 0
run || fail "failed: $(cat "$WORK/$case/err")"
[[ $(calls | grep -c '^sudo$') == 2 ]] || fail "did not use sudo for apt-get: $(calls)"

case=root
system no 0 no 0
run || fail "failed: $(cat "$WORK/$case/err")"
[[ $(wc -l < "$WORK/$case/out") == 1 ]] && grep -q "^Installing .* to build and play the game: .*cmake" "$WORK/$case/out" ||
  fail "did not say in one line what it installs and why: $(head -3 "$WORK/$case/out")"
[[ ! -s $WORK/$case/err ]] || fail "passed apt's output on: $(head -3 "$WORK/$case/err")"
calls | grep -q -- "install -y -qq --no-install-recommends .*xfonts-shinonome" ||
  fail "did not install the missing packages: $(calls)"

case=root_apt_fails
system no 0 no 100
if run; then fail "went on after apt-get failed"; fi
grep -q "Reading database" "$WORK/$case/err" || fail "hid apt's output of a failure"

[[ $failures -eq 0 ]] && echo "ok: the installer tells what it does, with and without root and sudo"
exit $((failures > 0))
