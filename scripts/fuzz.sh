#!/usr/bin/env bash
# Fuzzes the game's readers with libFuzzer for a bounded time in all (default 60 s; FUZZ_SECONDS),
# shared between the record reader and the readers of the forms a game travels in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh fuzz
out=build-fuzz
total=${FUZZ_SECONDS:-60}
# max_total_time=0 would mean no bound at all: each fuzzer gets a second at least.
half=$(( total / 2 > 0 ? total / 2 : 1 ))
rest=$(( total - half > 0 ? total - half : 1 ))
mkdir -p "$out/corpus" "$out/corpus-forms"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I.)
clang++ "${flags[@]}" tests/fuzz/records.cpp core/state.cpp core/records.cpp core/files_posix.cpp core/reasons.cpp -o "$out/fuzz-records"
clang++ "${flags[@]}" tests/fuzz/forms.cpp core/forms.cpp core/judge.cpp core/state.cpp core/records.cpp \
  core/files_posix.cpp core/reasons.cpp -o "$out/fuzz-forms"
printf '1 7 7 0\n2 8 7 0\r\n3 7 8 1' > "$out/corpus/seed"
# A seed of each form, so that the fuzzer starts inside every reader.
printf 'h8i9j10' > "$out/corpus-forms/moves"
printf 'https://example.org/#h8H9 i8' > "$out/corpus-forms/link"
printf 'Piskvorky 15x15, 11:11, 0\r\n8,8,100\r\n9,9,0\r\npbrain-a.zip\r\n-1\r\n' > "$out/corpus-forms/psq"
printf '(;FF[4]GM[4]SZ[15]C[a\\]b];B[hh](;W[ii];B[jj])(;W[aa]))' > "$out/corpus-forms/sgf"
printf '1 7 7 0\n2 8 7 0\r\n3 7 8 1' > "$out/corpus-forms/record"
"$out/fuzz-records" -max_total_time=$half -max_len=4096 "$out/corpus" 2>&1 | tail -n 3
"$out/fuzz-forms" -max_total_time=$rest -max_len=8192 "$out/corpus-forms" 2>&1 | tail -n 3
