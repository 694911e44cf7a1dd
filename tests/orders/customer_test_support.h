#pragma once

// Customers for the picker's tests: names and accounting codes with the
// letters that fold differently in Turkish (I/ı, İ/i), a percent sign and
// an underscore, and one wristband account (A_Pool).
#include "core/db/query.h"

#include <QStringList>

namespace jux::test {

inline void seedCustomers(Database &db)
{
    for (const QStringList &c : QList<QStringList>{{"C1", "Işık Ltd.", "MUSTERI", "120.IŞ", "0"},
                                                  {"C2", "İpek Yılmaz", "MUSTERI", "120.İP", "0"},
                                                  {"C3", "ılgın Kafe", "Firma", "120.ıl", "10"},
                                                  {"C4", "ilker Bey", "MUSTERI", "120.il", "0"},
                                                  {"C5", "Ahmet %50", "MUSTERI", "130_01", "0"},
                                                  {"C6", "Ahmet Ağa", "MUSTERI", "130.01", "0"},
                                                  {"C7", "Bileklikli Misafir", "MUSTERI", "", "0"}}) {
        Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, muhasebekodu, auto_ind, ustlimit) "
                                 "VALUES (:no, :adi, :grup, :kod, :ind, 0)"))
            .bind(QStringLiteral("no"), c.at(0))
            .bind(QStringLiteral("adi"), c.at(1))
            .bind(QStringLiteral("grup"), c.at(2))
            .bind(QStringLiteral("kod"), c.at(3))
            .bind(QStringLiteral("ind"), c.at(4).toDouble())
            .exec();
    }
    Query(db, QStringLiteral("INSERT INTO A_Pool (C_ID) VALUES ('C7')")).exec();
}

} // namespace jux::test
