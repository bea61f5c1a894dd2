#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, and runs each one.
#   tools/fuzz.sh SECONDS    fuzzes each target for SECONDS, starting from its seeds and regressions
#   tools/fuzz.sh --smoke    runs every seed and regression input once, then fuzzes each target briefly
#   tools/fuzz.sh --build    only builds the targets (./test does so while its tests run)
# Prints one line per target (runs, crashes) and exits non-zero when any target crashed, hung or broke one of
# its checks. A crashing input is kept in build-fuzz/crashes/TARGET/; once fixed, it belongs in
# fuzz/regressions/TARGET/, which every run (and ./test's smoke pass) goes through again.
set -euo pipefail
QRX_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$QRX_ROOT/tools/deps.sh"

seconds="${1:-}"
smoke=0
build_only=0
if [ "$seconds" = "--smoke" ]; then
    smoke=1
    seconds="${QRX_FUZZ_SMOKE_SECONDS:-3}"
elif [ "$seconds" = "--build" ]; then
    build_only=1
    seconds=0
fi
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: tools/fuzz.sh SECONDS | --smoke" >&2
    exit 2
    ;;
esac

qrx_install_deps
qrx_install_fuzz_deps
build="$QRX_ROOT/build-fuzz"
# The preset builds only the fuzz targets, and for speed with less debug information (file and line in
# reports is what counts) and -O1, which is enough for fuzzing.
qrx_configure fuzz
qrx_build_quietly "$build" "$build/fuzz-build.log" qrx_fuzz
[ "$build_only" -eq 1 ] && exit 0

rm -rf "$build/seeds"
"$build/fuzz/fuzz-seeds" "$build/seeds"

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
failed=0
# Readers of files write each input to a scratch file: memory is faster than a disk for that.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
for binary in "$build"/fuzz/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    target="${binary##*/fuzz_}"
    corpus="$build/corpus/$target"
    crashes="$build/crashes/$target"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$crashes" "$build/logs"
    inputs=("$corpus")
    for d in "$build/seeds/$target" "$QRX_ROOT/fuzz/regressions/$target"; do
        [ -d "$d" ] && inputs+=("$d")
    done
    status=0
    # The language target builds its window once and keeps it for the whole run, and Qt keeps caches of its
    # own: what stays allocated there is no leak of the code under test.
    leaks=1
    [ "$target" = language_apply ] && leaks=0
    ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=$leaks" \
    "$binary" -detect_leaks="$leaks" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "${inputs[@]}" >"$log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
    found=0
    if [ "$status" -ne 0 ]; then
        found=1
        failed=1
    fi
    echo "$target: ${runs:-0} runs, $found crashes"
    if [ "$found" -ne 0 ]; then
        grep -E "ERROR|broken promise|runtime error|Test unit written" "$log" | head -n 20 >&2 || true
        echo "  (whole output: $log)" >&2
    fi
done
[ "$smoke" -eq 1 ] && [ "$failed" -eq 0 ] && echo "fuzz smoke pass: every target ran its seeds and regressions"
exit "$failed"
