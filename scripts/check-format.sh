#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file of the project follows .clang-format; with
# --fix, reformats them instead. The files are those git knows, or in an
# unpacked source tarball those under the source folders. Exits with 77
# (a skip) where clang-format is missing, unless ZANDREL_TESTS_NEED_EVERYTHING is set.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
fi
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing; the code's format is not checked" >&2
  [ -n "${ZANDREL_TESTS_NEED_EVERYTHING:-}" ] && exit 1
  exit 77
fi
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
else
  find main.cpp core ui tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format "${mode[@]}"
fi
