#!/usr/bin/env bash
# Fuzzes the resource-file readers (IFF files and resource-fork images) with libFuzzer for a bounded
# time. Only the resource-file sources, the host's file functions and the target are built, with
# clang. Every crash ever found is kept in resfile/fuzz/crashes/ and replayed here (and by the unit
# tests) before fuzzing.
# Usage: scripts/fuzz-resfile.sh [seconds]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
out=build-fuzz
mkdir -p "$out/corpus"
sources=(MacHandle ByteSwap PString ShowAlert StringSetSwap iResFile FlatFile FlatResFile IFFChunkHeader IFFFileBuffer
  IFFResFile)
# The files go through the host's own file functions, so those are fuzzed with the readers.
host_sources=(FileFunctions PathResolver FileStamp Handles)
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  $(printf "resfile/%s.cpp " "${sources[@]}") $(printf "host/src/files/%s.cpp " "${host_sources[@]}") \
  resfile/fuzz/ResFileFuzzer.cpp resfile/fuzz/FuzzHost.cpp -o "$out/resfile-fuzzer"
cp resfile/fuzz/corpus/* "$out/corpus/"
crashes=(resfile/fuzz/crashes/*)
if [ -e "${crashes[0]}" ]; then
  "$out/resfile-fuzzer" "${crashes[@]}"
fi
"$out/resfile-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" 2>"$out/fuzz.log" || {
  tail -40 "$out/fuzz.log"
  echo "fuzz-resfile: a crash was found; its input is in $out/ (add it to resfile/fuzz/crashes/ with a test)"
  exit 1
}
grep -E "^(stat::number_of_executed_units|stat::new_units_added)" "$out/fuzz.log" || true
echo "fuzz-resfile: ok"
