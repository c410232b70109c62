#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (build/fuzz) and runs each
# for SECONDS (default 60), one after the other in a single process each. New inputs
# go to build/fuzz/corpus/<harness>/ (the seeds in the tree are only read), faults to
# build/fuzz/artifacts/<harness>/. Names after SECONDS pick harnesses (default: all).
# Ends with one line per harness: executions, coverage, and whether it found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
./scripts/install-deps.sh
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARVO_FUZZ=ON -DZARVO_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target zarvo_fuzzers

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi
export AURIVO_BACKEND=null QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
summary=()
failed=0
for name in "${harnesses[@]}"; do
  corpus=build/fuzz/corpus/$name artifacts=build/fuzz/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  log=build/fuzz/$name.log
  seeds=()
  for dir in tests/fuzz/corpus/$name tests/fuzz/reproducers/$name; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  echo "== $name for ${seconds}s"
  status=0
  # 2 GB in all, 1 GB in one allocation and 10 s for one input are far beyond what
  # any real file needs.
  "build/fuzz/bin/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  verdict=clean
  if [ "$status" -ne 0 ]; then
    verdict="FAULT (see $log, input in $artifacts/)"
    failed=1
  fi
  summary+=("$(printf '%-26s executions %-10s coverage %-6s features %-7s %s' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$verdict")")
done
printf '%s\n' "${summary[@]}"
exit $failed
