#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, warnings as errors, runs every test and a short run of every
# fuzz target. The last line counts the tests: "N passed, N failed, N skipped". JOBS=N bounds the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
./scripts/install-deps.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTELVORA_SANITIZE=ON -DSTELVORA_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build-test --output-on-failure -j"$jobs" | tee build-test/ctest.log || status=1
# A short run of every fuzz target on its seed corpus, in a clang build of its own (build-fuzz).
./scripts/fuzz.sh || status=1
# The test count once more as the last line, after the fuzz runs. ctest's summary counts a skipped test as
# passed, so the counts come from its line per test; every test that neither passed nor was skipped failed.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build-test/ctest.log | tail -n 1)
total=${summary##* }
passed=$(grep -cE 'Test +#[0-9]+: .* Passed +[0-9.]+ sec' build-test/ctest.log || true)
skipped=$(grep -cE 'Test +#[0-9]+: .*\*+Skipped ' build-test/ctest.log || true)
echo "tests: $passed passed, $((${total:-0} - passed - skipped)) failed, $skipped skipped"
exit "$status"
