#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, runs and tests with.
# Usage: tools/setup.sh [--test] [--fuzz] [--playtest]
#   --test      the media tools the tests make fixtures with, clang-format for the style check
#   --fuzz      clang and its fuzzing and sanitizer runtimes (tools/fuzz, tools/test_sanitized.sh)
#   --playtest  xdotool, ImageMagick and python3-xlib (the close button) for driving the real window under Xvfb
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

PKGS=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev libimgui-dev libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libssl-dev libzip-dev libpugixml-dev libcurl4-openssl-dev libstb-dev
  libglm-dev libfmt-dev libcli11-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev googletest libgmock-dev libgtest-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl-dev)
for arg in "$@"; do
  case "$arg" in
    --test) PKGS+=(zip sox lame vorbis-tools clang-format ffmpeg) ;;
    --fuzz) PKGS+=(clang-14 libclang-rt-14-dev) ;;
    --playtest) PKGS+=(xdotool imagemagick python3-xlib) ;;
    *) echo "setup: unknown option $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
