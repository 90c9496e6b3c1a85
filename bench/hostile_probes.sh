#!/usr/bin/env bash
# Runs a compiler on hostile inputs and file situations and prints, per case,
# the exit status, wall time, peak memory and which files exist afterwards.
#   bench/hostile_probes.sh path/to/kiv85 [work-dir] [small-fs-dir]
# small-fs-dir, when given, is a nearly full file system (e.g. a 2 MB tmpfs)
# for the full-disk case.
set -u
kiv=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=${2:-$(mktemp -d)}
small=${3:-}
mkdir -p "$work"
cd "$work" || exit 1

row() {  # name, command...
  local name=$1; shift
  local t0 t1 rc mem
  t0=$(date +%s.%N)
  /usr/bin/time -f %M -o time.txt timeout 60 "$@" >out.txt 2>err.txt
  rc=$?
  t1=$(date +%s.%N)
  mem=$(tail -1 time.txt)
  printf '| %s | %s | %.2f s | %s MB | %s |\n' "$name" "$rc" "$(echo "$t1 - $t0" | bc)" \
    "$((mem / 1024))" "$(ls -F | grep -v -e out.txt -e err.txt -e time.txt | tr '\n' ' ')"
}

clean() { rm -rf ./*; }

echo "| case | exit | time | peak memory | files afterwards |"
echo "|---|---|---|---|---|"

clean
python3 -c 'print("disp text 0 0 " + " ".join(["\"a\""] * 200000))' > p.kiv
row "200,000 string constants on one line" "$kiv" p

clean
python3 -c 'print("x = " + "(" * 1000000); print("x = " + "\"" * 1000001)' > p.kiv
row "1,000,000 '(' then 1,000,001 '\"'" "$kiv" p

clean
python3 -c 'print("byte a"); print("a = " + "(" * 100000 + "a + 1" + ")" * 100000)' > p.kiv
row "100,000 nested parentheses" "$kiv" p

clean
python3 -c 'print("barray a 4"); print("a[0] = " + "a[" * 100000 + "0" + "]" * 100000)' > p.kiv
row "elements nested 100,000 deep" "$kiv" p

clean
python3 -c 'print("bmatrix m 2 2"); print("m{1,1} = " + "m{1," * 100000 + "0" + "}" * 100000)' > p.kiv
row "matrices nested 100,000 deep" "$kiv" p

# Long sources whose pieces cannot start before the lines ahead of them are
# compiled: each line needs the line before it, every line reports an
# undeclared name an earlier one may have reported, or every cut falls inside
# 100,000 open blocks.
clean
python3 -c '
print("byte v0")
for i in range(1, 100000): print(f"byte v{i}\nv{i} = (v{i-1} + 1)")' > p.kiv
row "200,000 lines, each needing the one before" "$kiv" p

clean
python3 -c '
import random
random.seed(1)
print("byte a")
for i in range(200000): print(f"a = (u{random.randrange(100000)} + 1)")' > p.kiv
row "200,000 uses of 100,000 undeclared names" "$kiv" p

clean
python3 -c 'print("byte a"); print("if a\n" * 100000 + "endif\n" * 100000, end="")' > p.kiv
row "100,000 nested if blocks" "$kiv" p

clean
mkdir p.kiv && echo "old" > p.asm
row "source is a directory, old p.asm" "$kiv" p
echo "  p.asm now: $(cat p.asm 2>/dev/null | head -c 40)"

clean
echo cls > p.kiv && echo "old" > target.asm && ln -s target.asm p.asm
row "p.asm is a symlink to target.asm" "$kiv" p
echo "  target.asm: $(head -c 20 target.asm | tr '\n' ' ')  p.asm: $(stat -c %F p.asm)"

clean
python3 "$here/gen_kiv.py" 20000 --vars 2000 > p.kiv
"$kiv" p >/dev/null && cp p.asm good.asm
start=$(date +%s.%N)
for i in $(seq 30); do ( "$kiv" p >"run$i.txt" 2>&1; echo $? >"rc$i.txt" ) & done
wait
done_ok=0 failed=0 done_bad=0
for i in $(seq 30); do
  if grep -q '^done\.' "run$i.txt"; then
    if [ "$(cat "rc$i.txt")" = 0 ]; then done_ok=$((done_ok + 1)); else done_bad=$((done_bad + 1)); fi
  else failed=$((failed + 1)); fi
done
same=no; cmp -s p.asm good.asm && same=yes
printf '| 30 concurrent runs of one base | %s done, %s failed, %s done+nonzero | %.2f s | - | p.asm correct: %s; %s |\n' \
  $done_ok $failed $done_bad "$(echo "$(date +%s.%N) - $start" | bc)" $same "$(ls | grep -v -e '^run' -e '^rc' | tr '\n' ' ')"

if [ -n "$small" ]; then
  rm -rf "${small:?}"/*
  python3 -c 'print("byte a\n" + "a = (a + 1)\n" * 40000)' > "$small/p.kiv"
  echo "old" > "$small/p.asm"
  dd if=/dev/zero of="$small/fill" bs=1k count=$(( $(df -k --output=avail "$small" | tail -1) - 900 )) 2>/dev/null
  cd "$small" && row "disk fills while writing, old p.asm" "$kiv" p
  echo "  p.asm now: $(head -c 40 p.asm | tr '\n' ' ') ($(stat -c %s p.asm) bytes)"
  rm -rf "${small:?}"/*
fi
