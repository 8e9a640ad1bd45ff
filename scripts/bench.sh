#!/usr/bin/env bash
# Measures the programs on demand (not in CI, no figure fails anything): main-loop passes per second at an idle
# panel and in the busiest hour, CPU use of an idle simulator in a window (needs an X display, e.g. Xvfb :77),
# wall time of a full headless day of each station, the replay of the whole authored day at full speed, and the
# peak memory of each run. Optimised build without sanitizers, in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/install-deps.sh bench
build=$root/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVORA_TESTS=OFF >/dev/null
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

# Idle panel: station A at 03:00, long before the first train; the difference of two run lengths leaves out
# the start-up. Every pass polls the keyboard once, so a pass is one millisecond of virtual time.
prepare idle1 assets/station_a
prepare idle2 assets/station_a
run idle1 kwah "$(bench/operator_script.sh 0300 0 0 0 | head -n -4)"$'\nwait 100000\n'"$quit_keys"
short=$seconds
run idle2 kwah "$(bench/operator_script.sh 0300 0 0 0 | head -n -4)"$'\nwait 2100000\n'"$quit_keys"
echo "kwah idle panel: $(calc %d "2000000 / ($seconds - $short)") main-loop passes per second, peak memory $megabytes MB"

# Busiest hour: station B from 20:00 at normal speed, an operator executing plan lines.
prepare busy assets/station_b
run busy kwhvs "$(bench/operator_script.sh 2000 3600 0 0 | head -n -4)"$'\n'"$quit_keys"
echo "kwhvs busiest hour (20:00-21:00): $(calc %d "3600000 / $seconds") main-loop passes per second, peak memory $megabytes MB"

# Full days from 05:00 to 24:00 at double speed with the operator, one clock nudge per 8 cycles.
for station in a b; do
  program=kwah; [[ $station == b ]] && program=kwhvs
  prepare "day_$station" "assets/station_$station"
  run "day_$station" "$program" "$(bench/operator_script.sh 0500 14000 8 1)"
  echo "$program full day headless: $seconds s wall, peak memory $megabytes MB"
done

# The replay of the authored day at full speed: title, start, forward play to the last record, quit.
mkdir -p "$work/replay"
cp "$build"/share/replay/[1-9] "$work/replay"/
records=$(($(stat -c %s "$work/replay/8") / 55))
run replay lograp $'start 08:00:00 20.01.1995\nwait 100\nkey Space\nwait 2000\nkey 6\nwait '"$((records + 1000))"$'\nkey Escape\nwait 10\nkey j\n'
echo "lograp whole day ($records records) at full speed: $seconds s wall, peak memory $megabytes MB"

prepare viewer assets/station_a
run viewer gidsl $'wait 100\nkey PageDown\nwait 100\nkey Escape\n'
echo "gidsl: peak memory $megabytes MB"

# CPU of an idle simulator in a window: the title screen's edit field, then the running panel.
if [[ -n ${DISPLAY:-} ]] && command -v xdotool >/dev/null; then
  prepare window assets/station_a
  (cd "$work/window" && exec "$build/bin/kwah" >/dev/null 2>&1) &
  pid=$!
  ticks=$(getconf CLK_TCK)
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  measure() { local a b; a=$(cpu); sleep 10; b=$(cpu); calc %.1f "100 * ($b - $a) / $ticks / 10"; }
  sleep 2
  echo "kwah in a window, title screen: $(measure)% of one core"
  xdotool search --sync --name kwah windowfocus >/dev/null 2>&1 || true
  xdotool key Return
  sleep 3
  echo "kwah in a window, idle panel: $(measure)% of one core"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
else
  echo "no X display (set DISPLAY, e.g. to a running Xvfb): window CPU not measured"
fi
