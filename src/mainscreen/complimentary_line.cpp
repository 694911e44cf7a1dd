#include "mainscreen/complimentary_line.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/gunluk.h"
#include "domain/servis_auto.h"

namespace jux {

Adjustment btnurunikramClick(Session &s, qint64 qdId)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return Adjustment::None;
    if (s.prompts->passwordPad(1111) == QLatin1String("0"))
        return Adjustment::None;

    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    // Read under the header's claim: a line another terminal has just made
    // complimentary is seen as such.
    const std::optional<OrderLine> line = h.loaded ? readCurrentTableLine(s, qdId) : std::nullopt;
    if (!line || line->ReceteAdi.left(5) == QLatin1String("IKRAM"))
        return Adjustment::None;
    // More than is left to pay: the discount would outweigh the rest. Told,
    // as the discount itself would be.
    if (cents(line->total) > cents(h.subtotal)) {
        refusedPayable(s, tx, h.subtotal - line->total);
        return Adjustment::None;
    }
    const double headerSubtotal = h.subtotal - line->total;

    Query(s.db(), QStringLiteral("UPDATE Q_master_detay SET ReceteAdi = :name, bfiyat = 0, total = 0 WHERE QD_ID = :id"))
        .bind(QStringLiteral("name"), QStringLiteral("IKRAM ") + line->ReceteAdi)
        .bind(QStringLiteral("id"), qdId)
        .exec();
    c.gun_sebep = QStringLiteral("Ikram işlendi");
    c.gun_urun_adi = line->ReceteAdi + QStringLiteral(" Adet: ") + Formats::fieldText(line->adet);
    c.gun_adet = 0;
    c.gun_deta = QStringLiteral("Yeni Toplam:") + Formats::fieldText(headerSubtotal);
    gunluk(s);
    writeHeaderTotals(s, h.total - line->total, headerSubtotal);
    // A line given away under an amount discount may leave the discount
    // larger than what is left to pay.
    if (refusedPayable(s, tx, servis_auto(s).subtotal))
        return Adjustment::None;
    tx.commit();
    return Adjustment::Applied;
}

} // namespace jux
