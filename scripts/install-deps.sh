#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its tools need; quick when all are present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # windows, toolbars, dialogs, event loop; SVG for EMF rendering and icons; Qt's own Russian texts
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  # metafile pictures
  libemf2svg-dev libwmf-dev fonts-dejavu-core
  # JPEG pictures and raw DEFLATE
  libjpeg62-turbo-dev zlib1g-dev
  # PNG pictures
  libpng-dev
  # AVI video and its sound track
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # the audio output device
  libsdl2-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the real window under a virtual display, screenshots of it, and keys and clicks sent to it
  xvfb xauth x11-utils imagemagick xdotool
  # test fixtures: videos made with ffmpeg, lh5 streams made with jlha
  ffmpeg jlha-utils
  # fuzzing with libFuzzer and the sanitizers
  clang-14 libclang-rt-14-dev
  # checks of the installed desktop file and AppStream data
  desktop-file-utils appstream
  # the Debian package: dpkg-shlibdeps finds the libraries it depends on
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
