#pragma once

#include "backoffice/cash_desk/cash_book.h"

#include <QDate>
#include <QString>
#include <optional>

namespace jux {

class Database;

// The handover window's fields as typed.
struct HandoverFields
{
    QString kasa;    // "Kasa ya": the receiving box
    QString acari;   // "Kasa dan": the giving box
    QString odetip;
    QDate tar;                                   // null: today
    QString tarText;                             // the date as typed; when not empty it gives `tar`
    QString saat = QStringLiteral("00:00:00");   // "00:00:00" or empty: now
    QString borc = QStringLiteral("0");
    QString detay;
};

// A handover ready to be booked.
struct Handover
{
    QString kasaya;
    QString kasadan;
    QString odemetipi;
    QDate tarih;
    QString saat;
    double tutar = 0;
    QString detay;
};

enum class HandoverCheck {
    Ready,
    Missing,    // a box or the amount empty
    SameBox,    // both boxes the same
    BadAmount,  // an amount the number checker refuses
    BadDate,    // a typed date that is no date
    BadTime,    // a typed time that is no time of day
};

// The words the handover window tells for a refusal; empty for Ready. For
// BadAmount the number checker's words about `amount`, the typed text.
QString handoverRefusalText(HandoverCheck check, const QString &amount = {});

// Checks the fields in the window's order and makes the handover: an empty
// description becomes "Kasa Devir" (also in `fields`, as the window shows
// it, whatever the check says); an empty date `now`'s date, a time left at
// "00:00:00" `now`'s time, both written back.
HandoverCheck prepareHandover(HandoverFields &fields, const QDateTime &now, Handover *out);

// Books the two rows together: the receiving box's (money in) first, whose
// own KAYIT_NO becomes the pair's link DOVIZ_ID, then the giving box's
// (money out) with the same link. Returns the link. Throws DbError.
qint64 saveHandover(Database &db, const Handover &h);

// Deletes both rows of the pair `link` as listed; returns how many went, 0
// when the pair is gone already (another terminal deleted it). Throws DbError.
int deleteHandover(Database &db, qint64 link);

// A pair as the window shows it, read from either of its rows.
struct HandoverView
{
    QString kasadan;
    QString kasaya;
    QString odetip;
    QDate tar;
    QString saat;
    QString borc;
    QString detay;
    qint64 link = 0;
};

// The pair of the cash book's row `row`: the giving box of a collection
// row (money in) is the row's AADI, of a payment row its HESADI.
HandoverView handoverOf(const CashBookRowValues &row, bool fromCollections);

} // namespace jux
