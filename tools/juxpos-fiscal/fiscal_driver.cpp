#include "juxpos-fiscal/fiscal_driver.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace jux::fiscal {

QList<AnsweredReceipt> answerPending(Database &db, const QString &hatakodu)
{
    QList<AnsweredReceipt> pending;
    {
        Query q(db, QStringLiteral("SELECT adsno, count(*) AS satir, max(fistutar) AS fistutar "
                                   "FROM Q_Yazarkasa_total "
                                   "WHERE onay = 0 AND (hatakodu IS NULL OR hatakodu = '') "
                                   "GROUP BY adsno ORDER BY adsno"));
        q.exec();
        while (q.next())
            pending.append({q.key(QStringLiteral("adsno")), q.integer(QStringLiteral("satir")),
                            q.num(QStringLiteral("fistutar")), hatakodu.isEmpty()});
    }
    const QString error = hatakodu.left(100);
    for (const AnsweredReceipt &r : pending) {
        Transaction tx(db);
        if (r.printed) {
            Query(db, QStringLiteral("UPDATE Q_Yazarkasa_total SET onay = 1 WHERE adsno = :adsno"))
                .bind(QStringLiteral("adsno"), double(r.adsno))
                .exec();
        } else {
            Query(db, QStringLiteral("UPDATE Q_Yazarkasa_total SET hatakodu = :hata WHERE adsno = :adsno AND onay = 0"))
                .bind(QStringLiteral("hata"), error)
                .bind(QStringLiteral("adsno"), double(r.adsno))
                .exec();
        }
        tx.commit();
    }
    return pending;
}

} // namespace jux::fiscal
