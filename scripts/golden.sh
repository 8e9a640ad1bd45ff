#!/usr/bin/env bash
# The golden runs in tests/fixtures/golden/: `scripts/golden.sh` builds and compares them,
# `scripts/golden.sh --regenerate` records their expected traces, files and screenshots anew from this build.
# The build folder is build-test (the sanitizer build of scripts/test.sh) unless BUILD_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-test}
./scripts/install-deps.sh test
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSTELVORA_SANITIZE=ON -DSTELVORA_WERROR=ON -DSTELVORA_TESTS=ON >/dev/null
fi
cmake --build "$build" -j4 --target golden_tests
case "${1:-}" in
  --regenerate)
    STELVORA_GOLDEN_REGENERATE=1 "$build/bin/golden_tests"
    git status --short tests/fixtures/golden
    echo "Read the diff of every changed file before committing it (git diff --stat tests/fixtures/golden)." ;;
  "")
    "$build/bin/golden_tests" ;;
  *)
    echo "usage: $0 [--regenerate]" >&2
    exit 2 ;;
esac
