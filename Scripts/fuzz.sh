#!/usr/bin/env bash
# Usage: Scripts/fuzz.sh [SECONDS]
# Fuzzes the reading of answers and the writing of requests, for a minute unless told otherwise.
# The corpus grows from run to run in build/fuzz/corpus. An input that fails is kept in build/fuzz/findings;
# give it to build/fuzz/bin/AnswerFuzzer to see the failure again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-60}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
	echo "Usage: Scripts/fuzz.sh [SECONDS], a whole number above zero" >&2
	exit 2
fi

install_packages clang libclang-rt-dev
build fuzz AnswerFuzzer

cd "$root/build/fuzz"
mkdir -p corpus findings
bin/AnswerFuzzer corpus -dict="$root/Tests/Fuzz/dictionary" -artifact_prefix=findings/ \
	-max_total_time="$seconds" -timeout=10 -verbosity=0 -print_funcs=0 -print_final_stats=1
