#!/usr/bin/env bash
# The converter between the forms a game travels in, as a process: each form to each other, from a
# file and from standard input, and each kind of bad input refused with status 2 and its reason.
# Usage: record-tool.sh path/to/gomoku-record [page address the build names, or empty]
# GOMOKU_RUNNER names a program that starts it (wine, for the Windows build).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
tool=$1
address=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { timeout 60 ${GOMOKU_RUNNER:-} "$tool" "$@"; }

# A black five along row 8, as Piskvork saves it, with its players and result after the moves.
printf 'Piskvorky 15x15, 11:11, 0\r\n8,8,1203\r\n8,7,511\r\n9,8,940\r\n9,7,33\r\n10,8,0\r\n10,7,712\r\n11,8,1500\r\n11,7,8\r\n12,8,66\r\npbrain-one.zip\r\npbrain-two.zip\r\n-1\r\n' >"$work/won.psq"
moves=h8h9i8i9j8j9k8k9l8

# Input, form asked for, what standard output holds exactly.
while IFS='|' read -r input to want; do
  got=$(run "$input" --to "$to" <"$work/won.psq" | tr -d '\r') || fail "$input --to $to ended with $?"
  [[ $got == "$(printf "$want")" ]] || fail "$input --to $to gave: $got"
done <<CASES
$work/won.psq|moves|$moves
-|moves|$moves
$work/won.psq|sgf|(;FF[4]GM[4]SZ[15]CA[UTF-8]AP[wuziqi]RE[B+];B[hh];W[hg];B[ih];W[ig];B[jh];W[jg];B[kh];W[kg];B[lh])
$work/won.psq|txt|1 7 7 0\n2 7 6 0\n3 8 7 0\n4 8 6 0\n5 9 7 0\n6 9 6 0\n7 10 7 0\n8 10 6 0\n9 11 7 1
$work/won.psq|psq|Piskvorky 15x15, 11:11, 0\n8,8,0\n8,7,0\n9,8,0\n9,7,0\n10,8,0\n10,7,0\n11,8,0\n11,7,0\n12,8,0
CASES

# Every form the converter writes reads back as the same game.
for form in txt psq sgf moves; do
  run "$work/won.psq" --to "$form" >"$work/written.$form"
  got=$(run "$work/written.$form" --to moves | tr -d '\r')
  [[ $got == "$moves" ]] || fail "the $form written read back as: $got"
done

# A link needs the page's address: with none the converter says so.
status=0
got=$(run - --to link <"$work/won.psq" 2>"$work/stderr" | tr -d '\r') || status=$?
if [[ -n $address ]]; then
  [[ $status -eq 0 && $got == "$address#$moves" ]] || fail "the link: status $status, $got"
else
  [[ $status -eq 2 && -z $got ]] && grep -q 'GOMOKU_PAGE_ADDRESS' "$work/stderr" ||
    fail "a link without an address: status $status, $got, $(cat "$work/stderr")"
fi

# Bad input: status 2, the reason on standard error, nothing on standard output.
while IFS='|' read -r text reason; do
  printf "$text" >"$work/bad"
  status=0
  got=$(run "$work/bad" --to moves 2>"$work/stderr") || status=$?
  [[ $status -eq 2 && -z $got ]] || fail "'$text' ended with $status and wrote: $got"
  grep -qF "$reason" "$work/stderr" || fail "'$text' said: $(cat "$work/stderr"), not $reason"
done <<'CASES'
Piskvorky 20x20, 11:11, 0\n10,10,0\n|只能打开 15 × 15 的棋局
(;GM[4]SZ[19];B[hh])|只能打开 15 × 15 的棋局
h8i9h8|第 3 步下在已有棋子的地方
h8p1|第 2 步不在棋盘上
h8h9i8i9j8j9k8k9l8l9|第 10 步在五连之后
hello|看不出这是棋谱
|里面没有棋步
CASES
head -c 300000 /dev/zero | tr '\0' ' ' >"$work/long"
status=0
run "$work/long" --to moves 2>"$work/stderr" >/dev/null || status=$?
[[ $status -eq 2 ]] && grep -qF '超过 256 KB' "$work/stderr" || fail "a long file: $status, $(cat "$work/stderr")"

# Misuse: a form that does not exist, a file that does not.
status=0
run - --to png </dev/null 2>/dev/null || status=$?
[[ $status -eq 2 ]] || fail "--to png ended with $status"
status=0
run "$work/missing" --to moves 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "a missing file ended with $status"
echo "gomoku-record: passed"
