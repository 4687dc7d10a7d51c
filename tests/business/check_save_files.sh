#!/usr/bin/env bash
# Runs the simulator idle for 200 frames in a directory holding one save file at a time and
# checks the file it leaves: byte for byte the expected result (NAME.expected), or, with no
# .expected beside NAME.ini, the very same file untouched (same inode and modification time).
# A file that cannot be read as a business is kept beside the save as Brindlemoor.ini.unreadable,
# byte for byte NAME.kept; nothing else may be left in the directory, and the run must exit 0
# whatever the file holds.
# NAME.expected without NAME.ini is a start with no save file at all.
set -uo pipefail
sim=$(realpath "$1")
fixtures=$(realpath "$2")
failed=0
checked=0
for fixture in "$fixtures"/*.ini "$fixtures"/*.expected; do
    name=$(basename "${fixture%.*}")
    [[ $fixture == *.expected && -e $fixtures/$name.ini ]] && continue
    dir=$(mktemp -d)
    before=""
    if [[ $fixture == *.ini ]]; then
        cp "$fixture" "$dir/Brindlemoor.ini"
        before=$(stat -c '%i %y' "$dir/Brindlemoor.ini")
    fi
    if ! (cd "$dir" && "$sim" --idle 200 >/dev/null 2>"$dir.err"); then
        echo "FAIL $name: the simulator exited non-zero: $(cat "$dir.err")"
        failed=1
    fi
    rm -f "$dir.err"
    if [[ -e $fixtures/$name.expected ]]; then
        if ! cmp -s "$fixtures/$name.expected" "$dir/Brindlemoor.ini"; then
            echo "FAIL $name: the save file differs from $name.expected"
            cmp "$fixtures/$name.expected" "$dir/Brindlemoor.ini"
            failed=1
        fi
    else
        if ! cmp -s "$fixture" "$dir/Brindlemoor.ini"; then
            echo "FAIL $name: an unchanged save file was changed"
            failed=1
        elif [[ $(stat -c '%i %y' "$dir/Brindlemoor.ini") != "$before" ]]; then
            echo "FAIL $name: an unchanged save file was rewritten"
            failed=1
        fi
    fi
    want="Brindlemoor.ini"
    if [[ -e $fixtures/$name.kept ]]; then
        want=$'Brindlemoor.ini\nBrindlemoor.ini.unreadable'
        if ! cmp -s "$fixtures/$name.kept" "$dir/Brindlemoor.ini.unreadable"; then
            echo "FAIL $name: the copy kept of the unreadable file differs from $name.kept"
            failed=1
        fi
    fi
    left=$(ls -A "$dir" | grep -vx Brindlemoor.log || true)  # the session's log besides
    if [[ $left != "$want" ]]; then
        echo "FAIL $name: the directory holds: $left"
        failed=1
    fi
    rm -rf "$dir"
    checked=$((checked + 1))
done
[[ $checked -gt 0 ]] || { echo "no fixtures in $fixtures"; exit 1; }
[[ $failed == 0 ]] && echo "$checked save files ok"
exit $failed
