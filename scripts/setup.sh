#!/bin/sh
# Installs, from Debian's archive, whatever the build and the tests need
# and the machine lacks. Safe to run again: it installs only what is missing.
set -eu

PACKAGES="build-essential cmake pkg-config zlib1g-dev libsdl2-dev \
libadplug-dev libgtest-dev googletest console-setup-linux \
xvfb xdotool x11-apps imagemagick bc clang libclang-rt-14-dev"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
      grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
