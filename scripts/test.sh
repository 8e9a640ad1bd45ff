#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, warnings as errors, runs every test (then every unit test
# binary once more as one whole process, its cases shuffled), and beside it builds the fuzz targets with clang and
# runs each on its seed corpus (scripts/fuzz.sh): the two builds run at the same time, and each compiles every core
# once. The last line counts the tests: "N passed, N failed, N skipped". JOBS=N bounds the parallel jobs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
./scripts/install-deps.sh test
mkdir -p build-test
# The fuzz runs go on in the background; their output is shown once the tests are done.
JOBS=$jobs ./scripts/fuzz.sh >build-test/fuzz.log 2>&1 &
fuzz_pid=$!
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTELVORA_SANITIZE=ON -DSTELVORA_WERROR=ON -DSTELVORA_TESTS=ON >/dev/null
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The soak tests, the longest, start first (their CTest cost is set high).
ctest --test-dir build-test --output-on-failure -j"$jobs" | tee build-test/ctest.log || status=1
# ctest runs every case in a process of its own, which hides state that one case leaves for the next: every unit
# test binary runs once more as one whole process, its cases shuffled with a fixed seed, the binaries side by side.
shuffle_seed=20240315
echo "Whole runs of the unit test binaries: --gtest_shuffle --gtest_random_seed=$shuffle_seed"
binaries=$(ctest --test-dir build-test -N -V -L 'unit|window' | sed -n 's/^.*Test command: \([^ ]*\) .*$/\1/p' | sort -u)
[ -n "$binaries" ] || { echo "no unit test binaries found"; status=1; }
rm -rf build-test/whole-runs && mkdir build-test/whole-runs
printf '%s\n' $binaries | (cd build-test && xargs -P "$jobs" -I{} sh -c \
  'log=whole-runs/${1##*/}; "$1" --gtest_shuffle --gtest_random_seed="$2" >"$log.log" 2>&1; echo $? >"$log.status"' \
  _ {} "$shuffle_seed")
for binary in $binaries; do
  log=build-test/whole-runs/${binary##*/}
  if [ "$(cat "$log.status")" = 0 ]; then
    echo "whole run passed: ${binary##*/}"
  else
    echo "whole run FAILED: ${binary##*/} (--gtest_shuffle --gtest_random_seed=$shuffle_seed)"
    cat "$log.log"
    status=1
  fi
done
wait "$fuzz_pid" || status=1
cat build-test/fuzz.log
# The test count once more as the last line, after the fuzz runs. ctest's summary counts a skipped test as
# passed, so the counts come from its line per test; every test that neither passed nor was skipped failed.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build-test/ctest.log | tail -n 1)
total=${summary##* }
passed=$(grep -cE 'Test +#[0-9]+: .* Passed +[0-9.]+ sec' build-test/ctest.log || true)
skipped=$(grep -cE 'Test +#[0-9]+: .*\*+Skipped ' build-test/ctest.log || true)
echo "tests: $passed passed, $((${total:-0} - passed - skipped)) failed, $skipped skipped"
exit "$status"
