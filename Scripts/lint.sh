#!/usr/bin/env bash
# Usage: Scripts/lint.sh
# Checks the format of all C++ sources, then runs clang-tidy on those of the programs.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"

install_packages clang-format clang-tidy
find Source Platform Programs Tests Benchmarks \( -name '*.h' -o -name '*.cpp' \) -print0 |
	xargs -0 clang-format --dry-run --Werror

# The sources include generated headers, and the build's commands hold options that only GCC knows.
build development
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed 's/ -fno-lifetime-dse//; s/ -Wno-restrict//' build/development/compile_commands.json >"$commands/compile_commands.json"
find Source Platform Programs -name '*.cpp' -print0 | xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p "$commands"
