/*
 * Builds the printed text of the bill layouts that share one shape. The billLine pieces give
 * layouts their headings, item lines and trailers. billTotals gives the total lines that depend on
 * the header's figures. billDocument walks a BillLayout's parts in a fixed order over one
 * BillSnapshot. For sheet layouts billDocument also keeps a line counter, seeded by
 * sheetCounterBase, which decides the single page break and the blank lines that put the totals in
 * place.
 */
#include "domain/bill_layout.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

namespace {

// "<label><value right-aligned in width>".
QString field(const QString &label, const QString &value, int width)
{
    // Only the value is aligned; the label is taken as it stands, so its own length decides where
    // the value column starts.
    return label + rightIn(value, width);
}

// "<label><a right-aligned in 5> :  <b right-aligned in width>": the
// figure lines with a percentage or an amount in front.
QString fields(const QString &label, const QString &a, const QString &b, int width)
{
    // When `a` fits in its 5 columns, the four-character " :  " follows it and `b` starts 9
    // columns after the label.
    return label + rightIn(a, 5) + QStringLiteral(" :  ") + rightIn(b, width);
}

} // namespace

namespace billLine {

QString sheetColumnHeader()
{
    // 22 characters of name and quantity heading, then 8 spaces, then TUTAR: 35 columns, the width
    // of kSeparator35.
    return QStringLiteral("URUN ADI          ADET") + QString(7, u' ') + u' ' + rightIn(QStringLiteral("TUTAR"), 4);
}

QString posLine(const BillSnapshot &bill)
{
    return QStringLiteral("P.O.S. : ") + bill.pos_ed + QStringLiteral(" Masa: ") + bill.masano;
}

QString dateLine(const QDateTime &at, const QString &separator)
{
    // Layouts choose the separator between date and time: layout 2 passes three spaces, layout 3
    // one.
    return QStringLiteral("Tarih  : ") + Formats::shortDate(at.date()) + separator + Formats::timeText(at.time());
}

QString waiterLine(const BillSnapshot &bill, bool covers)
{
    // Only the waiter's name goes through tr_harf_cevir. The cover count is added only when
    // `covers` is true.
    QString line = QStringLiteral("Garson : ") + tr_harf_cevir(bill.masahar.waiter);
    if (covers)
        line += QStringLiteral(" Kuver: ") + Formats::fieldText(bill.masahar.pax);
    return line;
}

QStringList posHeading(const BillSnapshot &bill, const BillMoment &moment, const QString &dateSeparator,
                       bool covers)
{
    // The heading always starts with the hall/table line and an empty line. The bill number line
    // is there only with the hall's adisyonyaz, so the heading is 4 or 5 lines.
    QStringList h{posLine(bill), QString()};
    if (bill.salon.adisyonyaz)
        h << QStringLiteral("Adisyon: ") + QString::number(bill.adisyon);
    h << dateLine(moment.at, dateSeparator);
    h << waiterLine(bill, covers);
    return h;
}

QString thanks()
{
    return QStringLiteral("             Tesekkur Ederiz");
}

void setRollLines(BillLayout &layout, const QString &header, const QString &amountLabel, const QString &separator,
                  int nameWidth, int amountWidth)
{
    // A header of up to 31 characters, a space and the label in 8 make 40 columns, matching
    // kSeparator40.
    layout.columnHeader = header.leftJustified(31, u' ') + u' ' + rightIn(amountLabel, 8);
    layout.afterColumnHeader = {separator};
    // The widths are captured by value, so the stored item function stays valid after this call
    // returns. The quantity always gets 3 columns.
    layout.item = [nameWidth, amountWidth](const BillLineGroup &g) {
        return rollItem(g.ReceteAdi, nameWidth, g.Miktar, 3, g.Tutar, amountWidth);
    };
    layout.afterItems = {separator};
}

QString sheetBillItem(const BillLineGroup &g)
{
    return sheetItem(QString(), g.ReceteAdi, 19, g.Miktar, g.Tutar);
}

} // namespace billLine

