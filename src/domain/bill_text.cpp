/*
 * Builds the text pieces that bills and closing documents share, each from its arguments or from a
 * BillSnapshot alone, with no database read and no state kept between calls. Names and notes go
 * through tr_harf_cevir and figures through Formats, and the results are padded with rightIn,
 * leftJustified or counted blanks into the fixed columns the layouts expect.
 */
#include "domain/bill_text.h"

#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"

#include <algorithm>

namespace jux {

QStringList addressPieces(const QString &adres)
{
    constexpr qsizetype kPiece = 33;
    constexpr qsizetype kWidest = 250;   // the column's width
    const QString printed = adres.left(kWidest);
    QStringList pieces;
    // An empty address gives no pieces, so the customer block then ends with its phone line. A
    // 70-character address gives three pieces of 33, 33 and 4 characters.
    for (qsizetype at = 0; at < printed.size(); at += kPiece)
        pieces << printed.mid(at, kPiece);
    return pieces;
}

QStringList customerBlock(const CustomerAccount &cari, bool cariadres, const QString &nameLabel,
                          const QString &addressLabel)
{
    QStringList lines;
    lines << nameLabel + tr_harf_cevir(cari.HESADI);
    if (cariadres) {
        lines << addressLabel + cari.Telefon;
        for (const QString &piece : addressPieces(cari.Adres))
            lines << QStringLiteral("+ ") + tr_harf_cevir(piece);
    }
    return lines;
}

QStringList captionBlock(const HallSettings &salon, const QString &open, const QStringList &close)
{
    if (salon.caption1.isEmpty())
        return {};
    QStringList lines{open, tr_harf_cevir(salon.caption1)};
    if (!salon.caption2.isEmpty())
        lines << tr_harf_cevir(salon.caption2);
    return lines << close;
}

QString rightIn(const QString &text, int width)
{
    return text.rightJustified(width, u' ');
}

QString rollItem(const QString &name, int nameWidth, double quantity, int quantityWidth, double amount,
                 int amountWidth)
{
    return rollItem(name, nameWidth, Formats::fieldText(quantity), quantityWidth, amount, amountWidth);
}

QString rollItem(const QString &name, int nameWidth, const QString &quantity, int quantityWidth, double amount,
                 int amountWidth)
{
    // The name is cut before it is folded, and leftJustified pads but never cuts, so a name of
    // exactly nameWidth characters still leaves one blank before the quantity column.
    return tr_harf_cevir(name.left(nameWidth)).leftJustified(nameWidth + 1, u' ') + rightIn(quantity, quantityWidth)
        + rightIn(Formats::money(amount), amountWidth);
}

QString sheetItem(const QString &prefix, const QString &name, int nameWidth, double quantity, double amount)
{
    constexpr qsizetype kColumn = 19;
    constexpr qsizetype kMostBlanks = 15;
    const QString piece = tr_harf_cevir(name.left(nameWidth));
    // A piece of 9 characters gets 19 - 9 = 10 blanks; a piece of 2 characters would need 17 but
    // gets 15. The extra blank after them separates the name field from the quantity.
    return prefix + piece + QString(std::min(kColumn - piece.size(), kMostBlanks), u' ') + u' '
        + rightIn(Formats::fieldText(quantity), 4) + rightIn(Formats::money(amount), 10);
}

QStringList currencyLines(const BillSnapshot &bill)
{
    QStringList lines;
    for (const ExchangeRate &kur : bill.kurlar) {
        // Any code other than EUR and USD takes the Gbp label.
        const QString label = kur.kisa == QLatin1String("EUR")   ? QStringLiteral("  Eur       : ")
                              : kur.kisa == QLatin1String("USD") ? QStringLiteral("  Usd       : ")
                                                                 : QStringLiteral("  Gbp       : ");
        // The payable is converted by dividing by the selling rate: a subtotal of 1000 at a rate
        // of 40 prints 25. The snapshot leaves out rates of 0, so the divisor is not zero.
        lines << label + u' ' + rightIn(Formats::picture(bill.masahar.subtotal / kur.tlsat, u"#,##0.##"), 18);
    }
    return lines;
}

QStringList vatLines(const BillSnapshot &bill)
{
    QStringList lines;
    for (const VatGroup &kdv : bill.kdvler)
        lines << tr_harf_cevir(kdv.fatura) + QStringLiteral(" = ") + Formats::fieldText(kdv.NETFIYAT);
    return lines;
}

QStringList geniusTransferBlock(const BillSnapshot &bill)
{
    return geniusTransferBlock(bill.ibmMasa);
}

QStringList geniusTransferBlock(const QString &ibmMasa)
{
    // Five lines: a blank, the title, a blank, the table line and a closing blank.
    return {QString(), QStringLiteral("GENIUS MASA TRANSFER"), QString(), QStringLiteral("MASA  :") + ibmMasa, QString()};
}

} // namespace jux
