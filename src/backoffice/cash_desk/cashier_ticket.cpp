/*
 * Builds and prints the cashier's day-end ticket. readCashierTicketData gathers the hall row,
 * cashier, range, print time and ten datasets, with one readTogether call for the datasets.
 * CashierReportTicket turns that struct into fixed-width text lines, section by section, folding
 * names through tr_harf_cevir and right-aligning amounts. printCashierReportTicket chains the two,
 * sends the lines to the hall's port and resets the session's Enter count. The layout depends only
 * on the data struct, not on the database.
 */
#include "backoffice/cash_desk/cashier_ticket.h"

#include "backoffice/cash_desk/cash_datasets.h"
#include "core/printing/control_lines.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

namespace {

// The width every name column is padded to; a shorter cut leaves spaces before the amounts.
constexpr int kNameColumn = 21;

// A name column: the text cut to `cut` characters, folded and padded to
// the column. A "%" in a name is a character like any other: the columns
// are texts, never formats.
QString nameColumn(const QString &text, int cut = kNameColumn)
{
    // Example: "Kredi Kartı" with a cut of 15 keeps all 11 characters, is folded, and is then
    // padded with spaces to 21.
    return tr_harf_cevir(text.left(cut)).leftJustified(kNameColumn, u' ');
}

QString formatted(double v)
{
    // The picture asks for digit grouping and exactly two decimals.
    return Formats::picture(v, u"#,##0.00");
}

// A field's own text; an empty sum reads 0.
QString plain(double v)
{
    return Formats::fieldText(v);
}

QString amounts(const QString &left, int leftWidth, const QString &right, int rightWidth)
{
    // Each part goes through rightIn with its own width, and the two are joined with nothing in
    // between.
    return rightIn(left, leftWidth) + rightIn(right, rightWidth);
}

QString dateAndTime(const QDate &d, const QTime &t)
{
    return Formats::shortDate(d) + QStringLiteral("   ") + Formats::timeText(t);
}

const QString kDashes = QStringLiteral("-------------------   ----          ------");
const QString kZero = QStringLiteral("0.00");

} // namespace

CashierTicketData readCashierTicketData(Session &s, const ReportRange &range)
{
    using namespace CashDatasets;
    Database &db = s.db();
    CashierTicketData d;
    d.salon = readHallSettings(db, s.ctx.pos_ed);
    d.cash_ed = s.ctx.cash_ed;
    d.range = range;
    // The print time comes from the session clock, which also gives the ticket's report date.
    d.printedAt = s.clock->now();
    // Every statement goes out before any result is looked at: one round
    // trip to PostgreSQL for the ticket's datasets, not one each.
    const QList<ReportDataset> read = readTogether(
        db, range,
        {{coversAndTotals(range), QStringLiteral("kisi")},
         {perType(range), QStringLiteral("kasa")},
         {serviceTotal(range), QStringLiteral("sertutlar")},
         {customerCredit(range), QStringLiteral("krediler")},
         {collectionsAndPayments(range), QStringLiteral("tah-ted")},
         {expenses(range), QStringLiteral("masraf")},
         {productsSold(range), QStringLiteral("urunler")},
         {refundsByDate(range), QStringLiteral("iades")},
         {billCancellations(range), QStringLiteral("adsiptal2")},
         {nonPayableLines(range), QStringLiteral("odenmezrapor")}});
    // These indexes follow the order of the list above; moving an entry there means moving its
    // line here.
    d.kisi = read.at(0);
    d.perType = read.at(1);
    d.sertutlar = read.at(2);
    d.krediler = read.at(3);
    d.tahted = read.at(4);
    d.masraf = read.at(5);
    d.urunler = read.at(6);
    d.iades = read.at(7);
    d.adsiptal2 = read.at(8);
    d.odenmezrapor = read.at(9);
    return d;
}

