#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in BUILD, default build-fuzz/), writes their seed
# corpora and runs each target for SECONDS (default 5) on its corpus, JOBS at a time (default 2;
# the build's jobs too). Any crash, leak or broken check fails the script and leaves the input in
# BUILD/artifacts/.
#   bash scripts/fuzz.sh [SECONDS] [JOBS] [BUILD]
# A BUILD that exists is used as it was configured (CI hands in its clang sanitizer build, which
# has the targets too); a new one is configured with the fuzz targets only.
# CI runs it briefly so that a target that no longer builds or fails on its seeds fails the build;
# a long run (600 s) searches for real.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
jobs=${2:-2}
build=${3:-build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  # The distribution's hardening flags are left out: the sanitizers check the same and more.
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_FUZZ=ON \
    -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON -DQM_HARDENING=OFF >/dev/null
fi
targets=(save_reader save_json settings prefs installed_packages analytics_outbox ad_config ad_inventory
         promo_descriptor content picture replay_reader model)
cmake --build "$build" -j "$jobs" --target fuzz_seeds "${targets[@]/#/fuzz_}"

corpus=$build/corpus
artifacts=$build/artifacts
mkdir -p "$corpus" "$artifacts"
"$build/bin/fuzz_seeds" "$corpus"

run() {
  local t=$1
  # Inputs it learns go into a folder of the run's own, so the seeds stay what the program wrote.
  mkdir -p "$corpus/$t.found"
  if "$build/bin/fuzz_$t" "$corpus/$t.found" "$corpus/$t" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="$artifacts/$t-" -print_final_stats=1 >"$artifacts/$t.log" 2>&1; then
    echo "fuzz_$t: $(grep -m1 'stat::number_of_executed_units' "$artifacts/$t.log" | awk '{print $2}') executions, clean"
  else
    echo "fuzz_$t FAILED, see $artifacts/$t.log"; tail -n 30 "$artifacts/$t.log"; return 1
  fi
}
export -f run
export seconds corpus artifacts build
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
