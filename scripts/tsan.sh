#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs those that drive the
# drawing threads: the worker group itself, the banded fills and copies, the
# shared planning of meshes and the window tests (every frame of a window
# goes through them). Not part of scripts/test.sh: it takes long.
#   scripts/tsan.sh                   configure, build, run (a report fails it)
#   scripts/tsan.sh --gtest_filter=X  the same, passing the filter on to both binaries
#   taskset -c 0-3 scripts/tsan.sh    on a few processors only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DQM_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
# A sanitised compile takes up to 1.5 GB: no more jobs than memory holds.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( mem_gb * 2 / 3 ))
(( jobs > $(nproc) )) && jobs=$(nproc)
(( jobs < 1 )) && jobs=1
cmake --build build/tsan -j "$jobs" --target unit_tests sdl_tests

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
# Four drawing threads wherever a test leaves the number to the painter, so
# the bands and shared planning run whatever processors the machine has.
export QM_FILL_THREADS=4
export TSAN_OPTIONS="second_deadlock_stack=1"
build/tsan/tests/unit_tests --gtest_filter='ForkJoin*' "$@"
build/tsan/tests/sdl_tests "$@"
