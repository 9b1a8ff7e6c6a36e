#!/usr/bin/env bash
# tools/fuzz.sh SECONDS [TARGET]: builds the fuzz preset and runs every libFuzzer target of
# tests/fuzz/targets.txt (or the one named) for SECONDS each, from its seed corpus in
# tests/fuzz/corpus and its dictionary, then prints a line per target: executions, rate,
# coverage, peak memory and crashes. A crash is kept in build/fuzz/fuzz-crashes/TARGET/ and
# printed as a case line for tests/fuzz/fuzz_regressions_test.cpp.
# tools/fuzz.sh --list prints the targets. BITTILER_FUZZ_BUILD=DIR builds in DIR instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The targets and their longest inputs, from the one list.
targets=()
declare -A max_len=()
while read -r name _ length _; do
  [[ "$name" =~ ^[a-z] ]] || continue
  targets+=("$name")
  max_len[$name]=$length
done <tests/fuzz/targets.txt
if [[ "${1:-}" == "--list" ]]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
seconds="${1:?usage: tools/fuzz.sh SECONDS [TARGET] | --list}"
if [[ -n "${2:-}" ]]; then
  [[ " ${targets[*]} " == *" $2 "* ]] || { echo "no fuzz target $2 (${targets[*]})" >&2; exit 2; }
  targets=("$2")
fi
build="${BITTILER_FUZZ_BUILD:-build/fuzz}"

tools/install_packages.sh --fuzz
if [[ -z "${BITTILER_FUZZ_BUILD:-}" ]]; then
  cmake --preset fuzz >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBITTILER_FUZZ=ON -DBITTILER_WERROR=ON -DBITTILER_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}" >/dev/null

# Prints the bytes of FILE as a case of the regression table.
case_line() {
  local escaped
  escaped=$(od -An -v -tx1 "$2" | tr -d ' \n' | sed 's/../\\x&/g')
  echo "    {\"$1\", \"found $(basename "$2" | cut -c1-18)\", std::string(\"$escaped\"sv)},"
}

# AddressSanitizer keeps 256 MB of freed memory aside by default, which is most of a target's
# memory; one input frees far less, so a smaller quarantine still catches its use after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"

failed=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-crashes/$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$corpus" "$artifacts"
  cp -n "tests/fuzz/corpus/$target"/* "$corpus"/
  dictionary=()
  [[ -f "tests/fuzz/dictionaries/$target.dict" ]] &&
    dictionary=(-dict="tests/fuzz/dictionaries/$target.dict")
  before=$(find "$artifacts" -type f | wc -l)
  touch "$build/fuzz-$target.start"
  status=0
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 "${dictionary[@]}" \
    "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  crashes=$(($(find "$artifacts" -type f | wc -l) - before))
  printf '%-15s %12s runs in %ss, %9s/s, %s, peak %s MB, %d crashes\n' "$target" "${runs:-?}" \
    "$seconds" "${rate:-?}" "${coverage:-cov: ?}" "${peak:-?}" "$crashes"
  if ((status != 0 || crashes != 0)); then
    failed=1
    tail -30 "$log"
    echo "saved in $artifacts; as cases of the regression table:"
    find "$artifacts" -type f -newer "$build/fuzz-$target.start" | while read -r crash; do case_line "$target" "$crash"; done
  fi
done
exit "$failed"
