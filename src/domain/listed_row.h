#pragma once

#include <QString>

namespace jux {

// A listed row (a cash movement, a handover, an expense, a customer card, a
// user) is changed or deleted only as the person saw it listed: the
// statement that removes or changes it must find that row, else nothing is
// written and the person is told this, and the list is read again.
QString listedRowGoneText();

} // namespace jux
