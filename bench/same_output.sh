#!/usr/bin/env bash
# Compares two builds of the five compilers byte for byte: the .asm and the
# console output of every example and of generated sources for each target.
#   bench/same_output.sh OLD_BIN_DIR NEW_BIN_DIR [lines]
# Exits nonzero and names the first difference when there is one.
set -eu
old=$(realpath "$1") new=$(realpath "$2") lines=${3:-30000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
compare() {  # program, source file
  local prog=$1 src=$2 name
  name=$(basename "$src" .kiv)
  for side in old new; do
    mkdir -p "$work/$side"
    cp "$src" "$work/$side/$name.kiv"
    local bin=$old; [ $side = new ] && bin=$new
    (cd "$work/$side" && "$bin/$prog" "$name" 0 A Description >"$name.console" 2>/dev/null || true)
  done
  for ext in asm console; do
    if ! cmp -s "$work/old/$name.$ext" "$work/new/$name.$ext"; then
      echo "DIFFERENT: $prog $src ($ext)"; status=1
    fi
  done
}
for prog in kiv85 kiv82-oshell kiv82-ash kiv83 kiv86; do
  for src in "$here"/../examples/*.kiv; do compare $prog "$src"; done
  for seed in 1 2; do
    python3 "$here/gen_kiv.py" "$lines" --vars $((lines / 10)) --target $prog --seed $seed >"$work/gen_$seed.kiv"
    compare $prog "$work/gen_$seed.kiv"
  done
  # The other targets' statements too: errors and their console lines must match.
  python3 "$here/gen_kiv.py" "$lines" --vars 500 --target kiv85 --seed 3 >"$work/foreign.kiv"
  compare $prog "$work/foreign.kiv"
done
[ $status = 0 ] && echo "identical: every example and generated source on all five targets"
exit $status
