#!/usr/bin/env bash
# What bounds the memory and time of the programs on inputs and runs of any
# size: a 50 MB line, a line just under the line limit, a 1M-line kiv build,
# kiv run --text for 1e8 and 1e9 steps, devices and FIFOs as sources. Prints
# a row per case: exit status, wall time, peak memory, the first line said.
#   bench/bounds.sh BUILD_DIR [work-dir]
set -u
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
cd "$work" || exit 1
kiv85=$build/compiler/kiv85
kiv=$build/kiv/kiv

row() {  # name, command...
  local name=$1; shift
  local t0 t1 rc mem said
  t0=$(date +%s.%N)
  /usr/bin/time -f %M -o time.txt timeout 600 "$@" >out.txt 2>err.txt
  rc=$?
  t1=$(date +%s.%N)
  mem=$(tail -1 time.txt)
  said=$( (grep -h -e error -e fault -e wrote -e 'not kept' out.txt err.txt || true) | head -1 | cut -c1-110)
  printf '| %s | %s | %.2f s | %s MB | %s |\n' "$name" "$rc" "$(echo "$t1 - $t0" | bc)" \
    "$((mem / 1024))" "$said"
}

python3 - <<'PY'
open("line50.kiv", "w").write("cls\n  LD A,1 ; " + "x" * 50_000_000 + "\n  RET\n")
open("stmt50.kiv", "w").write("cls\n" + "x" * 50_000_000 + "\n  RET\n")
open("line1m.kiv", "w").write("cls\n  LD A,1 ; " + "x" * 1_000_000 + "\n  RET\n")
open("loop.kiv", "w").write("word i\nbyte k\ncls\ni = 0\nk = 0\nwhile (k == 0)\n"
                            "  disp deci i\n  i = (i + 1)\nendwhile\n  RET\n")
PY
python3 "$here/gen_kiv.py" 1000000 --vars 20000 > big.kiv
ln -sf /dev/zero zero.kiv
rm -f fifo.kiv && mkfifo fifo.kiv

echo "| case | exit | time | peak memory | said |"
echo "|---|---|---|---|---|"
row "kiv85, a 50 MB assembly line" "$kiv85" line50
row "kiv85, a 50 MB statement line" "$kiv85" stmt50
row "kiv85, a line of 1,000,000 bytes (under the limit)" "$kiv85" line1m
row "kiv build, a 50 MB line" "$kiv" build line50.kiv --target ti85
row "kiv85, /dev/zero as source" "$kiv85" zero
row "kiv85, a FIFO as source" "$kiv85" fifo
row "kiv build, a FIFO as source" "$kiv" build fifo.kiv --target ti85
row "kiv85, 1,000,000 lines ($(du -m big.kiv | cut -f1) MB)" "$kiv85" big
row "kiv build, the same 1,000,000 lines" "$kiv" build big.kiv --target ti85
for steps in 10000000 100000000 1000000000; do
  row "kiv run --text, disp deci loop, $steps steps" "$kiv" run loop.kiv --target ti85 --text \
    --max-steps "$steps"
done
