#pragma once

#include "core/session/session.h"

#include <QDateTime>
#include <QString>

namespace jux {

// A sold product as the products window adds it.
struct NewProduct
{
    QString adi;
    QString grup;
    double sfiyat = 0;
    double kdv = 0;
    QString department;   // register department, may be empty
};

// The code of a new product: the date and time as yyyyMMddHHmmss, with
// "-2", "-3", ... when that code is taken, so that two products of one
// second never share a code.
QString newProductCode(Database &db, const QDateTime &now);

// True when a product has the code `kodu`.
bool productCodeTaken(Database &db, const QString &kodu);

// Adds a sold product (URUN 1) under a new code, which is also its receno,
// and returns the code. Another terminal taking the same code first makes
// the insert fail on the unique key: the next free code is taken then.
// Runs outside a transaction (a failed insert ends a PostgreSQL one).
QString addProduct(const Session &s, const NewProduct &p);

// "KDV ORANLARI FARKLI": the product's VAT and its register department's
// VAT differ, compared as numbers. No department, or one that is not in
// Q_yazarkasa_dep, has nothing to differ from.
bool vatDiffers(Database &db, const QString &department, double kdv);
QString vatDiffersText();

// The code of the sold product named `adi`; empty when there is none.
// A companion item row takes it before it is posted.
QString soldProductCode(Database &db, const QString &adi);

} // namespace jux
