#pragma once

#include "core/keypad/typed_number.h"
#include "domain/customer_account.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace jux {

class Database;
struct Session;

// A collection takes money in from a customer's account, a payment pays
// money out to it.
enum class CashKind { Tahsilat, Tediye };

QString cashKindText(CashKind kind);

// The entry windows' fields as typed: names chosen from the lists, the
// amount as free text, the kind from the two radio buttons.
struct CashEntryFields
{
    QString kasa;
    QString acari;
    QString odetip;
    QDate tar;                                   // null: today
    QString tarText;                             // the date as typed; when not empty it gives `tar`
    QString saat = QStringLiteral("00:00:00");   // "00:00:00" or empty: now
    QString borc = QStringLiteral("0");
    QString detay;
    bool tahsilat = false;
    bool tediye = false;
};

// A movement ready to be booked.
struct CashMovement
{
    CashKind kind = CashKind::Tahsilat;
    QString kasa;
    CustomerAccount customer;
    QString odemetipi;
    QDate tarih;
    QString saat;
    double tutar = 0;
    QString detay;
};

enum class CashEntryCheck {
    Ready,
    Missing,     // no cash box, no customer, or no amount
    NoKind,      // neither "Tahsilat" nor "Tediye"
    BadAmount,   // an amount the number checker refuses
    BadDate,     // a typed date that is no date ("31.02.2024")
    BadTime,     // a typed time that is no time of day ("25:99:99")
};

// The words the entry window tells for a refusal; empty for Ready. For
// BadAmount the number checker's words about `amount`, the typed text.
QString cashEntryRefusalText(CashEntryCheck check, const QString &amount = {});

// The amount typed into an entry or handover window ("12.5"; "12,5" as a
// keyboard types it), read by the number checker with the range of the
// cash book's amounts: no plain number, not finite, negative or too large
// is refused.
TypedNumber typedAmount(const QString &text);

// The date and time of an entry or handover as typed: the date from
// `tarText` when that is not empty (else `tar`, null for `now`'s date), the
// time from `saat` ("00:00:00" or empty for `now`'s time), both written
// back as they are booked. Nothing is written back when either is no date
// or time; which one is said.
enum class TypedWhen { Ready, BadDate, BadTime };
TypedWhen typedWhen(QDate &tar, const QString &tarText, QString &saat, const QDateTime &now);

// An empty text as an empty text, never NULL, so that groups and orders of
// the cash book come out the same on both engines.
QString nonNullText(const QString &text);

// Checks the fields in the windows' order and makes the movement: an empty
// date becomes `now`'s date, a time left at "00:00:00" `now`'s time, both
// written back into `fields`; a typed date or time that is none is refused
// and nothing is made. A customer name that no account carries
// counts as no customer.
CashEntryCheck prepareCashEntry(Database &db, CashEntryFields &fields, const QDateTime &now, CashMovement *out);

// Books the movement: its cash-book row and, pointing at that row's own
// key, its customer-ledger row. With `replaces` the listed movement of that
// cash-book key goes first, in the same transaction, so a failure keeps it.
// Returns the new cash-book row's KAYIT_NO; nullopt, with nothing written,
// when the listed movement is no longer there (another terminal changed or
// deleted it). Throws DbError.
std::optional<qint64> saveCashEntry(Database &db, const CashMovement &m, std::optional<qint64> replaces = std::nullopt);

// What the journal row of a deleted movement names.
struct CashEntryDeletion
{
    qint64 kayitNo = 0;
    QString kasa;
    QString cari;
    CashKind kind = CashKind::Tahsilat;
    QDate tarih;         // the movement's date field
    QString tutar;       // the amount field as typed
};

// Removes the movement's ledger and cash-book rows and writes its journal
// row (Q_bugs), together. False when the cash-book row is gone already
// (another terminal deleted it): nothing is written then. Throws DbError.
bool deleteCashEntry(Session &s, const CashEntryDeletion &d);

} // namespace jux
