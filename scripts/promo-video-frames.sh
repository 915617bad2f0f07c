#!/usr/bin/env bash
# Frame times of the windowed game while its promotion videos arrive, each as large as the game
# takes (32 MiB: the local ad server's clip padded with an MP4 "free" box). The game runs from its
# start (the menu fetches the videos; --promo-video opens the app-open promotion once they are in,
# so one also plays) on SDL's offscreen driver at 1280x720 with llvmpipe held to LP_NUM_THREADS
# (default 2), and prints its --report line with the videos that came in; with --check, exits 1
# unless all three came in and the worst frame after each scene's first second (frame_ms_max)
# stayed under 25 ms. KEEP=1 keeps the work folder (server and game logs).
#
# usage: scripts/promo-video-frames.sh [--check] [BUILD_DIR] [SECONDS]
#   BUILD_DIR defaults to ./build, SECONDS (game seconds) to 30.
set -euo pipefail
check=0
if [[ "${1:-}" == "--check" ]]; then
    check=1
    shift
fi
build=${1:-build}
seconds=${2:-30}
threads=${LP_NUM_THREADS:-2}
mib=32
work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
[[ -n "${KEEP:-}" ]] && trap - EXIT

mkdir -p "$work/ads/promo" "$work/data"
"$build/bin/quillmart-adserver" --port 0 --content "$work/ads" --quiet >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^quillmart-adserver: http' "$work/server.log" && break
    sleep 0.1
done
base=$(sed -n 's|^quillmart-adserver: \(http://[^ ]*/\) serving.*|\1|p' "$work/server.log")
[[ -n "$base" ]] || { echo "promo-video-frames: the ad server did not start" >&2; cat "$work/server.log" >&2; exit 2; }

# The server makes each clip on its first request and serves a file already there as it is: fetch
# each once, then pad it in place.
ids=$(curl -sf "${base}promo/Video.json" | jq -r '."AppsList-Android"[].Id')
for id in $ids; do
    file="$work/ads/promo/$id.mp4"
    curl -sf -o /dev/null "${base}promo/$id.mp4"
    python3 - "$file" "$mib" <<'EOF'
import os, struct, sys
path, mib = sys.argv[1], int(sys.argv[2])
pad = (mib << 20) - os.path.getsize(path)
with open(path, "ab") as f:
    f.write(struct.pack(">I", pad) + b"free")
    f.write(bytes(pad - 8))
EOF
done

jq -n --arg url "${base}promo/" '{DescriptorUrl: $url, AdServerUrl: "", JsonLink: ""}' >"$work/data/settings.json"
printf 'ToturialDone=1\n' >"$work/data/prefs.ini"
line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads \
    "$build/bin/quillmart" --promo-video --size 1280x720 --seconds "$seconds" --report \
    --data-dir "$work/data" 2>"$work/game.log" | grep '"frame_ms_max"' | head -n 1)
videos=$(grep -c 'CrossPromo: video of .* in$' "$work/game.log" || true)
echo "{\"videos_mib\":$mib,\"videos_in\":$videos,\"lp_num_threads\":\"$threads\",${line#\{}"
if ((check)); then
    max=$(jq '.frame_ms_max' <<<"$line")
    if ((videos < 3)) || ! jq -e --argjson m "$max" -n '$m < 25' >/dev/null; then
        echo "promo-video-frames: $videos of 3 videos in, worst frame $max ms (limit 25 ms)" >&2
        exit 1
    fi
fi
