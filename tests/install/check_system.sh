#!/usr/bin/env bash
# The packages as a new user meets them: zarvo installed with apt into a clean Debian
# system (debootstrap, minbase), a station made there by zarvo-new-station, its
# catalogue built by the Cataloguer and a two-track show played by ZarvoPlayer on the
# silent backend; the web engine stays out, and the Cataloguer's status tells a missing
# music folder.
#
# It downloads a Debian system and the packages' dependencies (ten minutes or more),
# so it runs only when asked:
#   ZARVO_INSTALL_SYSTEM=1 ctest --test-dir build/test -R install.system --output-on-failure
# Where the machine cannot make such a system it skips (status 77) and says why.
set -euo pipefail
source "$(dirname "$0")/check_support.sh"
skip() { echo "SKIP: $*"; exit 77; }

[ "${ZARVO_INSTALL_SYSTEM:-0}" = 1 ] ||
  skip "the install into a clean Debian system runs only with ZARVO_INSTALL_SYSTEM=1 (it downloads a system)"
[ "$(id -u)" = 0 ] || skip "debootstrap and chroot need root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh installs it)"
command -v sox >/dev/null || skip "sox is not installed (scripts/install-deps.sh installs it)"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || skip "this machine does not say which Debian release it runs"

# The archive this machine installs its own packages from, as its apt sources name it
# (one-line lists and deb822 files), for the release it runs.
mirror=$(
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v suite="$suite" '$1 == "deb" { sub(/^deb +(\[[^]]*\] +)?/, ""); if ($2 == suite) print $1 }'
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk -v suite="$suite" '
        function flush() { if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ")) print uris; types = uris = suites = "" }
        /^[ \t]*$/ { flush(); next }
        /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
        /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $1 }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        END { flush() }' "$file"
    done
  } | grep -E '^https?://' | head -1
) || true
[ -n "$mirror" ] || skip "no Debian archive for $suite among this machine's apt sources"

# Mounted file systems inside the new system are let go before the scratch folder goes,
# and the removal never leaves the scratch folder's own file system.
root=$scratch/root
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf --one-file-system "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/debs" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
player_deb=$(ls "$scratch"/debs/zarvo_*.deb 2>/dev/null | head -1)
[ -n "$player_deb" ] || { cat "$scratch/cpack.log" >&2; echo "FAIL: no zarvo package" >&2; exit 1; }

echo "Making a clean $suite system from $mirror..."
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  skip "debootstrap could not make a $suite system from $mirror: $(tail -3 "$scratch/debootstrap.log")"
mount -t proc proc "$root/proc"
# A login-less environment, as a service has. A package from the sanitizer build has
# its leak report off here: the leak checks are the other tests' work.
in_system() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 "$@"
}

cp "$player_deb" "$root/tmp/"
echo "Installing $(basename "$player_deb") with apt..."
in_system apt-get update -qq >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get update"; exit 1; }
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$player_deb")" \
  >>"$scratch/apt.log" 2>&1 || { tail -30 "$scratch/apt.log" >&2; fail "apt could not install zarvo"; exit 1; }
if in_system dpkg-query -W -f='${Package}\n' 2>/dev/null | grep -i webengine >/dev/null; then
  fail "installing zarvo brought the web engine: $(in_system dpkg-query -W -f='${Package}\n' | grep -i webengine)"
fi

# The station, as the README tells a new user to make it.
made=$(in_system zarvo-new-station /srv/station) || fail "zarvo-new-station exited with $?"
grep -q "Cataloguer --station /srv/station" <<<"$made" || fail "zarvo-new-station does not say what next: $made"
mkdir -p "$root/srv/station/music/Rock"
sox -q -n -r 44100 -c 2 -b 16 "$root/srv/station/music/Rock/First.wav" synth 4 sine 440 fade 0.1 4 0.3
sox -q -n -r 44100 -c 2 -b 16 "$root/srv/station/music/Rock/Second.wav" synth 4 sine 660 fade 0.1 4 0.3

status=0
said=$(in_system Cataloguer --station /srv/station /AUTORUN 2>&1) || status=$?
[ "$status" = 0 ] || fail "the Cataloguer exited with $status: $said"
for track in First.wav Second.wav; do
  grep -a "FNAME=$track" "$root/srv/station/music/catalog.zarvo" >/dev/null || fail "$track is not in the catalogue"
done

# The show: both tracks into Player 1 from the command line, played to their end.
printf 'Rock\\First.wav\r\nRock\\Second.wav\r\n' >"$root/srv/station/show.prg"
in_system env QT_QPA_PLATFORM=offscreen CVMIXER_SYSTEM=none \
  timeout -s TERM 60 ZarvoPlayer --station /srv/station --audio null /srv/station/show.prg \
  >"$scratch/player.out" 2>"$scratch/player.err" &
player=$!
played=$root/srv/station/Current_Played_Log.log
for _ in $(seq 1 60); do
  grep -a 'Second.wav' "$played" >/dev/null 2>&1 && break
  sleep 1
done
kill -TERM "$player" 2>/dev/null || true
wait "$player" || true
for track in 'Rock\First.wav' 'Rock\Second.wav'; do
  grep -aF "=$track" "$played" >/dev/null 2>&1 || fail "$track was not played: $(cat "$played" 2>/dev/null)"
done
# A quiet start: no complaint about the runtime directory, nothing from Qt itself.
if grep -E 'XDG_RUNTIME_DIR|propagateSizeHints' "$scratch/player.err" >/dev/null; then
  fail "ZarvoPlayer's standard error: $(cat "$scratch/player.err")"
fi

# A missing music folder is a failure the service manager sees.
rm -r "$root/srv/station/music"
status=0
in_system Cataloguer --station /srv/station /AUTORUN >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "the Cataloguer without its music folder exited with $status, not 3"

[ "$failures" -eq 0 ] && echo "zarvo in a clean $suite system: all checks passed"
exit "$failures"
