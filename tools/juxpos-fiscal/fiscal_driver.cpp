#include "juxpos-fiscal/fiscal_driver.h"

#include "core/db/query.h"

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
    // Each receipt is answered by one conditional statement on the rows still
    // waiting: of two drivers (or one that looks twice) only the one whose
    // statement changed the rows has printed it. Rows withdrawn or answered
    // since the look above are left as they are.
    const QString error = hatakodu.left(100);
    QList<AnsweredReceipt> answered;
    for (const AnsweredReceipt &r : pending) {
        Query answer(db, r.printed
                             ? QStringLiteral("UPDATE Q_Yazarkasa_total SET onay = 1 WHERE adsno = :adsno AND onay = 0 "
                                              "AND (hatakodu IS NULL OR hatakodu = '')")
                             : QStringLiteral("UPDATE Q_Yazarkasa_total SET hatakodu = :hata WHERE adsno = :adsno "
                                              "AND onay = 0 AND (hatakodu IS NULL OR hatakodu = '')"));
        if (!r.printed)
            answer.bind(QStringLiteral("hata"), error);
        answer.bind(QStringLiteral("adsno"), double(r.adsno)).exec();
        if (answer.rowsAffected() > 0) {
            AnsweredReceipt done = r;
            done.rows = int(answer.rowsAffected());
            answered.append(done);
        }
    }
    return answered;
}

} // namespace jux::fiscal
