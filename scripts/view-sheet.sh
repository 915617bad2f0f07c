#!/usr/bin/env bash
# The eight development views of the shop at 1280x720, one windowed run each on SDL's offscreen
# driver from a fresh prepared shop (quillmart --view): OUTDIR/<view>.png. Given BEFORE and SHEET
# as well, it then lays BEFORE/<view>.png | OUTDIR/<view>.png side by side, a row a view, in SHEET.
#   scripts/view-sheet.sh BUILD OUTDIR [BEFORE SHEET]
#   VIEWS="door store" scripts/view-sheet.sh build /tmp/views   # only these
set -euo pipefail
if [[ $# -ne 2 && $# -ne 4 ]]; then
    echo "usage: $0 BUILD OUTDIR [BEFORE SHEET]" >&2
    exit 2
fi
build=$1 out=$2
game=$build/bin/quillmart sheet=$build/bin/quillmart-viewsheet
for tool in "$game" "$sheet"; do
    [[ -x $tool ]] || { echo "$0: no $tool (build it first)" >&2; exit 1; }
done
read -r -a views <<<"${VIEWS:-street door inside shelves counter card-table pack-opening store}"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for view in "${views[@]}"; do
    # Two render threads, as the frame budget is measured; the quality fixed, not the machine's preset.
    if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
        "$game" --view "$view" --data-dir "$scratch/$view" --screenshot "$out/$view.png" \
        --size 1280x720 --quality 2 >"$scratch/$view.log" 2>&1; then
        echo "$0: view $view failed:" >&2
        tail -n 3 "$scratch/$view.log" >&2
        exit 1
    fi
    echo "$out/$view.png"
done
if [[ $# -eq 4 ]]; then
    "$sheet" "$4" "$3" "$out" "${views[@]}"
    echo "$4"
fi
