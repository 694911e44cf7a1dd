/*
 * Supplies the fixed message shown when a listed row has gone.
 */
#include "domain/listed_row.h"

namespace jux {

QString listedRowGoneText()
{
    return QStringLiteral("Kayıt başka bir terminalde değiştirilmiş veya silinmiş; liste yeniden okunuyor  !");
}

} // namespace jux
