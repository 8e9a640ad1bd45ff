#!/usr/bin/env bash
# Builds one simulator (kwah for station Rodevo, kwhvs for station Reradoruv) and starts it in a fresh working
# directory holding copies of its configuration file, its timetable and the manual.
set -euo pipefail
program="${1:?usage: run-simulator.sh kwah|kwhvs}"
case "$program" in
  kwah) assets=station_a ;;
  kwhvs) assets=station_b ;;
  *) echo "run-simulator.sh: unknown program '$program' (kwah or kwhvs)" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVORA_TESTS=OFF >/dev/null
cmake --build "$root/build" --target "$program" -j"$(nproc)"
work="$(mktemp -d "${TMPDIR:-/tmp}/$program.XXXXXX")"
cp "$root/assets/$assets"/* "$work"/
cp "$root/assets/gidsl.txt" "$work"/
echo "Working directory: $work"
cd "$work"
exec "$root/build/bin/$program"