// Each optional line is added, with its separator, only when its label is set and its condition
// holds. The grand total is always added, with no separator. The line labelled subtotal prints
// h.total, while the grand total prints h.subtotal.
QStringList billTotals(const BillTotals &totals, const TableHeader &h, const TerminalSettings &terminal)
{
    QStringList t;
    const auto add = [&](const TotalLine &line, bool when, const QString &text) {
        if (!line.label.isEmpty() && when)
            t << text << line.separator;
    };
    // Shown on every bill with subtotalAlways, otherwise only when h.subtotal and h.total differ.
    add(totals.subtotal, totals.subtotalAlways || h.subtotal != h.total,
        field(totals.subtotal.label, Formats::money(h.total), totals.subtotal.width));
    // The percentage always uses "#0.00"; only the amount follows the layout's discountFormat.
    add(totals.discount, h.indtotal > 0,
        fields(totals.discount.label, Formats::picture(h.indpercent, u"#0.00"),
               Formats::picture(h.indtotal, totals.discountFormat), totals.discount.width));
    add(totals.manualDiscount, h.manindyuz > 0,
        fields(totals.manualDiscount.label, Formats::picture(h.manindyuz, u"#0.00"), Formats::money(h.manindyuz),
               totals.manualDiscount.width));
    // Only the percentage is printed, not a service amount.
    add(totals.service, h.servpercent > 0 && (!totals.serviceWhereTerminalShowsIt || terminal.servisgoster),
        field(totals.service.label, Formats::fieldText(h.servpercent), totals.service.width));
    add(totals.cover, h.kuv_tut > 0,
        field(totals.cover.label, Formats::picture(h.kuv_tut, u"#,##0.##"), totals.cover.width));
    // Both print modes are added whatever their value, the default 0 included.
    t << PrintMode(totals.grandOpen) << field(totals.grand.label, Formats::money(h.subtotal), totals.grand.width)
      << PrintMode(totals.grandClose);
    return t;
}

// The figures are compared with 0, not checked for being positive, so a negative value also takes
// one off. Example: discount and cover set, service 0 gives 4.
int sheetCounterBase(const TableHeader &h)
{
    int counter = 6;
    for (const double panelValue : {h.indtotal, h.servpercent, h.kuv_tut})
        if (panelValue != 0)
            --counter;
    return counter;
}

QStringList billDocument(const BillLayout &layout, const BillSnapshot &bill, const BillMoment &moment)
{
    QStringList b;
    if (!layout.captionOpen.isEmpty())
        b << captionBlock(bill.salon, layout.captionOpen, layout.captionClose);
    // heading is called without a check, so every layout must set it; item is called likewise for
    // each line.
    b << layout.heading(bill, moment);
    if (bill.cari)
        b << customerBlock(*bill.cari, layout.address && bill.salon.cariadres, layout.customerLabel,
                           layout.addressLabel);
    if (!layout.columnHeader.isEmpty())
        b << layout.columnHeader;
    b << layout.afterColumnHeader;

    // Example for layout 2 (breakAt 22): a base of 6 and 16 items reach 22 and force the second
    // sheet.
    int counter = sheetCounterBase(bill.masahar);
    double pageTotal = 0;
    for (const BillLineGroup &g : bill.urunler) {
        b << layout.item(g);
        ++counter;
        pageTotal += g.Tutar;
    }
    b << layout.afterItems;

    // Only layouts with paging get the break and the fill. The break is tested once, after all
    // items, so there is at most one break however long the list is.
    if (const std::optional<SheetPaging> &paging = layout.paging) {
        if (counter >= paging->breakAt) {
            if (!paging->pageTotalLabel.isEmpty())
                b << kSeparator35 << field(paging->pageTotalLabel, Formats::money(pageTotal), 12);
            b << PageBreakMarker();
            for (int i = 0; i < paging->blanksAfterMarker; ++i)
                b << QString();
            b << paging->secondSheet(bill, moment);
            if (!layout.columnHeader.isEmpty())
                b << layout.columnHeader;
            b << kSeparator35;
            // The counter is reset to 13 whatever the second sheet's heading holds. Example for
            // layout 2: 13 is filled to 25 with 12 blank lines.
            counter = 13;
        }
        // A counter already at or past fillTo adds no blank lines. Without a break, 21 with fillTo
        // 25 adds 4.
        for (; counter < paging->fillTo; ++counter)
            b << QString();
    }

    b << billTotals(layout.totals, bill.masahar, bill.terminal);
    // Unlike heading, the trailer may be unset.
    if (layout.trailer)
        b << layout.trailer(bill, moment);
    return b;
}

} // namespace jux
