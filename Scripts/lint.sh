#!/usr/bin/env bash
# Usage: Scripts/lint.sh
# Checks the format of all C++ sources.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"

install_packages clang-format
find Source Platform Programs Tests Benchmarks \( -name '*.h' -o -name '*.cpp' \) -print0 |
	xargs -0 clang-format --dry-run --Werror
