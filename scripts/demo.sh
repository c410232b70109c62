#!/usr/bin/env bash
# Command one: install what is missing, build, make a demo station with generated
# music and start ZarvoPlayer on it. Extra arguments go to ZarvoPlayer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh release
station=${ZARVO_DEMO_STATION:-$PWD/demo-station}
./scripts/make-demo-station.sh "$station"
if [ -x build/release/bin/Cataloguer ]; then
  (cd "$station" && "$OLDPWD/build/release/bin/Cataloguer" --station "$station" /AUTORUN) || true
fi
exec build/release/bin/ZarvoPlayer --station "$station" "$@"
