#!/bin/bash
# The page's JavaScript is in the browser host's library file (src/host/web/page_calls.js)
# alone: no C or C++ file hides JavaScript in a macro's string, and every function of the
# library carries, in the comment above it, the C prototype page_calls.cpp declares it by.
root=$1
library="$root/src/host/web/page_calls.js"
calls="$root/src/host/web/page_calls.cpp"
status=0

found=$(grep -rnE '\bEM_(ASYNC_)?JS\b|\bEM_ASM' "$root/src" "$root/apps" "$root/tools" "$root/fuzz" \
          "$root/tests" --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h')
if [[ -n "$found" ]]; then
  echo "JavaScript in C++ outside the host's library file:"
  echo "$found"
  status=1
fi

# The library's prototypes (a comment line right above its key) and its keys.
pairs=$(awk '
  /^  \/\/ [a-z].* js_[a-z_]+\(.*\);$/ { proto = substr($0, 6); next }
  /^  js_[a-z_]+: function/ {
    name = $1; sub(/:$/, "", name)
    print name "\t" proto; proto = ""; next
  }
  /^  \/\// { next }
  { proto = "" }' "$library")
[[ -n "$pairs" ]] || { echo "no function found in $library"; exit 1; }
while IFS=$'\t' read -r name proto; do
  if [[ -z "$proto" ]]; then
    echo "$name in the library has no C prototype in the comment above it"
    status=1
  elif [[ "$proto" != *" $name("* ]]; then
    echo "$name in the library is commented with another function's prototype: $proto"
    status=1
  fi
done <<<"$pairs"

declared=$(sed -n '/^extern "C" {$/,/^}$/p' "$calls" | grep -E '^[a-z].* js_[a-z_]+\(.*\);$' | sort)
commented=$(cut -f2 <<<"$pairs" | sort)
[[ -n "$declared" ]] || { echo "no declaration of the page's calls found in $calls"; exit 1; }
if [[ "$declared" != "$commented" ]]; then
  echo "page_calls.cpp and page_calls.js disagree (< declared only, > commented only):"
  diff <(echo "$declared") <(echo "$commented") | grep '^[<>]'
  status=1
fi
[[ $status -eq 0 ]] && echo "ok: $(wc -l <<<"$pairs") page calls, all in the library, each with its prototype"
exit $status
