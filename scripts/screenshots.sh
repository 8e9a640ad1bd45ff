#!/usr/bin/env bash
# Makes the README's pictures again by scripted runs: docs/panel.png, station A's panel with a route set, and
# docs/replay.png, the log replay of the authored day under way. BUILD=DIR takes the programs from another build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD:-$root/build}
if [[ -z ${BUILD:-} ]]; then
  "$root/scripts/install-deps.sh" run
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVORA_TESTS=OFF >/dev/null
  cmake --build "$build" --target kwah lograp -j"${JOBS:-$(nproc)}"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shoot NAME PROGRAM SCRIPT-TEXT: a headless run in the folder $work/NAME, whose last screenshot is NAME.png
shoot() {
  printf '%s' "$3" > "$work/$1/run.script"
  (cd "$work/$1" && STELVORA_SCRIPT=run.script "$build/bin/$2" >/dev/null 2>&1)
  cp "$work/$1/$1.png" "$root/docs/$1.png"
  echo "docs/$1.png"
}

mkdir -p "$root/docs" "$work/panel" "$work/replay"
cp "$root"/assets/station_a/* "$root/assets/gidsl.txt" "$work/panel"/
cp "$build"/share/replay/* "$work/replay"/

# Station A at 08:30: F1 and two clicks set the route from track 52 to TC1.
shoot panel kwah $'start 08:25:00 02.03.2026\nwait 200\nkey Delete\nkey Delete\nkey Delete\nkey Delete\n'\
$'type 0830\nkey Enter\nwait 3000\nkey F1\nwait 200\nclick 40 102\nwait 300\nclick 195 32\nwait 3000\n'\
$'shot panel.png\nkey Escape\nwait 200\nkey Enter\nwait 200\nkey x\n'

# The replay: from the start screen forward play for a while, then stopped.
shoot replay lograp $'start 08:00:00 20.01.1995\nwait 200\nkey Space\nwait 2000\nkey 6\nwait 1500\nkey 5\n'\
$'wait 100\nshot replay.png\nkey Escape\nwait 100\nkey j\n'
