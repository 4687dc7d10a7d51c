#!/usr/bin/env bash
# Fails if any text the sources keep enciphered (BM_TEXT("...")) stands in the built plug-in in the
# clear. Exit 77 (skipped) when the plug-in has not been built.
set -euo pipefail
asi=$1
src=$2
[ -f "$asi" ] || { echo "no $asi: skipping"; exit 77; }
plain=$(mktemp)
trap 'rm -f "$plain"' EXIT
strings -n 4 "$asi" > "$plain"
fail=0
count=0
while IFS= read -r text; do
    [ ${#text} -ge 4 ] || continue
    count=$((count + 1))
    if grep -qF -- "$text" "$plain"; then
        echo "stored in the clear: $text"
        fail=1
    fi
done < <(grep -rhoE 'BM_TEXT\("[^"]*"\)' "$src/src" | sed -E 's/^BM_TEXT\("(.*)"\)$/\1/' | sort -u)
[ "$fail" = 0 ] && echo "none of $count enciphered texts is stored in the clear"
exit "$fail"
