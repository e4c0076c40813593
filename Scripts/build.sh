#!/usr/bin/env bash
# Usage: Scripts/build.sh [PRESET]
# Installs what is missing and builds the programs into build/PRESET/bin.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build "${1:-development}"
