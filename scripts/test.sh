#!/usr/bin/env bash
# Command two: install what is missing, build with sanitizers and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests' build stops at any compiler warning; a plain build only shows them.
export ZARVO_WERROR=${ZARVO_WERROR:-ON}
./scripts/build.sh test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$SECONDS
status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@" || status=$?
echo "== tests (test): $((SECONDS - start)) s"
[ "$status" = 0 ] || exit "$status"
# The lock-free code (output layer, decks) again under ThreadSanitizer (a build of its
# own, build/tsan): ZARVO_TSAN=1 runs it.
if [ "${ZARVO_TSAN:-0}" = 1 ]; then
  ./scripts/build.sh tsan
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} ctest --test-dir build/tsan -L tsan --output-on-failure -j "$(nproc)"
fi
