-- The role the program connects as, made the same way on a restaurant's
-- server (scripts/pg-server-setup.sh) and in the test cluster
-- (scripts/pg-cluster.sh), so that every test run shows the program needs
-- no more: it logs in and owns its database, nothing else. No superuser
-- (typed SQL in the administration window must not reach the server's
-- files or programs), no role or replication rights.
SELECT 'CREATE ROLE jux' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'jux') \gexec
ALTER ROLE jux LOGIN NOSUPERUSER NOCREATEROLE NOREPLICATION NOBYPASSRLS;
