#!/usr/bin/env bash
# Builds the suite. `build.sh test` (default) makes the sanitizer build the tests run
# in (build/test); `build.sh release` makes the optimised build the demo runs (build/release);
# `build.sh tsan` makes the ThreadSanitizer build of the lock-free code's tests (build/tsan).
# `build.sh release programs` makes only the two programs (what the demo needs);
# `build.sh release package` those and the web tabs' plugin (what the packages hold).
# ZARVO_WERROR=ON (as scripts/test.sh sets it) stops the build at any compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-test}
only=${2:-}
case "$kind" in
  test)    flags=(-DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1") ;;
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_SANITIZE=OFF) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DZARVO_TSAN=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1") ;;
  *) echo "usage: $0 [test|release|tsan]" >&2; exit 2 ;;
esac
flags+=(-DZARVO_WERROR="${ZARVO_WERROR:-OFF}")
# Each phase says how long it took, so a slow run shows where its time went.
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name ($kind): $((SECONDS - start)) s" >&2
}
phase packages ./scripts/install-deps.sh
# Clones and worktrees at other paths share the compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
phase configure cmake -S . -B "build/$kind" -G Ninja "${flags[@]}" >/dev/null
if [ "$kind" = tsan ]; then
  phase build cmake --build build/tsan --target tsan_tests
elif [ "$only" = programs ]; then
  phase build cmake --build "build/$kind" --target ZarvoPlayer Cataloguer
elif [ "$only" = package ]; then
  phase build cmake --build "build/$kind" --target ZarvoPlayer Cataloguer zarvo_webtabs
else
  phase build cmake --build "build/$kind"
fi
