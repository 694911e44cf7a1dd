/*
 * Empties groups of tables for the administration window's resets, or reports which tables are
 * missing. Every list first passes through tablesInSchema, which keeps only the names the schema
 * has, in the schema's spelling, so lists that name other modules' tables do no harm. deleteSales,
 * newInstallation and fixPda delete inside a Transaction that is committed only after every delete
 * has run. deleteSales first takes the bill-number lock and counts the open tables, and empties
 * nothing while any is open. newInstallation checks the administrator code before it opens its
 * transaction.
 */
#include "backoffice/administration/data_reset.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/admin_code.h"

#include <stdexcept>

namespace jux {

namespace {

// Builds the list from plain ASCII literals; the table names hold no other characters.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Only schema-spelt names reach the statement text. A listed table the database lacks is skipped,
// so the DELETE cannot fail on an unknown name.
void emptyTables(Database &db, const QStringList &tables)
{
    for (const QString &table : tablesInSchema(tables))
        Query(db, QStringLiteral("DELETE FROM %1").arg(table)).exec();
}

} // namespace

QStringList tablesInSchema(const QStringList &tables)
{
    // Read once, on the first call, and kept for the life of the program; a table created later is
    // not seen.
    static const QStringList schema = Dialect::tableNames();
    QStringList out;
    for (const QString &t : tables) {
        for (const QString &s : schema) {
            // Each schema table is kept once. For example, "Q_kasa" and "Q_Kasa" in
            // newInstallationTables both match one schema table, and that table is emptied only
            // once.
            if (s.compare(t, Qt::CaseInsensitive) == 0 && !out.contains(s)) {
                out << s;
                break;
            }
        }
    }
    return out;
}

QStringList salesTables()
{
    return names({"Q_bugs", "Q_Customer_details", "Q_Items_mov", "Q_Kasa_Detay", "Q_adisyon"});
}

int openTableCount(Database &db)
{
    // A table counts as open when it has a nonzero Adsno in Q_master_table or has lines in
    // Q_master_detay. UNION removes duplicate (hall, table) pairs, so hall A table 3 with both a
    // bill number and lines, plus hall A table 5 with lines only, gives 2.
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT hall_name, Masa FROM Q_master_table WHERE Adsno <> 0 "
                               "UNION SELECT hall_name, masa FROM Q_master_detay) AS acik"));
    q.exec();
    // No row back counts as 0 open tables.
    return q.next() ? int(q.key(QStringLiteral("n"))) : 0;
}

QString openTablesRefusal(int open)
{
    return QStringLiteral("%1 masa açık: Satışlar silinemez, önce açık masaları kapatın  !").arg(open);
}

