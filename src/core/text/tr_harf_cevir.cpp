/*
 * Copies the text and swaps each precomposed Turkish letter for one plain letter by its code
 * point. Each swap replaces one UTF-16 unit with one, so every position is kept.
 */
#include "core/text/tr_harf_cevir.h"

namespace jux {

QString tr_harf_cevir(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x00C7: c = u'C'; break;
        case 0x00D6: c = u'O'; break;
        case 0x00DC: c = u'U'; break;
        case 0x00E7: c = u'c'; break;
        case 0x00F6: c = u'o'; break;
        case 0x00FC: c = u'u'; break;
        case 0x011E: c = u'G'; break;
        case 0x011F: c = u'g'; break;
        case 0x0130: c = u'I'; break;
        case 0x0131: c = u'i'; break;
        case 0x015E: c = u'S'; break;
        case 0x015F: c = u's'; break;
        default: break;
        }
    }
    return out;
}

} // namespace jux
