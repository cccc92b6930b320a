#!/usr/bin/env bash
# Fuzzes every reader of outside files with libFuzzer. The fuzz targets (tovis_fuzz in CMake) are
# built with clang in build-fuzz; each first replays every input it ever crashed on (crashes/ beside
# its source), then runs for the given time from its seed corpus (corpus/ beside its source) and what
# earlier runs added to build-fuzz/corpus/. A crash fails the run and says where its input is.
# Usage: scripts/fuzz.sh [seconds per target] [target...]   (default 10 seconds, every target)
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
[ $# -gt 0 ] && shift
out=build-fuzz
start=$SECONDS
mkdir -p "$out/logs" "$out/corpus" "$out/artifacts"
# count N one many: "1 one" or "N many".
count() { if [ "$1" -eq 1 ]; then echo "1 $2"; else echo "$1 $3"; fi; }

# Compiler results are cached between runs when ccache is installed.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if ! cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOVIS_TESTS=OFF -DTOVIS_FUZZ=ON "${launcher[@]}" \
  >"$out/logs/configure.log" 2>&1; then
  tail -20 "$out/logs/configure.log"
  echo "fuzz: configuring $out failed (log: $out/logs/configure.log)"
  exit 1
fi

names=()
declare -A binaries inputs
while IFS=$'\t' read -r name binary folder; do
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then
    continue
  fi
  names+=("$name")
  binaries[$name]=$binary
  inputs[$name]=${folder#"$PWD"/}
done <"$out/fuzz-targets.txt"
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no fuzz target named: $*"
  exit 1
fi

echo "fuzz: building $(count ${#names[@]} target targets) with clang in $out: ${names[*]} (log: $out/logs/build.log)"
if ! cmake --build "$out" --target "${names[@]}" >"$out/logs/build.log" 2>&1; then
  tail -30 "$out/logs/build.log"
  echo "fuzz: the build failed (log: $out/logs/build.log)"
  exit 1
fi
echo "fuzz: built in $((SECONDS - start)) s; each target replays its kept crashes, then fuzzes for $seconds s" \
  "(about $((seconds * ${#names[@]})) s in all)"

# The report's first lines (the error and its stack) and its summary, else the end of the log.
report() {
  local first
  first=$(grep -n -m1 -E 'ERROR: |runtime error: |==ABORTING|deadly signal' "$1" | cut -d: -f1 || true)
  if [ -n "$first" ]; then
    tail -n +"$first" "$1" | awk 'NR > 1 && $0 == "" { exit } NR <= 16'
    grep -m1 -E '^SUMMARY: ' "$1" || true
  else
    tail -30 "$1"
  fi
}

failed=()
for name in "${names[@]}"; do
  binary=${binaries[$name]}
  folder=${inputs[$name]}
  log="$out/logs/$name.log"
  mapfile -t kept < <(find "$folder/crashes" -maxdepth 1 -type f ! -name '.*' 2>/dev/null | sort)
  if [ ${#kept[@]} -gt 0 ] && ! "$binary" "${kept[@]}" </dev/null >"$log" 2>&1; then
    report "$log"
    input=$(sed -n 's/^Running: //p' "$log" | tail -1)
    echo "fuzz: $name: an input it crashed on before crashes again: $input (log: $log)"
    failed+=("$name")
    continue
  fi
  mkdir -p "$out/corpus/$name"
  # New inputs go to the first folder; the seed corpus in the source tree is only read.
  if "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name-" "$out/corpus/$name" "$folder/corpus" </dev/null >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log")
    printf 'fuzz: %-14s ok: %8s runs, %4s new inputs, %s replayed\n' "$name" "${runs:-?}" "${added:-?}" \
      "$(count ${#kept[@]} "kept crash" "kept crashes")"
  else
    report "$log"
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    echo "fuzz: $name crashed; its input is ${input:-not written} (log: $log)"
    echo "fuzz: fix the cause, keep the input in $folder/crashes/ and replay it in a unit test beside the module"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of $(count ${#names[@]} target targets) failed (${failed[*]}) after $((SECONDS - start)) s"
  exit 1
fi
echo "fuzz: $(count ${#names[@]} target targets) ok in $((SECONDS - start)) s"
