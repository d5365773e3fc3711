#!/bin/sh
# Installs, from Debian's archive, whatever the machine lacks to build
# Glinter. `setup.sh play` installs only what building and playing need;
# `setup.sh` (as scripts/test.sh runs it) adds the test tools: GoogleTest,
# clang for the fuzzers, clang-format for the format check, Xvfb and
# xdotool for the window tests, ImageMagick, and the desktop and package
# checkers. Safe to run again: it
# installs only what is missing.
set -eu
. "$(dirname "$0")/lib/packages.sh"

PLAY_PACKAGES="build-essential cmake pkg-config zlib1g-dev libsdl2-dev \
libadplug-dev console-setup-linux"
TEST_PACKAGES="libgtest-dev googletest xvfb xdotool x11-apps imagemagick bc \
clang clang-format libclang-rt-14-dev desktop-file-utils appstream fakeroot \
x11-utils"
TEST_PACKAGES="$TEST_PACKAGES x11-xkb-utils xkb-data"  # setxkbmap and the keymaps: French, German, Dvorak keyboards in the window tests
TEST_PACKAGES="$TEST_PACKAGES acl attr"  # setfacl, getfacl, setfattr: the shared-folder tests
TEST_PACKAGES="$TEST_PACKAGES pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon"  # sound servers on a null sink, for the window's sound tests and figures

# The Debian source package's build and its review.
TEST_PACKAGES="$TEST_PACKAGES debhelper dpkg-dev lintian"
TEST_PACKAGES="$TEST_PACKAGES weston openbox xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"  # the window on Wayland, under a window manager, on two monitors (Xorg dummy, xrandr)
PLAY_PACKAGES="$PLAY_PACKAGES libdecor-0-plugin-1-cairo"  # the window's frame on Wayland desktops that draw none

PACKAGES="$PLAY_PACKAGES"
if [ "${1:-}" != play ]; then PACKAGES="$PACKAGES $TEST_PACKAGES"; fi

# The lists split on their spaces.
missing=$(missing_packages $PACKAGES)
install_packages setup $missing

# PipeWire's ALSA plugin (pipewire-alsa) cannot be installed beside
# pulseaudio: the window's sound tests load it from a copy unpacked from
# Debian's package instead (tests/sound_server/sound_server.cpp).
pipewire_alsa=/usr/local/lib/glinter-tests/pipewire-alsa
if [ "${1:-}" != play ] &&
    [ ! -e /usr/lib/x86_64-linux-gnu/alsa-lib/libasound_module_pcm_pipewire.so ] &&
    [ ! -e "$pipewire_alsa/libasound_module_pcm_pipewire.so" ]; then
  echo "setup: unpacking PipeWire's ALSA plugin into $pipewire_alsa"
  unpack=$(mktemp -d) && chmod a+rwx "$unpack"  # apt downloads as _apt
  (cd "$unpack" && apt-get download pipewire-alsa >/dev/null &&
    dpkg-deb -x pipewire-alsa_*.deb root) &&
    as_root mkdir -p "$pipewire_alsa" &&
    as_root cp "$unpack"/root/usr/lib/*/alsa-lib/libasound_module_pcm_pipewire.so \
      "$pipewire_alsa/"
  rm -rf "$unpack"
fi
