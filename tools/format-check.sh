#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says, without changing them.
#   tools/format-check.sh            every tracked .cpp and .h
#   tools/format-check.sh BASE       only those changed since the commit BASE
# Prints each place that differs and exits non-zero when there is one; `clang-format -i FILE` mends it.
set -euo pipefail
QRX_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$QRX_ROOT/tools/deps.sh"
qrx_install_deps clang-format
cd "$QRX_ROOT"
if [ $# -gt 0 ]; then
    files="$(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')"
else
    files="$(git ls-files '*.cpp' '*.h')"
fi
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files
echo "format: $(echo "$files" | wc -l) files as .clang-format says"
