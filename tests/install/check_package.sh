#!/usr/bin/env bash
# Makes the Debian packages from the build with CPack, as scripts/package.sh does, and
# checks each one: its contents list (the installed files under /usr), its computed
# dependencies, its control area, and lintian's verdict (no error and no warning).
set -euo pipefail
source "$(dirname "$0")/check_support.sh"
out=$scratch

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
debian_version=$version-1
player_deb=$out/zarvo_${debian_version}_amd64.deb
webtabs_deb=$out/zarvo-webtabs_${debian_version}_amd64.deb
for deb in "$player_deb" "$webtabs_deb"; do
  [ -f "$deb" ] || { cat "$out/cpack.log" >&2; echo "FAIL: no $(basename "$deb")" >&2; ls "$out" >&2; exit 1; }
done

contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort; }
check_file_list usr/ "$(contents "$player_deb")" "package zarvo" zarvo
check_file_list usr/ "$(contents "$webtabs_deb")" "package zarvo-webtabs" zarvo-webtabs

for deb in "$player_deb" "$webtabs_deb"; do
  name=$(basename "$deb" | cut -d_ -f1)
  [ "$(dpkg-deb -f "$deb" Package)" = "$name" ] || fail "package name of $deb"
  [ "$(dpkg-deb -f "$deb" Version)" = "$debian_version" ] || fail "version of $name: $(dpkg-deb -f "$deb" Version)"
  # The private libraries need no ldconfig and no shlibs entry: nothing runs at install.
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
  [ "$control" = "control md5sums " ] || fail "$name's control area holds: $control"
done

depends=$(dpkg-deb -f "$player_deb" Depends)
for library in libqt6core6 libqt6widgets6 libportaudio2 libasound2 libavformat libsndfile1 libvorbisfile3 \
               qt6-qpa-plugins; do
  case "$depends" in *"$library"*) ;; *) fail "zarvo's Depends lacks $library: $depends" ;; esac
done
case "$depends" in *zarvo*|*aurivo*) fail "zarvo's Depends names the package's own libraries: $depends" ;; esac
case "$depends" in *webengine*) fail "zarvo depends on the web engine: $depends" ;; esac
webtabs_depends=$(dpkg-deb -f "$webtabs_deb" Depends)
case "$webtabs_depends" in *"zarvo (= $debian_version)"*) ;; *) fail "zarvo-webtabs does not need its zarvo: $webtabs_depends" ;; esac
case "$webtabs_depends" in *libqt6webenginewidgets6*) ;; *) fail "zarvo-webtabs lacks the web engine: $webtabs_depends" ;; esac

# The programs reach the private libraries through RUNPATH.
mkdir "$out/unpacked"
dpkg-deb -x "$player_deb" "$out/unpacked"
for program in ZarvoPlayer Cataloguer; do
  runpath=$(readelf -d "$out/unpacked/usr/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib/zarvo' ] || fail "$program's RUNPATH in the package is '$runpath'"
done

if command -v lintian >/dev/null; then
  # Informational notes (I:, P:) are shown but do not fail.
  status=0
  said=$(lintian --fail-on error,warning --tag-display-limit 0 "$player_deb" "$webtabs_deb" 2>&1) || status=$?
  tags=$(grep -E '^[A-Z]: ' <<<"$said" || true)
  if [ "$status" != 0 ] || grep -E '^(E|W): ' <<<"$tags" >/dev/null; then fail "lintian ($status): $said"; fi
  [ -z "$tags" ] || echo "lintian's notes: $tags"
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

[ "$failures" -eq 0 ] && echo "packages $(basename "$player_deb") and $(basename "$webtabs_deb"): all checks passed"
exit "$failures"
