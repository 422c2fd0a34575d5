#!/usr/bin/env bash
# Long runs that do not fit the test suite's time: the scenario runner killed while it saves,
# many times over, alone and two on one data folder; then bot games of every mode under the
# sanitizers with the rules' promises checked after every frame.
# Usage: scripts/soak.sh [kills per crash test, default 1000; 0 skips it] [bot games, default
# 10000] [game seconds per bot game at most, default 900]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
games="${2:-10000}"
seconds="${3:-900}"
build=build/default

if [[ "$kills" -gt 0 ]]; then
  echo "soak: crash test, ${kills} kills with one instance and ${kills} with two on one folder"
  TILERISE_CRASH_KILLS="$kills" "$build/tests/state/state_sim_tests" --gtest_filter='CrashTest.*' \
    --gtest_brief=1
fi

echo "soak: ${games} bot games under the sanitizers"
cmake --preset asan >/dev/null
cmake --build build/asan -j "${JOBS:-$(nproc)}" --target tilerise-soak
build/asan/tools/soak/tilerise-soak --games "$games" --seconds "$seconds" --jobs "${JOBS:-$(nproc)}" \
  --faults build/asan/soak-faults
