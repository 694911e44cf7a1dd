#include "core/printing/control_lines.h"

namespace jux {

namespace {

constexpr char16_t ESC = 0x1B;

QString esc(std::initializer_list<char16_t> rest)
{
    QString s(1, QChar(ESC));
    for (char16_t c : rest)
        s.append(QChar(c));
    return s;
}

} // namespace

QString PrintMode(quint8 n) { return esc({u'!', char16_t(n)}); }
QString PrintModeBare() { return esc({u'!'}); }
QString EscBare() { return esc({}); }
QString Cut() { return esc({u'i'}); }
QString FeedBare() { return esc({u'e'}); }
QString Feed5() { return esc({u'e', u'5'}); }
QString FeedD3() { return esc({u'd', u'3'}); }
QString PageSetup() { return esc({u'C', 0x03, 0x02, 0x03}); }
QString DrawerKick() { return esc({u'p', u'0', u'7', u'y'}); }
QString DrawerPulse0() { return esc({u'p', u'0', u'd'}); }
QString DrawerPulse1() { return esc({u'p', u'1', u'd'}); }
QString PageBreakMarker() { return QStringLiteral("0x030"); }

QStringList CutTrailer()
{
    return {PrintModeBare(), EscBare(), Cut()};
}

void appendCutTrailer(QStringList &buffer)
{
    buffer << CutTrailer();
}

} // namespace jux
