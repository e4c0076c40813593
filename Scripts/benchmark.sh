#!/usr/bin/env bash
# Usage: Scripts/benchmark.sh
# Runs bursts of joins through the shipping host against nginx on loopback, beside a bare libcurl loop that posts
# the same requests, and prints each figure with its target. The times mean most on an otherwise idle machine.
# Fails if a check is lost.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages nginx-light libnginx-mod-http-echo
build shipping Benchmarks/all >&2 </dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
PATH=$PATH:/usr/sbin "$root/build/shipping/bin/JoinBenchmark" "$folder"
