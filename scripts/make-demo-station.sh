#!/usr/bin/env bash
# Makes a demo station directory: a music/ folder with a few generated tracks in three
# category folders and the default player.ini pointing at it. Existing files are kept.
set -euo pipefail
station=${1:?usage: make-demo-station.sh DIR}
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

# The catalogue takes these; without the list it would take its default pattern,
# which has no Ogg.
extensions=(wav mp3 ogg)
if [ ! -f "$station/player.ini" ]; then
  music="$(cd "$station/music" && pwd)/"
  # The program's default settings with the station's music folder for the
  # directories and the extensions of the files made above; the lines after them
  # hold the single bytes 0xBE and 0xBC.
  printf '%s\r\n' \
    "SONG_SEARCH_DIRECTORY=$music" \
    "LOG_SEARCH_DIRECTORY=$music" \
    "${extensions[@]/#/PLAYABLE_EXTENSION=}" \
    "KEYBOARD_COMMAND=< >*Play*Player 1*" \
    "KEYBOARD_COMMAND=< ><SHIFT>*Play*Player 2*" \
    "KEYBOARD_COMMAND=<P>*Pause*Player 1*" \
    "KEYBOARD_COMMAND=<P><SHIFT>*Pause*Player 2*" \
    "KEYBOARD_COMMAND=<S>*Stop*Player 1*" \
    "KEYBOARD_COMMAND=<S><SHIFT>*Stop*Player 2*" \
    "KEYBOARD_COMMAND=<N>*Next Track*Player 1*" \
    "KEYBOARD_COMMAND=<N><SHIFT>*Next Track*Player 2*" \
    "KEYBOARD_COMMAND=<Q>*Program*Player 1*" \
    "KEYBOARD_COMMAND=<Q><SHIFT>*Program*Player 2*" \
    "KEYBOARD_COMMAND=<B>*Break*Player 1*" \
    "KEYBOARD_COMMAND=<B><SHIFT>*Break*Player 2*" \
    $'KEYBOARD_COMMAND=<\xbe>*Track>*' \
    $'KEYBOARD_COMMAND=<\xbc>*Track<*' \
    $'KEYBOARD_COMMAND=<\xbe><SHIFT>*Category>*' \
    $'KEYBOARD_COMMAND=<\xbc><SHIFT>*Category<*' \
    "LOG_FILE_NAME_EXTENSION = Log" \
    "CATALOG_FILENAME=c:\\music" \
    "SCROLL_PLAYER = 0" \
    "WORK_OFFLINE = 0" \
    "AUTO PROGRAM LOAD RELATIVE= 1" \
    "Song_fade_time = 6" \
    "DEFAULT_TALK_TIME_PERCENT = 98" \
    "DEFAULT_CROSS_FADE_PERCENT = 97" \
    "USE_AIN_VOLUME = True" \
    "PLAYED_FILE_DIRECTORY=$music" \
    "Log_to_player = 1" \
    "Event_break = 1" \
    "reload_catalog_interval = 0" > "$station/player.ini"
elif ! grep -q '^PLAYABLE_EXTENSION=' "$station/player.ini"; then
  # A station made before the list: the lines are added, the rest is kept.
  printf 'PLAYABLE_EXTENSION=%s\r\n' "${extensions[@]}" >> "$station/player.ini"
fi
# Auto Recover on: the players and carts come back after a restart.
for list in player1.prg player2.prg carts.prg; do
  [ -f "$station/$list" ] || printf 'AUTO RECOVER=1\r\n' > "$station/$list"
done
echo "Demo station ready in $station"
