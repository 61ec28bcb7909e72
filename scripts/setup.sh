#!/usr/bin/env bash
# Installs with apt whatever the build needs and is missing. Sourced by the
# run and test commands; safe to run again.
set -euo pipefail

zandrel_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  desktop-file-utils appstream dpkg-dev
  locales
)

# The tests also read and write numbers in a locale with a decimal comma.
zandrel_make_test_locale() {
  locale -a 2>/dev/null | grep -qx 'de_DE.utf8' && return 0
  local localedef=(localedef)
  [ "$(id -u)" -ne 0 ] && localedef=(sudo localedef)
  echo "Making the locale de_DE.UTF-8"
  "${localedef[@]}" -i de_DE -f UTF-8 de_DE.UTF-8
}

zandrel_install_missing() {
  local missing=()
  local package
  for package in "${zandrel_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && { zandrel_make_test_locale; return; }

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
  zandrel_make_test_locale
}
