# Sourced by the scripts that run the game's window: starts an X server of
# their own, on a display number the server picks itself (so that runs side
# by side never collide), and waits until it accepts clients.
#
#   . scripts/private_xvfb.sh
#   start_private_xvfb WORK_DIR WIDTHxHEIGHT || exit 1
#
# On success DISPLAY is exported and xvfb_pid holds the server's process,
# for the caller's clean-up to kill; on failure it returns 1.
start_private_xvfb() {
  mkfifo "$1/displayfd" || return 1
  # -noreset: else the server resets whenever its last client leaves, and
  # drops a client (the game) that connects meanwhile.
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset \
    3>"$1/displayfd" >/dev/null 2>&1 &
  xvfb_pid=$!
  # The read ends empty when the server could not start.
  read -r private_display_number <"$1/displayfd"
  rm -f "$1/displayfd"
  [ -n "$private_display_number" ] || return 1
  export DISPLAY=":$private_display_number"
  # A Wayland session's display would be taken before the X server.
  unset WAYLAND_DISPLAY
}
