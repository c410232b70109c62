#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user of the tree meets:
# every listed file in its place and nothing else, the programs finding their private
# libraries inside the prefix, starting there (--version), units naming the installed
# programs, a station made by zarvo-new-station and catalogued by the Cataloguer, and
# libaurivo's headers usable through its pkg-config file.
set -euo pipefail
source "$(dirname "$0")/check_support.sh"
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

check_file_list "" "$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)" install \
  'zarvo|zarvo-webtabs|development'

# Found through RUNPATH inside the prefix, never through the build folder.
for program in ZarvoPlayer Cataloguer; do
  runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib/zarvo' ] || fail "$program RUNPATH is '$runpath'"
  for library in libaurivo.so.1 libaurivo_graph.so libzarvo_common.so libcvmixer.so; do
    resolved=$(ldd "$prefix/bin/$program" | awk -v l="$library" '$1 == l { print $3 }')
    if [ -n "$resolved" ] && [ "$(realpath "$resolved")" != "$(realpath "$prefix/lib/zarvo/$library")" ]; then
      fail "$program loads $library from $resolved"
    fi
  done
  out=$(env -u LD_LIBRARY_PATH "$prefix/bin/$program" --version) || fail "$program --version exited with $?"
  [ "$out" = "$program $version" ] || fail "$program --version said '$out'"
done
# (grep reads the whole list: an early stop would break ldd's pipe.)
ldd "$prefix/bin/ZarvoPlayer" | grep '^\s*libaurivo\.so\.1 => /' >/dev/null || fail "ZarvoPlayer does not load libaurivo"
# The web engine comes only with the web tabs' plugin.
if ldd "$prefix/bin/ZarvoPlayer" | grep -i 'webengine' >/dev/null; then fail "ZarvoPlayer links the web engine"; fi

# The component exports its interface and keeps its insides (such as the libcdio
# drive access) out of the dynamic symbol table.
exported=$(nm -D --defined-only -C "$prefix/lib/zarvo/libaurivo.so.1")
grep -q 'aurivo::cPlayer::' <<<"$exported" || fail "libaurivo does not export cPlayer"
if grep -q 'aurivo::cdLibcdio::' <<<"$exported"; then fail "libaurivo exports its internal cdLibcdio"; fi

grep -qx "ExecStart=$prefix/bin/ZarvoPlayer --station %f" "$prefix/lib/systemd/user/zarvo-player@.service" ||
  fail "the on-air service does not start the installed ZarvoPlayer"
grep -qx "Restart=on-failure" "$prefix/lib/systemd/user/zarvo-player@.service" || fail "the on-air service does not restart"
grep -qx "ExecStart=$prefix/bin/Cataloguer --station %f /AUTORUN" "$prefix/lib/systemd/user/zarvo-cataloguer@.service" ||
  fail "the catalogue service does not run the installed Cataloguer unattended"
grep -q "^OnCalendar=" "$prefix/lib/systemd/user/zarvo-cataloguer@.timer" || fail "the timer has no calendar"
grep -q "^Exec=ZarvoPlayer" "$prefix/share/applications/zarvo-player.desktop" || fail "the player's menu entry"
grep -q "^Icon=zarvo-cataloguer$" "$prefix/share/applications/zarvo-cataloguer.desktop" || fail "the Cataloguer's icon"
for page in ZarvoPlayer Cataloguer zarvo-new-station; do
  page_upper=$(tr '[:lower:]' '[:upper:]' <<<"$page")
  gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep "^\.TH $page_upper 1 .*$version" >/dev/null ||
    fail "the man page of $page"
done
gzip -dc "$prefix/share/man/man1/Cataloguer.1.gz" | grep 'zarvo\\-new\\-station' >/dev/null ||
  fail "the Cataloguer's man page does not name zarvo-new-station"

# A station made by the installed command, catalogued by the installed Cataloguer: a
# music folder that is there gives status 0, a missing one status 3.
station=$scratch/new\ station
made=$("$prefix/bin/zarvo-new-station" "$station") || fail "zarvo-new-station exited with $?"
grep -q "Cataloguer --station" <<<"$made" || fail "zarvo-new-station does not say what to do next: $made"
grep -qx "SONG_SEARCH_DIRECTORY=$station/music/"$'\r' "$station/player.ini" ||
  fail "player.ini does not point at the music folder: $(head -1 "$station/player.ini")"
env -u LD_LIBRARY_PATH "$prefix/bin/Cataloguer" --station "$station" /AUTORUN >/dev/null 2>&1 ||
  fail "the Cataloguer on the new station exited with $?"
[ -f "$station/music/catalog.zarvo" ] || fail "no catalogue in the new station's music folder"
rm -r "$station/music"
status=0
env -u LD_LIBRARY_PATH "$prefix/bin/Cataloguer" --station "$station" /AUTORUN >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "the Cataloguer without its music folder exited with $status, not 3"

# The units as the service manager reads them, for one station (an instance of each
# template); it names unknown keys, bad values and programs that are not there.
if command -v systemd-analyze >/dev/null; then
  mkdir "$scratch/units"
  for unit in zarvo-player@.service zarvo-cataloguer@.service zarvo-cataloguer@.timer; do
    cp "$prefix/lib/systemd/user/$unit" "$scratch/units/${unit/@./@srv-station.}"
  done
  said=$(cd "$scratch/units" && systemd-analyze verify --man=no ./*@srv-station.* 2>&1) || fail "systemd-analyze: $said"
  [ -z "$said" ] || fail "systemd-analyze: $said"
fi

# The public headers stand on their own: they compile with only the installed tree
# and Qt, as another program would use them.
if command -v pkg-config >/dev/null && command -v c++ >/dev/null; then
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags aurivo) || fail "pkg-config does not know aurivo"
  include=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --variable=includedir aurivo)
  [ "$(realpath "$include")" = "$(realpath "$prefix/include")" ] || fail "aurivo.pc points at '$include'"
  (cd "$prefix/include" && find aurivo -name '*.h' | sed 's|.*|#include <&>|') > "$scratch/all_headers.cpp"
  # shellcheck disable=SC2086
  c++ -std=c++20 -fPIC -fsyntax-only $flags -x c++ "$scratch/all_headers.cpp" || fail "the installed headers do not compile"
fi

[ "$failures" -eq 0 ] && echo "install into a temporary prefix: all checks passed"
exit "$failures"