QStringList CashierReportTicket(const CashierTicketData &d)
{
    QStringList b;
    // A hall without a row prints no caption block, and printCashierReportTicket then passes an
    // empty port.
    if (d.salon)
        b << captionBlock(*d.salon, PrintMode(0x18), {PrintMode(0x0E)});
    b << QString();
    b << QStringLiteral("Aktif Kasiyer : ") + d.cash_ed;
    b << QStringLiteral("Bas. Tarihi   : ") + dateAndTime(d.range.startDate, d.range.startTime);
    b << QStringLiteral("Bitis Tarihi  : ") + dateAndTime(d.range.endDate, d.range.endTime);
    b << QStringLiteral("Rapor Tarihi  : ") + dateAndTime(d.printedAt.date(), d.printedAt.time());

    // All four figures come from the first row of `kisi`.
    b << QStringLiteral("Kuver Tutar   : ") + plain(d.kisi.num(0, QStringLiteral("kuver")));
    b << QStringLiteral("Kuver         : ") + plain(d.kisi.num(0, QStringLiteral("pax")));
    b << QStringLiteral("Ind   Tutar   : ") + plain(d.kisi.num(0, QStringLiteral("ind")));
    b << QStringLiteral("Servis Tutar  : ") + plain(d.kisi.num(0, QStringLiteral("servis")));
    b << QString() << QString() << QString();

    b << QStringLiteral("KASA                 BORC          ALACAK");
    b << QStringLiteral("-------------------   ----         ------");
    // Running totals of the per type rows, for the Toplam and final Bakiye lines.
    double borc = 0, alacak = 0;
    for (int r = 0; r < d.perType.rowCount(); ++r) {
        const double rb = d.perType.num(r, QStringLiteral("Borc"));
        const double ra = d.perType.num(r, QStringLiteral("Alacak"));
        b << nameColumn(d.perType.text(r, QStringLiteral("Q_odemetipi")), 15) + amounts(formatted(rb), 3, formatted(ra), 16);
        // Each type's balance is credit minus debit: Borc 100 and Alacak 250 give 150.00.
        b << nameColumn(QStringLiteral("Bakiye")) + amounts(kZero, 3, formatted(ra - rb), 16);
        b << QStringLiteral(" ");
        borc += rb;
        alacak += ra;
    }
    b << QStringLiteral(" ");
    // The service sum has its own line but is not added into the totals below.
    b << nameColumn(QStringLiteral("Servis")) + amounts(kZero, 3, formatted(d.sertutlar.num(0, QStringLiteral("servis"))), 16);
    b << nameColumn(QStringLiteral("Toplam")) + amounts(formatted(borc), 3, formatted(alacak), 16);
    // Example: two types with Borc 100 and 0 and Alacak 250 and 400 give Toplam 100.00 and 650.00,
    // then Bakiye 550.00.
    b << nameColumn(QStringLiteral("Bakiye")) + amounts(kZero, 3, formatted(alacak - borc), 16);

    b << QString() << QString();
    b << QStringLiteral("CARI-KREDI           BORC          ALACAK");
    b << kDashes;
    for (int r = 0; r < d.krediler.rowCount(); ++r) {
        // Credit rows print Borc as plain field text and Alacak formatted, with a dash line after
        // each row.
        b << nameColumn(d.krediler.text(r, QStringLiteral("HESADI")), 15)
                 + amounts(plain(d.krediler.num(r, QStringLiteral("Borc"))), 3,
                           formatted(d.krediler.num(r, QStringLiteral("Alacak"))), 17);
        b << kDashes;
    }
    // Collections and payments follow in the same section with the same layout, named by `cari`.
    for (int r = 0; r < d.tahted.rowCount(); ++r) {
        b << nameColumn(d.tahted.text(r, QStringLiteral("cari")), 15)
                 + amounts(plain(d.tahted.num(r, QStringLiteral("Borc"))), 3,
                           formatted(d.tahted.num(r, QStringLiteral("Alacak"))), 17);
        b << kDashes;
    }

    b << QString();
    b << QStringLiteral("KASA---------------   ----          MASRAF");
    for (int r = 0; r < d.masraf.rowCount(); ++r) {
        // The detail and the place share the name column: the detail in
        // its first 12 characters, the place's first 5 after it.
        const QString place = d.masraf.text(r, QStringLiteral("Detay")).left(12).leftJustified(12, u' ')
                              + d.masraf.text(r, QStringLiteral("AADI")).left(5);
        // For expenses the columns swap: Alacak goes on the left, and Borc, the amount saveExpense
        // books, goes under MASRAF.
        b << nameColumn(place) + amounts(plain(d.masraf.num(r, QStringLiteral("Alacak"))), 3,
                                         formatted(d.masraf.num(r, QStringLiteral("Borc"))), 12);
        b << kDashes;
    }

    b << QString();
    b << QStringLiteral("SATILAN-URUNLER       ADET          -TUTAR");
    b << kDashes;
    for (int r = 0; r < d.urunler.rowCount(); ++r)
        b << nameColumn(d.urunler.text(r, QStringLiteral("StokAdi")), 17)
                 + amounts(plain(d.urunler.num(r, QStringLiteral("Adet"))), 3,
                           formatted(d.urunler.num(r, QStringLiteral("Tutarx"))), 18);

    b << kDashes;
    b << QStringLiteral("IADE-IPTAL       ****          -ADET");
    for (int r = 0; r < d.iades.rowCount(); ++r) {
        // Each refund takes two lines: name, reason and count, then its detail text on its own.
        b << nameColumn(d.iades.text(r, QStringLiteral("URUN_ADI")), 17) + u' ' + d.iades.text(r, QStringLiteral("sebep"))
                 + u' ' + plain(d.iades.num(r, QStringLiteral("adet")));
        b << d.iades.text(r, QStringLiteral("deta"));
    }
    // Bill cancellations print the reason in the name column, a fixed label and the total.
    for (int r = 0; r < d.adsiptal2.rowCount(); ++r)
        b << nameColumn(d.adsiptal2.text(r, QStringLiteral("sebep")), 17) + QStringLiteral("  Ads.Iptal ")
                 + plain(d.adsiptal2.num(r, QStringLiteral("total"))) + u' ';

    b << QStringLiteral("-ODENMEZ-IKR-------   ----          ------");
    for (int r = 0; r < d.odenmezrapor.rowCount(); ++r)
        b << nameColumn(d.odenmezrapor.text(r, QStringLiteral("StokAdi")), 17)
                 + plain(d.odenmezrapor.num(r, QStringLiteral("Adet"))) + u' ';

    b << QString() << QString();
    b << FeedBare() << PrintModeBare() << EscBare() << Cut();
    b << QString() << QString();
    return b;
}

DocumentPrint printCashierReportTicket(Session &s, const ReportRange &range)
{
    const CashierTicketData d = readCashierTicketData(s, range);
    const QString port = d.salon ? d.salon->which_port : QString();
    const DocumentPrint p =
        printDocument(s, CashierReportTicket(d), QStringLiteral("genel.txt"), port, QStringLiteral("Kasiyer Raporu"));
    // Reset after printDocument returns, whatever its result, so a failed print also clears the
    // count.
    s.ctx.enter_sayac = 0;
    return p;
}

} // namespace jux
