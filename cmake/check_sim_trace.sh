#!/usr/bin/env bash
# Runs the simulator idle with a trace in a scratch directory and checks that it exits 0, that
# every line is a trace record of the documented shape, and that a bad flag is refused.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$sim" --idle 600 --trace t.jsonl
[ -s t.jsonl ] || { echo "empty trace"; exit 1; }
bad=$(grep -cvE '^\{"frame":[0-9]+,"hash":"0x[0-9A-F]{16}","args":\[("0x[0-9A-F]{16}"(,"0x[0-9A-F]{16}")*)?\],"text":\{.*\},"return":(null|"0x[0-9A-F]{16}"|\["0x[0-9A-F]{16}","0x[0-9A-F]{16}","0x[0-9A-F]{16}"\]),"pointers":\{.*\}\}$' t.jsonl || true)
[ "$bad" = 0 ] || { echo "$bad malformed trace lines"; exit 1; }
grep -q '"frame":599,' t.jsonl || { echo "the trace does not reach frame 599"; exit 1; }
if "$sim" --idle nope 2>/dev/null; then echo "a bad flag was accepted"; exit 1; fi
echo "trace ok: $(wc -l < t.jsonl) calls"
