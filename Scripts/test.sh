#!/usr/bin/env bash
# Usage: Scripts/test.sh [PRESET [CTEST OPTIONS]]
# Builds and runs the tests.
set -euo pipefail
source "$(dirname "$0")/common.sh"

preset=${1:-development}
build "$preset" Tests/all
ctest --test-dir "$root/build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
