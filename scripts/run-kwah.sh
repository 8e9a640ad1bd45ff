#!/usr/bin/env bash
# Builds the programs and starts the station-A simulator in a fresh working directory with copies of its files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kwah.XXXXXX")"
cp "$root"/assets/station_a/* "$work"/
cp "$root"/assets/gidsl.txt "$work"/ 2>/dev/null || true
echo "Working directory: $work"
cd "$work"
exec "$root/build/bin/kwah"
