#!/usr/bin/env bash
# Builds the INI fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs it for a bounded time, about 60 s. Fails on a crash, a failed check, a
# leak, an input that takes more than 10 s, or more than 2 GB of memory. Installs nothing: needs
# clang++ and its runtime (Debian: clang, libclang-rt-14-dev).
#   BM_FUZZ_SECONDS  run time in seconds (default 60)
#   BM_FUZZ_CXX      the clang++ to use (default clang++)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${BM_FUZZ_SECONDS:-60}
cxx=${BM_FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null; then
    echo "run_fuzz: $cxx not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    exit 1
fi
build=$root/build/fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DBM_BUILD_FUZZ=ON -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF -DBM_SANITIZE=OFF >/dev/null
cmake --build "$build" --target ini_fuzzer
# New inputs go to a scratch corpus in the build tree; the seeds in the repository stay as they are.
work=$build/corpus
mkdir -p "$work"
echo "run_fuzz: fuzzing the INI reader and merge for ${seconds} s"
# The fuzzer's progress goes to a log; on failure its tail is shown.
log=$build/fuzz.log
if ! "$build/fuzz/ini_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/" "$work" "$root/fuzz/corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "run_fuzz: the fuzzer found a fault (log: $log)" >&2
    exit 1
fi
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
echo "run_fuzz: no crash, leak or hang"
