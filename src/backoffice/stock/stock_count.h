#pragma once

#include "core/session/session.h"

#include <QString>

namespace jux {

enum class CountStart {
    Started,          // rows written, one per stock item of the department
    AlreadyOpen,      // the department has a count; nothing written
    NothingToCount,   // no stock item has movements there; nothing written
};

// Starts the count of `department`: one Q_ITEMS_INVENTORY2 row per stock
// item (URUN 0) with movements there, holding the expected quantity
// (received - issued - wasted). The department's row is written first, so
// that two terminals choosing it at once start one count between them.
CountStart startCount(const Session &s, const QString &department);

// "Depo Sayım İşlemi Girilmiş Yönetimden İptal Ediniz"
QString countOpenText();

// "Sayım Iptal": discards the department's count.
void cancelCount(Database &db, const QString &department);

} // namespace jux
