#pragma once

#include "domain/admin_code.h"

#include <QString>

namespace jux::test {

// The administrator access code the tests give their database: the program
// has none of its own, so a test that types one sets it first.
inline const QString kTestAdminCode = QStringLiteral("5820417396");

inline void giveAdminCode(Database &db)
{
    setAdminCode(db, kTestAdminCode);
}

} // namespace jux::test
