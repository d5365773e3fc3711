#!/bin/bash
# The Debian package as a reviewer and a player get it: built from the
# source package (debian/) by dpkg-buildpackage in a copy of the tree;
# lintian --pedantic finds nothing; the AppStream metadata and the desktop
# entry validate; its files and dependencies are right; installed by dpkg
# into a scratch root, the launcher in it runs the game; and apt, given
# this machine's archive lists, finds every dependency.
# usage: deb_package_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d /tmp/glinter-deb-XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_package_test: FAIL: $*"; exit 1; }

# The tree as a clean clone has it: tracked files only when it is a git
# checkout, so that no build folder of the developer's goes in.
mkdir "$work/src"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 cp --parents -t "$work/src") 2>/dev/null
else
  (cd "$source" && tar --exclude='./build*' --exclude=node_modules -cf - .) |
    (cd "$work/src" && tar -xf -)
fi
[ -f "$work/src/debian/rules" ] || fail "no debian/rules in the copy"
( cd "$work/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)" ) \
  >"$work/build.log" 2>&1 || fail "dpkg-buildpackage: $(tail -15 "$work/build.log")"
deb=$(ls "$work"/glinter_*_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no glinter_*.deb made"

# The distribution's hardening flags reached every compile and the link.
grep -q -- '-D_FORTIFY_SOURCE=2' "$work/build.log" || fail "built without fortify"
grep -q -- '-Wl,-z,now' "$work/build.log" || fail "linked without bindnow"

# lintian, pedantic tags and all, has nothing to say (run as an ordinary
# user when we are root, as lintian asks).
if command -v lintian >/dev/null; then
  changes=$(ls "$work"/glinter_*_*.changes | head -1)
  if [ "$(id -u)" = 0 ]; then
    chmod -R a+rX "$work"
    lint=$(cd / && runuser -u nobody -- env HOME="$work" TMPDIR=/tmp \
      lintian --pedantic --display-info "$changes" 2>&1)
  else
    lint=$(lintian --pedantic --display-info "$changes" 2>&1)
  fi
  tags=$(printf '%s\n' "$lint" | grep -E '^[EWIPX]: ')
  [ -z "$tags" ] || fail "lintian: $tags"
else
  fail "lintian is not installed"
fi

# Its control fields: the shared libraries the program links, found by
# dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libadplug zlib1g libstdc++6 libc6; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = glinter ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

# Its files: the launcher where Debian keeps games.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/files"
for file in /usr/games/glinter /usr/libexec/glinter/glinter \
            /usr/share/glinter/GLINTER.DAT /usr/share/applications/glinter.desktop \
            /usr/share/metainfo/io.github.glinter.glinter.metainfo.xml \
            /usr/share/doc/glinter/copyright /usr/share/doc/glinter/changelog.gz \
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
desktop-file-validate "$root/usr/share/applications/glinter.desktop" ||
  fail "desktop-file-validate"
# The machine has no network: the check of the screenshot and homepage
# addresses is left out, every other check (pedantic ones too) is made.
metainfo="$root/usr/share/metainfo/io.github.glinter.glinter.metainfo.xml"
appstreamcli validate --pedantic --explain --no-net "$metainfo" >"$work/as.log" 2>&1 ||
  fail "appstreamcli: $(cat "$work/as.log")"
man -l "$root/usr/share/man/man6/glinter.6.gz" >/dev/null 2>&1 ||
  [ "$(zcat "$root/usr/share/man/man6/glinter.6.gz" | head -c 3)" = ".TH" ] ||
  fail "the manual page"

# The version and the date are written once, in debian/changelog: the
# package, the program, the manual page and the metadata all carry them.
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$(cd "$source" && dpkg-parsechangelog -S Version)" ] ||
  fail "the package's version $version is not the changelog's"
zcat "$root/usr/share/man/man6/glinter.6.gz" | head -n 1 | grep -qF "Glinter $version" ||
  fail "the manual page does not give version $version"
date=$(date -u -d "$(cd "$source" && dpkg-parsechangelog -S Date)" +%F)
grep -qF "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
  fail "the metadata's release is not $version of $date"

# The installed launcher runs the game from the packaged files.
[ "$(HOME="$work/home" "$root/usr/games/glinter" --version)" = "glinter $version" ] ||
  fail "the installed program does not start, or is not version $version"
mkdir -p "$work/home"
printf 'glinter-replay 1\nstart 2026-12-15T21:30:00\nfm no\n3000 end\n' >"$work/s.replay"
( cd "$work" && HOME="$work/home" TMPDIR="$work" "$root/usr/games/glinter" \
    --headless --replay s.replay --trace s.trace >/dev/null ) ||
  fail "the installed launcher's replay"
grep -q ' stdout "Checking for VGA' "$work/s.trace" || fail "the installed game did not start: $(head -3 "$work/s.trace")"

# Every dependency is there to be had from the archive apt knows.
if command -v apt-get >/dev/null && [ -n "$(ls /var/lib/apt/lists/ 2>/dev/null | grep -v lock)" ]; then
  apt-get install --simulate -o Debug::NoLocking=1 "$deb" >"$work/apt.log" 2>&1 ||
    fail "apt cannot install it: $(tail -5 "$work/apt.log")"
fi
echo "deb_package_test: passed"
