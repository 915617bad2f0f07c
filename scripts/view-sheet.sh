#!/usr/bin/env bash
# The eight development views of the shop at 1280x720, one windowed run each on SDL's offscreen
# driver from a fresh prepared shop: OUTDIR/<view>.png. Compare two sets with quillmart-viewsheet.
#   scripts/view-sheet.sh BUILD OUTDIR [VIEW...]
set -euo pipefail
if [[ $# -lt 2 ]]; then
    echo "usage: $0 BUILD OUTDIR [VIEW...]" >&2
    exit 2
fi
build=$1 out=$2
shift 2
game=$build/bin/quillmart
[[ -x $game ]] || { echo "$0: no game at $game (build it first)" >&2; exit 1; }
views=("$@")
[[ ${#views[@]} -gt 0 ]] || views=(street door inside shelves counter card-table pack-opening store)
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for view in "${views[@]}"; do
    # Two render threads, as the frame budget is measured; the quality fixed, not the machine's preset.
    if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
        "$game" --view "$view" --data-dir "$scratch/$view" --screenshot "$out/$view.png" \
        --size 1280x720 --quality 2 >"$scratch/$view.log" 2>&1; then
        echo "$out/$view.png"
    else
        echo "$0: view $view failed:" >&2
        tail -n 3 "$scratch/$view.log" >&2
        failed=1
    fi
done
exit $failed
