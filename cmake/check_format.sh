#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted as .clang-format says; lists the files.
# With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-}
if [ -z "$format" ]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null; then format=$candidate; break; fi
    done
fi
[ -n "$format" ] || { echo "clang-format not found"; exit 2; }

# Generated tables (.inc) are kept as they are written: only .cpp and .h files are formatted.
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'sim/*.cpp' 'sim/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi

unformatted=()
for file in "${files[@]}"; do
    if ! "$format" --dry-run -Werror "$file" >/dev/null 2>&1; then unformatted+=("$file"); fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "not formatted (run cmake/check_format.sh --fix):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "formatting: ${#files[@]} files clean"
