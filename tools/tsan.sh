#!/usr/bin/env bash
# Builds the link tests, the command and polling tests of the core, and the window's polling, command and
# line-fault tests with clang and ThreadSanitizer in build-tsan and runs each test on its own.
#   tools/tsan.sh [GTEST FILTER]   (the filter narrows every program's own selection)
# A test that starts a program through QProcess (qrxctl) cannot run here: clang 14's ThreadSanitizer aborts
# when QProcess starts the child. Such tests are listed as skipped; every other test, the ones against
# qrx-sim included (the simulator is started without QProcess in this build), must pass without a report.
# Debian's Qt is not built with ThreadSanitizer, so what happens inside Qt (its futex-based QMutex, its
# atomics, the event queue that hands queued calls between threads) is invisible to it: an event Qt
# allocates on a worker and frees on the window's thread after delivery looks like a race.
# ignore_noninstrumented_modules=1 has it ignore what Qt's own code does through the runtime's interceptors
# (allocations, frees, copies); our code stays fully checked. tools/sanitizers/tsan.supp names the other
# places inside Qt, each with its reason. A report in our code is fixed, never listed there.
set -euo pipefail
QRX_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$QRX_ROOT/tools/deps.sh"
qrx_install_deps
qrx_install_fuzz_deps

build="$QRX_ROOT/build-tsan"
qrx_configure tsan
# Each program with the tests of it that run here: the window's tests that exchange with the controller
# from its threads (polling, commands, line faults); the rest of the window's tests run on one thread.
declare -A selection=(
    [link_tests]="*"
    [commands_tests]="*"
    [window_tests]="WindowPollingTest.*:WindowCommands.*:LineFaults.*"
)
programs=()
targets="$(cmake --build "$build" --target help)"
for p in link_tests commands_tests window_tests; do
    grep -q "^$p:" <<<"$targets" && programs+=("$p")
done
[ "${#programs[@]}" -gt 0 ] || {
    echo "tools/tsan.sh: no test programs to build" >&2
    exit 1
}
# Built without test discovery's runs: the programs are listed below, one test at a time.
qrx_build_quietly "$build" "$build/tsan-build.log" "${programs[@]}" qrx-sim

# Reports of the test program and of the simulators it starts land in $reports, one file per process.
reports="$build/tsan-reports"
export TSAN_OPTIONS="suppressions=$QRX_ROOT/tools/sanitizers/tsan.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:ignore_noninstrumented_modules=1:log_path=$reports/report"
export QT_QPA_PLATFORM=offscreen
filter="${1:-*}"
# The full names of the tests of BINARY in its SELECTION that also match FILTER, one a line.
test_names() {
    local binary="$1" selection="$2" filter="$3" suite="" line name
    while IFS= read -r line; do
        case "$line" in
        [A-Za-z]*) suite="${line%% *}" ;;
        " "*)
            name="$suite${line#  }"
            name="${name%% *}"
            if matches_filter "$name" "$filter"; then echo "$name"; fi
            ;;
        esac
    done < <("$binary" --gtest_list_tests --gtest_filter="$selection")
}
# A gtest filter without negative patterns: NAME matches one of the ':'-separated globs.
matches_filter() {
    local name="$1" pattern patterns
    IFS=':' read -ra patterns <<<"$2"
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2254
        case "$name" in $pattern) return 0 ;; esac
    done
    return 1
}
passed=0 skipped=0 failed=0
mkdir -p "$build/logs"
for program in "${programs[@]}"; do
    binary="$(find "$build/tests" -maxdepth 1 -name "$program" -type f)"
    while IFS= read -r name; do
        log="$build/logs/${name//\//_}.log"
        status=0
        rm -rf "$reports" && mkdir -p "$reports"
        "$binary" --gtest_filter="$name" >"$log" 2>&1 || status=$?
        cat "$reports"/* >>"$log" 2>/dev/null || true
        if grep -q "ThreadSanitizer: CHECK failed" "$log" && grep -q "ForkAfter" "$log"; then
            echo "skipped $name (starts a process through QProcess)"
            skipped=$((skipped + 1))
        elif grep -q "WARNING: ThreadSanitizer" "$log"; then
            echo "REPORT  $name ($log)"
            failed=$((failed + 1))
            sed -n '/WARNING: ThreadSanitizer/,/^SUMMARY/p' "$log" | head -n 80
        elif [ "$status" -eq 0 ]; then
            passed=$((passed + 1))
        else
            echo "FAILED  $name (exit $status, $log)"
            failed=$((failed + 1))
        fi
    done < <(test_names "$binary" "${selection[$program]}" "$filter")
done
echo "ThreadSanitizer: $passed passed, $skipped skipped (they start a process), $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
