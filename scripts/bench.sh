#!/usr/bin/env bash
# Measures the programs on demand (not in CI, no figure fails anything), each beside the figure from before
# idle loops slept: simulated seconds per wall second headless (an idle panel, the busiest hour, a full day of
# each station), the replay of the whole authored day at full speed, the peak memory of each run, and the CPU
# use of each program idle in a window, on $DISPLAY when set, else on a virtual X server of its own (Xvfb, no
# graphics processor). Optimised build without sanitizers, in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/install-deps.sh bench
build=$root/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTELVORA_TESTS=OFF >/dev/null
cmake --build "$build" --target kwah kwhvs gidsl lograp -j"$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# calc FORMAT EXPRESSION: the expression's value, printed with the printf format
calc() { awk "BEGIN { printf \"$1\", $2 }"; }

# prepare NAME ASSETS: a fresh working folder holding the station's files and the manual
prepare() {
  mkdir -p "$work/$1"
  cp -r "$2"/. "$work/$1"/
  cp assets/gidsl.txt "$work/$1"/
}

# run NAME PROGRAM SCRIPT-TEXT: a headless run in its folder; sets seconds and megabytes
run() {
  local dir=$work/$1
  printf '%s' "$3" > "$dir/run.script"
  (cd "$dir" && STELVORA_SCRIPT=run.script /usr/bin/time -f '%e %M' -o time "$build/bin/$2" >/dev/null 2>&1) || true
  read -r seconds kb < <(tail -n 1 "$dir/time")
  grep -q "non-zero" "$dir/time" && echo "($1: $(head -n 1 "$dir/time"))"
  megabytes=$((kb / 1024))
}

quit_keys=$'key Escape\nwait 100\nkey Enter\nwait 100\nkey Enter\n'

# row WHAT BEFORE NOW: one line of the table
row() { printf '%-66s %-20s %s\n' "$1" "$2" "$3"; }
row "what" "before" "now"

# Idle panel: station A at 03:00, long before the first train; the difference of two run lengths leaves out
# the start-up. Idle passes sleep until the next due time, which headless moves the virtual clock straight there.
prepare idle1 assets/station_a
prepare idle2 assets/station_a
run idle1 kwah "$(bench/operator_script.sh 0300 0 0 0 | head -n -4)"$'\nwait 100000\n'"$quit_keys"
short=$seconds
run idle2 kwah "$(bench/operator_script.sh 0300 0 0 0 | head -n -4)"$'\nwait 3600000\n'"$quit_keys"
# The wall clock of a run counts in hundredths: a difference below two of them is shown as a bound.
idle_rate=$(awk "BEGIN { d = $seconds - $short; if (d < 0.02) printf \"more than %.0f\", 3500 / 0.02; else printf \"%.0f\", 3500 / d }")
row "kwah idle panel headless: simulated s per wall s" "about 3,200" "$idle_rate (peak $megabytes MB)"

# Busiest hour: station B from 20:00 at normal speed, an operator executing plan lines.
prepare busy assets/station_b
run busy kwhvs "$(bench/operator_script.sh 2000 3600 0 0 | head -n -4)"$'\n'"$quit_keys"
row "kwhvs busiest hour (20:00-21:00) headless: simulated s per wall s" "about 800" \
  "$(calc %.0f "3600 / $seconds") (peak $megabytes MB)"

# Full days from 05:00 to 24:00 (68,400 simulated seconds) at double speed with the operator, one clock nudge
# per 8 cycles; three runs each, the fastest shown.
for station in a b; do
  program=kwah before=27; [[ $station == b ]] && program=kwhvs before=21
  best=
  for attempt in 1 2 3; do
    prepare "day_$station$attempt" "assets/station_$station"
    run "day_$station$attempt" "$program" "$(bench/operator_script.sh 0500 14000 8 1)"
    if [[ -z $best ]] || awk "BEGIN { exit !($seconds < $best) }"; then best=$seconds; fi
  done
  row "$program full day headless: wall s (simulated s per wall s)" "$before s ($(calc %.0f "68400 / $before"))" \
    "$best s ($(calc %.0f "68400 / $best")) (peak $megabytes MB)"
done

# The replay of the authored day at full speed: title, start, forward play to the last record, quit.
mkdir -p "$work/replay"
cp "$build"/share/replay/[1-9] "$work/replay"/
records=$(($(stat -c %s "$work/replay/8") / 55))
run replay lograp $'start 08:00:00 20.01.1995\nwait 100\nkey Space\nwait 2000\nkey 6\nwait '"$((records + 1000))"$'\nkey Escape\nwait 10\nkey j\n'
row "lograp whole day ($records records) at full speed: wall s" "0.05 s" "$seconds s (peak $megabytes MB)"

prepare viewer assets/station_a
run viewer gidsl $'wait 100\nkey PageDown\nwait 100\nkey Escape\n'
row "gidsl: peak memory" "8 MB" "$megabytes MB"

# CPU of each program idle in a window: utime + stime from /proc over 10 s of wall time, as a share of one core.
if [[ -z ${DISPLAY:-} ]]; then
  for n in $(seq 90 140); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break; done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
ticks=$(getconf CLK_TCK)
# window NAME PROGRAM [KEYS BEFORE LABEL]...: starts PROGRAM in the folder NAME; for each triple presses KEYS
# ("-" for none), waits 3 s and prints a row with the share of one core over the next 10 s.
window() {
  local dir=$work/$1 program=$2
  shift 2
  (cd "$dir" && exec "$build/bin/$program" >/dev/null 2>&1) &
  local pid=$!
  sleep 2
  while (($# >= 3)); do
    if [[ $1 != - ]]; then
      xdotool search --sync --pid "$pid" windowfocus >/dev/null 2>&1 || true
      # shellcheck disable=SC2086  # the keys are words
      xdotool key $1
      sleep 3
    fi
    local a b
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 10
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    row "$program in a window, $3: % of one core" "$2" "$(calc %.1f "100 * ($b - $a) / $ticks / 10")"
    shift 3
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
prepare window_a assets/station_a
prepare window_b assets/station_b
cp -r "$work/replay" "$work/window_replay"
window window_a kwah - "3.7-3.9 %" "title screen" Return "7.7-8.1 %" "idle panel"
window window_b kwhvs Return "7.8 %" "idle panel"
window window_a gidsl Next "3.7 %" "on a page"
window window_replay lograp space "3.9-4.1 %" "stopped" "r 6" "-" "real-time play"
