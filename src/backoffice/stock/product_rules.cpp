/*
 * Product rules of the stock windows: a unique time-based product code, inserting a sold product
 * under it, checking its VAT against its register department, and finding a sold product's code by
 * name. addProduct asks newProductCode for a code and inserts; a unique-key failure on a code
 * another terminal took sends it round for the next code.
 */
#include "backoffice/stock/product_rules.h"

#include "core/db/db_error.h"
#include "core/db/query.h"

#include <QtGlobal>
#include <cmath>

namespace jux {

QString newProductCode(Database &db, const QDateTime &now)
{
    const QString base = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    Query q(db, QStringLiteral("SELECT KODU FROM Q_ITEMS WHERE KODU = :base OR KODU LIKE :suffixed"));
    q.bind(QStringLiteral("base"), base).bind(QStringLiteral("suffixed"), base + QStringLiteral("-%")).exec();
    bool baseTaken = false;
    // Starts at 1 so the first suffix handed out is -2: with only base taken the answer is base-2;
    // with base, base-2 and base-5 taken it is base-6.
    int highest = 1;
    while (q.next()) {
        const QString code = q.text(QStringLiteral("KODU"));
        if (code == base) {
            baseTaken = true;
            continue;
        }
        bool ok = false;
        // The part after base and the dash; a suffix that is not a whole number is skipped.
        const int n = code.mid(base.size() + 1).toInt(&ok);
        if (ok)
            highest = qMax(highest, n);
    }
    // The bare base is used whenever it is free, even if suffixed codes exist.
    if (!baseTaken)
        return base;
    return base + u'-' + QString::number(highest + 1);
}

bool productCodeTaken(Database &db, const QString &kodu)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS WHERE KODU = :k"));
    return q.bind(QStringLiteral("k"), kodu).exec().next() && q.key(QStringLiteral("n")) > 0;
}

QString addProduct(const Session &s, const NewProduct &p)
{
    Database &db = s.db();
    const QDateTime now = s.clock->now();
    // Each failed try means another terminal took the code in between; far
    // more tries than terminals means something else is wrong.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString code = newProductCode(db, now);
        try {
            Query(db, QStringLiteral("INSERT INTO Q_ITEMS (KODU, receno, ADI, GRUP, SFIYAT, KDV, DEPARTMENT, URUN) "
                                     "VALUES (:kodu, :receno, :adi, :grup, :sfiyat, :kdv, :dep, :urun)"))
                .bind(QStringLiteral("kodu"), code)
                .bind(QStringLiteral("receno"), code)
                .bind(QStringLiteral("adi"), p.adi)
                .bind(QStringLiteral("grup"), p.grup)
                .bind(QStringLiteral("sfiyat"), p.sfiyat)
                .bind(QStringLiteral("kdv"), p.kdv)
                .bind(QStringLiteral("dep"), p.department)
                .bind(QStringLiteral("urun"), 1)
                .exec();
            return code;
        } catch (const DbError &) {
            // Rethrown inside a transaction, or when the code is still free, since then the
            // failure was not a taken code.
            if (db.inTransaction() || !productCodeTaken(db, code))
                throw;
        }
    }
    throw db.failure(QStringLiteral("no free product code for %1").arg(now.toString(Qt::ISODate)));
}

bool vatDiffers(Database &db, const QString &department, double kdv)
{
    if (department.isEmpty())
        return false;
    // With several rows for one department, the first by ID_B decides.
    Query q(db, QStringLiteral("SELECT kdv FROM Q_yazarkasa_dep WHERE DEPARTMENT = :d ORDER BY ID_B"));
    if (!q.bind(QStringLiteral("d"), department).exec().next())
        return false;
    // Equal within 1e-9, so 18 and 18.0000000001 do not differ.
    return std::abs(q.num(QStringLiteral("kdv")) - kdv) > 1e-9;
}

QString vatDiffersText()
{
    return QStringLiteral("KDV ORANLARI FARKLI");
}

QString soldProductCode(Database &db, const QString &adi)
{
    // Several products of one name: the one with the lowest URUN_ID wins.
    Query q(db, QStringLiteral("SELECT KODU FROM Q_ITEMS WHERE ADI = :adi AND URUN = 1 ORDER BY URUN_ID"));
    return q.bind(QStringLiteral("adi"), adi).exec().next() ? q.text(QStringLiteral("KODU")) : QString();
}

} // namespace jux
