#!/usr/bin/env bash
# Explores chaos seeds: runs `quillmart --autoplay chaos` headless for each seed, side by side, and
# prints every failing seed with its first failure and the line that reruns it.
#
#   scripts/chaos.sh N [SECONDS]           N fresh seeds (default 3600 game seconds each)
#   SEEDS="3 7" scripts/chaos.sh [SECONDS]  those seeds
#
# BUILD (default build) is the build folder, JOBS (default: the cores) the runs at once, KEEP=1
# keeps the data folders and logs. A failing seed's replay of its last minutes is kept in
# REPLAYS (default BUILD/chaos-replays) and named with the line that plays it. Exits 1 when a seed
# failed.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
game=$build/bin/quillmart
jobs=${JOBS:-$(nproc)}
if [[ -n "${SEEDS:-}" ]]; then
    seeds=$SEEDS
    seconds=${1:-3600}
else
    count=${1:?usage: scripts/chaos.sh N [SECONDS]   or   SEEDS="1 2" scripts/chaos.sh [SECONDS]}
    seconds=${2:-3600}
    # Fresh seeds: from the clock, so each exploration looks somewhere new.
    first=$(( ($(date +%s%N) / 1000) % 1000000000 ))
    seeds=$(seq "$first" $((first + count - 1)))
fi
[[ -x "$game" ]] || { echo "chaos: no game at $game (build first, or set BUILD)" >&2; exit 2; }

replays=${REPLAYS:-$build/chaos-replays}
work=$(mktemp -d -t qm-chaos.XXXXXX)
[[ "${KEEP:-0}" == 1 ]] || trap 'rm -rf "$work"' EXIT

export game seconds work replays
run_seed() {
    local seed=$1
    rm -f "$replays"/seed-"$seed"-minute-*.qmreplay
    "$game" --autoplay chaos --headless --seconds "$seconds" --seed "$seed" --report \
        --data-dir "$work/$seed" --record-on-failure "$replays" >"$work/$seed.log" 2>&1
    echo "$?" >"$work/$seed.status"
}
export -f run_seed
printf '%s\n' $seeds | xargs -P "$jobs" -I{} bash -c 'run_seed {}'

failed=0
for seed in $seeds; do
    report=$(grep '^{"frames"' "$work/$seed.log" | tail -n 1 || true)
    status=$(cat "$work/$seed.status")
    field() { sed -n "s/.*\"$1\":\\([0-9]*\\).*/\\1/p" <<<"$report"; }
    if [[ "$status" != 0 || -z "$report" ]]; then
        why="the game exited with $status: $(tail -n 1 "$work/$seed.log")"
    elif [[ "$(field consistency_errors)" != 0 || "$(field stuck_failures)" != 0 ]]; then
        why=$(sed -n 's/.*"chaos_failure_texts":\["\(\([^"\\]\|\\.\)*\)".*/\1/p' <<<"$report")
    else
        echo "seed $seed: ok ($(field chaos_actions) actions, $(field restarts) restarts, $(field kills) kills, $(field stuck_checks) stuck checks)"
        continue
    fi
    failed=$((failed + 1))
    echo "seed $seed: FAILED: $why"
    echo "  rerun: $game --autoplay chaos --headless --seconds $seconds --seed $seed --report --data-dir /tmp/qm-chaos-$seed"
    for f in "$replays"/seed-"$seed"-minute-*.qmreplay; do
        [[ -f "$f" ]] && echo "  replay: $game --replay $f --headless"
    done
done
echo "chaos: $failed of $(wc -w <<<"$seeds") seeds failed"
[[ $failed == 0 ]]
