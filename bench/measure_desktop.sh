#!/usr/bin/env bash
# Runs the game in a window on its own Xvfb display, beside gweled and kdiamond when they are
# installed (a peer that is not installed is skipped), one program at a time, and prints for each
# screen: idle CPU (share of one core over the sample, all threads), resident memory, and the time
# from launch to the window being shown; for the game also launch to its first drawn frame and to
# the main menu (from its start-up trace). The game draws with SDL's software renderer.
#   bench/measure_desktop.sh [BUILD_DIR]     (default build/default)
# SAMPLE_SECONDS (default 5) and SETTLE_SECONDS (default 3) set the sample and the wait before it.
set -u
PATH="$PATH:/usr/games"
build=${1:-build/default}
game="$build/app/tumbrix"
sample=${SAMPLE_SECONDS:-5}
settle=${SETTLE_SECONDS:-3}
ticks=$(getconf CLK_TCK)

if [ ! -x "$game" ]; then echo "no game at $game (build it first)" >&2; exit 2; fi
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
trap "exit 1" INT TERM
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

now() { date +%s.%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }

# Seconds from $2 (launch) until a window of process $1 is shown; "-" when none within 10 s.
time_to_window() {
  local pid=$1 start=$2
  for _ in $(seq 1000); do
    if command -v xdotool >/dev/null && xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      echo "$(now) - $start" | bc -l | xargs printf "%.3f"
      return
    fi
    sleep 0.01
  done
  echo "-"
}

# measure LABEL COMMAND...: prints one line of figures for the program at rest. With CHILD set,
# the figures are those of the launched command's child of that name (a program started inside
# a session bus of its own).
measure() {
  local label=$1
  shift
  local start launched pid shown before after cpu rss
  start=$(now)
  "$@" >"$work/out.log" 2>"$work/err.log" &
  launched=$!
  pid=$launched
  if [ -n "${CHILD:-}" ]; then
    for _ in $(seq 500); do
      pid=$(pgrep -P "$launched" -x "$CHILD" | head -1)
      [ -n "$pid" ] && break
      sleep 0.01
    done
    [ -n "$pid" ] || pid=$launched
  fi
  shown=$(time_to_window "$pid" "$start")
  sleep "$settle"
  before=$(cpu_ticks "$pid")
  sleep "$sample"
  after=$(cpu_ticks "$pid")
  rss=$(rss_mb "$pid")
  cpu=$(echo "($after - $before) * 100 / ($ticks * $sample)" | bc -l | xargs printf "%.1f")
  kill "$pid" 2>/dev/null
  [ "$pid" != "$launched" ] && kill "$launched" 2>/dev/null
  wait "$launched" 2>/dev/null
  local first="" menu=""
  first=$(awk '/first frame at/ { print $NF }' "$work/err.log")
  menu=$(awk '/main menu at/ { print $NF }' "$work/err.log")
  [ -n "$first" ] && first=$(echo "$first - $start" | bc -l | xargs printf "%.3f")
  [ -n "$menu" ] && menu=$(echo "$menu - $start" | bc -l | xargs printf "%.3f")
  printf "%-34s cpu %6s %%  rss %5s MB  window %6s s" "$label" "$cpu" "${rss:--}" "$shown"
  [ -n "$first" ] && printf "  first frame %s s" "$first"
  [ -n "$menu" ] && printf "  menu %s s" "$menu"
  printf "\n"
  echo "$label|$cpu|${rss:-}" >>"$work/figures"
}

# A player who has finished the tutorial, so the first screen is the menu.
fresh_player() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  echo '{"tutorialCompleted": true}' >"$work/data/keyValueStore.json"
}

run_game() {
  fresh_player
  exec env TUMBRIX_STARTUP_TRACE=1 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$work/data" --window 432x768 "$@"
}

echo "display $display, sample ${sample}s after ${settle}s, software renderer, 432x768 window"
measure "tumbrix: still menu" run_game
measure "tumbrix: still Freeplay board" run_game --mode 7
measure "tumbrix: Standard board, timer" run_game --mode 1
measure "tumbrix: still 100x100 board" run_game --test-scene big-board

# The peers get a home of their own; sound goes nowhere (gweled stops when it finds no card).
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf 'pcm.!default { type null }\n' >"$work/home/.asoundrc"
peer_env=(env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime")
if command -v gweled >/dev/null; then
  measure "gweled: first screen" "${peer_env[@]}" gweled
else
  echo "gweled: not installed, skipped"
fi
if command -v kdiamond >/dev/null; then
  if command -v dbus-run-session >/dev/null; then
    CHILD=kdiamond measure "kdiamond: first screen (board)" dbus-run-session -- "${peer_env[@]}" kdiamond
  else
    measure "kdiamond: first screen (board)" "${peer_env[@]}" kdiamond
  fi
else
  echo "kdiamond: not installed, skipped"
fi

# Ratios against the peers' first screens, from this run.
awk -F'|' '
  { cpu[$1] = $2; rss[$1] = $3 }
  END {
    for (peer in cpu) {
      if (peer !~ /^(gweled|kdiamond)/ || cpu[peer] == 0) continue
      for (own in cpu) {
        if (own !~ /^tumbrix/) continue
        printf "%-34s / %-30s cpu x%.2f", own, peer, cpu[own] / cpu[peer]
        if (rss[peer] > 0) printf "  rss x%.2f", rss[own] / rss[peer]
        printf "\n"
      }
    }
  }' "$work/figures"
