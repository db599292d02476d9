#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop window need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libimgui-dev
  nlohmann-json3-dev libsimdjson-dev libssl-dev libcurl4-openssl-dev libpng-dev libjpeg62-turbo-dev libv4l-dev libstb-dev libcpp-httplib-dev
  libglm-dev libfmt-dev libtcod-dev fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
