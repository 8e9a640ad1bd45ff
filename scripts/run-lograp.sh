#!/usr/bin/env bash
# Builds the programs and starts the log replay in a fresh working directory holding copies of its data files.
# The replay writes every state change back into its element files, so it never runs on the generated originals.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
work="$(mktemp -d "${TMPDIR:-/tmp}/lograp.XXXXXX")"
cp "$root"/build/share/replay/* "$work"/
echo "Working directory: $work"
cd "$work"
exec "$root/build/bin/lograp" "$@"
