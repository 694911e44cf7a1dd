#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace jux {

// The rows an order line consists of, written the same way by every path
// that puts a product on a table (the full add, the quick sale, the
// options window's sub-item). Callers run them inside one transaction that
// starts with claimTableHeader.

// The table's header values that adding a line writes: the table's waiter,
// the waiter's code and the arrival time, fixed when order entry opens.
struct EntryHeaderValues
{
    QString ekle_garson;
    QString ekle_waipwd;
    QString ekle_gelissaat;
};

// Where a group's lines go in a hall (Q_Admin_Second) and how they are
// booked (Q_Grups).
struct GroupPlacement
{
    QString DEPARTMENT;
    int articel_id = 0;
    QString CATEGORY;
    QString fatura;
};

GroupPlacement readGroupPlacement(Database &db, const QString &hall, const QString &grup);

// Takes the table's header row for this transaction before anything about
// the table is read: a second terminal adding to the same table waits here,
// so the first-line price, the credit check and the totals all see one
// state. On SQLite the write also takes the database's write lock up front,
// which a transaction that read first could not upgrade without failing.
// False when the table has no header row (closed and removed meanwhile, or
// never created): nothing may be written for it then.
bool claimTableHeader(Database &db, const QString &hall, const QString &table);

// claimTableHeader for the operations that change a table's bill (lines,
// amounts, customer, waiter, moves): while the table's receipt is with the
// fiscal register nothing may change it, and the caller's transaction is
// undone by a DbError whose message tells the person the bill is being
// paid. False when the table has no header row.
bool claimTableForChange(Database &db, const QString &hall, const QString &table);

// The same refusal for a change that finds the table's receipt with the
// register before it asks anything (no claim taken).
void refuseWhileWithRegister(Database &db, const QString &hall, const QString &table);

// The refusal above, for a caller that tested receiptWithRegisterCount in a
// read of its own.
[[noreturn]] void refuseReceiptWithRegister(Database &db, const QString &hall, const QString &table);

// claimTableHeader for writers without a refusal of their own: throws
// DbError, with noTableText for the person, when there is no header row.
void requireTableHeader(Database &db, const QString &hall, const QString &table);

// What the person is told when a line is refused for want of its header.
QString noTableText(const QString &hall, const QString &table);

struct OrderLineRow
{
    qint64 sil = 0;
    QString hall;
    QString masa;
    QString ozellik;
    QString ReceteKodu;
    QString ReceteAdi;
    QString categori;
    QString department;
    double mal = 0;
    double bfiyat = 0;
    double adet = 0;
    double total = 0;
    QString sip_time;
    QString fatura;
    QString waiter;
};

void insertOrderLine(Database &db, const OrderLineRow &line);

// Several lines in one statement, in the order given (their QD_IDs follow
// that order).
void insertOrderLines(Database &db, const QList<OrderLineRow> &lines);

struct QueueRowInsert
{
    qint64 sil = 0;
    QString ozellik;
    QString hall;
    QString masa;
    QString ReceteKodu;
    QString ReceteAdi;
    double adet = 0;
    QString category;
    QString department;
    int articel_id = 0;
    double total = 0;
};

// A kitchen-queue row waiting for the next send ("gonder").
void insertQueueRow(Database &db, const QueueRowInsert &row);

// Several queue rows in one statement, in the order given.
void insertQueueRows(Database &db, const QList<QueueRowInsert> &rows);

// Adds a line's amount to the table's header in place, so that two
// terminals adding to one table cannot lose each other's amount. With
// `cover` the table's cover charge joins the payable total when this is the
// table's first priced line (its subtotal still 0). Throws DbError, with
// noTableText for the person, when the table has no header row.
void addToHeader(Database &db, const QString &hall, const QString &table, double lineTotal, bool cover,
                 const EntryHeaderValues &values, const QDate &today);

// addToHeader for a caller that found the header row under its own claim
// earlier in this transaction: nothing waits for the count of rows changed,
// so the statement can travel with the ones after it.
void addToClaimedHeader(Database &db, const QString &hall, const QString &table, double lineTotal, bool cover,
                        const EntryHeaderValues &values, const QDate &today);

// The journal row of an added line ("Ekle").
struct AddJournalRow
{
    QDate tarih;
    QString zaman;
    QString waiter;
    QString urun;
    double adet = 0;
    QString hall;
    QString masa;
    double total = 0;
    qint64 adisyon = 0;
};

void insertAddJournal(Database &db, const AddJournalRow &row);

} // namespace jux
