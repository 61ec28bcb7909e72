#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file git knows follows .clang-format; with --fix,
# reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
