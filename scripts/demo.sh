#!/usr/bin/env bash
# Command one: install what is missing, build, make a demo station with generated
# music and start ZarvoPlayer on it. Extra arguments go to ZarvoPlayer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the two programs: the tests, fuzz replays and benches are command two's.
if [ ! -x build/release/bin/ZarvoPlayer ]; then
  echo "First build of ZarvoPlayer and the Cataloguer: about 20 to 30 minutes on two cores" \
       "(packages first when missing); later runs take seconds." >&2
fi
./scripts/build.sh release programs
echo "Making the demo station and its catalogue..." >&2
station=${ZARVO_DEMO_STATION:-$PWD/demo-station}
./scripts/make-demo-station.sh "$station"
if [ -x build/release/bin/Cataloguer ]; then
  (cd "$station" && "$OLDPWD/build/release/bin/Cataloguer" --station "$station" /AUTORUN) || true
fi
exec build/release/bin/ZarvoPlayer --station "$station" "$@"
