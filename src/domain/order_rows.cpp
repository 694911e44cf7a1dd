/*
 * Writes the rows of an order line and guards the table header they depend on. The claim functions
 * take the header row with an update that changes nothing and refuse by DbError while the receipt
 * is with the register. The insert functions build one multi-row INSERT with numbered parameters,
 * the header functions add line amounts in place, and insertAddJournal writes the matching Q_bugs
 * row. Callers run these inside one transaction that begins with a claim.
 */
#include "domain/order_rows.h"

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "domain/fiscal_handoff.h"

namespace jux {

GroupPlacement readGroupPlacement(Database &db, const QString &hall, const QString &grup)
{
    GroupPlacement g;
    Query grupbul(db, QStringLiteral("SELECT DEPARTMENT, articel_id FROM Q_Admin_Second "
                                     "WHERE hall_name = :hall AND GRUP = :grup ORDER BY D_ID"));
    grupbul.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("grup"), grup).exec();
    // Each half may be missing: with no Q_Admin_Second row DEPARTMENT stays empty and articel_id
    // 0, and with no Q_Grups row CATEGORY and fatura stay empty. Only the lowest D_ID or GRUP_ID
    // row counts.
    if (grupbul.next()) {
        g.DEPARTMENT = grupbul.text(QStringLiteral("DEPARTMENT"));
        g.articel_id = grupbul.integer(QStringLiteral("articel_id"));
    }
    Query katebul(db, QStringLiteral("SELECT CATEGORY, fatura FROM Q_Grups WHERE Grup = :grup ORDER BY GRUP_ID"));
    katebul.bind(QStringLiteral("grup"), grup).exec();
    if (katebul.next()) {
        g.CATEGORY = katebul.text(QStringLiteral("CATEGORY"));
        g.fatura = katebul.text(QStringLiteral("fatura"));
    }
    return g;
}

