#pragma once

#include <functional>

namespace jux {

class Database;

// What a connection must do again each time it has been opened again after
// it broke: state the server kept for the old connection (an advisory lock
// held for this terminal) went with it. Run by the connection itself, after
// it is open again and before the writes it kept are tried; a step that
// fails is logged and does not stop the statement that found the
// connection broken.
void whenReopened(Database &db, const std::function<void(Database &)> &redo);

// Called by Database: runs the steps kept for `db`, and forgets them when
// the connection object goes.
void runReopenHooks(Database &db);
void forgetReopenHooks(const Database &db);

} // namespace jux
