#!/usr/bin/env bash
# Installs, builds and starts the game in its desktop window. Arguments go to
# the program (see `build/play/quillmere --help`). Without any display it runs
# offscreen and writes a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build/play --target quillmere
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  # Ten seconds of game time: past the logo and the login, standing on the title.
  echo "play: no display found; running offscreen, the last frame goes to build/play/screenshot.png"
  exec build/play/quillmere --offscreen --frames 600 --screenshot build/play/screenshot.png
fi
exec build/play/quillmere "$@"
