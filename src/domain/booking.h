#pragma once

#include "core/db/database.h"
#include "core/session/order_line.h"
#include "core/session/working_context.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace jux {

// The booking of a paid bill: the cash book (Q_kasa_detay), the customer
// ledger (Q_Customer_details), the stock movements (Q_Items_mov) and the
// bill register (Q_adisyon). Every close books through these routines, in
// its own transaction: they write nothing but rows and commit nothing that
// the caller's transaction has not.

// Who a close books a bill on: a customer account found by its exact name,
// or the walk-in customer (no customer, "Günlük Müsteri", or a name that no
// account carries, such as a table note).
struct BookingBuyer
{
    bool walkIn = true;
    QString HESNO;   // the account's code; for the walk-in customer the hall name
    QString HESADI;  // the account's name; for the walk-in customer "Günlük Müsteri"
    QString Grup;    // the account's group; for the walk-in customer "Kasa"
};

BookingBuyer findBuyer(Database &db, const QString &customer, const QString &hall);

// The code of the hall's own cash account, on which walk-in payments are
// booked: the first 19 characters of the hall name.
QString hallAccountCode(const QString &hall);

// What every row of one close shares, read once at the close.
struct Booking
{
    QString hall;
    QString table;
    qint64 bill = 0;          // BillNumber: the header's Adsno as read
    QString cashier;          // the logged-in cashier (cash_ed), owner of the cash box
    QDate tarih;
    QTime saat;
    TableHeader header;       // waiter, covers, cover charge, discount, service, totals
    QList<OrderLine> lines;   // the lines sold, in QD_ID order
    BookingBuyer buyer;
};

// Reads the table's header and lines and finds the buyer named `customer`.
Booking readBooking(Database &db, const QString &hall, const QString &table, const QString &customer,
                    const QString &cashier, const QDateTime &at);

// One payment of a bill: payment type P and amount A.
struct PaidAmount
{
    QString odemetipi;
    double tutar = 0;
};

// The payment type that books on the customer's account: the customer owes
// the amount instead of having paid it.
inline const QString kKrediPayment = QStringLiteral("KREDI");

// Cash book: one row of money in on the cashier's box. The payment dialog
// marks a "GENIUS" payment with `subeonay`.
void bookCashBook(Database &db, const Booking &b, const PaidAmount &p, bool subeonay = false);

// Customer ledger texts: the buyer's row (the walk-in customer's only row,
// on the hall's own account) and, for a customer account, the hall's row.
struct LedgerText
{
    QString detay = QStringLiteral("Pos Ödeme");
    QString hallDetay;   // empty: the same as detay
};

// Customer ledger: for the walk-in customer one row on the hall's own
// account (Borc A, Alacak 0); for a customer account the customer's row
// (Borc A, Alacak A, or 0 for "KREDI") and then the hall's (Borc A, Alacak A).
void bookCustomerLedger(Database &db, const Booking &b, const PaidAmount &p, const LedgerText &text = {});

// The account of a ledger row.
struct LedgerAccount
{
    QString HESNO;
    QString HESADI;
    QString Grup;
};

// One customer-ledger row on `account` for payment `p` (Q_odemetipi its
// type, Borc its amount, Alacak `alacak`), with what every ledger row of
// the bill carries, for a close whose row fits none of the patterns above
// (the room charge's, on the hall's account under the room's name).
void bookLedgerRow(Database &db, const Booking &b, const LedgerAccount &account, const QString &detay,
                   const PaidAmount &p, double alacak);

// Customer ledger, one row on the hall's own account whatever the table's
// customer: Borc the amount, Alacak `alacak` (a split settle books its part
// sold and paid at once, Alacak = Borc).
void bookHallLedger(Database &db, const Booking &b, const PaidAmount &p, double alacak, const LedgerText &text = {});

// Movement kinds of the stock rows (StockMoveKind).
inline const QString kStockSale = QStringLiteral("Satış");
inline const QString kStockGenius = QStringLiteral("GENIUS");
inline const QString kStockIkram = QStringLiteral("IKRAM");
inline const QString kStockOdenmez = QStringLiteral("ODENMEZ");
inline const QString kStockWaste = QStringLiteral("Zayi");

// How a close books its stock rows. The kind decides the product rows'
// amount and note: a sale books the line's amount less its share of the
// discount and notes the line's waiter; "IKRAM" and "ODENMEZ" book 0 and
// note the kind; "GENIUS" books 0 and notes nothing; a reason is appended to
// the note. Component rows always carry their recipe amounts.
struct StockRows
{
    QString Islem = kStockSale;
    QString reason;          // a complimentary or non-payable close's reason
    double Vade = 0;         // quick payment: the header's discount percentage, negated
    bool wasteRows = false;  // quick payment: a "Zayi" row per recipe component with a waste quantity
};

// A sold line's amount after the bill's discount: the discount is taken as
// a whole percentage of the header's total (yarim_yuvarla) and that
// percentage off the line. Reports rely on these stored amounts. Without a
// discount, or with a header total of 0, the line's whole amount.
double discountedLineAmount(double lineTotal, double indtotal, double headerTotal);

// Stock movements: per sold line one product row and per recipe component
// of its product (Q_ITEMS_DETAY, by component name) one component row, on
// the buyer's account.
void stok_yaz(Database &db, const Booking &b, const StockRows &how = {});

// The bill's register row once it is closed.
struct RegisterEntry
{
    QString islem;                      // ClosingKind: the payment type, "IKRAM", "ODENMEZ", ...
    double tutar = 0;
    double ind = 0;
    double servis = 0;
    QString detay = QStringLiteral("0");
    QString cari;                       // the customer named; empty: the header's HESADI
    QString carikod;                    // the customer's account code, where the close names it
    // The bill's covers and cover charge (pax, kuver) on this row; a bill
    // paid in several types carries them on one row only, so that sums
    // over the register count them once.
    bool billFigures = true;
};

// The bill's service amount: the manual service when there is one, else
// the service percentage of the lines' sum in whole cents; 0 when the
// table has neither.
double billService(const Booking &b);

// The register entry of a bill paid with `p`: its type and amount, the
// header's discount and the service.
RegisterEntry registerEntry(const Booking &b, const PaidAmount &p);

// Bill register: completes the bill's rows (normally the one written when
// its number was taken) with the close; a bill without a row gets one, so
// that every closed bill leaves its record.
void completeBillRegister(Database &db, const Booking &b, const RegisterEntry &e);

// Bill register of a bill paid in several payment types: its rows, the one
// written when its number was taken included, give way to one row per
// payment type.
void replaceBillRegister(Database &db, const Booking &b, const QList<RegisterEntry> &entries);

// The whole booking of a bill paid in one payment type: cash book, customer
// ledger, stock movements and bill register.
void bookPaidBill(Database &db, const Booking &b, const PaidAmount &p, const StockRows &stock = {});

} // namespace jux
