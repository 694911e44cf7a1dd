#!/usr/bin/env bash
# A private PostgreSQL 15 cluster on 127.0.0.1 for one test run.
#   scripts/pg-cluster.sh start DIR PORT [durable]
#                                          creates and starts it, with role "jux" made
#                                          as on a restaurant's server (pg-role.sql: no
#                                          superuser), plus CREATEDB: each test makes
#                                          databases of its own;
#                                          "durable" keeps every commit through a
#                                          crash of the server (for outage tests)
#   scripts/pg-cluster.sh stop DIR         stops it and removes DIR
#   scripts/pg-cluster.sh halt DIR         stops the server at once, keeping DIR
#                                          (an outage, for the tests that survive one)
#   scripts/pg-cluster.sh resume DIR PORT  starts a halted server again
# Trust authentication is acceptable only because the cluster listens on the
# loopback address and a private socket folder.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
cmd=$1 dir=$2
as_pg() { if [ "$(id -u)" = 0 ]; then su postgres -s /bin/sh -c "$1"; else sh -c "$1"; fi; }
run_server() {
  # Fast and loose unless durable: a commit may be lost when the server
  # process dies, though never when only a client does.
  commit=off
  [ -f "$dir/durable" ] && commit=on
  as_pg "$PGBIN/pg_ctl -D '$dir/data' -l '$dir/log' -w -o \"-p $1 -k '$dir' -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=$commit -c full_page_writes=off -c max_connections=200\" start" >/dev/null
}
case "$cmd" in
start)
  port=$3
  mkdir -p "$dir"
  chown postgres "$dir" 2>/dev/null || true
  as_pg "$PGBIN/initdb -D '$dir/data' -U postgres -A trust -E UTF8 --locale=C.UTF-8" >/dev/null
  if [ "${4:-}" = durable ]; then touch "$dir/durable"; fi
  run_server "$port"
  psql -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
       -f "$(dirname "$0")/pg-role.sql" -c "ALTER ROLE jux CREATEDB" >/dev/null
  ;;
halt)
  as_pg "$PGBIN/pg_ctl -D '$dir/data' -m immediate stop" >/dev/null
  ;;
resume)
  run_server "$3"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_pg "$PGBIN/pg_ctl -D '$dir/data' -m immediate stop" >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
esac
