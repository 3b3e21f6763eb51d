#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the file readers (fuzz/) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs
# each in turn for SECONDS (default 60) with one job, at the lowest priority.
# The seed corpus is copied to build-fuzz/corpus/, so the runs grow their own
# corpus without touching fuzz/corpus/; crashes, hangs and leaks are written to
# build-fuzz/artifacts/. Called by `dev.sh fuzz [SECONDS] [TARGET...]`.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GEMO2_FUZZ_BUILD:-$here/build-fuzz}"
jobs="${GEMO2_JOBS:-$(nproc)}"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pattern palette catalogue rtf customstitch versionfile)

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DGEMO2_LIBFUZZER=ON -DGEMO2_BUILD_TESTS=OFF -DGEMO2_BUILD_BENCH=OFF
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  cp -n "$here/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
  log="$build/fuzz_$t.log"
  echo "== fuzz_$t for ${seconds}s (log: $log)"
  if nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=131072 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$corpus" >"$log" 2>&1; then
    echo "   passed: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs run"
  else
    status=1
    echo "   FAILED: see $log and $build/artifacts/"
    grep -E '^==[0-9]+==ERROR|runtime error|SUMMARY' "$log" | head -5 || true
  fi
done
exit $status
