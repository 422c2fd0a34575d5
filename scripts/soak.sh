#!/usr/bin/env bash
# Long runs that do not fit the test suite's time: the scenario runner killed while it saves,
# many times over, alone and two on one data folder.
# Usage: scripts/soak.sh [kills per crash test, default 1000]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
build=build/default

echo "soak: crash test, ${kills} kills with one instance and ${kills} with two on one folder"
TILERISE_CRASH_KILLS="$kills" "$build/tests/state/state_sim_tests" --gtest_filter='CrashTest.*' \
  --gtest_brief=1