int deleteSales(Database &db)
{
    // The lock, the count and the deletes share one transaction. The early return of `open` leaves
    // it without a commit.
    Transaction t(db);
    // Under the lock every bill number is taken with: no table gets a
    // number between the count and the deletion.
    Query(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = SILME_NO")).exec();
    // With, say, 2 open tables, the function returns 2 before any delete runs.
    if (const int open = openTableCount(db); open > 0)
        return open;
    emptyTables(db, salesTables());
    t.commit();
    return 0;
}

QStringList newInstallationTables()
{
    return names({"Q_bugs", "Q_kasa", "Q_oyun", "Q_adisyon", "Q_admin", "Q_admin_details", "Q_admin_second",
                  "Q_customer", "Q_customer_details", "Q_envantory", "Q_grups", "Q_invoice", "Q_ITEMS",
                  "Q_ITEMS_DETAY", "Q_ITEMS_DETAYX", "Q_ITEMS_INVENTORY", "Q_ITEMS_INVENTORY_ALL", "Q_ITEMS_mov",
                  "Q_ITEMS_ORTAK", "Q_ITEMS_PRICES", "Q_ITEMS_SFIYAT", "Q_Items_zayi", "Q_Kasa", "Q_Kasa_detay",
                  "Q_kasa_devir", "Q_Kasa_gn", "Q_Kasa_gn1", "Q_Kasa_gn12", "Q_Kasa_gn2", "Q_Kasa_detay2",
                  "Q_master_delete", "Q_master_detay", "Q_master_table", "Q_odemetipi", "Q_admin_second",
                  "Q_Transfer", "Q_tuketim", "Q_Events", "Q_Transfer_Id", "Q_Userkontrol", "Q_waybil", "A_Details",
                  "A_Pool", "A_Pool_C", "A_ID_CHECK", "acehesap", "acekontenjan", "acenta", "acenta_pazar",
                  "acenta_pazard", "acepromo", "aearlybook", "cari", "exchanget", "fatura", "fatura_detay",
                  "fatura_otel", "folars", "folexars", "folio", "foliochange", "folioex", "folioextra", "foliolist",
                  "iptalrez", "acenta", "kasa_devir", "kasa_otel", "kasabalans", "kasablns", "konaklama",
                  "konaklama_change", "kur", "mainco", "maincourant", "mesaj", "musteri", "musteri_detay",
                  "musteri_history", "oda", "odaariza", "odabloke", "odagelir", "odaoz", "odatip", "pro_folio_add",
                  "proforma", "proforma_header", "reserve", "room_change", "roomrack", "userkontrol", "Q_U_wait",
                  "Q_U_detay", "Q_sube", "Q_IBM_ENT"});
}

void newInstallation(Database &db, const QString &adminUserCode)
{
    // The code is checked before the transaction opens, so a refused code empties nothing.
    const QString refusal = adminUserCodeRefusal(adminUserCode);
    if (!refusal.isEmpty())
        throw std::invalid_argument(refusal.toStdString());
    Transaction t(db);
    emptyTables(db, newInstallationTables());
    // The new user is added after the emptying, so the list's deletes cannot remove it, and before
    // the one commit.
    addAdministratorUser(db, adminUserCode);
    t.commit();
}

QStringList pdaTables()
{
    return names({"Q_pda_adisyon", "Q_pda_process"});
}

namespace {

// What was not found, in the tone of the done message.
QString notFound(const QStringList &tables)
{
    // The message takes the singular form for one missing table and the plural form, with a
    // comma-joined list, for several.
    return tables.size() == 1 ? QStringLiteral("%1 tablosu bulunamadı  !").arg(tables.first())
                              : QStringLiteral("%1 tabloları bulunamadı  !").arg(tables.join(QStringLiteral(", ")));
}

// The names keep the list's spelling. The comparison ignores case because tablesInSchema returns
// the schema's spelling.
QStringList missingOf(const QStringList &tables)
{
    const QStringList present = tablesInSchema(tables);
    QStringList missing;
    for (const QString &t : tables) {
        if (!present.contains(t, Qt::CaseInsensitive))
            missing << t;
    }
    return missing;
}

} // namespace

QString fixPda(Database &db)
{
    const QStringList missing = missingOf(pdaTables());
    // When both PDA tables are missing, only the message is returned and nothing runs. When only
    // one is missing, the other is emptied and the reply is "TAMAMLANDI" followed by a line naming
    // the missing one.
    if (missing.size() == pdaTables().size())
        return notFound(missing);
    Transaction t(db);
    emptyTables(db, pdaTables());
    t.commit();
    return missing.isEmpty() ? QStringLiteral("TAMAMLANDI")
                             : QStringLiteral("TAMAMLANDI") + u'\n' + notFound(missing);
}

QString resetCounter(Database &db)
{
    const QStringList rack = tablesInSchema({QStringLiteral("RACK_RENK")});
    if (rack.isEmpty())
        return notFound({QStringLiteral("RACK_RENK")});
    // This is a single statement, so it has no transaction of its own. The table name uses the
    // schema's spelling, and the flag value is bound.
    Query(db, QStringLiteral("UPDATE %1 SET CHE = :che").arg(rack.first())).bind(QStringLiteral("che"), 1).exec();
    return QStringLiteral("Tamamlandı");
}

} // namespace jux
