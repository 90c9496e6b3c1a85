#!/usr/bin/env bash
# Times kiv85 on generated sources of 10k, 100k and 1M lines (and 100k and
# 1M lines with 50,000 and 100,000 declared variables, for the growth with
# a large variable table) against two references on the same
# output: the I/O floor, `cat` of the produced .asm into a new file, and GNU
# as for Z80 assembling it (after the translation to its syntax that kiv uses,
# which is not counted). Best of 3 runs; peak memory from /usr/bin/time.
# Programs this long do not fit a calculator: the assembler reports values
# too large for their fields but still reads and assembles every line.
#   bench/speed.sh BUILD_DIR [work-dir]
set -eu
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=${2:-$(mktemp -d)}
mkdir -p "$work" && cd "$work"
kiv=$build/compiler/kiv85
as=$(command -v z80-unknown-coff-as || true)

timed() {  # format, command...: runs it, prints /usr/bin/time's figure
  local f=$1; shift
  /usr/bin/time -f "$f" -o time.txt "$@" >/dev/null 2>&1 || true
  tail -1 time.txt
}
seconds() {  # wall time of one run of the command
  local TIMEFORMAT=%3R
  { time "$@" >/dev/null 2>&1; } 2>&1 | tail -1
}
best() {  # prints the best wall time of 3 runs of the command, in seconds
  local b=999999 t
  for _ in 1 2 3; do
    t=$(seconds "$@")
    b=$(echo "if ($t < $b) $t else $b" | bc)
  done
  echo "$b"
}
peak_mb() { timed %M "$@" | awk '{print int($1/1024)}'; }
ratio() { echo "scale=2; $1 / ($2 + 0.000001)" | bc; }

printf '| source | output | kiv85 | peak memory | cat floor | kiv85 / cat | GNU as | kiv85 / as |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for size in 10000:10000 100000:20000 1000000:20000 100000:50000 1000000:100000; do
  lines=${size%:*} vars=${size#*:}
  name=g${lines}_$vars
  [ -f $name.kiv ] || python3 "$here/gen_kiv.py" "$lines" --vars "$vars" >$name.kiv
  t_kiv=$(best "$kiv" $name)
  mem=$(peak_mb "$kiv" $name)
  t_cat=$(best sh -c "cat $name.asm > copy.asm")
  t_as=- r_as=-
  if [ -n "$as" ] && [ -x "$build/bench/bridge_asm" ]; then
    "$build/bench/bridge_asm" $name.asm $name.s "$here/../emulator/include" 2>/dev/null || true
    t_as=$(best "$as" -colonless -o $name.o $name.s)
    r_as=$(ratio "$t_kiv" "$t_as")
  fi
  size=$(echo "scale=1; $(stat -c %s $name.asm) / 1000000" | bc)
  printf '| %s lines, %s variables | %s MB | %s s | %s MB | %s s | %s | %s s | %s |\n' \
    "$lines" "$vars" "$size" "$t_kiv" "$mem" "$t_cat" "$(ratio "$t_kiv" "$t_cat")" "$t_as" "$r_as"
done
