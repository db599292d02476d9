#!/usr/bin/env bash
# Installs, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build/play --target quillmere-headless
exec build/play/quillmere-headless "$@"
