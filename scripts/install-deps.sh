#!/usr/bin/env bash
# Installs every Debian package the suite builds, tests and runs with.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  # build tools
  build-essential cmake ninja-build ccache pkg-config
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-declarative-dev libgl-dev
  # the web tabs of the main window
  qt6-webengine-dev
  # audio
  portaudio19-dev libasound2-dev libjack-jackd2-dev libsndfile1-dev libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  libcdio-dev libcdio-cdda-dev
  # the Debian packages (scripts/package.sh, tests/install): dpkg-shlibdeps and file for
  # CPack, lintian to check them, debootstrap for the test in a clean system
  dpkg-dev file lintian debootstrap
  # loudness and cue-point analysis in the Cataloguer
  libebur128-dev
  # fuzzing (scripts/fuzz.sh): clang and its libFuzzer runtime
  clang libclang-rt-14-dev
  # tests and fixtures
  libgtest-dev libgmock-dev ffmpeg sox libsox-fmt-all libjmac-java default-jre-headless
  jackd2 xvfb xauth
  # a real ALSA mixer for the mixer tests: a PulseAudio server behind the ALSA pulse plugin
  pulseaudio alsa-utils libasound2-plugins
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
# jackd2 asks whether to enable real-time priority; answer it up front.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
