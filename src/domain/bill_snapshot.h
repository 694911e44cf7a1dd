#pragma once

#include "core/db/database.h"
#include "core/session/order_line.h"
#include "core/session/session.h"
#include "domain/customer_account.h"
#include "domain/hall_settings.h"
#include "domain/terminal_settings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace jux {

// The table's lines that share a name and a unit price, summed: one line of
// the bill (adisyon_urunler).
struct BillLineGroup
{
    QString ReceteAdi;
    double bfiyat = 0;
    double Miktar = 0;      // sum of adet
    double Tutar = 0;       // sum of total
    qint64 ilkQD_ID = 0;    // the group's first line; the groups print in this order
};

// The table's lines summed per VAT rate of their product and per VAT group
// of the line (yenipos). Lines whose product is unknown have no rate and
// are left out.
struct VatGroup
{
    double KDV = 0;
    QString fatura;
    double NETFIYAT = 0;
};

// A selling rate of the bill's day (kur).
struct ExchangeRate
{
    QString kisa;           // "EUR", "USD" or "GBP"
    double tlsat = 0;
};

// Everything the bill layouts, the closing documents and the closes print
// about one table, read once and at one moment. Layouts are pure functions
// of it; nothing in it is read again while a document is built.
struct BillSnapshot
{
    QString pos_ed;                  // hall, as the context names it (printed unfolded)
    QString masano;                  // table code
    QString lblpcadi;                // terminal the snapshot was read for
    QDate gun;                       // the day it was read: the rates are this day's

    TableHeader masahar;             // loaded == false: the table has no header row
    qint64 adisyon = 0;              // bill number (the header's Adsno), 0 while it has none
    // The bill has been closed already (its register row names how), read
    // with the header; false without a bill number.
    bool closed = false;

    bool salonVar = false;           // the hall has a settings row
    HallSettings salon;              // the hall's row (Q_Admin)
    TerminalSettings terminal;       // this terminal's row (Q_admin_c), e.g. ibmaktar
    TerminalSettings ilkTerminal;    // the first terminal row: layout 9's Genius3 link flag

    // The account named exactly by the header's HESADI. Empty for the
    // walk-in customer and for a HESADI that names no account (a table
    // note): both print and book as walk-in.
    std::optional<CustomerAccount> cari;

    QList<OrderLine> satirlar;       // the lines, in QD_ID order
    QList<BillLineGroup> urunler;    // grouped by name and unit price, in order of first QD_ID
    QList<VatGroup> kdvler;          // per VAT rate and VAT group, by rate then group
    // The day's rates of EUR, USD and GBP, in that order. A currency without
    // a rate that day, or with a rate of 0, is missing.
    QList<ExchangeRate> kurlar;

    QString ibmMasa;                 // Q_IBM_ENT.masa: the Genius3 table of the transfer block
};

// The codes of the currency lines, in the order they print.
const QStringList &billCurrencies();

// Reads the bill of table `table` of hall `hall` as terminal `lblpcadi` sees
// it on day `gun`. Header and lines are read under the header's claim, so
// that no line added by another terminal can fall between them.
BillSnapshot readBillSnapshot(Database &db, const QString &hall, const QString &table, const QString &lblpcadi,
                              const QDate &gun);

// The same for the current table of the working context, today.
BillSnapshot readBillSnapshot(Session &s);

// The lines grouped by name and unit price, in order of each group's first
// line.
QList<BillLineGroup> groupBillLines(const QList<OrderLine> &lines);

// Whether the table, as `header` and `lines` show it now, is still the bill
// `bill` was read as: the same bill number, figures and lines. A bill on
// paper, a receipt handed over or a close booked for one state must not be
// taken for another. A customer chosen meanwhile changes no amount.
bool describesTable(const BillSnapshot &bill, const TableHeader &header, const QList<OrderLine> &lines);

} // namespace jux
