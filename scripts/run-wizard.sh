#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the wizard in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zandrel_install_missing
cmake --preset release >/dev/null
cmake --build --preset release --target zandrel
exec build/release/zandrel "$@"
