#!/usr/bin/env bash
# Runs a program where there is no display: on a private X display of its
# own, without a window manager (as on a kiosk terminal), shown on VNC at
# 127.0.0.1:PORT only and without a password, so that only this machine
# reaches it (an SSH tunnel brings it further).
#   scripts/vnc-display.sh PORT WIDTHxHEIGHT PROGRAM [ARGS...]
# JUXPOS_DISPLAY chooses the display's number (95 or :95); without it the
# first free one from :90 is taken.
# Needs xvfb and x11vnc. The display and the VNC server end with the
# program, or when this script is stopped, and leave no files behind.
set -euo pipefail
port=$1 size=$2
shift 2
unset QT_QPA_PLATFORM

in_use() { [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ]; }
if [ -n "${JUXPOS_DISPLAY:-}" ]; then
  n=${JUXPOS_DISPLAY#:}
  if ! [[ "$n" =~ ^(0|[1-9][0-9]{0,3})$ ]]; then
    echo "JUXPOS_DISPLAY must be a display number such as 95 (or :95), not '$JUXPOS_DISPLAY'." >&2
    exit 2
  fi
  if in_use "$n"; then
    echo "Display :$n is in use (/tmp/.X$n-lock or /tmp/.X11-unix/X$n); set JUXPOS_DISPLAY to a free one." >&2
    exit 2
  fi
else
  n=90
  while in_use "$n"; do n=$((n + 1)); done
fi

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
x11vnc -display ":$n" -localhost -noipv6 -rfbport "$port" -nopw -forever -shared -quiet -o /dev/null \
  >/dev/null 2>&1 &
pids+=($!)
DISPLAY=":$n" "$@" &
program=$!
pids+=("$program")
wait "$program"
