#!/usr/bin/env bash
# Fuzzes the record reader with libFuzzer for a bounded time (default 60 s; FUZZ_SECONDS).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
  tests/fuzz/records.cpp core/state.cpp core/records.cpp core/reasons.cpp -o "$out/fuzz-records"
printf '1 7 7 0\n2 8 7 0\r\n3 7 8 1' > "$out/corpus/seed"
"$out/fuzz-records" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 "$out/corpus" 2>&1 | tail -n 3
