#!/usr/bin/env bash
# Runs a program where there is no display: on a private X display of its
# own, without a window manager (as on a kiosk terminal), shown on VNC at
# 127.0.0.1:PORT only and without a password, so that only this machine
# reaches it (an SSH tunnel brings it further).
#   scripts/vnc-display.sh PORT WIDTHxHEIGHT PROGRAM [ARGS...]
# Needs xvfb, xauth and x11vnc; ends the display and the VNC server when the
# program ends.
set -euo pipefail
port=$1 size=$2
shift 2
unset QT_QPA_PLATFORM
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" bash -c '
  port=$1; shift
  x11vnc -display "$DISPLAY" -localhost -noipv6 -rfbport "$port" -nopw -forever -shared -quiet -o /dev/null &
  vnc=$!
  trap "kill $vnc 2>/dev/null || true" EXIT
  "$@"
' vnc-display "$port" "$@"
