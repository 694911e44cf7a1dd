/*
 * Builds and runs the queries behind the customer windows. statement and binds pair each hub tab
 * with its SQL and its values, and read runs them into a named dataset. The report functions
 * gather several datasets into one ReportData for a print template. Only the yearly totals depend
 * on the engine: Dialect::render turns their %YIL% placeholder into the engine's form.
 */
#include "backoffice/customers/customer_lists.h"

#include "core/db/dialect.h"
#include "core/db/query.h"

namespace jux::CustomerLists {

QString statement(Tab tab, Engine engine)
{
    switch (tab) {
    case Tab::Genel:
        return QStringLiteral("SELECT * FROM Q_Customer_details WHERE HESNO = :hesno ORDER BY Tarih, Saat, KAYIT_NO");
    case Tab::Ay:
        return QStringLiteral("SELECT * FROM Q_CUSTOMER_MONTHLY2 WHERE HESNO = :hesno ORDER BY Yil, Ay");
    case Tab::AcikFatura:
        return QStringLiteral("SELECT * FROM Q_invoice_open WHERE HESNO = :hesno ORDER BY Yil, Ay");
    case Tab::Toplam:
        return Dialect::render(
            QStringLiteral(
                "SELECT t.yil, t.HESNO, t.HESADI, coalesce(sum(t.Borc), 0) AS Borc, "
                "coalesce(sum(t.Alacak), 0) AS Alacak, coalesce(sum(t.indirim), 0) AS indirim, "
                "coalesce(sum(t.Borc), 0) - coalesce(sum(t.Alacak), 0) AS Bakiye "
                "FROM (SELECT %YIL(c.Tarih)% AS yil, c.HESNO, c.HESADI, c.Borc, c.Alacak, c.indirim "
                "      FROM Q_Customer_details c WHERE c.HESNO = :pmr "
                "      AND (c.Q_odemetipi IS NULL OR c.Q_odemetipi NOT IN (:odenmez, :ikram))) t "
                "GROUP BY t.yil, t.HESNO, t.HESADI ORDER BY t.yil, t.HESADI"),
            engine);
    }
    // Reached only for a Tab value outside the four listed.
    return QString();
}

QList<QPair<QString, QVariant>> binds(Tab tab, const QString &hesno)
{
    // Toplam takes three values: the account plus the two payment types its rows leave out,
    // ODENMEZ and IKRAM. Every other tab takes the account alone.
    if (tab == Tab::Toplam)
        return {{QStringLiteral("pmr"), hesno},
                {QStringLiteral("odenmez"), QStringLiteral("ODENMEZ")},
                {QStringLiteral("ikram"), QStringLiteral("IKRAM")}};
    return {{QStringLiteral("hesno"), hesno}};
}

ReportDataset read(Database &db, Tab tab, const QString &hesno, const QString &name)
{
    Query q(db, statement(tab, db.engine()));
    for (const auto &b : binds(tab, hesno))
        q.bind(b.first, b.second);
    q.exec();
    return readDataset(q, name);
}

// The running balance is appended to each row in order, so the field added to fields and the value
// added to every row line up as the last column. Example: a row with Borc 100 and Alacak 0, then
// one with Borc 0 and Alacak 40, give bakiye 100 then 60, and cariozet holds borc 100, alacak 40,
// bakiye 60.
ReportData borcBakiye(Database &db, const QString &hesno)
{
    ReportData data;
    ReportDataset rows = read(db, Tab::Genel, hesno, QStringLiteral("cariislemdetay"));
    // Each row with the balance it leaves, and the account's totals under
    // the rows.
    rows.fields << QStringLiteral("bakiye");
    double borc = 0, alacak = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        borc += rows.num(i, QStringLiteral("Borc"));
        alacak += rows.num(i, QStringLiteral("Alacak"));
        rows.rows[i].append(borc - alacak);
    }
    ReportDataset ozet(QStringLiteral("cariozet"), {QStringLiteral("hesno"), QStringLiteral("hesadi"),
                                                     QStringLiteral("borc"), QStringLiteral("alacak"),
                                                     QStringLiteral("bakiye")});
    Query name(db, QStringLiteral("SELECT HESADI FROM Q_Customer WHERE HESNO = :hesno"));
    name.bind(QStringLiteral("hesno"), hesno).exec();
    // An account missing from Q_Customer still gets its summary row, with an empty name.
    ozet.appendRow({hesno, name.next() ? name.text(QStringLiteral("HESADI")) : QString(), borc, alacak, borc - alacak});
    data.add(rows);
    data.add(ozet);
    return data;
}

ReportData adisyonlar(Database &db, const ReportRange &range, const QString &cari)
{
    ReportData data;
    data.add(headerDataset(range));
    Query bills(db, QStringLiteral("SELECT * FROM Q_Ads WHERE zaman BETWEEN :Bastar AND :BitTar AND cari = :ca "
                                   "ORDER BY adisyon, ADS_NO"));
    bindRange(bills, range).bind(QStringLiteral("ca"), cari).exec();
    data.add(readDataset(bills, QStringLiteral("adisdok212a")));

    // The product lines of those bills, in one read; the report hangs each
    // under its bill.
    Query lines(db, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 AND adsno IN "
                                   "(SELECT adisyon FROM Q_Ads WHERE zaman BETWEEN :Bastar AND :BitTar AND cari = :ca) "
                                   "ORDER BY adsno, S_ID"));
    bindRange(lines, range).bind(QStringLiteral("ca"), cari).exec();
    ReportDataset detail = readDataset(lines, QStringLiteral("adisdok212b"));
    // Links each line to its bill: a line's adsno matches a bill's adisyon.
    detail.master = QStringLiteral("adisdok212a");
    detail.masterField = QStringLiteral("adisyon");
    detail.detailField = QStringLiteral("adsno");
    data.add(detail);
    return data;
}

ReportData extre(Database &db, const ReportRange &range, const QString &hesno)
{
    ReportData data;
    data.add(headerDataset(range));
    Query moves(db, QStringLiteral("SELECT * FROM Q_CUSTOMER_MOVE WHERE zaman BETWEEN :Bastar AND :BitTar "
                                   "AND HESNO = :ca ORDER BY zaman, KAYIT_NO"));
    bindRange(moves, range).bind(QStringLiteral("ca"), hesno).exec();
    data.add(readDataset(moves, QStringLiteral("cariislemdetay2")));
    // Unlike the moves above, these sums read Q_Customer_details with no range, so they can differ
    // from the totals of the listed rows.
    Query sums(db, QStringLiteral("SELECT coalesce(sum(Borc), 0) AS borc, coalesce(sum(Alacak), 0) AS alacak, "
                                  "coalesce(sum(Borc), 0) - coalesce(sum(Alacak), 0) AS bakiye "
                                  "FROM Q_Customer_details WHERE HESNO = :ca"));
    sums.bind(QStringLiteral("ca"), hesno).exec();
    data.add(readDataset(sums, QStringLiteral("hrestop")));
    return data;
}

} // namespace jux::CustomerLists
