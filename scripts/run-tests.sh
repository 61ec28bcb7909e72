#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test on the offscreen platform. With --sanitize the
# suite runs a second time in the address and undefined-behaviour build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zandrel_install_missing
zandrel_comma_locale

presets=(dev)
for argument in "$@"; do
  case "$argument" in
    --sanitize) presets+=(asan) ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
done
