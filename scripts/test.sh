#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL cluster, runs
# every test (each database test on SQLite and on PostgreSQL), stops the cluster.
# JUXPOS_BENCH=1 also runs the benchmarks afterwards; JUXPOS_JOBS caps parallel jobs.
# Everything temporary of the run (the cluster, the runtime folder, the tests'
# temporary files) lives in one folder that is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${JUXPOS_JOBS:-$(nproc)}"

run=$(mktemp -d /tmp/juxpos-test.XXXXXX)
chmod 755 "$run"
pgdir="$run/pg"
port=$((20000 + RANDOM % 20000))
trap 'bash scripts/pg-cluster.sh stop "$pgdir"; rm -rf "$run"' EXIT
bash scripts/pg-cluster.sh start "$pgdir" "$port"
export JUXPOS_PG_HOST=127.0.0.1 JUXPOS_PG_PORT=$port
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$run/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TMPDIR="$run/tmp"
mkdir "$TMPDIR"

ctest --test-dir build --output-on-failure -j "${JUXPOS_JOBS:-$(nproc)}" --timeout 300

# A test that leaves temporary files behind is named here; the folder goes anyway.
left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -printf '%f\n')
if [ -n "$left" ]; then
  echo "Tests left temporary files behind:" >&2
  echo "$left" >&2
fi

if [ "${JUXPOS_BENCH:-0}" = 1 ]; then
  for b in build/bench/bench_*; do [ -x "$b" ] && "$b"; done
fi
