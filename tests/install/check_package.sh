#!/usr/bin/env bash
# Makes the Debian package from the build with CPack and checks its contents list (the
# installed files under /usr) and its computed dependencies. The package is left
# uncompressed here: the check is about what it holds.
set -euo pipefail
source "$(dirname "$0")/check_support.sh"
out=$scratch

cpack --config "$build/CPackConfig.cmake" -B "$out" -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
  -D CPACK_STRIP_FILES=OFF >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/zarvo_"$version"*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$out/cpack.log" >&2; echo "FAIL: no zarvo_$version package" >&2; exit 1; }

check_file_list usr/ "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)" package

[ "$(dpkg-deb -f "$deb" Package)" = zarvo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libportaudio2 libasound2 libavformat libsndfile1 libvorbisfile3; do
  case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
case "$depends" in *zarvo*|*aurivo*) fail "Depends names the package's own libraries: $depends" ;; esac
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep 'shlibs' >/dev/null || fail "no shlibs entry for libaurivo"

[ "$failures" -eq 0 ] && echo "package $(basename "$deb"): all checks passed"
exit "$failures"
