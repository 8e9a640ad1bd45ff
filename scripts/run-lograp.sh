#!/usr/bin/env bash
# Builds the log replay and starts it in a fresh working directory holding copies of its data files.
# The replay writes every state change back into its element files, so it never runs on the generated originals.
# An event-log file named as the argument is copied into that directory too and opened there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVORA_TESTS=OFF >/dev/null
cmake --build "$root/build" --target lograp -j"$(nproc)"
work="$(mktemp -d "${TMPDIR:-/tmp}/lograp.XXXXXX")"
cp "$root"/build/share/replay/* "$work"/
args=("$@")
if (($# == 1)) && [[ -f "$1" ]]; then
  cp "$1" "$work"/
  args=("$(basename "$1")")
fi
echo "Working directory: $work"
cd "$work"
exec "$root/build/bin/lograp" "${args[@]}"
