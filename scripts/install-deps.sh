#!/usr/bin/env bash
# Installs every Debian package Quillmart needs to build, run and test.
# Idempotent: when everything is already there it returns at once. Installing needs root: run it
# as root, or as a user who may use sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev libimgui-dev fonts-dejavu-core
  libbullet-dev librecast-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev zlib1g-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mono-devel
  libglib2.0-bin
  desktop-file-utils appstream
  file lintian mmdebstrap jq
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    cat >&2 <<EOF
install-deps: ${#missing[@]} Debian packages are missing, and installing them needs root, but
this user is not root and there is no sudo. Either run this script as root once:
    su -c 'bash $(cd "$(dirname "$0")" && pwd)/install-deps.sh'
or, as root, install sudo and let this user use it (apt-get install sudo; adduser $(id -un) sudo;
then log in again), and run the command again. Missing: ${missing[*]}
EOF
    exit 1
  fi
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
