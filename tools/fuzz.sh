#!/usr/bin/env bash
# Builds the fuzz preset and runs the picture-reader fuzz target for SECONDS, seeded with the
# program's own pictures (every size), then prints executions, coverage and crashes.
# Optimised as fuzzing wants it; BITTILER_FUZZ_BUILD=DIR builds in DIR instead of the preset's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: tools/fuzz.sh SECONDS}"
build="${BITTILER_FUZZ_BUILD:-build/fuzz}"

tools/install_packages.sh --fuzz

if [[ -z "${BITTILER_FUZZ_BUILD:-}" ]]; then
  cmake --preset fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBITTILER_FUZZ=ON -DBITTILER_WERROR=ON -DBITTILER_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target picture_reader_fuzz bittiler_assets >/dev/null

corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-crashes"
mkdir -p "$corpus" "$artifacts"
cp -n "$build"/pictures/*.gra "$corpus"/
log="$build/fuzz.log"
status=0
"$build/tests/fuzz/picture_reader_fuzz" -max_total_time="$seconds" -max_len=8192 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?

grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" | tail -2 || true
grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
crashes=$(find "$artifacts" -type f | wc -l)
echo "corpus: $(find "$corpus" -type f | wc -l) inputs; crashes: $crashes (in $artifacts)"
if ((status != 0 || crashes != 0)); then
  tail -40 "$log"
  exit 1
fi
