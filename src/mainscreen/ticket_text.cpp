/*
 * Cuts text for tickets: notes into fixed 33-character pieces, names to a fixed width filled with
 * dots.
 */
#include "mainscreen/ticket_text.h"

namespace jux {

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
