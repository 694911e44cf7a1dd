#include "orders/fire_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/tr_harf_cevir.h"

#include <QLocale>

namespace jux {

namespace {

// The quantity as the kitchen reads it: shortest text, decimal comma, no
// thousands point.
QString quantityText(double value)
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QStringList FireTicket(const FireTicketData &d)
{
    QStringList b;
    b << PrintMode(0x10);
    b << QStringLiteral("----MARS----");
    b << QStringLiteral("POS :") + tr_harf_cevir(d.hall_name) + QStringLiteral("  Masa: ") + d.Masa;
    b << PrintMode(0x0E);
    b << d.MADI + QStringLiteral("    Adet:..") + quantityText(d.adet);
    b << QString() << QString();
    b << FeedBare();
    appendCutTrailer(b);
    b << QStringLiteral("-------------");
    b << QString() << QString() << QString();
    return b;
}

} // namespace jux
