#pragma once

#include <QString>

namespace jux {

// Folds the twelve Turkish letters (İ Ş Ç Ğ Ü Ö ı ş ç ğ ü ö) to their plain
// Latin letters and leaves every other character as it is, so the length
// never changes. Layouts apply it to texts from the database, whose letters
// the printers may not know; the layouts' own fixed captions are printed as
// written.
QString tr_harf_cevir(const QString &text);

} // namespace jux
