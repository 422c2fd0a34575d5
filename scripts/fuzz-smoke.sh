#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one briefly from its seed corpus.
# Usage: scripts/fuzz-smoke.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc)"

for fuzzer in build/fuzz/fuzz/*-fuzz; do
  name="$(basename "$fuzzer" -fuzz)"
  work="$(mktemp -d)"; mkdir -p "$work/corpus-run"
  [[ -d "fuzz/corpus/$name" ]] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "fuzzing $name for ${seconds}s"
  status=0
  (cd "$work" && "$OLDPWD/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 corpus-run "$work" \
      >"$work.log" 2>&1) || status=$?
  grep -E '^(stat::number_of_executed_units|SUMMARY)' "$work.log" || true
  if [[ $status -ne 0 ]]; then
    tail -40 "$work.log"
    echo "fuzzer $name found a problem"
    exit 1
  fi
  rm -rf "$work" "$work.log"
done
