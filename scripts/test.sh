#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL cluster, runs
# every test (each database test on SQLite and on PostgreSQL), stops the cluster.
# JUXPOS_BENCH=1 also runs the benchmarks afterwards; JUXPOS_JOBS caps parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JUXPOS_JOBS:-$(nproc)}"

pgdir=$(mktemp -d /tmp/juxpos-pg.XXXXXX)
port=$((20000 + RANDOM % 20000))
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
bash scripts/pg-cluster.sh start "$pgdir" "$port"
export JUXPOS_PG_HOST=127.0.0.1 JUXPOS_PG_PORT=$port
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/juxpos-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"

ctest --test-dir build --output-on-failure -j "${JUXPOS_JOBS:-$(nproc)}" --timeout 300

if [ "${JUXPOS_BENCH:-0}" = 1 ]; then
  for b in build/bench/bench_*; do [ -x "$b" ] && "$b"; done
fi
