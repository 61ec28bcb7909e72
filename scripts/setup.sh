#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs with apt whatever the build needs and is missing. Sourced by the
# run and test commands; safe to run again.
set -euo pipefail

zandrel_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  desktop-file-utils appstream dpkg-dev lintian man-db shared-mime-info
  clang clang-format git
  libpugixml-dev libzip-dev nlohmann-json3-dev qlcplus-data
  xvfb xdotool openbox x11-utils
)

zandrel_install_missing() {
  local missing=()
  local package
  for package in "${zandrel_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo apt-get)
    else
      echo "Missing packages: ${missing[*]}; install them as root (apt-get install ${missing[*]})." >&2
      return 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# The suite proves that numbers read the same under a comma-decimal locale,
# so the test command makes sure there is one; safe to run again.
zandrel_comma_locale() {
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return 0
  fi
  zandrel_install_missing locales
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      echo "The locale de_DE.UTF-8 is missing; generate it as root (localedef -i de_DE -f UTF-8 de_DE.UTF-8)." >&2
      return 1
    fi
  fi
  echo "Generating the locale de_DE.UTF-8"
  "${run[@]}" localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8 || true
  if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "The locale de_DE.UTF-8 could not be generated." >&2
    return 1
  fi
}
