#!/usr/bin/env bash
# Frame time of the windowed shop on the software rasteriser: the Gameplay scene at 1280x720,
# default quality (chosen from memory, as on a first run), llvmpipe held to LP_NUM_THREADS
# (default 2), once empty (a fresh data folder) and once stocked with the door open, so that
# customers walk in. Prints each run's --report line; with --check, exits 1 when a run's median
# is over 16.7 ms or its p95 over 20 ms.
#
# With --ledger, a third run: the shop after a game hour of autoplay with the ledger held open.
#
# usage: scripts/frame-budget.sh [--check] [--ledger] [BUILD_DIR] [SECONDS]
#   BUILD_DIR defaults to ./build, SECONDS (game seconds per run) to 40.
# The stocked shop: four card shelves and two display tables full of packs, the tutorial done,
# the shop open; the save is written with quillmart-save from the default game.
set -euo pipefail
check=0
ledger=0
while [[ "${1:-}" == --* ]]; do
    case $1 in
        --check) check=1 ;;
        --ledger) ledger=1 ;;
        *) echo "frame-budget: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
build=${1:-build}
seconds=${2:-40}
threads=${LP_NUM_THREADS:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/empty" "$work/stocked"
jq '
  def racks($n; $types): [range(0; $n) | {productType: $types[. % ($types | length)], rack_ID: .,
                                          productQuantity: 6, rackPriceTag: 3.5}];
  .Cash = 5000
  | .shop_Status = true
  | .shelf_Data = ([range(0; 4) | {ID: ., furnitureType: 0, racks: racks(4; [4, 5, 8, 9])}]
                   + [range(4; 6) | {ID: ., furnitureType: 1, racks: racks(4; [10, 11])}])
  | .products_Data[0].single_Prouct_Data |= map(
      if .productType == 0 then .numberOfProducts_Bought = 4 | .placed_Objects = 4
      elif .productType == 1 then .numberOfProducts_Bought = 2 | .placed_Objects = 2
      else . end)
' "$root/content/data/DefaultData.json" >"$work/stocked.json"
"$build/bin/quillmart-save" from-json "$work/stocked.json" "$work/stocked/Loomhall.Data" >/dev/null
printf 'ToturialDone=1\n' >"$work/stocked/prefs.ini"

status=0
shops=(empty stocked)
if ((ledger)); then
    # A game hour of the headless autoplay gives the books a history; the windowed run then
    # opens them (--view ledger) and holds them open for the rest of its seconds.
    mkdir -p "$work/ledger"
    "$build/bin/quillmart" --headless --autoplay --seconds 3600 --seed 1 --data-dir "$work/ledger" \
        >/dev/null 2>&1
    shops+=(ledger)
fi
for shop in "${shops[@]}"; do
    view=()
    [[ "$shop" == ledger ]] && view=(--view ledger --screenshot "$work/ledger.png")
    line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads \
        "$build/bin/quillmart" --scene Gameplay --size 1280x720 --seconds "$seconds" --report "${view[@]}" \
        --data-dir "$work/$shop" 2>/dev/null | grep '"frame_ms_median"' | head -n 1)
    echo "{\"shop\":\"$shop\",\"lp_num_threads\":\"$threads\",${line#\{}"
    if ((check)); then
        median=$(jq '.frame_ms_median' <<<"$line")
        p95=$(jq '.frame_ms_p95' <<<"$line")
        if ! jq -e --argjson m "$median" --argjson p "$p95" -n '$m <= 16.7 and $p <= 20' >/dev/null; then
            echo "frame-budget: the $shop shop is over budget (median $median ms, p95 $p95 ms)" >&2
            status=1
        fi
    fi
done
exit $status
