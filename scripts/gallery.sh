#!/usr/bin/env bash
# Screenshots of every screen and popup a player can reach, in a few languages and themes, into
# one folder for a person to look through: LANGUAGE-THEME-SCREEN.png. Each screen is reached by
# an input script played in the window (tilerise --input), as a player's taps would.
# Usage: scripts/gallery.sh [OUT_DIR] [BUILD_DIR]
#   GALLERY_LANGS, GALLERY_THEMES and GALLERY_SIZE (WxH) override the defaults below;
#   GALLERY_NOTCH (TOP,BOTTOM) pretends the screen has a notch.
set -euo pipefail
out=${1:-build/gallery}
build=${2:-build/default}
game="$build/src/app/tilerise"
[[ -x "$game" ]] || { echo "missing $game: run make build first" >&2; exit 2; }
langs=${GALLERY_LANGS:-English German Russian Thai Japanese}
themes=${GALLERY_THEMES:-White Black}
size=${GALLERY_SIZE:-540x960}
notch=${GALLERY_NOTCH:-0,0}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The taps from the consent page to the start screen, and on to a game of Easy.
consent='{"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"}
{"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"}'
easy="$consent"'
{"t":1.0,"button":"SplashScreenUI.ClassicBTN_OnClick"}
{"t":1.6,"button":"SplashScreenUI.ClassicEasyBtnClick"}'
merge='{"t":5.0,"down":[0,0]}
{"t":5.1,"move":[1,0]}
{"t":5.2,"up":true}'

# A board one row from the top: the next row (the A key) ends the game.
python3 - "$work/full.json" <<'EOF'
import json, sys
cells = [{"Value": 1 + (x + 2 * y) % 7} if y < 6 else {} for y in range(6) for x in range(6)]
json.dump({"Cells": cells, "Score": 1234, "TimeLeft": 30, "BestTile": 7, "MaxCount": 0,
           "level": 0}, open(sys.argv[1], "w"))
EOF

# name | seconds | script | extra options
screens=(
  "consent|1.0||"
  "consent-tip|1.5|{\"t\":0.2,\"button\":\"SplashScreenUI.OnEnterGameBtnClick\"}|"
  "start|2.0|$consent|"
  "classic-modes|1.8|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.ClassicBTN_OnClick\"}|"
  "challenge-modes|1.8|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.ChallengeBTN_OnClick\"}|"
  "lock-panel|2.4|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.ClassicBTN_OnClick\"}
{\"t\":1.6,\"button\":\"SplashScreenUI.ClassicNormalBtnClick\"}|"
  "about-us|2.0|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.AboutUsBTN_OnClick\"}|"
  "daily-bonus|2.0|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.SignBTN_OnClick\"}|"
  "shop|2.0|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.ShopBTN_OnClick\"}|"
  "missions|2.0|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.MissionBTN_OnClick\"}|"
  "achievements|2.0|$consent
{\"t\":1.0,\"button\":\"SplashScreenUI.AchievementBTN_OnClick\"}|"
  "countdown|2.4|$easy|"
  "play|6.0|$easy
$merge|"
  "pause|7.0|$easy
$merge
{\"t\":6.0,\"button\":\"MainUI.PauseBTN_OnClick\"}|"
  "continue|5.5|{\"t\":4.0,\"key\":\"A\"}|--state $work/full.json --dev"
  "game-over|7.0|{\"t\":4.0,\"key\":\"A\"}
{\"t\":5.5,\"button\":\"ContinueRegion.ContinueCancelBTN_OnClick\"}|--state $work/full.json --dev"
  "settings|8.5|{\"t\":4.0,\"key\":\"A\"}
{\"t\":5.5,\"button\":\"ContinueRegion.ContinueCancelBTN_OnClick\"}
{\"t\":7.0,\"button\":\"GameOverRegion.SettingsBTN_OnClick\"}|--state $work/full.json --dev"
)

shots=0
failed=0
for lang in $langs; do
  for theme in $themes; do
    for entry in "${screens[@]}"; do
      IFS='|' read -r name seconds script extra <<<"${entry//$'\n'/$'\x1f'}"
      printf '%s\n' "${script//$'\x1f'/$'\n'}" >"$work/input.jsonl"
      rm -rf "$work/data"
      shot="$out/$lang-$theme-$name.png"
      # shellcheck disable=SC2086  # the extra options are words
      if "$game" --software --seed 1 --size "$size" --notch "$notch" --lang "$lang" --theme "$theme" \
        --data-dir "$work/data" --input "$work/input.jsonl" $extra \
        --screenshot "$shot" --after "$seconds" >"$work/log.txt" 2>&1; then
        shots=$((shots + 1))
      else
        echo "gallery: $lang $theme $name failed:" >&2
        tail -n 3 "$work/log.txt" >&2
        failed=$((failed + 1))
      fi
    done
  done
done
echo "gallery: $shots screenshots in $out"
[[ $failed -eq 0 ]]
