#include "domain/bill_text.h"

#include "core/text/tr_harf_cevir.h"

namespace jux {

QStringList addressPieces(const QString &adres)
{
    constexpr qsizetype kPiece = 33;
    constexpr qsizetype kWidest = 250;   // the column's width
    const QString printed = adres.left(kWidest);
    QStringList pieces;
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

} // namespace jux
