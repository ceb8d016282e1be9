#!/usr/bin/env bash
# Fails when a C++ source under the given root strays from the committed .clang-format style, and
# names the files.
set -euo pipefail
cd "$1"
report=$(find app platform game tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
         xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run -Werror 2>&1 >/dev/null || true)
if [ -n "$report" ]; then
    echo "not in the house style (run clang-format -i on them):"
    grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
    exit 1
fi
