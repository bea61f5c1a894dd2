#!/usr/bin/env bash
# Builds the link tests (and the command and polling tests, where they exist) with clang and
# ThreadSanitizer in build-tsan and runs each test on its own.
#   tools/tsan.sh [GTEST FILTER]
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
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ CC=clang cmake -S "$QRX_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQRX_SANITIZE=thread "${launcher[@]}" >/dev/null
programs=()
targets="$(cmake --build "$build" --target help)"
for p in link_tests commands_tests; do
    grep -q "^$p:" <<<"$targets" && programs+=("$p")
done
[ "${#programs[@]}" -gt 0 ] || {
    echo "tools/tsan.sh: no test programs to build" >&2
    exit 1
}
# Built without test discovery's runs: the programs are listed below, one test at a time.
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" qrx-sim >"$build/tsan-build.log" 2>&1 || {
    cat "$build/tsan-build.log"
    exit 1
}

# Reports of the test program and of the simulators it starts land in $reports, one file per process.
reports="$build/tsan-reports"
export TSAN_OPTIONS="suppressions=$QRX_ROOT/tools/sanitizers/tsan.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:ignore_noninstrumented_modules=1:log_path=$reports/report"
export QT_QPA_PLATFORM=offscreen
filter="${1:-*}"
passed=0 skipped=0 failed=0
mkdir -p "$build/logs"
for program in "${programs[@]}"; do
    binary="$(find "$build/tests" -maxdepth 1 -name "$program" -type f)"
    suite=""
    while IFS= read -r line; do
        case "$line" in
        [A-Za-z]*) suite="${line%% *}" ;;
        " "*)
            name="$suite${line#  }"
            name="${name%% *}"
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
            ;;
        esac
    done < <("$binary" --gtest_list_tests --gtest_filter="$filter")
done
echo "ThreadSanitizer: $passed passed, $skipped skipped (they start a process), $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
