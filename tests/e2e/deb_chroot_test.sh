#!/bin/bash
# The Debian package on a fresh Debian 12: a minimal system made by
# debootstrap, the package installed into it by apt from the archive, the
# installed game started there. It takes two to five minutes and the
# network, so it runs only when asked for (GLINTER_DEB_CHROOT=1), as root
# with debootstrap installed; otherwise it is skipped (status 77).
# usage: deb_chroot_test.sh BUILD_DIR
set -u
build=$1
skip() { echo "deb_chroot_test: skipped: $*"; exit 77; }
fail() { echo "deb_chroot_test: FAIL: $*"; exit 1; }
[ "${GLINTER_DEB_CHROOT:-}" = 1 ] || skip "set GLINTER_DEB_CHROOT=1 to run it"
[ "$(id -u)" = 0 ] || skip "not root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

work=$(mktemp -d /tmp/glinter-chroot-XXXXXX)
trap 'rm -rf "$work"' EXIT
( cd "$build" && cpack -G DEB -B "$work/out" >/dev/null 2>&1 ) || fail "cpack"
deb=$(ls "$work"/out/glinter_*.deb | head -1)
root="$work/root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian \
  >"$work/debootstrap.log" 2>&1 || skip "debootstrap could not reach the archive"
cp "$deb" "$root/tmp/glinter.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" apt-get update -qq >"$work/apt.log" 2>&1 ||
  skip "apt could not reach the archive"
chroot "$root" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/glinter.deb' \
  >"$work/apt.log" 2>&1 || fail "apt install: $(tail -5 "$work/apt.log")"
[ "$(chroot "$root" glinter --version)" = "glinter $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the installed game does not start"
chroot "$root" sh -c 'cd /tmp &&
  printf "glinter-replay 1\nstart 2026-12-15T21:30:00\n3000 end\n" >s.replay &&
  HOME=/root glinter --headless --replay s.replay --trace s.trace >/dev/null &&
  grep -q "VGA Detected" s.trace' || fail "the installed game's replay"
echo "deb_chroot_test: passed"
