# Installs what building and testing need on Debian 12, when it is missing. Sourced by ./run and ./test.
QRX_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-serialport-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev libgl-dev libxcb1-dev libgtest-dev zlib1g-dev fonts-dejavu-core dpkg-dev man-db poppler-utils ccache"

qrx_install_deps() {
    local missing=""
    for p in $QRX_PACKAGES "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

# The fuzz targets and the ThreadSanitizer build are built with clang and its sanitizer runtimes.
qrx_install_fuzz_deps() {
    qrx_install_deps clang libclang-rt-14-dev
}

# qrx_configure PRESET [CMAKE OPTIONS]: the build folder of a preset of CMakePresets.json (default: build/,
# asan: build-asan/, tsan: build-tsan/ and fuzz: build-fuzz/ with clang). ccache and precompiled headers
# are the top CMakeLists.txt's business.
qrx_configure() {
    local preset="$1"
    shift
    (cd "$QRX_ROOT" && cmake --preset "$preset" "$@" >/dev/null)
}

# qrx_build_quietly FOLDER LOG TARGET...: builds the targets; the compiler's output goes to LOG and is shown
# only when the build fails.
qrx_build_quietly() {
    local dir="$1" log="$2"
    shift 2
    cmake --build "$dir" -j"$(nproc)" --target "$@" >"$log" 2>&1 || {
        cat "$log"
        return 1
    }
}
