#!/usr/bin/env bash
# Records autoplay and chaos runs and replays each headless: every game minute's state must match.
# Prints one line per run: the mode, the seed, the file's size per game minute and the replay's
# own summary (minutes checked, mismatches, speed against real time). Exits 1 when one differed.
#
#   scripts/replay-check.sh [SECONDS] [SEEDS]     default 3600 game seconds, seeds "1 2 3 4 5"
#
# BUILD (default build) is the build folder, JOBS (default 2) the runs at once.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
game=$build/bin/quillmart
seconds=${1:-3600}
seeds=${2:-1 2 3 4 5}
jobs=${JOBS:-2}
[[ -x "$game" ]] || { echo "replay-check: no game at $game (build first, or set BUILD)" >&2; exit 2; }
work=$(mktemp -d -t qm-replay-check.XXXXXX)
trap 'rm -rf "$work"' EXIT

export game seconds work
check() {
    local mode=$1 seed=$2 name="$1-$2" how=(--autoplay)
    [[ "$mode" == chaos ]] && how=(--autoplay chaos)
    "$game" "${how[@]}" --headless --seconds "$seconds" --seed "$seed" --data-dir "$work/$name" \
        --record "$work/$name.qmreplay" >/dev/null 2>&1 || true
    local bytes summary
    bytes=$(stat -c %s "$work/$name.qmreplay")
    summary=$("$game" --replay "$work/$name.qmreplay" --headless 2>/dev/null | tail -1) || true
    printf '%-8s seed %-3s %6.1f KB/game minute  %s\n' "$mode" "$seed" \
        "$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { print b / 1024 / (s / 60) }')" "$summary"
}
export -f check
for m in autoplay chaos; do for s in $seeds; do echo "$m $s"; done; done |
    xargs -P "$jobs" -L1 bash -c 'check "$0" "$1"' | sort | tee "$work/summary"
! grep -q "[1-9][0-9]* mismatch" "$work/summary"
