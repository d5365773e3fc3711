#!/bin/bash
# The Debian package as a player gets it: built by CPack from the build
# folder, with the right dependencies and files; the desktop entry and the
# AppStream metadata valid; installed by dpkg into a scratch root; the
# launcher in it runs the game; and apt, given this machine's archive
# lists, finds every dependency.
# usage: deb_package_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
work=$(mktemp -d /tmp/glinter-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_package_test: FAIL: $*"; exit 1; }

( cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ) ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/out/glinter_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no glinter_*.deb made"

# Its control fields: the shared libraries the program links, found by
# dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libadplug zlib1g libstdc++6 libc6; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = glinter ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

# Its files.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/files"
for file in /usr/bin/glinter /usr/libexec/glinter/glinter \
            /usr/share/glinter/GLINTER.DAT /usr/share/applications/glinter.desktop \
            /usr/share/metainfo/io.github.glinter.glinter.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/glinter.png \
            /usr/share/icons/hicolor/128x128/apps/glinter.png \
            /usr/share/icons/hicolor/256x256/apps/glinter.png \
            /usr/share/icons/hicolor/scalable/apps/glinter.svg \
            /usr/share/man/man6/glinter.6.gz; do
  grep -qx "$file" "$work/files" || fail "the package lacks $file"
done

# Installed by dpkg into an empty root of its own.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
fakeroot dpkg --root="$root" --log=/dev/null --force-not-root \
  --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
  fail "dpkg: $(tail -5 "$work/dpkg.log")"
[ -x "$root/usr/libexec/glinter/glinter" ] || fail "dpkg did not install the program"

# The desktop entry runs `glinter`, which the package puts on the PATH.
grep -qx 'Exec=glinter' "$root/usr/share/applications/glinter.desktop" ||
  fail "the desktop entry does not run glinter"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/glinter.desktop" ||
    fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net \
    "$root/usr/share/metainfo/io.github.glinter.glinter.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
fi
man -l "$root/usr/share/man/man6/glinter.6.gz" >/dev/null 2>&1 ||
  [ "$(zcat "$root/usr/share/man/man6/glinter.6.gz" | head -c 3)" = ".TH" ] ||
  fail "the manual page"

# The version is written once (project() in CMakeLists.txt): the package,
# the program and the manual page all carry it.
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/man/man6/glinter.6.gz" | head -n 1 | grep -qF "Glinter $version" ||
  fail "the manual page does not give version $version"

# The installed launcher runs the game from the packaged files.
[ "$(HOME="$work/home" "$root/usr/bin/glinter" --version)" = "glinter $version" ] ||
  fail "the installed program does not start, or is not version $version"
printf 'glinter-replay 1\nstart 2026-12-15T21:30:00\nfm no\n3000 end\n' >"$work/s.replay"
( cd "$work" && HOME="$work/home" TMPDIR="$work" "$root/usr/bin/glinter" \
    --headless --replay s.replay --trace s.trace >/dev/null ) ||
  fail "the installed launcher's replay"
grep -q ' stdout "Checking for VGA' "$work/s.trace" || fail "the installed game did not start: $(head -3 "$work/s.trace")"

# Every dependency is there to be had from the archive apt knows.
if command -v apt-get >/dev/null && [ -n "$(ls /var/lib/apt/lists/ 2>/dev/null | grep -v lock)" ]; then
  apt-get install --simulate -o Debug::NoLocking=1 "$deb" >"$work/apt.log" 2>&1 ||
    fail "apt cannot install it: $(tail -5 "$work/apt.log")"
fi
echo "deb_package_test: passed"
