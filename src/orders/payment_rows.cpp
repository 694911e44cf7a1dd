/*
 * Keeps the payment dialog's scratch rows in Q_sanal and reads the payment types offered from
 * Q_Odemetipi. openPaymentRows clears what the terminal left and writes one row per offered type
 * at 0, keyed by the first row's own sanal_id, in one transaction. The other functions then read,
 * set, sum or delete rows by that key (odeme_no) or by a single row's sanal_id, so a showing has
 * to be opened before any of them has rows to act on.
 */
#include "orders/payment_rows.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace jux {

namespace {

// Reads the current row of a query that selected odemetipi, ask_pwd and kasasira, as both type
// readers do.
PaymentType typeFrom(const Query &q)
{
    return PaymentType{q.text(QStringLiteral("odemetipi")), q.text(QStringLiteral("ask_pwd")),
                       q.integer(QStringLiteral("kasasira"))};
}

qint64 insertRow(Database &db, qint64 odemeNo, const QString &clnum, const QString &odeme, const QString &hall,
                 const QString &table)
{
    // The amount always starts at 0; for a showing's first row odemeNo is still 0, and
    // openPaymentRows rewrites it afterwards.
    Query q(db, QStringLiteral("INSERT INTO Q_sanal (odeme_no, clnum, odeme, tutar, hall_name, Masa) "
                               "VALUES (:no, :clnum, :odeme, 0, :hall, :masa) RETURNING sanal_id"));
    q.bind(QStringLiteral("no"), odemeNo)
        .bind(QStringLiteral("clnum"), clnum)
        .bind(QStringLiteral("odeme"), odeme)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec()
        .next();
    // RETURNING hands back the generated key without a second query.
    return q.key(QStringLiteral("sanal_id"));
}

} // namespace

QList<PaymentType> readPaymentTypes(Database &db)
{
    // Ties on SIRA are ordered by name, so the grid keeps the same order between showings.
    Query q(db, QStringLiteral("SELECT odemetipi, ask_pwd, kasasira FROM Q_Odemetipi WHERE POS = 1 "
                               "ORDER BY SIRA, odemetipi"));
    q.exec();
    QList<PaymentType> types;
    while (q.next())
        types.append(typeFrom(q));
    return types;
}

std::optional<PaymentType> findPaymentType(Database &db, const QString &odemetipi)
{
    // No POS filter here; when several rows share the name, the lowest auto_no wins.
    Query q(db, QStringLiteral("SELECT odemetipi, ask_pwd, kasasira FROM Q_Odemetipi WHERE odemetipi = :tip "
                               "ORDER BY auto_no"));
    q.bind(QStringLiteral("tip"), odemetipi).exec();
    if (!q.next())
        return std::nullopt;
    return typeFrom(q);
}

PaymentRows openPaymentRows(Database &db, const QString &hall, const QString &tableCode, const QString &clnum)
{
    const QString table = tableCode.trimmed();
    PaymentRows r;
    Transaction tx(db);
    // A terminal has one payment open at a time: whatever it left of an
    // earlier one, on any table, goes.
    Query(db, QStringLiteral("DELETE FROM Q_sanal WHERE coalesce(clnum, '') = :clnum"))
        .bind(QStringLiteral("clnum"), clnum)
        .exec();
    // With no offered type nothing is written and odeme_no stays 0.
    for (const PaymentType &t : readPaymentTypes(db)) {
        // For types NAKIT then KREDI: NAKIT goes in with odeme_no 0, gets sanal_id 57 and is
        // updated to 57; KREDI goes in with 57 directly.
        const qint64 id = insertRow(db, r.odeme_no, clnum, t.odemetipi, hall, table);
        // The first row's own key keys the showing: no other showing can
        // have it.
        if (r.odeme_no == 0) {
            r.odeme_no = id;
            Query(db, QStringLiteral("UPDATE Q_sanal SET odeme_no = :no WHERE sanal_id = :id"))
                .bind(QStringLiteral("no"), id)
                .bind(QStringLiteral("id"), id)
                .exec();
        }
        r.rows.append(PaymentRow{id, t.odemetipi, 0});
    }
    // The delete of earlier rows and every insert are committed together.
    tx.commit();
    return r;
}

QList<PaymentRow> readPaymentRows(Database &db, qint64 odemeNo)
{
    // Key order is insertion order, which is the offered types' order from openPaymentRows.
    Query q(db, QStringLiteral("SELECT sanal_id, odeme, tutar FROM Q_sanal WHERE odeme_no = :no ORDER BY sanal_id"));
    q.bind(QStringLiteral("no"), odemeNo).exec();
    QList<PaymentRow> rows;
    while (q.next())
        rows.append(PaymentRow{q.key(QStringLiteral("sanal_id")), q.text(QStringLiteral("odeme")),
                               q.num(QStringLiteral("tutar"))});
    return rows;
}

void setPaymentAmount(Database &db, qint64 sanalId, double tutar)
{
    Query(db, QStringLiteral("UPDATE Q_sanal SET tutar = :tutar WHERE sanal_id = :id"))
        .bind(QStringLiteral("tutar"), tutar)
        .bind(QStringLiteral("id"), sanalId)
        .exec();
}

double storedPaymentSum(Database &db, qint64 odemeNo, qint64 exceptSanalId)
{
    // coalesce makes a payment with no counted rows sum to 0 instead of NULL.
    Query q(db, QStringLiteral("SELECT coalesce(sum(tutar), 0) AS toplam FROM Q_sanal "
                               "WHERE odeme_no = :no AND sanal_id <> :except"));
    q.bind(QStringLiteral("no"), odemeNo).bind(QStringLiteral("except"), exceptSanalId).exec().next();
    return q.num(QStringLiteral("toplam"));
}

void dropPaymentRows(Database &db, qint64 odemeNo)
{
    Query(db, QStringLiteral("DELETE FROM Q_sanal WHERE odeme_no = :no"))
        .bind(QStringLiteral("no"), odemeNo)
        .exec();
}

} // namespace jux
