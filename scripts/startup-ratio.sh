#!/usr/bin/env bash
# Start-up against its floor: `tilerise --screenshot FILE --after 0` and
# `tilerise-startfloor --screenshot FILE` (both save their first frame the same way), both under
# SDL's offscreen driver, run in turn RUNS times (default 15) after one warm-up each.
# Prints each one's median wall time and the median of the pairwise ratios.
# Usage: scripts/startup-ratio.sh [RUNS] [BUILD_DIR]
set -euo pipefail
runs=${1:-15}
build=${2:-build/default}
game="$build/src/app/tilerise"
floor="$build/tools/startfloor/tilerise-startfloor"
for exe in "$game" "$floor"; do
  [[ -x "$exe" ]] || { echo "missing $exe: run make build first" >&2; exit 2; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of one run in microseconds.
timed() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
run_game() { timed "$game" --data-dir "$work/data" --screenshot "$work/shot.png" --after 0; }
run_floor() { timed "$floor" --screenshot "$work/floor.png"; }

run_game >/dev/null
run_floor >/dev/null
games=() floors=() ratios=()
for ((i = 0; i < runs; i++)); do
  g=$(run_game)
  f=$(run_floor)
  games+=("$g") floors+=("$f")
  ratios+=("$(awk -v g="$g" -v f="$f" 'BEGIN { printf "%.4f", g / f }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "game  median wall $(median "${games[@]}") us"
echo "floor median wall $(median "${floors[@]}") us"
echo "ratio median      $(median "${ratios[@]}") (game / floor, pair by pair, $runs pairs)"
