#!/usr/bin/env bash
# Installs what is missing, builds the program and its tools, creates the
# demo database in demo/ (once; JUXPOS_FRESH=1 makes it anew) and starts the
# program there. The test programs are left to scripts/test.sh.
# Without a display the program shows itself on VNC: JUXPOS_VNC_PORT (5900)
# and JUXPOS_SCREEN (1280x1024, e.g. 1024x768) set the port and the size;
# its password is made at the first start and kept in demo/vnc-password.
# The demo database's administrator access code is demo_admin_code below
# (JUXPOS_DEMO_ADMIN_CODE sets another when the database is made).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
vnc_port=${JUXPOS_VNC_PORT:-5900}
screen=${JUXPOS_SCREEN:-1280x1024}
demo_admin_code=${JUXPOS_DEMO_ADMIN_CODE:-7405318926}
if ! [[ "$vnc_port" =~ ^[0-9]+$ ]] || [ "$vnc_port" -lt 1 ] || [ "$vnc_port" -gt 65535 ]; then
  echo "JUXPOS_VNC_PORT must be a port number (1-65535), not '$vnc_port'." >&2
  exit 2
fi
if ! [[ "$screen" =~ ^[1-9][0-9]{2,4}x[1-9][0-9]{2,4}$ ]]; then
  echo "JUXPOS_SCREEN must be a size such as 1024x768, not '$screen'." >&2
  exit 2
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${JUXPOS_JOBS:-$(nproc)}" --target juxpos_app juxpos-db juxpos-fiscal

demo="$root/demo"
mkdir -p "$demo"
# The working folder holds the database, its spool files and backups: the
# owner's alone.
chmod 700 "$demo"
if [ "${JUXPOS_FRESH:-0}" = 1 ]; then
  rm -f "$demo/juxpos.db" "$demo"/juxpos.db-* "$demo/genius3.db" "$demo"/genius3.db-* "$demo/.admin-code-set"
fi
# The Genius3 stand-in beside the database, with the demo stock cards; the
# demo database names it in Q_IBM_ENT (a file name: in the working folder).
if [ ! -f "$demo/genius3.db" ]; then
  (cd "$demo" && "$root/build/tools/juxpos-db" --genius3 genius3.db --demo)
fi
if [ ! -f "$demo/juxpos.db" ]; then
  build/tools/juxpos-db --sqlite "$demo/juxpos.db" --demo --printer-dir "$demo/printers" --terminal this \
    --genius3-link genius3.db --admin-code "$demo_admin_code"
  touch "$demo/.admin-code-set"
fi
# A demo database made before it had an administrator access code gets the
# demo's, once.
if [ ! -f "$demo/.admin-code-set" ]; then
  build/tools/juxpos-db --sqlite "$demo/juxpos.db" --set-admin-code --admin-code "$demo_admin_code"
  touch "$demo/.admin-code-set"
fi
# Every start: today's exchange rates where the day has none, and GENIUS
# payments handed to the linked stand-in (the first terminal's ibmaktar).
build/tools/juxpos-db --sqlite "$demo/juxpos.db" --demo-day
# The database holds user codes: its owner alone reads it, also where an
# earlier run made it with a wider mode.
chmod 600 "$demo/juxpos.db"
for f in "$demo"/juxpos.db-*; do [ -e "$f" ] && chmod 600 "$f"; done
# Line 1 empty: the embedded database; line 2: its name (juxpos.db).
printf '\njuxpos\n' > "$demo/ayar.INI"
# The report templates live in the working folder's "reports".
ln -sfn "$root/reports" "$demo/reports"

# The fiscal register simulator answers the program's receipts, reading the
# same ayar.INI. It watches this script's process, which exec hands on to the
# program, and ends with it. JUXPOS_FISCAL_ERROR="KAGIT YOK" makes it refuse.
"$root/build/tools/juxpos-fiscal" --dir "$demo" --watch-pid $$ >"$demo/juxpos-fiscal.log" 2>&1 &

cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export JUXPOS_VNC_PASSWORD_FILE="$demo/vnc-password"
  if [ ! -s "$JUXPOS_VNC_PASSWORD_FILE" ]; then
    (umask 077 && head -c 6 /dev/urandom | base64 | tr '+/' 'xy' > "$JUXPOS_VNC_PASSWORD_FILE")
  fi
  echo "No display found: the program shows itself on VNC at 127.0.0.1:$vnc_port, $screen (this machine only)."
  echo "VNC password: $(head -n 1 "$JUXPOS_VNC_PASSWORD_FILE") (kept in $JUXPOS_VNC_PASSWORD_FILE)"
  echo "Administrator access code of the demo: $demo_admin_code"
  exec bash "$root/scripts/vnc-display.sh" "$vnc_port" "$screen" "$root/build/src/JuxPOS"
fi
exec "$root/build/src/JuxPOS"
