#!/bin/sh
# Installs, from Debian's archive, what the browser build and its tests
# need: Emscripten, Chromium, Node.js with npm (unless the machine has
# them), and dpkg-dev with a deb-src
# entry (in a sources file of our own) for `apt-get source`. Safe to run
# again: it installs only what is missing.
set -eu

PACKAGES="emscripten chromium dpkg-dev ccache"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

update=no
SOURCES=/etc/apt/sources.list.d/glinter-deb-src.sources
if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ &&
   ! grep -qs "^deb-src" /etc/apt/sources.list; then
  . /etc/os-release
  $SUDO sh -c "cat > $SOURCES" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME:-bookworm}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  update=yes
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
      grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
# Node.js may come from elsewhere with npm inside; Debian's otherwise.
if ! command -v node >/dev/null 2>&1; then missing="$missing nodejs"; fi
if ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi
if [ -n "$missing" ]; then update=yes; fi

if [ "$update" = yes ]; then
  $SUDO apt-get update -qq
fi
if [ -n "$missing" ]; then
  echo "setup_web: installing$missing"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
