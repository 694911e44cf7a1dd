#pragma once

#include "core/session/session.h"
#include "domain/document_print.h"
#include "orders/closed_bill_tickets.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace jux {

// The closed bills of a day: the list of the bill register's paid rows,
// changing a row's payment type, printing a bill again and cancelling a
// bill with everything it booked.

// A statement with its values, read by the list's grid and by readers
// without one alike.
struct ClosedBillsStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// A row of the bill register as the list shows it.
struct ClosedBill
{
    qint64 ADS_NO = 0;
    qint64 adisyon = 0;
    QString islem;
    QDate tarih;
    QString saat;
    QString hall_name;
    QString masa;
    QString kasiyer;
    double tutar = 0;
    QString garson;
    QString cari;
    QString carikod;
    QString detay;
    double ind = 0;
    double servis = 0;
};

// The register rows of closed bills dated on `day`, whatever time they
// carry, except credit sales ("KREDI"): no bill number taken but not paid,
// no "Transfer" row, and no bill whose number a table still carries; by
// date and time, then newest bill number first.
ClosedBillsStatement closedBillsOf(const QDate &day);
QList<ClosedBill> readClosedBills(Database &db, const QDate &day);

// The product rows of a bill's stock movements, in the order they were
// booked (the list's "Detay").
ClosedBillsStatement closedBillLinesOf(qint64 adisyon);
QList<ClosedBillTicketData::Line> readClosedBillLines(Database &db, qint64 adisyon);

// The payment types a listed row can be given: those offered at the point
// of sale, without "KREDI".
ClosedBillsStatement closedBillPaymentTypes();
QStringList readClosedBillPaymentTypes(Database &db);

enum class PaymentTypeChange {
    Changed,
    NotSaved,   // an empty type, "KREDI", or the type the row already has
    Gone,       // the row is no longer in the register (cancelled meanwhile)
    Genius,     // "GENIUS" given or taken away: Genius3 holds (or never got) the check
};

// What the person is told when a change to or from "GENIUS" is refused.
QString geniusTypeChangeText();

// Gives the register row `adsNo` the payment type `odemetipi`, and the cash
// book's first row of the same bill that still carries the old type the new
// one, together. A credit sale is not made here: it would owe the account
// an amount that nothing books.
PaymentTypeChange changePaymentType(Database &db, qint64 adsNo, const QString &odemetipi);

// "Adisyon Yaz": prints the bill of register row `adsNo` again, on the bill
// printer of the main screen's hall (pos_ed), whatever hall the bill belongs
// to. A printer that did not take it is named to the person. Nothing
// happens for a row no longer there (an empty result).
std::optional<DocumentPrint> reprintBill(Session &s, qint64 adsNo);

enum class CancelOutcome {
    NotAsked,    // nothing typed, "0", or no whole number
    NotFound,    // no bill of that number
    Declined,    // "Evet" not chosen
    Gone,        // cancelled on another terminal meanwhile
    Refused,     // the bill went where it cannot be taken back (Genius3)
    Cancelled,
};

struct BillCancellation
{
    CancelOutcome outcome = CancelOutcome::NotAsked;
    qint64 adisyon = 0;
    QList<DocumentPrint> tickets;   // one per kitchen printer, in their order
};

// "Adisyon İptal": asks the bill number and whether to cancel it, then in
// one transaction writes the journal row "Adisyon Iptal", takes back the
// hotel room charges of the bill, lowers the used credit of the account a
// "KREDI" row charged, and deletes the bill from the register, the stock
// movements, the cash book and the customer ledger. Only a closed bill is
// cancelled: a number still open on a table, or only transferred, is
// answered as one that does not exist. A bill paid "GENIUS" is refused
// with a message: Genius3 holds its check.
// After the commit every kitchen printer gets the cancellation ticket; the
// printers that did not take it are named to the person.
BillCancellation cancelBill(Session &s);

} // namespace jux