bool claimTableHeader(Database &db, const QString &hall, const QString &table)
{
    // Setting Masa to itself leaves the data as it is but makes the statement write the row; a
    // count of 0 means no header row matched.
    Query q(db, QStringLiteral("UPDATE Q_master_table SET Masa = Masa WHERE hall_name = :hall AND Masa = :masa"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
    return q.rowsAffected() > 0;
}

void refuseReceiptWithRegister(Database &db, const QString &hall, const QString &table)
{
    // The DbError from db.failure supplies the detail, while the thrown error carries
    // receiptWithRegisterText as the person's message.
    const DbError e = db.failure(QStringLiteral("table %1 of hall %2: its receipt is with the register").arg(table, hall));
    throw DbError(e.detail(), receiptWithRegisterText(table));
}

void refuseWhileWithRegister(Database &db, const QString &hall, const QString &table)
{
    // When the receipt is not with the register this returns without doing anything.
    if (receiptWithRegister(db, hall, table))
        refuseReceiptWithRegister(db, hall, table);
}

bool claimTableForChange(Database &db, const QString &hall, const QString &table)
{
    // Without a header the register test is skipped: it runs only once the row is held.
    if (!claimTableHeader(db, hall, table))
        return false;
    // Read under the claim: a close writing its receipt at this moment has
    // either committed (seen here) or waits for this transaction and then
    // finds the table changed.
    refuseWhileWithRegister(db, hall, table);
    return true;
}

QString noTableText(const QString &hall, const QString &table)
{
    return QStringLiteral("%1 salonunda %2 masası bulunamadı; ürün eklenmedi.").arg(hall, table);
}

namespace {

// A line without its header would be counted nowhere and never billed: the
// caller's transaction is undone instead, and the person told why.
[[noreturn]] void refuseMissingHeader(Database &db, const QString &hall, const QString &table)
{
    const DbError e = db.failure(QStringLiteral("no header row for table %1 of hall %2").arg(table, hall));
    throw DbError(e.detail(), noTableText(hall, table));
}

} // namespace

void requireTableHeader(Database &db, const QString &hall, const QString &table)
{
    // Both refusals end in a throw here: a missing header from refuseMissingHeader, a receipt with
    // the register from claimTableForChange.
    if (!claimTableForChange(db, hall, table))
        refuseMissingHeader(db, hall, table);
}

namespace {

// "(:a0, :b0), (:a1, :b1), ...": one parenthesised row of numbered
// parameters per row, for a multi-row INSERT; a name that is no
// identifier (a constant: 0, 'gonder') stands as it is in every row.
QString valueRows(const QStringList &names, qsizetype rows)
{
    // Example: names {"sil", "0"} for two rows give "(:sil0, 0), (:sil1, 0)"; "'gonder'" starts
    // with a quote and stays as written.
    QStringList out;
    for (qsizetype i = 0; i < rows; ++i) {
        QStringList row;
        for (const QString &n : names)
            row << (n.at(0).isLetter() ? QStringLiteral(":%1%2").arg(n).arg(i) : n);
        out << u'(' + row.join(QStringLiteral(", ")) + u')';
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

// A one-element list: the same SQL, its parameters suffixed 0.
void insertOrderLine(Database &db, const OrderLineRow &l)
{
    insertOrderLines(db, {l});
}

void insertOrderLines(Database &db, const QList<OrderLineRow> &lines)
{
    // An empty list writes nothing, since valueRows would give an INSERT with no rows.
    if (lines.isEmpty())
        return;
    // This order matches the column list; "0" is the yaz constant, so every new line starts with
    // yaz 0 and has nothing bound for it.
    static const QStringList names = {
        QStringLiteral("sil"), QStringLiteral("hall"), QStringLiteral("masa"), QStringLiteral("ozellik"),
        QStringLiteral("kodu"), QStringLiteral("adi"), QStringLiteral("categori"), QStringLiteral("department"),
        QStringLiteral("mal"), QStringLiteral("bfiyat"), QStringLiteral("adet"), QStringLiteral("total"),
        QStringLiteral("0"), QStringLiteral("saat"), QStringLiteral("fatura"), QStringLiteral("waiter")};
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (sil, hall_name, masa, ozellik, ReceteKodu, ReceteAdi, "
                               "categori, department, mal, bfiyat, adet, total, yaz, sip_time, fatura, waiter) "
                               "VALUES ")
                    + valueRows(names, lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const OrderLineRow &l = lines.at(i);
        // Names here must match valueRows: n appends the row index, so the fourth line binds
        // "kodu3".
        const auto n = [i](const char *name) { return QString::fromLatin1(name) + QString::number(i); };
        q.bind(n("sil"), double(l.sil))
            .bind(n("hall"), l.hall)
            .bind(n("masa"), l.masa)
            .bind(n("ozellik"), l.ozellik)
            .bind(n("kodu"), l.ReceteKodu)
            .bind(n("adi"), l.ReceteAdi)
            .bind(n("categori"), l.categori)
            .bind(n("department"), l.department)
            .bind(n("mal"), l.mal)
            .bind(n("bfiyat"), l.bfiyat)
            .bind(n("adet"), l.adet)
            .bind(n("total"), l.total)
            .bind(n("saat"), l.sip_time)
            .bind(n("fatura"), l.fatura)
            .bind(n("waiter"), l.waiter);
    }
    q.exec();
}

void insertQueueRow(Database &db, const QueueRowInsert &r)
{
    insertQueueRows(db, {r});
}

void insertQueueRows(Database &db, const QList<QueueRowInsert> &rows)
{
    // An empty list writes nothing, for the same reason as insertOrderLines.
    if (rows.isEmpty())
        return;
    // The constant 'gonder' fills gndr in every row, so each queued row waits for the next send.
    static const QStringList names = {
        QStringLiteral("sil"), QStringLiteral("'gonder'"), QStringLiteral("ozellik"), QStringLiteral("hall"),
        QStringLiteral("masa"), QStringLiteral("kodu"), QStringLiteral("adi"), QStringLiteral("adet"),
        QStringLiteral("category"), QStringLiteral("department"), QStringLiteral("articel"), QStringLiteral("total")};
    Query q(db, QStringLiteral("INSERT INTO Q_master_delete (sil, gndr, ozellik, hall_name, masa, ReceteKodu, "
                               "ReceteAdi, adet, category, department, articel_id, total) VALUES ")
                    + valueRows(names, rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QueueRowInsert &r = rows.at(i);
        const auto n = [i](const char *name) { return QString::fromLatin1(name) + QString::number(i); };
        q.bind(n("sil"), double(r.sil))
            .bind(n("ozellik"), r.ozellik)
            .bind(n("hall"), r.hall)
            .bind(n("masa"), r.masa)
            .bind(n("kodu"), r.ReceteKodu)
            .bind(n("adi"), r.ReceteAdi)
            .bind(n("adet"), r.adet)
            .bind(n("category"), r.category)
            .bind(n("department"), r.department)
            .bind(n("articel"), r.articel_id)
            .bind(n("total"), r.total);
    }
    q.exec();
}

namespace {

// The header update of addToHeader, run; its caller decides whether it
// waits for the count of rows changed.
void runHeaderAdd(Query &q, const QString &hall, const QString &table, double lineTotal,
                  const EntryHeaderValues &values, const QDate &today)
{
    // All seven parameters are bound whichever SQL was chosen; cover only changes the statement
    // text.
    q.bind(QStringLiteral("tutar"), lineTotal)
        .bind(QStringLiteral("waiter"), values.ekle_garson)
        .bind(QStringLiteral("waipwd"), values.ekle_waipwd)
        .bind(QStringLiteral("gelis"), values.ekle_gelissaat)
        .bind(QStringLiteral("today"), today)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
}

// Example: subtotal 0, kuv_tut 12 and tutar 30 give subtotal 42 and total up by 30; with subtotal
// 15 the subtotal becomes 45. Every add also sets ILAVESIP to 1 and adisyaz to 0.
QString headerAddSql(bool cover)
{
    // Every SET expression reads the row as it was before the statement, so
    // the cover test sees the subtotal before this line.
    return cover
        ? QStringLiteral("UPDATE Q_master_table SET ILAVESIP = 1, adisyaz = 0, "
                         "subtotal = subtotal + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                         "total = total + :tutar, waiter = :waiter, waipwd = :waipwd, gelissaat = :gelis, "
                         "today = :today WHERE hall_name = :hall AND Masa = :masa")
        : QStringLiteral("UPDATE Q_master_table SET ILAVESIP = 1, adisyaz = 0, subtotal = subtotal + :tutar, "
                         "total = total + :tutar, waiter = :waiter, waipwd = :waipwd, gelissaat = :gelis, "
                         "today = :today WHERE hall_name = :hall AND Masa = :masa");
}

} // namespace

void addToHeader(Database &db, const QString &hall, const QString &table, double lineTotal, bool cover,
                 const EntryHeaderValues &values, const QDate &today)
{
    Query q(db, headerAddSql(cover));
    runHeaderAdd(q, hall, table, lineTotal, values, today);
    // No row changed means the header is gone; the throw undoes the caller's transaction.
    if (q.rowsAffected() == 0)
        refuseMissingHeader(db, hall, table);
}

void addToClaimedHeader(Database &db, const QString &hall, const QString &table, double lineTotal, bool cover,
                        const EntryHeaderValues &values, const QDate &today)
{
    Query q(db, headerAddSql(cover));
    // Nothing checks rowsAffected, so a missing header passes unnoticed; this relies on the claim
    // taken earlier.
    runHeaderAdd(q, hall, table, lineTotal, values, today);
}

void insertAddJournal(Database &db, const AddJournalRow &r)
{
    // sebep and deta are fixed to 'Ekle' and both transfer columns are empty; :garson fills garson
    // and username, and indirim and servis are not written.
    Query(db, QStringLiteral(
              "INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, username, total, "
              "adisyon, item_trans, bill_trans, deta) "
              "VALUES (:gun, :zaman, :garson, 'Ekle', :urun, :adet, :hall, :masa, :garson, :total, :adisyon, "
              "'', '', 'Ekle')"))
        .bind(QStringLiteral("gun"), r.tarih)
        .bind(QStringLiteral("zaman"), r.zaman)
        .bind(QStringLiteral("garson"), r.waiter)
        .bind(QStringLiteral("urun"), r.urun)
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("hall"), r.hall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("total"), r.total)
        .bind(QStringLiteral("adisyon"), double(r.adisyon))
        .exec();
}

} // namespace jux
