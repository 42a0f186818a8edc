#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools build against and run
# with (ca-certificates: HTTPS to update and game servers).
# Does nothing when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libharfbuzz-dev libfreetype-dev libfontconfig1-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji
  libstb-dev libglm-dev
  libcurl4-openssl-dev libssl-dev
  libboost1.81-dev libboost-json1.81-dev
  libphysfs-dev libsecret-1-dev
  libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev zlib1g-dev
  ca-certificates zip unzip openssl dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
