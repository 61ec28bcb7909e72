#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz preset and runs every fuzz target at once (or the ones
# named after the seconds), each for the given number of seconds (default
# 60) on a temporary copy of its seed corpus, so the committed seeds stay as
# they are. Prints the executions and
# the corpus size per target; inputs that broke a target are kept under
# build/fuzz/artifacts/ and make the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zandrel_install_missing clang libclang-rt-14-dev

usage="usage: $0 [seconds-per-target [target...]]"
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "$usage" >&2
  exit 2
fi

# Every fuzz/*_fuzz.cpp is a target of its name, as fuzz/CMakeLists.txt has it.
targets=()
for source in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
if [ $# -gt 1 ]; then
  for target in "${@:2}"; do
    if ! [[ " ${targets[*]} " == *" $target "* ]]; then
      echo "unknown target $target; $usage" >&2
      exit 2
    fi
  done
  targets=("${@:2}")
fi
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build/fuzz/artifacts"

for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$work/$target/corpus"
  fi
  build/fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/$target/" "$work/$target/corpus" >"$work/$target/log" 2>&1 &
  echo $! >"$work/$target/pid"
done

failed=0
printf '%-22s %14s %8s  %s\n' target executions corpus result
for target in "${targets[@]}"; do
  result=ok
  if ! wait "$(cat "$work/$target/pid")"; then
    result="FAILED, see build/fuzz/artifacts/$target"
    failed=1
    mkdir -p "$artifacts/$target"
    cp "$work/$target/log" "$artifacts/$target/"
    find "$work/$target" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' -o -name 'slow-unit-*' \) -exec cp {} "$artifacts/$target/" \;
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
  corpus=$(find "$work/$target/corpus" -type f | wc -l)
  printf '%-22s %14s %8s  %s\n' "$target" "${executions:-?}" "$corpus" "$result"
done
exit "$failed"
