#!/usr/bin/env bash
# Makes the Debian packages from the optimised build (build/release): installs what is
# missing, builds the programs and the web tabs' plugin, and runs CPack. The packages
# land in build/release/package/:
#   zarvo_<version>_amd64.deb          the programs, zarvo-new-station, their libraries
#   zarvo-webtabs_<version>_amd64.deb  the web tabs (brings the web engine)
# and install with `sudo apt install ./build/release/package/zarvo_*.deb` (add
# ./build/release/package/zarvo-webtabs_*.deb for the web tabs).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh release package
cpack --config build/release/CPackConfig.cmake -B build/release/package
ls build/release/package/*.deb
