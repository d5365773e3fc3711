#!/bin/sh
# Installs, from Debian's archive, what the browser build and its tests
# need: Emscripten, Chromium, Node.js with npm (unless the machine has
# them), and dpkg-dev with a deb-src
# entry (in a sources file of our own) for `apt-get source`. Safe to run
# again: it installs only what is missing.
set -eu
. "$(dirname "$0")/lib/packages.sh"

PACKAGES="emscripten chromium dpkg-dev ccache"

update=no
SOURCES=/etc/apt/sources.list.d/glinter-deb-src.sources
if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ &&
   ! grep -qs "^deb-src" /etc/apt/sources.list; then
  . /etc/os-release
  as_root sh -c "cat > $SOURCES" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME:-bookworm}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  update=yes
fi

missing=$(missing_packages $PACKAGES)
# Node.js may come from elsewhere with npm inside; Debian's otherwise.
if ! command -v node >/dev/null 2>&1; then missing="$missing nodejs"; fi
if ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi

if [ -n "$missing" ]; then
  install_packages setup_web $missing
elif [ "$update" = yes ]; then
  as_root apt-get update -qq
fi
