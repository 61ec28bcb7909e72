#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test on the offscreen platform, with everything the
# tests need installed, so that none of them skips for want of it. With
# --sanitize the suite runs a second time in the address and
# undefined-behaviour build; with --all (CI) also in the clang build and in
# a plain build with the default options, as a packager builds it.
# ZANDREL_JOBS caps the parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zandrel_install_missing
zandrel_comma_locale

presets=(dev)
plain=false
for argument in "$@"; do
  case "$argument" in
    --sanitize) presets+=(asan) ;;
    --all) presets+=(asan clang); plain=true ;;
    *) echo "usage: $0 [--sanitize] [--all]" >&2; exit 2 ;;
  esac
done

export QT_QPA_PLATFORM=offscreen
export ZANDREL_TESTS_NEED_EVERYTHING=1
jobs=${ZANDREL_JOBS:-$(nproc)}
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
done
if $plain; then
  # As the README's plain build: default options, warnings shown, not errors.
  echo "== plain Release build with the default options"
  cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/plain --parallel "$jobs"
  (cd build/plain && ctest --parallel "$jobs" --output-on-failure --no-tests=error)
fi
