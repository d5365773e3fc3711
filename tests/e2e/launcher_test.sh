#!/bin/bash
# The installed launcher in the player's folders: it follows the XDG rules,
# makes only its own folders, says plainly (one line, status 2) when it
# cannot, and never deletes, replaces or links over a file the player put
# in the game's folder. As root, and as the ordinary user nobody.
# usage: launcher_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d /tmp/glinter-launcher-XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "launcher_test: FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "install"
launcher="$work/prefix/bin/glinter"
pictures="$work/prefix/share/glinter/GLINTER.DAT"
printf 'glinter-replay 1\nstart 2026-12-15T21:30:00\nfm no\n3000 end\n' >"$work/s.replay"
chmod -R a+rX "$work"

# run NAME ENV...: the launcher without a display (the game says VGA is
# required and ends at once), in $work/cwd, with only the environment
# given; its status, standard output and error land in $work/NAME.*
run() {
  local name=$1
  shift
  mkdir -p "$work/cwd"
  ( cd "$work/cwd" && env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy "$@" \
      "$launcher" >"$work/$name.out" 2>"$work/$name.err" )
  echo $? >"$work/$name.status"
}
status_of() { cat "$work/$1.status"; }
one_line_error() {
  [ "$(status_of "$1")" = 2 ] || fail "$1: status $(status_of "$1"), not 2: $(cat "$work/$1.err")"
  [ "$(wc -l <"$work/$1.err")" = 1 ] || fail "$1: not one line: $(cat "$work/$1.err")"
  grep -q "$2" "$work/$1.err" || fail "$1: says $(cat "$work/$1.err"), not $2"
}
played_in() {
  [ "$(status_of "$1")" = 0 ] || fail "$1: status $(status_of "$1"): $(cat "$work/$1.err")"
  grep -q 'VGA is required' "$work/$1.out" || fail "$1: the game did not run: $(cat "$work/$1.out")"
  [ -e "$2/GLINTER.DAT" ] || fail "$1: no pictures in $2"
}

# HOME unset, or a home that does not exist: said plainly, nothing made.
run no-home
one_line_error no-home "HOME is not set"
run missing-home HOME="$work/nonexistent/deep"
one_line_error missing-home "home folder '$work/nonexistent/deep' does not exist"
[ ! -e "$work/nonexistent" ] || fail "the launcher made a missing home"

# A relative XDG_DATA_HOME is ignored: ~/.local/share, never a folder in
# the current one.
mkdir -p "$work/home"
run relative-xdg HOME="$work/home" XDG_DATA_HOME=data
played_in relative-xdg "$work/home/.local/share/glinter"
[ ! -e "$work/cwd/data" ] || fail "a relative XDG_DATA_HOME made a folder in the current one"
[ "$(stat -c %a "$work/home/.local/share")" = 700 ] || fail "~/.local/share is not 0700"

# An absolute XDG_DATA_HOME is made (one level), a deeper missing one is not.
run xdg HOME="$work/home" XDG_DATA_HOME="$work/xdg"
played_in xdg "$work/xdg/glinter"
run deep-xdg HOME="$work/home" XDG_DATA_HOME="$work/no/such/xdg"
one_line_error deep-xdg "cannot make the folder '$work/no/such/xdg'"
[ ! -e "$work/no" ] || fail "the launcher made a whole missing path"

# GLINTER.DAT already in the folder: the player's own copy, a link of the
# player's, a link an older installation left dangling.
cases=(
  # name       what is there                     after the run
  "own-copy    copy                              same-file"
  "own-link    link:$work/mine/GLINTER.DAT       same-link"
  "stale-link  link:/opt/gone/share/glinter/GLINTER.DAT  ours"
  "none        nothing                           ours"
)
mkdir -p "$work/mine"
cp "$pictures" "$work/mine/GLINTER.DAT"
for line in "${cases[@]}"; do
  read -r name there after <<<"$line"
  dir="$work/dirs/$name"
  mkdir -p "$dir"
  case $there in
    copy) cp "$pictures" "$dir/GLINTER.DAT"; before=$(stat -c %i "$dir/GLINTER.DAT") ;;
    link:*) ln -s "${there#link:}" "$dir/GLINTER.DAT" ;;
  esac
  run "dat-$name" HOME="$work/home" GLINTER_DIR="$dir"
  played_in "dat-$name" "$dir"
  case $after in
    same-file) [ ! -L "$dir/GLINTER.DAT" ] && [ "$(stat -c %i "$dir/GLINTER.DAT")" = "$before" ] ||
                 fail "$name: the player's GLINTER.DAT was replaced" ;;
    same-link) [ "$(readlink "$dir/GLINTER.DAT")" = "${there#link:}" ] ||
                 fail "$name: the player's link was changed" ;;
    ours) [ "$(readlink "$dir/GLINTER.DAT")" = "$pictures" ] ||
            fail "$name: GLINTER.DAT is not the installation's link: $(ls -l "$dir/GLINTER.DAT")" ;;
  esac
done

# A name with a newline and an escape stays on one line, escaped.
odd="$work/odd"$'\n'$'\e'"[31mname"
run odd-name HOME="$work/home" GLINTER_DIR="$odd/deeper"
one_line_error odd-name "odd\\\\x0A\\\\x1B\\[31mname"

# As an ordinary user: another user's folder is refused in one line, and
# the player's own folders work as root's do.
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$work/roots"
  chmod 755 "$work/roots"
  ( cd "$work" && runuser -u nobody -- env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
      HOME="$work/home" GLINTER_DIR="$work/roots" "$launcher" >"$work/other.out" 2>"$work/other.err" )
  echo $? >"$work/other.status"
  one_line_error other "cannot play in the folder '$work/roots': it is not writable by nobody"
  [ -z "$(ls -A "$work/roots")" ] || fail "the launcher wrote into another user's folder"
  mkdir -p "$work/nobody-home"
  chown nobody "$work/nobody-home"
  ( cd "$work" && runuser -u nobody -- env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
      HOME="$work/nobody-home" "$launcher" >"$work/nobody.out" 2>"$work/nobody.err" )
  echo $? >"$work/nobody.status"
  played_in nobody "$work/nobody-home/.local/share/glinter"
fi
echo "launcher_test: passed"
