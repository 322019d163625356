#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those missing.
# Safe to run any number of times; a second run does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libbullet-dev libpugixml-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libepoxy-dev libgtest-dev
  libbenchmark-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-dev libgles-dev xdotool
  libcpp-httplib-dev libssl-dev libbox2d-dev libhowardhinnant-date-dev libcctz-dev libnotify-dev dbus-daemon tzdata
  clang libclang-rt-14-dev clang-format-14
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
