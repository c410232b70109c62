#!/usr/bin/env bash
# Makes a demo station directory: the station that zarvo-new-station makes, with a few
# generated tracks in three category folders of its music/ folder. Existing files are kept.
set -euo pipefail
station=${1:?usage: make-demo-station.sh DIR}
here=$(cd "$(dirname "$0")" && pwd)
"$here/../apps/zarvo_new_station/zarvo-new-station" "$station" "$station/music" >/dev/null
mkdir -p "$station/music/Rock/Slow" "$station/music/Jingles" "$station/music/Talk"

tone() { # file seconds frequency
  [ -f "$1" ] || sox -q -n -r 44100 -c 2 -b 16 "$1" synth "$2" sine "$3" fade 0.2 "$2" 0.5
}
tone "$station/music/Rock/First Light.wav" 20 330
tone "$station/music/Rock/Slow/Evening Road.wav" 25 220
tone "$station/music/Rock/Harbour Lights.wav" 18 440
tone "$station/music/Jingles/Station Ident.wav" 5 880
tone "$station/music/Jingles/News Sting.wav" 4 660
tone "$station/music/Talk/Weather Bed.wav" 30 110
if command -v ffmpeg >/dev/null; then
  [ -f "$station/music/Rock/Night Drive.mp3" ] ||
    ffmpeg -loglevel error -f lavfi -i "sine=frequency=550:duration=22" -ac 2 "$station/music/Rock/Night Drive.mp3"
  [ -f "$station/music/Talk/Traffic Bed.ogg" ] ||
    ffmpeg -loglevel error -f lavfi -i "sine=frequency=165:duration=15" -c:a libvorbis "$station/music/Talk/Traffic Bed.ogg"
fi

# A demo station made before its settings listed the extensions takes them now: the
# catalogue's default pattern has no Ogg. The rest of the file is kept.
if ! grep -q '^PLAYABLE_EXTENSION=' "$station/player.ini"; then
  printf 'PLAYABLE_EXTENSION=%s\r\n' wav mp3 ogg >> "$station/player.ini"
fi
echo "Demo station ready in $station"
