#pragma once

namespace jux {

class Database;

// Brings a database made by an earlier version of the program up to date
// with what db/schema.sql has gained since (indexes), each object made from
// the schema's own statement with IF NOT EXISTS, on both engines. Run at
// every start: objects already there are found in the catalogue, so the
// tables are not locked for them. Throws DbError when an object cannot be
// made (e.g. the user may not create indexes).
void bringSchemaUpToDate(Database &db);

} // namespace jux
