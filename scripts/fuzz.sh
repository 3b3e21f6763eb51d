#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the file readers (fuzz/) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs
# each in turn for SECONDS (default 60) with one job, at the lowest priority.
# The seed corpus is copied to build-fuzz/corpus/, so the runs grow their own
# corpus without touching fuzz/corpus/; crashes, hangs and leaks are written to
# build-fuzz/artifacts/. With GEMO2_FUZZ_PARALLEL=1 the harnesses run all at
# once instead of in turn. Called by `dev.sh fuzz [SECONDS] [TARGET...]`.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GEMO2_FUZZ_BUILD:-$here/build-fuzz}"
jobs="${GEMO2_JOBS:-$(nproc)}"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pattern palette catalogue rtf instructions_layout customstitch versionfile oxs)

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DGEMO2_LIBFUZZER=ON -DGEMO2_BUILD_TESTS=OFF -DGEMO2_BUILD_BENCH=OFF
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -n "${ASAN_SYMBOLIZER_PATH:-}" ] || [ ! -x "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH="$symbolizer"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/artifacts"
# One harness: its run, then a line with how many inputs it ran, how long it
# took and how large its corpus grew.
run_one() {
  local t="$1" corpus="$build/corpus/$1" log="$build/fuzz_$1.log" start end
  mkdir -p "$corpus"
  cp -n "$here/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
  # Rich text is held to a time and memory per input that crafted slow or
  # large instructions (huge spacing or fonts, many sizes, nested tables or
  # groups) break; a pattern file holds at most 32767 bytes of it.
  local limits=(-timeout=10 -rss_limit_mb=2048 -max_len=131072)
  case "$t" in
    rtf|instructions_layout) limits=(-timeout=5 -rss_limit_mb=512 -malloc_limit_mb=256 -max_len=32767) ;;
  esac
  start=$(date +%s)
  if nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" "${limits[@]}" \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$corpus" >"$log" 2>&1; then
    end=$(date +%s)
    echo "== fuzz_$t passed: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs run" \
         "in $((end - start))s, corpus $(find "$corpus" -type f | wc -l) files (log: $log)"
  else
    echo "== fuzz_$t FAILED: see $log and $build/artifacts/"
    grep -E '^==[0-9]+==ERROR|runtime error|SUMMARY|deadly signal|Timeout|out-of-memory' "$log" | head -5 || true
    return 1
  fi
}

status=0
if [ "${GEMO2_FUZZ_PARALLEL:-0}" = 1 ]; then
  # All harnesses at once, each for SECONDS: one run takes SECONDS in all.
  echo "== ${targets[*]} together for ${seconds}s"
  pids=()
  for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do
    echo "== fuzz_$t for ${seconds}s"
    run_one "$t" || status=1
  done
fi
exit $status
