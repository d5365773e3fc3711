# The setup scripts' package check, sourced by scripts/setup.sh and
# scripts/setup_web.sh: which of a list of Debian packages the machine
# lacks, and their install from Debian's archive (through sudo unless run
# as root).

# Runs its command as root.
as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Prints those of the packages named that are not installed, each after a
# space (nothing when every one is).
missing_packages() {
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q "install ok installed"; then
      printf ' %s' "$package"
    fi
  done
}

# install_packages LABEL PACKAGE...: refreshes the archive's lists and
# installs the packages named, saying so under LABEL; nothing when none is
# named.
install_packages() {
  label=$1
  shift
  [ $# -gt 0 ] || return 0
  echo "$label: installing $*"
  # Another apt or dpkg at work (an unattended upgrade) is waited for.
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$@"
}
