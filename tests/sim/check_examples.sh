#!/usr/bin/env bash
# Plays every scenario file in examples/ as the README shows it: in an empty game folder holding
# the example's save file (NAME.ini beside NAME.scenario) as Brindlemoor.ini. Each must pass and
# read as words: a text it shows without giving its label a text (<missing text ...>) is a fault
# of the example, as is a scenario without its save file.
# Usage: check_examples.sh SIMULATOR EXAMPLES_DIR
set -euo pipefail
sim=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$2" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
count=0
for scenario in "$examples"/*.scenario; do
    name=$(basename "$scenario" .scenario)
    count=$((count + 1))
    [ -f "$examples/$name.ini" ] || { echo "$name.scenario has no save file $name.ini"; fail=1; continue; }
    mkdir "$dir/$name"
    cp "$examples/$name.ini" "$dir/$name/Brindlemoor.ini"
    if (cd "$dir/$name" && "$sim" --scenario "$scenario" > transcript.txt 2> errors.txt); then
        if grep -q '<missing text' "$dir/$name/transcript.txt"; then
            echo "$name: shows texts it gives no label line:"
            grep '<missing text' "$dir/$name/transcript.txt" | head -5
            fail=1
            continue
        fi
        echo "$name: passed ($(wc -l < "$dir/$name/transcript.txt") transcript lines)"
    else
        echo "$name: FAILED"
        tail -5 "$dir/$name/transcript.txt"
        cat "$dir/$name/errors.txt"
        fail=1
    fi
done
[ $count -gt 0 ] || { echo "no scenario files in $examples"; exit 1; }
exit $fail
