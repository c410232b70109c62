#!/usr/bin/env bash
# Makes the Debian package from the optimised build (build/release): installs what is
# missing, builds, and runs CPack. The package lands in build/release/package/ and
# installs with `sudo apt install ./build/release/package/zarvo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh release
cpack --config build/release/CPackConfig.cmake -B build/release/package
ls build/release/package/*.deb
