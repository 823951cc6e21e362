# Sourced by the fixture tests of a check script: `expect STATUS WORDS TREE` runs the check
# ($check) on TREE and counts a failure unless it ends with STATUS and says WORDS.
failures=0
expect() {
  local out status
  out=$(bash "$check" "$3" 2>&1); status=$?
  if [[ $status -ne $1 || $out != *"$2"* ]]; then
    echo "FAIL on $3: status $status, wanted $1 with \"$2\"; said: $out"
    failures=$((failures + 1))
  fi
}
