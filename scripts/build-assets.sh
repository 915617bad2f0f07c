#!/usr/bin/env bash
# Rebuilds every modelled prop: each script in assets/props/ (but the shared common.py) runs in
# Blender 3.4 headless and writes its .glb files into content/models/. The outputs are committed,
# so building or playing the game never needs Blender; run this after changing a script.
#   scripts/build-assets.sh [SCRIPT...]     (default: all of assets/props/*.py)
# Installs Debian's blender (and python3-numpy, which its glTF exporter imports) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

needed=()
command -v blender >/dev/null || needed+=(blender)
dpkg-query -W -f='${Status}' python3-numpy 2>/dev/null | grep -q 'install ok installed' || needed+=(python3-numpy)
if [ ${#needed[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "build-assets: ${needed[*]} missing; install as root" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for f in assets/props/*.py; do
    [ "$(basename "$f")" = common.py ] || scripts+=("$f")
  done
fi

mkdir -p content/models
for script in "${scripts[@]}"; do
  log=$(mktemp)
  if ! blender -b --factory-startup --python-exit-code 1 -P "$script" -- content/models >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "build-assets: $script failed" >&2
    exit 1
  fi
  grep '^asset ' "$log" || true
  rm -f "$log"
done
