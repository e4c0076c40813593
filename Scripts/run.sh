#!/usr/bin/env bash
# Usage: Scripts/run.sh
#        Scripts/run.sh -config=FILE [SWITCHES]
# Builds, then plays walkthrough.txt through the host against a local backend, each step followed by what came of it.
# With arguments, runs the host on standard input against the backend that FILE names.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build development >&2 </dev/null
bin=$root/build/development/bin
(($# == 0)) || exec "$bin/KestravaneHost" "$@"

fail() {
	echo "Scripts/run.sh: $1" >&2
	exit 1
}

clean_up() {
	local child
	for child in $host $backend; do
		kill -KILL "$child" && wait "$child" || true
	done 2>/dev/null
	rm -rf "$folder"
}

# Has the host carry out a step and prints what the backend and the host make of it.
play() {
	local line events=()
	# Nobody joins under this name, so the host's line about it marks the end of the step.
	printf '%s\nwait\nshow end-of-step\n' "${1//'$password'/$password}" >&"$to_host"
	while true; do
		IFS= read -r -t 60 -u "$from_host" line || fail "the host stopped answering"
		[[ $line != '{"player":"end-of-step",'* ]] || break
		events+=("$line")
	done

	# The backend prints before it answers, so all it has to say is there by now.
	while read -t 0 -u "$from_backend"; do
		IFS= read -r -u "$from_backend" line || fail "the local backend stopped"
		echo "  backend: $line"
	done
	((${#events[@]} == 0)) || printf '  %s\n' "${events[@]}"
}

host='' backend=''
folder=$(mktemp -d)
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 1' HUP PIPE TERM
mkfifo "$folder"/{backend,host}.{in,out}
password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')

"$bin/KestravaneLocalBackend" "$folder" <"$folder/backend.in" >"$folder/backend.out" &
backend=$!
exec {to_backend}>"$folder/backend.in" {from_backend}<"$folder/backend.out"
read -r -t 60 -u "$from_backend" || fail "the local backend did not start"

"$bin/KestravaneHost" -config="$folder/Game.ini" -instanceid=walkthrough-1 \
	<"$folder/host.in" >"$folder/host.out" &
host=$!
exec {to_host}>"$folder/host.in" {from_host}<"$folder/host.out"

while IFS= read -r step; do
	if [[ -z $step || $step == '#'* ]]; then
		echo "$step"
	else
		echo "> $step"
		play "$step"
	fi
done <"$root/Scripts/walkthrough.txt"

# Both end when their input does.
exec {to_host}>&- {to_backend}>&-
wait "$host" || fail "the host ended with status $?"
wait "$backend" || fail "the local backend ended with status $?"
host='' backend=''
