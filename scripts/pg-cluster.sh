#!/usr/bin/env bash
# A private PostgreSQL 15 cluster on 127.0.0.1 for one test run.
#   scripts/pg-cluster.sh start DIR PORT   creates and starts it, with role "jux"
#   scripts/pg-cluster.sh stop DIR         stops it and removes DIR
# Trust authentication is acceptable only because the cluster listens on the
# loopback address and a private socket folder.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
cmd=$1 dir=$2
case "$cmd" in
start)
  port=$3
  mkdir -p "$dir"
  chown postgres "$dir" 2>/dev/null || true
  as_pg() { if [ "$(id -u)" = 0 ]; then su postgres -s /bin/sh -c "$1"; else sh -c "$1"; fi; }
  as_pg "$PGBIN/initdb -D '$dir/data' -U postgres -A trust -E UTF8 --locale=C.UTF-8" >/dev/null
  as_pg "$PGBIN/pg_ctl -D '$dir/data' -l '$dir/log' -w -o \"-p $port -k '$dir' -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200\" start" >/dev/null
  psql -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
       -c "CREATE ROLE jux LOGIN CREATEDB SUPERUSER" >/dev/null
  ;;
stop)
  if [ -d "$dir/data" ]; then
    if [ "$(id -u)" = 0 ]; then
      su postgres -s /bin/sh -c "$PGBIN/pg_ctl -D '$dir/data' -m immediate stop" >/dev/null 2>&1 || true
    else
      "$PGBIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
  fi
  rm -rf "$dir"
  ;;
esac
