#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <optional>

namespace jux {

// A payment type the payment dialogs offer (Q_Odemetipi with POS).
struct PaymentType
{
    QString odemetipi;
    QString ask_pwd;     // the register's payment code of the type
    int kasasira = 0;    // the type's slot in the register
};

// The types offered, by SIRA.
QList<PaymentType> readPaymentTypes(Database &db);

// The type named exactly `odemetipi`, offered or not.
std::optional<PaymentType> findPaymentType(Database &db, const QString &odemetipi);

// The payment dialog's scratch rows (Q_sanal): one row per payment type
// offered, holding the amount taken in that type while the dialog is open.
// The rows of one showing share its key (odeme_no) and name its terminal,
// so that two terminals with the same table's payment open never read or
// delete each other's rows.
struct PaymentRow
{
    qint64 sanal_id = 0;
    QString odeme;       // the payment type's name
    double tutar = 0;
};

struct PaymentRows
{
    qint64 odeme_no = 0;       // 0: no type is offered, so no row was written
    QList<PaymentRow> rows;    // in the grid's order
};

// A new showing on terminal `clnum` for the table: whatever rows the
// terminal left of an earlier showing go, and one row per offered type is
// written at 0, under a key no other showing has. One transaction.
PaymentRows openPaymentRows(Database &db, const QString &hall, const QString &table, const QString &clnum);

// The rows of payment `odeme_no`, in the grid's order.
QList<PaymentRow> readPaymentRows(Database &db, qint64 odeme_no);

// The amount taken in one row.
void setPaymentAmount(Database &db, qint64 sanal_id, double tutar);

// The sum stored in the payment's rows ("Kalan"), leaving out one row.
double storedPaymentSum(Database &db, qint64 odeme_no, qint64 exceptSanalId = 0);

// The rows of payment `odeme_no` go ("&Kapat").
void dropPaymentRows(Database &db, qint64 odeme_no);

} // namespace jux
