#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its seed corpus;
# a crash, a sanitizer report, a broken rule or a hang fails the script. FUZZ_RUNS or FUZZ_SECONDS bound each target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/install-deps.sh fuzz
# By default a fixed seed and a fixed number of runs, so that a run is the same on every machine; FUZZ_SECONDS
# runs each target for that long from a random seed instead, to explore.
if [[ -n ${FUZZ_SECONDS:-} ]]; then
  bound=(-max_total_time="$FUZZ_SECONDS")
else
  bound=(-seed=1 -runs="${FUZZ_RUNS:-2000}")
fi
build=$root/build-fuzz
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSTELVORA_FUZZ=ON -DSTELVORA_TESTS=OFF -DSTELVORA_SANITIZE=ON -DSTELVORA_WERROR=ON >/dev/null
targets=()
for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
cmake --build "$build" --target "${targets[@]}" -j"${JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  # The fuzzer adds what it finds to its first corpus folder: a scratch copy keeps the committed seeds as they are.
  corpus=$(mktemp -d)
  cp "fuzz/corpus/$target/"* "$corpus/"
  log=$build/$target.log
  if ! "$build/bin/$target" "${bound[@]}" -timeout=20 -rss_limit_mb=2048 \
       -artifact_prefix="$build/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; the input is kept as $build/$target-*" >&2
    rm -rf "$corpus"
    exit 1
  fi
  echo "fuzz: $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
  rm -rf "$corpus"
done
