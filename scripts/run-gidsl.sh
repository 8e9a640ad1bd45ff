#!/usr/bin/env bash
# Builds the manual viewer and starts it in a fresh working directory holding a copy of the manual.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVORA_TESTS=OFF >/dev/null
cmake --build "$root/build" --target gidsl -j"$(nproc)"
work="$(mktemp -d "${TMPDIR:-/tmp}/gidsl.XXXXXX")"
cp "$root"/assets/gidsl.txt "$work"/
echo "Working directory: $work"
cd "$work"
exec "$root/build/bin/gidsl"
