#!/usr/bin/env bash
# Runs a program where there is no display: on a private X display of its
# own, without a window manager (as on a kiosk terminal), shown on VNC at
# 127.0.0.1:PORT only, so that only this machine reaches it (an SSH tunnel
# brings it further).
#   scripts/vnc-display.sh PORT WIDTHxHEIGHT PROGRAM [ARGS...]
# Other accounts on this machine reach 127.0.0.1 too: VNC asks for the
# password kept in JUXPOS_VNC_PASSWORD_FILE (mode 0600; made with a random
# password when missing, default vnc-password in the working folder), and
# the X display admits only holders of its authority file (a random cookie
# in a private temporary folder).
# JUXPOS_DISPLAY chooses the display's number (95 or :95); without it the
# first free one from :90 is taken.
# Needs xvfb, xauth and x11vnc. The display and the VNC server end with the
# program, or when this script is stopped, and leave no files behind but
# the password file.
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

# The VNC password: made once, read by the owner alone. VNC uses at most 8
# characters of it.
password_file=${JUXPOS_VNC_PASSWORD_FILE:-vnc-password}
if [ ! -s "$password_file" ]; then
  (umask 077 && head -c 6 /dev/urandom | base64 | tr '+/' 'xy' > "$password_file")
fi
chmod 600 "$password_file"

private=$(mktemp -d)
chmod 700 "$private"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$private"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# The X display's authority: a random cookie only this account can read.
export XAUTHORITY="$private/Xauthority"
(umask 077 && : > "$XAUTHORITY")
xauth -q -f "$XAUTHORITY" add ":$n" MIT-MAGIC-COOKIE-1 "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -auth "$XAUTHORITY" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
x11vnc -display ":$n" -auth "$XAUTHORITY" -localhost -noipv6 -rfbport "$port" -passwdfile "$password_file" \
  -forever -shared -quiet -o /dev/null >/dev/null 2>&1 &
pids+=($!)
DISPLAY=":$n" "$@" &
program=$!
pids+=("$program")
wait "$program"
