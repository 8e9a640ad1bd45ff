#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test, and beside it builds the fuzz targets
# with clang and runs each on its seed corpus (scripts/fuzz.sh). The two builds run at the same time; each core
# is compiled once per build. JOBS sets the parallel jobs of each (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
./scripts/install-deps.sh
mkdir -p build-test
# The fuzz runs go on in the background; their output is shown once the tests are done.
JOBS=$jobs ./scripts/fuzz.sh >build-test/fuzz.log 2>&1 &
fuzz_pid=$!
# A debug build, the quickest to compile, with the simulator core optimised so that the soak tests' whole days
# take seconds rather than minutes under the sanitizers.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTELVORA_SANITIZE=ON -DSTELVORA_OPTIMISED_CORE=ON >/dev/null
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The soak tests, the longest, start first (their CTest cost is set high).
ctest_status=0
ctest --test-dir build-test --output-on-failure -j"$jobs" | tee build-test/ctest.log || ctest_status=1
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=1
cat build-test/fuzz.log
# The test count once more as the last line, after the fuzz runs.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build-test/ctest.log | tail -n 1)
total=${summary##* }
failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"
((ctest_status == 0 && fuzz_status == 0))
