#!/usr/bin/env bash
# Installs the Debian packages that are missing for the named sets, without asking anything:
#   run    building and running the programs (the run scripts)
#   test   run, plus the test libraries and the clang build of the fuzz targets (scripts/test.sh)
#   fuzz   run, plus clang and its fuzzer and sanitizer runtimes (scripts/fuzz.sh)
#   bench  run, plus what scripts/bench.sh measures with
# Usage: install-deps.sh [SET...]   (no set: run)
set -euo pipefail

run=(g++ make cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux)
fuzz=(clang libclang-rt-14-dev)
packages=("${run[@]}")
for set in "${@:-run}"; do
  case "$set" in
    run) ;;
    test) packages+=(libgtest-dev libgmock-dev "${fuzz[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    bench) packages+=(time xdotool) ;;
    *) echo "install-deps.sh: unknown set '$set' (run, test, fuzz or bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

# apt-get directly as root, otherwise through sudo. sudo does not pass its caller's environment on, so
# DEBIAN_FRONTEND is given after it: no package may stop to ask a question (keyboard-configuration would).
if [[ $(id -u) -eq 0 ]]; then
  as_root=(env)
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "Please install these Debian packages as root first, then run this again: ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
