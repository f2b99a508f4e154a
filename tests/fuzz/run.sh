#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz,
# makes seed corpora from the build's own files and runs every target at once
# for the given time. Any crash, sanitizer report or failed check fails the run.
# The mutations follow a fixed seed, so a short run in CI repeats the start of
# a longer one made here; FUZZ_SEED=0 lets libFuzzer pick a new seed each run.
# Usage: tests/fuzz/run.sh [seconds per target, default 30] [build jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
jobs="${2:-$(nproc)}"
seed="${FUZZ_SEED:-1}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON -DBRONDEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all

bin=build-fuzz/bin
work=build-fuzz/fuzzing
rm -rf "$work"
mkdir -p "$work"/corpus/{wav,png,ogg} "$work"/artifacts
"$bin/fuzz_make_seeds" "$work/corpus"
# The data files the build made; the large sheets would only slow each run.
seed_files() {  # extension, folder
  find "$bin/data" -name "*.$1" -size -64k | while read -r file; do
    cp "$file" "$work/corpus/$2/$(echo "${file#"$bin"/data/}" | tr / _)"
  done
}
seed_files wav wav
seed_files png png
seed_files ogg ogg

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
targets=(state reply request head uncrunch text wav png ogg)
declare -A pids
for target in "${targets[@]}"; do
  "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -seed="$seed" \
    -artifact_prefix="$work/artifacts/$target-" "$work/corpus/$target" \
    >"$work/$target.log" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$work/$target.log" || echo done)"
  else
    echo "fuzz_$target FAILED; the end of its log ($work/$target.log):"
    tail -n 40 "$work/$target.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[[ $failed -eq 0 ]]
