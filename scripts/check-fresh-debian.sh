#!/usr/bin/env bash
# Installs the built Debian package on a minimal Debian 12 root, as a newcomer would, and plays
# it there as a plain user: headless for 20 game seconds, then windowed through SDL's offscreen
# driver for 2 s with a screenshot that must show the shop. The root comes from mmdebstrap
# (minbase) with this machine's own apt sources and lives in memory; the packages it fetched are
# kept in /var/cache/quillmart/fresh-debian ($QM_FRESH_DEBIAN_CACHE) for the next run. The
# package goes in with `apt-get install ./quillmart_….deb` and no recommended packages, so its
# Depends alone must be enough to open a window. mmdebstrap mounts /dev, /proc and /sys for the
# steps in the root and takes them down; the trap takes down whatever is still mounted under the
# work folder and removes it, however the script ends. Needs root.
#
#   scripts/check-fresh-debian.sh BUILD_DIR
set -euo pipefail
fail() {
  echo "check-fresh-debian: $*" >&2
  exit 1
}
build=$(cd "${1:?usage: check-fresh-debian.sh BUILD_DIR}" && pwd)
[ "$(id -u)" -eq 0 ] || fail "needs root (mmdebstrap and chroot): sudo bash scripts/check-fresh-debian.sh $1"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing: run bash scripts/install-deps.sh"

work=$(mktemp -d /tmp/qm-fresh-debian.XXXXXX)
cleanup() {
  set +e  # whatever fails here, the rest must still run
  # Innermost first; lazily, so a busy mount cannot keep the rest mounted.
  awk -v w="$work/" 'index($2, w) == 1 { print $2 }' /proc/self/mounts | sort -r | while read -r m; do umount -l "$m"; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start=$SECONDS

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null
deb=$(echo "$work"/deb/quillmart_*.deb)
[ -f "$deb" ] || fail "cpack made no package"

# The machine's own apt sources, as apt reads them.
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$f" && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || fail "no apt sources in /etc/apt"

# The steps in the root, as root: the package, then a plain user who plays it from a login
# shell (so `quillmart` must be on a user's PATH) with the default data folder. Each step's exit
# code is written down and judged outside, where its log can be shown.
mkdir -p "$work/qm"
cp "$deb" "$work/qm/"
cat >"$work/qm/in-root.sh" <<'EOF'
export DEBIAN_FRONTEND=noninteractive
cd /srv/qm
t0=$(date +%s)
apt-get install -y -q --no-install-recommends ./quillmart_*.deb >apt.log 2>&1
echo $? >apt.rc
t1=$(date +%s)
useradd --create-home player && install -d -o player out || exit 0
runuser -l player -c 'cd /srv/qm/out && quillmart --autoplay --headless --seconds 20 --report >headless.json 2>headless.log; echo $? >headless.rc'
t2=$(date +%s)
runuser -l player -c 'cd /srv/qm/out && SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 quillmart --scene Gameplay --seconds 2 --size 640x360 --report --screenshot shot.png >windowed.json 2>windowed.log; echo $? >windowed.rc'
echo "package $((t1 - t0)) s, headless $((t2 - t1)) s, windowed $(($(date +%s) - t2)) s" >times
exit 0
EOF

# The root lives in memory (about 800 MB): written faster than to disk, and gone at once after.
root=$work/root
mkdir "$root"
mount -t tmpfs -o size=3G,mode=0755 qm-fresh-debian "$root"
# The packages fetched last time, kept between runs (only those the last run used), so a run
# downloads only what changed on the mirror.
cache=${QM_FRESH_DEBIAN_CACHE:-/var/cache/quillmart/fresh-debian}
mkdir -p "$cache"
mmdebstrap --variant=minbase --mode=root --skip=cleanup --skip=essential/unlink \
  --aptopt='Acquire::Languages "none"' --dpkgopt=force-unsafe-io \
  --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/locale/*' \
  --dpkgopt='path-exclude=/usr/share/doc/*' \
  --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\" && cp -a '$cache/.' \"\$1/var/cache/apt/archives/\"" \
  --customize-hook="cp -r '$work/qm' \"\$1/srv/qm\"" \
  --chrooted-customize-hook='sh /srv/qm/in-root.sh' \
  --customize-hook="rm -rf '$cache.new' && mkdir '$cache.new' && cp \"\$1\"/var/cache/apt/archives/*.deb '$cache.new/' && rm -rf '$cache' && mv '$cache.new' '$cache'" \
  bookworm "$root" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 ||
  { tail -n 30 "$work/mmdebstrap.log" >&2; fail "mmdebstrap failed"; }
echo "check-fresh-debian: root made, package installed and played in $((SECONDS - start)) s ($(cat "$root/srv/qm/times" 2>/dev/null))"

qm=$root/srv/qm
out=$qm/out
step() {  # WHAT FILE_STEM: the step's exit code must be 0
  local rc
  rc=$(cat "$2.rc" 2>/dev/null || echo none)
  [ "$rc" = 0 ] || { tail -n 30 "$2.log" >&2 || true; fail "$1 failed (exit $rc)"; }
}
step "apt-get install ./$(basename "$deb")" "$qm/apt"
step "the headless run" "$out/headless"
step "the windowed run" "$out/windowed"
if grep '^\[error\]' "$out/headless.log" "$out/windowed.log"; then fail "the game logged errors"; fi
for run in headless windowed; do
  [ "$(wc -l <"$out/$run.json")" -eq 1 ] && jq -e 'type == "object"' "$out/$run.json" >/dev/null ||
    fail "the $run run's report is not one JSON object: $(cat "$out/$run.json")"
done
jq -e '.game_seconds >= 20' "$out/headless.json" >/dev/null || fail "the headless run stopped early: $(cat "$out/headless.json")"
jq -e '.game_seconds >= 2 and .scene == "Gameplay"' "$out/windowed.json" >/dev/null ||
  fail "the windowed run: $(cat "$out/windowed.json")"
[ -n "$(ls -A "$root/home/player/.local/share/Quillmart" 2>/dev/null)" ] || fail "nothing saved in the player's data folder"
"$build/bin/quillmart-pngcheck" "$out/shot.png" 640 360 >/dev/null || fail "the screenshot is missing or blank"
echo "check-fresh-debian: ok in $((SECONDS - start)) s, drawn by $(jq -r .renderer "$out/windowed.json")"
