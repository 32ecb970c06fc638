#!/usr/bin/env bash
# The brain and the analyser read their input as bytes: a 0x1A byte, which ends the input of a
# Windows program that reads in text mode, is one byte like any other and the input goes on.
# Usage: binary-stdin.sh path/to/pbrain-gomoku path/to/gomoku-analyse
# GOMOKU_RUNNER names a program that starts them (wine, for the Windows build).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
brain=$1
analyse=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { timeout 60 ${GOMOKU_RUNNER:-} "$@"; }

# The brain: an unknown command of one 0x1A byte, answered, then a move asked for.
printf 'START 15\n\x1a\nBEGIN\nEND\n' >"$work/commands"
said=$(run "$brain" <"$work/commands" | tr -d '\r')
[[ $said =~ $'\n'[0-9]+,[0-9]+$ ]] || fail "the brain gave no move after a 0x1A byte; it said: $said"

# The analyser: a position, then one with a 0x1A byte in place of a cell. It answers the first
# and names the byte in the second, where text mode would see the input end.
row=...............
{
  for _ in $(seq 15); do echo "$row"; done
  echo
  for y in $(seq 15); do
    if ((y == 8)); then printf '...\x1a...........\n'; else echo "$row"; fi
  done
} >"$work/positions"
status=0
answers=$(run "$analyse" <"$work/positions" 2>"$work/stderr" | tr -d '\r') || status=$?
[[ $status -eq 2 && $answers == "112 7 7" ]] ||
  fail "the analyser ended with $status and answered '$answers': $(cat "$work/stderr")"
grep -qF "line 24: character 4, '\\x1A', is not a cell" "$work/stderr" ||
  fail "the analyser did not read the 0x1A byte: $(cat "$work/stderr")"
echo "binary input: passed"
