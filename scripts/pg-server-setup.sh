#!/usr/bin/env bash
# Sets up a Debian 12 PostgreSQL 15 server for the terminals of one
# restaurant. Run it as root on the server:
#
#   bash scripts/pg-server-setup.sh --network 192.168.1.0/24 [--database juxpos]
#                                   [--cluster 15/main] [--listen '*']
#
# It makes the role "jux" as scripts/pg-role.sql has it (it logs in and owns
# the database, nothing else: no superuser, no right to create databases or
# roles), asks its password once (twice to be sure; read from standard input
# when that is no terminal), creates the database owned by "jux" with the
# Turkish ICU ordering the program expects, lets the server listen on
# --listen (default: every address), and lets "jux" reach that database from
# --network with a password (scram-sha-256) in pg_hba.conf. Then it restarts
# the cluster. Running it again changes the password and keeps the rest.
# Fill the database afterwards from any machine with the program's tools:
#   juxpos-db --pg SERVER --database juxpos --demo          (or --data NAME)
set -euo pipefail

network= database=juxpos cluster=15/main listen='*'
usage() { sed -n '2,17p' "$0" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --network) network=${2:?}; shift 2 ;;
    --database) database=${2:?}; shift 2 ;;
    --cluster) cluster=${2:?}; shift 2 ;;
    --listen) listen=${2:?}; shift 2 ;;
    -h|--help) usage ;;
    *) echo "pg-server-setup: unknown argument $1" >&2; usage ;;
  esac
done
[ -n "$network" ] || { echo "pg-server-setup: --network ADDRESS/BITS names the terminals' network (e.g. 192.168.1.0/24)" >&2; exit 2; }
[ "$(id -u)" = 0 ] || { echo "pg-server-setup: run it as root (it edits the cluster's configuration and restarts it)" >&2; exit 1; }
case "$network" in
  */*) ;;
  *) echo "pg-server-setup: --network needs ADDRESS/BITS, not $network" >&2; exit 2 ;;
esac
# Names the program's start-up file can hold: letters, digits, "_" (20 at most).
[[ "$database" =~ ^[a-z_][a-z0-9_]{0,19}$ ]] || {
  echo "pg-server-setup: --database needs 1 to 20 lower-case letters, digits or _ (not $database)" >&2; exit 2; }
version=${cluster%/*} name=${cluster#*/}
line=$(pg_lsclusters --no-header 2>/dev/null | awk -v v="$version" -v n="$name" '$1 == v && $2 == n')
[ -n "$line" ] || { echo "pg-server-setup: no PostgreSQL cluster $cluster (apt-get install postgresql-15; pg_lsclusters)" >&2; exit 1; }
port=$(awk '{print $3}' <<<"$line")
if [ "$(awk '{print $4}' <<<"$line")" != online ]; then
  pg_ctlcluster "$version" "$name" start
fi
as_postgres() { su postgres -s /bin/sh -c "psql -X -q -v ON_ERROR_STOP=1 -p $port $*"; }

# The password, asked once.
if [ -t 0 ]; then
  read -r -s -p "Password for the role jux: " password; echo
  read -r -s -p "The same password again: " again; echo
  [ "$password" = "$again" ] || { echo "pg-server-setup: the two passwords differ; nothing was changed" >&2; exit 1; }
else
  read -r password
fi
[ ${#password} -ge 8 ] || { echo "pg-server-setup: choose a password of 8 characters or more" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
# The password goes to psql through its environment, never its command line
# (which every user of the machine can see).
JUX_PASSWORD=$password su postgres -s /bin/sh -c "psql -X -q -v ON_ERROR_STOP=1 -p $port -d postgres -f '$here/pg-role.sql'" </dev/null
JUX_PASSWORD=$password su postgres -s /bin/sh -c "psql -X -q -v ON_ERROR_STOP=1 -p $port -d postgres" <<'SQL'
SET password_encryption = 'scram-sha-256';
\getenv pw JUX_PASSWORD
ALTER ROLE jux PASSWORD :'pw';
ALTER ROLE jux NOCREATEDB;
SQL
if ! as_postgres -d postgres -tA -c "\"SELECT 1 FROM pg_database WHERE datname = '$database'\"" </dev/null | grep -q 1; then
  as_postgres -d postgres -c "\"CREATE DATABASE $database OWNER jux TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR' LOCALE 'C.UTF-8'\"" </dev/null
  echo "Created the database $database (owner jux, Turkish ordering)"
else
  echo "The database $database exists; kept as it is"
fi
# Other roles of the server have no business in it.
as_postgres -d postgres -c "\"REVOKE ALL ON DATABASE $database FROM PUBLIC\"" </dev/null
as_postgres -d postgres -c "\"GRANT CONNECT, TEMPORARY ON DATABASE $database TO jux\"" </dev/null
as_postgres -d postgres -c "\"ALTER SYSTEM SET listen_addresses = '$listen'\"" </dev/null
as_postgres -d postgres -c "\"ALTER SYSTEM SET password_encryption = 'scram-sha-256'\"" </dev/null

hba=$(as_postgres -d postgres -tA -c "\"SHOW hba_file\"" </dev/null)
rule="host    $database    jux    $network    scram-sha-256"
if grep -qE "^host[[:space:]]+$database[[:space:]]+jux[[:space:]]+$network[[:space:]]" "$hba"; then
  echo "$hba lets jux in from $network already"
else
  printf '# JuxPOS terminals (scripts/pg-server-setup.sh)\n%s\n' "$rule" >>"$hba"
  echo "Added to $hba: $rule"
fi
pg_ctlcluster "$version" "$name" restart
echo "PostgreSQL $cluster listens on port $port ($listen); jux reaches $database from $network."
echo "Each terminal's user needs ~/.pgpass (mode 0600) with the line"
echo "  SERVER:$port:$database:jux:THE-PASSWORD"
echo "and an ayar.INI in its working folder: line 1 SERVER:$port, line 2 $database."
