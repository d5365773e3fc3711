#!/bin/bash
# The source package on a fresh Debian 12: a minimal system made by
# debootstrap, the build dependencies installed there by apt from
# debian/control, the package built by `dpkg-buildpackage -us -uc -b`,
# installed by apt, and the installed game started. It takes several
# minutes and the network, so it runs only when asked for
# (GLINTER_DEB_CHROOT=1), as root with debootstrap installed; otherwise it
# is skipped (status 77).
# usage: deb_chroot_test.sh SOURCE_DIR
set -u
source=$1
skip() { echo "deb_chroot_test: skipped: $*"; exit 77; }
fail() { echo "deb_chroot_test: FAIL: $*"; exit 1; }
[ "${GLINTER_DEB_CHROOT:-}" = 1 ] || skip "set GLINTER_DEB_CHROOT=1 to run it"
[ "$(id -u)" = 0 ] || skip "not root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

work=$(mktemp -d /tmp/glinter-chroot-XXXXXX)
root="$work/root"
cleanup() {
  umount "$root/proc" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian \
  >"$work/debootstrap.log" 2>&1 || skip "debootstrap could not reach the archive"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" || fail "mount /proc in the chroot"
mkdir "$root/build" "$root/build/glinter"
git -C "$source" ls-files -z | (cd "$source" && xargs -0 cp --parents -t "$root/build/glinter") ||
  fail "copying the tracked tree"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
in_root apt-get update -qq >"$work/apt.log" 2>&1 || skip "apt could not reach the archive"
# Only what a Debian build machine has (build-essential) and what
# debian/control asks for.
in_root apt-get install -y -qq --no-install-recommends build-essential dpkg-dev \
  >>"$work/apt.log" 2>&1 || fail "apt install build-essential: $(tail -5 "$work/apt.log")"
in_root apt-get build-dep -y -qq /build/glinter >>"$work/apt.log" 2>&1 ||
  fail "apt build-dep: $(tail -5 "$work/apt.log")"
in_root sh -c 'cd /build/glinter && dpkg-buildpackage -us -uc -b' >"$work/build.log" 2>&1 ||
  fail "dpkg-buildpackage: $(tail -15 "$work/build.log")"
deb=$(cd "$root/build" && ls glinter_*_*.deb | head -1)
[ -n "$deb" ] || fail "no package made"
in_root apt-get install -y -qq "/build/$deb" >>"$work/apt.log" 2>&1 ||
  fail "apt install: $(tail -5 "$work/apt.log")"
version=$(dpkg-deb -f "$root/build/$deb" Version)
[ "$(in_root /usr/games/glinter --version)" = "glinter $version" ] ||
  fail "the installed game does not start"
in_root sh -c 'mkdir -p /root/play && cd /root/play &&
  printf "glinter-replay 1\nstart 2026-12-15T21:30:00\n3000 end\n" >s.replay &&
  HOME=/root /usr/games/glinter --headless --replay s.replay --trace s.trace >/dev/null &&
  grep -q "VGA Detected" s.trace' || fail "the installed game's replay"
echo "deb_chroot_test: passed"
