#!/bin/sh
# Checks that every include runs along the layers. Each file belongs to a
# part, named by its folder, and may include only the parts listed for it:
#
#   the machine (src/machine/), lowest first:
#     host_files  the host's own files               host_files
#     core        the emulated PC                    host_files core
#     present     the screen as a picture            + present
#     replay      scripts, recordings, the trace     + replay
#     pacing      a live session's paced clock       host_files core pacing
#     headless, window, web
#                 the backends: the parts above and their own, never
#                 another backend
#   the game, lowest first; each layer includes the machine's core and the
#   layers below it:
#     platform  gfx  sound  scores  game  screens
#   program     src/program/, src/cli/, src/main.cpp, src/web_main.cpp:
#               anything under src/
#   tests/      anything under src/, tests/, art/ and tools/
#   bench/      anything under src/ and tests/
#   fuzz/       anything under src/ and tests/
#   art/, tools/
#               the builders of the game's data: each other, the machine's
#               core and present, and the game's platform and gfx headers
#               (the layouts they paint to)
#
# An include is looked for beside its file, then in its own top folder,
# then in src/, tests/, tools/ and art/ (the include paths of the build);
# one that names no file of ours (a generated header, a library's) is not
# judged. Every offence is printed as FILE:LINE with both parts; the status
# is 1 when there is one.
#
#   sh scripts/check_layers.sh [ROOT]      ROOT (the tree) defaults to .
set -eu
root="${1:-.}"
[ -d "$root/src" ] || { echo "check_layers: no folder $root/src" >&2; exit 2; }
cd "$root"

# Every source file of the judged folders, relative to the root, one a
# line (the names hold no blanks).
files=$(for top in src tests bench fuzz art tools; do
          [ -d "$top" ] && find "$top" -type f \( -name '*.cpp' -o -name '*.h' \)
        done | LC_ALL=C sort)
[ -n "$files" ] || { echo "check_layers: no sources in $root" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
printf '%s\n' "$files" > "$list"

awk -v root="$root" '
  # The part of a path relative to the root, "" when it is in none.
  function part(path) {
    if (path ~ /^src\/machine\//) {
      split(path, p, "/")
      if (p[3] ~ /^(host_files|core|present|replay|pacing|headless|window|web)$/ &&
          index(substr(path, length("src/machine/" p[3]) + 1), "/") == 1)
        return p[3]
      return ""
    }
    if (path ~ /^src\/(platform|gfx|sound|scores|game|screens)\//) {
      split(path, p, "/")
      return p[2]
    }
    if (path ~ /^src\/(program|cli)\// || path == "src/main.cpp" ||
        path == "src/web_main.cpp") return "program"
    if (path ~ /^(tests|bench|fuzz|art|tools)\//) {
      split(path, p, "/")
      return p[1]
    }
    return ""
  }
  function allow(who, parts,   n, i, w) {
    n = split(parts, w, " ")
    for (i = 1; i <= n; ++i) allowed[who, w[i]] = 1
  }
  BEGIN {
    machine = "host_files core present replay pacing"
    allow("host_files", "host_files")
    allow("core", "host_files core")
    allow("present", "host_files core present")
    allow("replay", "host_files core replay")
    allow("pacing", "host_files core pacing")
    allow("headless", machine " headless")
    allow("window", machine " window")
    allow("web", machine " web")
    game = "core"
    n = split("platform gfx sound scores game screens", layer, " ")
    for (i = 1; i <= n; ++i) {
      game = game " " layer[i]
      allow(layer[i], game)
    }
    src = machine " headless window web " game " program"
    allow("program", src)
    allow("tests", src " tests art tools")
    allow("bench", src " tests bench")
    allow("fuzz", src " tests fuzz")
    builders = "art tools core present platform gfx"
    allow("art", builders)
    allow("tools", builders)
    status = 0
  }
  FILENAME == ARGV[1] { ours[$0] = 1; next }
  FILENAME != current {
    current = FILENAME
    mine = part(FILENAME)
    folder = FILENAME
    sub(/\/[^\/]*$/, "", folder)
    top = FILENAME
    sub(/\/.*$/, "", top)
    if (mine == "") {
      print FILENAME ": in no part (place its folder in scripts/check_layers.sh)"
      status = 1
    }
  }
  mine != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
    name = $0
    sub(/^[^"]*"/, "", name)
    sub(/".*$/, "", name)
    target = ""
    split(folder " " top " src tests tools art", where, " ")
    for (i = 1; i <= 6 && target == ""; ++i) {
      if ((where[i] "/" name) in ours) target = where[i] "/" name
    }
    if (target == "") next
    theirs = part(target)
    if (!((mine, theirs) in allowed)) {
      print FILENAME ":" FNR ": " mine " includes " target ", of the part " \
            theirs
      status = 1
    }
  }
  END {
    if (status == 0) print "check_layers: every include runs along the layers"
    exit status
  }
' "$list" $files
