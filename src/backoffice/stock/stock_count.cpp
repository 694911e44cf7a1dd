#include "backoffice/stock/stock_count.h"

#include "core/db/query.h"
#include "core/db/transaction.h"


namespace jux {

CountStart startCount(const Session &s, const QString &department)
{
    Database &db = s.db();
    Transaction t(db);
    // Holds the department until the commit: a second terminal waits here
    // and then finds the rows this one wrote.
    Query(db, QStringLiteral("UPDATE Q_department SET Department = Department WHERE Department = :d"))
        .bind(QStringLiteral("d"), department)
        .exec();

    Query open(db, QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS_INVENTORY2 WHERE department = :d"));
    if (open.bind(QStringLiteral("d"), department).exec().next() && open.key(QStringLiteral("n")) > 0)
        return CountStart::AlreadyOpen;

    // One statement for every item, whatever their number: a terminal on
    // Wi-Fi pays a round trip per statement.
    const QDateTime now = s.clock->now();
    Query ins(db, QStringLiteral("INSERT INTO Q_ITEMS_INVENTORY2 (tarih, Saat, StokKodu, StokAdi, Grup, department, AMBMIKTAR, kalan) "
                                 "SELECT :tarih, :saat, i.KODU, substr(i.ADI, 1, 80), i.GRUP, :d, i.AMBMIKTAR, "
                                 "       coalesce(sum(m.Giren), 0) - coalesce(sum(m.Cikan), 0) - coalesce(sum(m.Zayi), 0) "
                                 "FROM Q_ITEMS i JOIN Q_Items_mov m ON m.StokKodu = i.KODU "
                                 "WHERE i.URUN = 0 AND m.department = :d "
                                 "GROUP BY i.KODU, i.ADI, i.GRUP, i.AMBMIKTAR ORDER BY i.KODU"));
    ins.bind(QStringLiteral("tarih"), QDateTime(now.date(), QTime(0, 0)))
        .bind(QStringLiteral("saat"), now.time())
        .bind(QStringLiteral("d"), department)
        .exec();
    if (ins.rowsAffected() <= 0)
        return CountStart::NothingToCount;
    t.commit();
    return CountStart::Started;
}

QString countOpenText()
{
    return QStringLiteral("Depo Sayım İşlemi Girilmiş Yönetimden İptal Ediniz");
}

void cancelCount(Database &db, const QString &department)
{
    Query(db, QStringLiteral("DELETE FROM Q_ITEMS_INVENTORY2 WHERE department = :d")).bind(QStringLiteral("d"), department).exec();
}

} // namespace jux
