#!/usr/bin/env bash
# Installs what is needed, builds and runs every test twice: once as users build it (Release,
# here with warnings as errors) and once under AddressSanitizer + UndefinedBehaviorSanitizer
# (clang); then every fuzz target of that second build briefly on its seeds (a target that no
# longer builds, or fails on a seed, fails the run).
# The first run's ctest includes `packaging` (scripts/check-package.sh): the install to a
# temporary prefix, the installed game run from another folder, the .deb, its contents and
# lintian; then, as root, the .deb on a bare Debian 12 root (scripts/check-fresh-debian.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_suite build -DCMAKE_BUILD_TYPE=Release -DQM_WERROR=ON
# The benchmarks are built above; a short smoke run proves they start.
./build/bin/quillmart-bench --benchmark_min_time=0.01 >/dev/null
# Render check: one windowed second of the demo shop through SDL's offscreen EGL driver (no X
# server needed), then the screenshot must have the requested size and real content.
render_dir=$(mktemp -d)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 ./build/bin/quillmart --scene Demo --seconds 1 \
  --size 640x360 --screenshot "$render_dir/shop.png" --data-dir "$render_dir/data"
./build/bin/quillmart-pngcheck "$render_dir/shop.png" 640 360
rm -rf "$render_dir"
# The package on a bare Debian 12 root, installed and played as a newcomer would (30 s with its
# package cache warm, about a minute cold); it needs root for mmdebstrap and chroot, as CI has.
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/check-fresh-debian.sh build
else
  echo "check-fresh-debian skipped: it needs root (sudo bash scripts/check-fresh-debian.sh build)"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One clang build serves the sanitizer suite and the fuzz targets (the libraries carry the
# fuzzer's coverage as well): a build of its own for the fuzz targets cost as much again as this
# one. Line tables are all a sanitizer report needs; full debug info only slows the build.
CC=clang CXX=clang++ run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQM_WERROR=ON \
  -DQM_SANITIZE=ON -DQM_BUILD_FUZZ=ON -DQM_BUILD_BENCH=OFF -DQM_HARDENING=OFF
# Then 2 s per fuzz target on its seeds.
bash scripts/fuzz.sh 2 "$jobs" build-asan
echo "all tests passed"
