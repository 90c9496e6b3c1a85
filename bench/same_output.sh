#!/usr/bin/env bash
# Compares two builds of the compilers byte for byte: the .asm, the console
# output and the warnings of every example and of generated sources for each
# target, with and without -O. The compilers are those of the target list
# (toolchain/target_list.h), the one the build reads.
#   bench/same_output.sh OLD_BIN_DIR NEW_BIN_DIR [lines]
# Exits nonzero and names the first difference when there is one.
set -eu
old=$(realpath "$1") new=$(realpath "$2") lines=${3:-30000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
programs=$(sed -n 's/^  X([A-Z0-9_]*, "\([^"]*\)".*/\1/p' "$here/../toolchain/target_list.h")
[ -n "$programs" ] || { echo "no compilers in toolchain/target_list.h"; exit 2; }
opt=""
compare() {  # program, source file[, case-mode argument]
  local prog=$1 src=$2 mode=${3:-0} name
  name=$(basename "$src" .kiv)
  for side in old new; do
    mkdir -p "$work/$side"
    cp "$src" "$work/$side/$name.kiv"
    local bin=$old; [ $side = new ] && bin=$new
    (cd "$work/$side" && "$bin/$prog" $opt "$name" "$mode" A Description >"$name.console" 2>"$name.warnings" || true)
  done
  for ext in asm console warnings; do
    if ! cmp -s "$work/old/$name.$ext" "$work/new/$name.$ext"; then
      echo "DIFFERENT: $prog $opt $src ($ext)"; status=1
    fi
  done
}
for opt in "" -O; do
  for prog in $programs; do
    for src in "$here"/../examples/*.kiv; do compare $prog "$src"; done
    # A line of each kind the warnings are about, in both case modes.
    compare $prog "$here/warnings.kiv" 0
    compare $prog "$here/warnings.kiv" 1
    for seed in 1 2; do
      python3 "$here/gen_kiv.py" "$lines" --vars $((lines / 10)) --target $prog --seed $seed >"$work/gen_$seed.kiv"
      compare $prog "$work/gen_$seed.kiv"
    done
    # The other targets' statements too: errors and their console lines must match.
    python3 "$here/gen_kiv.py" "$lines" --vars 500 --target kiv85 --seed 3 >"$work/foreign.kiv"
    compare $prog "$work/foreign.kiv"
  done
done
[ $status = 0 ] && echo "identical: every example and generated source on every target, with and without -O"
exit $status
