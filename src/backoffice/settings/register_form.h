#pragma once

#include <QString>
#include <QStringList>

namespace jux {

class Database;
struct Session;

// The fiscal register's settings as the settings window's small form holds
// them: the first row of Q_Yazarkasa.
struct YazarkasaForm
{
    QString kasa;        // "Kasa Tipi"
    QString limit;       // "Fiş Limiti", as typed
    bool urunadyaz = false;   // "Ürün Adı Yaz"
};

// The register types the form offers.
QStringList kasaTipleri();

// The first row of Q_Yazarkasa in the form's terms; an empty form when the
// table holds no row.
YazarkasaForm yazarkasaFormu(Database &db);

// "Onayla": writes the form into the first row of Q_Yazarkasa, making that
// row when the table has none, and tells "TAMAMLANDI ". Does nothing, and
// returns false, for an empty register type or a limit that is empty or no
// number above 0.
bool yazarkasaOnayla(Session &s, const YazarkasaForm &form);

} // namespace jux
