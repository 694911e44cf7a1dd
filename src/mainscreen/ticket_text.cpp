#include "mainscreen/ticket_text.h"

#include <QLocale>

namespace jux {

QString ticketNumber(double value)
{
    // Grouping would turn 12345 into "12.345", which a cook reads as twelve.
    static const QLocale locale = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

QStringList notePieces(const QString &note)
{
    constexpr int kPiece = 33;
    constexpr int kMostPieces = 7;
    QStringList pieces;
    for (qsizetype at = 0; at < note.size() && pieces.size() < kMostPieces; at += kPiece)
        pieces << note.mid(at, kPiece);
    return pieces;
}

QString dottedName(const QString &name, int width)
{
    return name.left(width).leftJustified(width, u'.');
}

} // namespace jux
