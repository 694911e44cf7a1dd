/*
 * Lays out the invoice for the hall's pre-printed sheet as one string per printed line, with
 * PrintMode, PageBreakMarker, Feed5 and EscBare entries placed among them as control lines. A line
 * counter tracks how far the group block reaches: it starts at invoiceCounterBase and rises by one
 * per group. The blank lines that follow bring it to 26, so the discount, service, VAT and total
 * lines start at the same counter position however many groups there are.
 */
#include "backoffice/reports/invoice_sheet.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layout.h"

namespace jux {

namespace {

QString blanks(int n)
{
    return QString(n, u' ');
}

// A label of the VAT block: its first 19 characters folded for the
// printer, padded to 19 (folding keeps the length).
QString label19(const QString &text)
{
    return tr_harf_cevir(text.left(19)).leftJustified(19, u' ');
}

QString right(const QString &text, int width)
{
    return text.rightJustified(width, u' ');
}

} // namespace

int invoiceCounterBase(double ind_ed, double servis_ed, double kuvtut_ed)
{
    // Each non-zero panel value takes one from 8. All three set gives 5 and none gives 8; a
    // negative value counts as non-zero too.
    int counter = 8;
    for (const double panelValue : {ind_ed, servis_ed, kuvtut_ed})
        if (panelValue != 0)
            --counter;
    return counter;
}

QStringList InvoiceSheet(const InvoiceSheetData &d)
{
    const QString date = Formats::shortDate(d.at.date());
    const QString time = Formats::timeText(d.at.time());
    const InvoiceBuyer &b = d.buyer;

    QStringList s;
    // The sheet opens with three blank lines and then the buyer block. The date prints twice:
    // beside the title and beside the second piece of the address.
    s << QString() << QString() << QString();
    s << PrintMode(0x08);
    s << b.unvan + blanks(20) + date;
    s << b.adres.left(35) + blanks(19) + time;
    // mid(35, 35) is empty when the address is 35 characters or shorter; anything past 70
    // characters is not printed.
    s << b.adres.mid(35, 35) + blanks(20) + date;
    s << b.adres2.left(35);
    s << blanks(20) + b.vergiDairesi;
    s << blanks(20) + b.vergiNo;
    for (int i = 0; i < 8; ++i)
        s << QString();

    int counter = d.counterBase;
    for (const InvoiceSheetLine &g : d.groups) {
        s << label19(g.label) + Formats::money(g.amount);
        ++counter;
    }
    // Groups that bring the counter to 25 or more break the page once: the new page repeats the
    // date and time and a separator, and the counter restarts at 13. With base 8, 17 groups give
    // 25 and break the page, then pad 13 blanks; 16 groups give 24 and pad 2.
    if (counter >= 25) {
        s << PageBreakMarker() << QString() << QString() << date + QStringLiteral("  / ") + time << QString()
          << kSeparator35;
        counter = 13;
    }
    // Pads up to counter 26. A counter already at 26 or more adds nothing.
    for (int i = counter; i < 26; ++i)
        s << QString();

    if (d.indtotal > 0)
        s << QStringLiteral("Indirim %") + right(Formats::picture(d.indpercent, u"#0.00"), 5) + QStringLiteral(" :  ")
                 + right(Formats::money(d.indtotal), 14)
          << kSeparator35;
    if (d.servpercent > 0)
        s << QStringLiteral("Servis % : ") + u' ' + right(Formats::fieldText(d.servpercent), 14) << kSeparator42;
    // A tax document adds up: the service and cover amount is part of the
    // total, so it has a line of its own.
    if (qRound64(d.servisKuver * 100) != 0)
        s << QStringLiteral("Servis ve Kuver :  ") + right(Formats::money(d.servisKuver), 14);
    for (const InvoiceSheetLine &r : d.rates)
        s << QStringLiteral("KDV ") + label19(r.label) + Formats::money(r.amount);

    // The grand total alone prints in mode 0x0A, and the mode returns to 0x08 right after it.
    s << PrintMode(0x0A);
    s << QStringLiteral("GENEL TOPLAM : ") + right(Formats::money(d.subtotal), 14);
    s << PrintMode(0x08);
    if (b.krediKarti)
        s << QStringLiteral("Kredi Kartı ile tahsil edildi");
    s << Feed5() << EscBare() << QString();
    return s;
}

} // namespace jux
