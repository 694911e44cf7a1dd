/*
 * Records one journal row from the working context and names the user it records. operatingUser
 * treats islemyapan "1" as nobody accepted and falls back to cash_ed. gunluk stamps the context's
 * date from the session clock and then inserts one Q_bugs row built from the context.
 */
#include "domain/gunluk.h"

#include "core/db/query.h"

namespace jux {

QString operatingUser(const WorkingContext &ctx)
{
    return ctx.islemyapan == QLatin1String("1") ? ctx.cash_ed : ctx.islemyapan;
}

void gunluk(Session &s)
{
    WorkingContext &c = s.ctx;
    const QDateTime now = s.clock->now();
    // The context keeps this date after the call, so later readers of c.tarih see the journal's
    // day.
    c.tarih = now.date();
    const QString user = operatingUser(c);

    // Transfers record where the line or the table came from.
    const QString source = c.pos_ed + QStringLiteral("  ") + c.masano;
    // Only a U.Trans row fills item_trans and only an H.Trans row fills bill_trans; any other
    // reason leaves both empty. Hall "Bahce" with table "12" gives "Bahce  12".
    const QString itemTrans = c.gun_sebep == QLatin1String("U.Trans") ? source : QString();
    const QString billTrans = c.gun_sebep == QLatin1String("H.Trans") ? source : QString();

    Query q(s.db(), QStringLiteral(
        "INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, username, total, "
        "adisyon, item_trans, bill_trans, deta, indirim, servis) "
        "VALUES (:gun, :zaman, :garson, :sebep, :urun, :adet, :hall, :masa, :username, :total, "
        ":adisyon, :itemtrans, :billtrans, :deta, :indirim, :servis)"));
    // The same user fills both garson and username, and indirim is always written as 0.
    q.bind(QStringLiteral("gun"), c.tarih)
        .bind(QStringLiteral("zaman"), now.time())
        .bind(QStringLiteral("garson"), user)
        .bind(QStringLiteral("sebep"), c.gun_sebep)
        .bind(QStringLiteral("urun"), c.gun_urun_adi)
        .bind(QStringLiteral("adet"), c.gun_adet)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano)
        .bind(QStringLiteral("username"), user)
        .bind(QStringLiteral("total"), c.masahar.total)
        .bind(QStringLiteral("adisyon"), double(c.adi_ed))
        .bind(QStringLiteral("itemtrans"), itemTrans)
        .bind(QStringLiteral("billtrans"), billTrans)
        .bind(QStringLiteral("deta"), c.gun_deta)
        .bind(QStringLiteral("indirim"), 0.0)
        .bind(QStringLiteral("servis"), c.gun_servis)
        .exec();
}

} // namespace jux
