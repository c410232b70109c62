#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user of the tree meets:
# every listed file in its place and nothing else, the programs finding their
# libraries inside the prefix, starting there (--version), units naming the installed
# programs, and libaurivo's headers usable through its pkg-config file.
set -euo pipefail
source "$(dirname "$0")/check_support.sh"
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

check_file_list "" "$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)" install

# Found through RUNPATH inside the prefix, never through the build folder.
for program in ZarvoPlayer Cataloguer; do
  runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib' ] || fail "$program RUNPATH is '$runpath'"
  for library in libaurivo.so.1 libaurivo_graph.so libzarvo_common.so libcvmixer.so; do
    resolved=$(ldd "$prefix/bin/$program" | awk -v l="$library" '$1 == l { print $3 }')
    if [ -n "$resolved" ] && [ "$(realpath "$resolved")" != "$(realpath "$prefix/lib/$library")" ]; then
      fail "$program loads $library from $resolved"
    fi
  done
  out=$(env -u LD_LIBRARY_PATH "$prefix/bin/$program" --version) || fail "$program --version exited with $?"
  [ "$out" = "$program $version" ] || fail "$program --version said '$out'"
done
# (grep reads the whole list: an early stop would break ldd's pipe.)
ldd "$prefix/bin/ZarvoPlayer" | grep '^\s*libaurivo\.so\.1 => /' >/dev/null || fail "ZarvoPlayer does not load libaurivo"

# The component exports its interface and keeps its insides (such as the libcdio
# drive access) out of the dynamic symbol table.
exported=$(nm -D --defined-only -C "$prefix/lib/libaurivo.so.1")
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
grep -q "^\.TH ZARVOPLAYER 1 .*$version" "$prefix/share/man/man1/ZarvoPlayer.1" || fail "the player's man page"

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
