#!/usr/bin/env bash
# Times kiv85 builds side by side on one thread: each generated source is
# compiled by every build in turn, RUNS rounds, all pinned to one processor,
# and the medians of wall and user time are printed. Alternating the builds
# spreads the shared machine's busy moments over all of them, so their
# figures compare even when the absolute times drift.
#   bench/side_by_side.sh [-r RUNS] [-c CPU] BUILD_DIR...
set -eu
runs=7 cpu=0
while getopts r:c: o; do
  case $o in r) runs=$OPTARG ;; c) cpu=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-r RUNS] [-c CPU] BUILD_DIR..." >&2; exit 2; }
here=$(dirname "$(realpath "$0")")
builds=()
for b in "$@"; do builds+=("$(realpath "$b")"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
printf '| source |'; for b in "${builds[@]}"; do printf ' %s: wall, user |' "$b"; done; printf '\n'
printf '|---|'; for _ in "${builds[@]}"; do printf -- '---|'; done; printf '\n'
for size in 100000:20000 1000000:20000 1000000:100000; do
  lines=${size%:*} vars=${size#*:}
  name=g${lines}_$vars
  python3 "$here/gen_kiv.py" "$lines" --vars "$vars" >$name.kiv
  declare -A wall=() user=()
  for _ in $(seq "$runs"); do
    for b in "${builds[@]}"; do
      /usr/bin/time -f '%e %U' -o t.txt taskset -c "$cpu" "$b/compiler/kiv85" $name >/dev/null 2>&1 || true
      read -r w u <t.txt
      wall[$b]+="$w " user[$b]+="$u "
    done
  done
  printf '| %s lines, %s variables |' "$lines" "$vars"
  for b in "${builds[@]}"; do
    printf ' %s s, %s s |' "$(echo "${wall[$b]}" | median)" "$(echo "${user[$b]}" | median)"
  done
  printf '\n'
done
