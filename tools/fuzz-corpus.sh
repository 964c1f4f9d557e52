#!/bin/sh
# Rebuilds the seed corpora in fuzz/corpus/<target>/ from the shipped assets and from real player
# files: every mode is played headless by a short script and the data folder it leaves (saved
# game, preferences, store, achievements, key-value store, the online stand-in's record) is
# copied in. Run from the repository root after building the program:
#   tools/fuzz-corpus.sh [build/default/app/tumbrix]
set -eu
program=${1:-build/default/app/tumbrix}
[ -x "$program" ] || { echo "build the program first: $program" >&2; exit 2; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
corpus=fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seed() {  # seed TARGET NAME FILE
  mkdir -p "$corpus/$1"
  cp "$3" "$corpus/$1/$2"
}

# Player files: one play of every mode (0 the tutorial .. 10 Combo Hardcore), saved as it ran.
cat > "$work/play.txt" <<'SCRIPT'
wait 1
swap 0 0 0 1
wait 1
swap 1 2 1 3
tap 2 2
swap 2 1 3 1
wait 2
background
foreground
wait 1
SCRIPT
for mode in 0 1 2 3 4 5 6 7 8 9 10; do
  data="$work/mode$mode"
  mkdir -p "$data"
  (cd "$work" && "$program" --headless --data-dir "$data" --clock-ms 1767225600000 \
    --mode "$mode" --script play.txt >/dev/null 2>&1) || true
  for f in saveGame.bin; do
    [ -f "$data/$f" ] && seed persistence_save_fuzz "mode$mode.bin" "$data/$f" &&
      seed persistence_save_level_fuzz "mode$mode.bin" "$data/$f"
  done
  [ -f "$data/preferences.json" ] && seed persistence_preferences_fuzz "mode$mode.json" "$data/preferences.json"
  [ -f "$data/storeData.json" ] && seed persistence_store_fuzz "mode$mode.json" "$data/storeData.json"
  [ -f "$data/achievements.json" ] && seed persistence_achievements_fuzz "mode$mode.json" "$data/achievements.json"
  [ -f "$data/googlePlay.json" ] && seed persistence_google_play_fuzz "mode$mode.json" "$data/googlePlay.json"
  for f in preferences storeData achievements keyValueStore googlePlay; do
    [ -f "$data/$f.json" ] && seed persistence_json_fuzz "mode$mode-$f.json" "$data/$f.json"
  done
done
# A whole timed game (Time Attack) played to its end: coins, experience, achievements.
data="$work/ended"
mkdir -p "$data"
{ for i in 1 2 3 4 5 6 7 8; do echo "swap 0 $i 1 $i"; echo "wait 1"; echo "swap 2 $i 2 $((i - 1))"; done
  echo "wait 110"; echo "wait 3"; } > "$work/end.txt"
(cd "$work" && "$program" --headless --data-dir "$data" --clock-ms 1767225600000 --mode 6 \
  --script end.txt >/dev/null 2>&1) || true
for f in preferences storeData achievements googlePlay keyValueStore; do
  [ -f "$data/$f.json" ] || continue
  case $f in
    preferences) t=persistence_preferences_fuzz ;; storeData) t=persistence_store_fuzz ;;
    achievements) t=persistence_achievements_fuzz ;; googlePlay) t=persistence_google_play_fuzz ;;
    *) t= ;;
  esac
  [ -n "$t" ] && seed "$t" ended.json "$data/$f.json"
  seed persistence_json_fuzz "ended-$f.json" "$data/$f.json"
done
# Preferences a player changed: every number doubled, every switch flipped.
if [ -f "$data/preferences.json" ]; then
  sed -e 's/true/TRUE/; s/false/true/; s/TRUE/false/; s/: \([0-9]\)/: 2\1/' "$data/preferences.json" \
    > "$work/changed.json"
  seed persistence_preferences_fuzz changed.json "$work/changed.json"
fi
# A store with purchases: the played file's coins with every kind of unlock beside them.
store=$(ls "$corpus"/persistence_store_fuzz/*.json 2>/dev/null | xargs -r grep -l Currency | head -1)
if [ -n "$store" ]; then
  coins=$(sed -n 's/.*"Currency": *\("[^"]*"\).*/\1/p' "$store")
  printf '{\n  "Currency": %s,\n  "MODE_3": true,\n  "MODE_9": false,\n  "THEME_2": true,\n  "SOUNDPACK_1": true,\n  "SameTypeBlocker": true\n}\n' \
    "$coins" > "$work/bought.json"
  seed persistence_store_fuzz bought.json "$work/bought.json"
fi
# Identical files say nothing new to the fuzzer.
for dir in "$corpus"/persistence_*; do
  (cd "$dir" && md5sum * | sort | awk 'seen[$1]++ { print $2 }' | xargs -r rm -f)
done

# Theme files and colour texts.
for theme in default_theme echo vapor flat material; do
  for f in colors values; do
    seed ui_theme_fuzz "$theme-$f.json" "assets/$theme/$f.json"
    seed ui_theme_files_fuzz "$theme-$f.json" "assets/$theme/$f.json"
    seed persistence_json_fuzz "$theme-$f.json" "assets/$theme/$f.json"
  done
done
# Atlases (the five themes share one layout; one is enough) and bitmap fonts.
seed render_plist_fuzz shapes.plist assets/default_theme/shapes.plist
# ... and the same atlas cut to its first two frames, which mutations get through much faster.
sheet=assets/default_theme/shapes.plist
{ sed -n '1,/^        <\/dict>/p' "$sheet" | sed '$d'
  sed -n '/^        <\/dict>/,$p' "$sheet" | awk 'NR == 1 || f { print } /^        <\/dict>/ && NR > 1 { f = 1 }' |
    sed -n '1,/^        <\/dict>/p'
  sed -n '/^    <key>metadata/,$p' "$sheet" | sed '1i\    </dict>'; } > "$work/two.plist"
seed render_plist_fuzz two-frames.plist "$work/two.plist"
for fnt in $(find assets -name '*.fnt' | sort); do
  name=$(echo "$fnt" | tr / -)
  seed render_bmfont_fuzz "$name" "$fnt"
  seed render_bitmap_font_fuzz "$name" "$fnt"
done
# TrueType fonts: the two smallest distinct ones keep the corpus light.
for ttf in $(find assets -name '*.ttf' -exec md5sum {} + | sort -u -k1,1 | awk '{ print $2 }' |
    xargs ls -S | tail -2); do
  seed render_ttf_fuzz "$(echo "$ttf" | tr / -)" "$ttf"
done
# Pictures: small shipped ones.
for png in $(find assets -maxdepth 2 -name '*.png' -size -2k | sort | head -12); do
  seed render_picture_fuzz "$(echo "$png" | tr / -)" "$png"
done
# Scripts: the driver's hand-written ones serve the parser too.
for s in "$corpus"/script_run_fuzz/*; do seed script_fuzz "$(basename "$s")" "$s"; done
echo "corpora in $corpus:"
for dir in "$corpus"/*; do echo "  $(basename "$dir"): $(ls "$dir" | wc -l) files"; done
