#!/usr/bin/env bash
# The display taken away under the running program: a virtual X server of its own, the program in it
# playing INPUT until the screenshot READY is written, then the server ended (SIGTERM, as at a session's
# end). Prints "exit CODE after MS ms" (how long the program took to end once the server had gone) or
# "still running after 20 s"; the program's standard error is this script's. Run in the data folder.
# Usage: xvfb-lost.sh PROGRAM INPUT READY
set -euo pipefail
program=$1
input=$2
ready=$3
# shellcheck source=xvfb-env.sh
source "$(dirname "$0")/xvfb-env.sh"
number=$(mktemp)
trap 'rm -f "$suppressions" "$number"; [ -n "${server:-}" ] && kill "$server" 2>/dev/null; true' EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
for _ in $(seq 1 100); do
  [ -s "$number" ] && break
  sleep 0.1
done
[ -s "$number" ] || fail "the X server did not start"
DISPLAY=":$(tr -d '\n' <"$number")" "$program" --input "$input" &
pid=$!
for _ in $(seq 1 3000); do
  [ -e "$ready" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the display went away"
  sleep 0.1
done
[ -e "$ready" ] || fail "the program never wrote $ready"
sleep 0.5
kill "$server"
wait "$server" 2>/dev/null || true
server=
start=$(date +%s%N)
for _ in $(seq 1 400); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  echo "still running after 20 s"
  exit 0
fi
code=0
wait "$pid" || code=$?
echo "exit $code after $((($(date +%s%N) - start) / 1000000)) ms"
