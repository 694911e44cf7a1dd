#include "mainscreen/kitchen_send.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/platform/private_files.h"
#include "core/printing/spool_print.h"
#include "mainscreen/expediter_ticket.h"
#include "mainscreen/kitchen_ticket.h"
#include "mainscreen/refund_ticket.h"
#include "domain/document_print.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "domain/terminal_settings.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <optional>

// Claiming queue rows
// -------------------
// Several terminals may press "Gönder" for the same table at once, and a
// printer may refuse a ticket. A row must reach the kitchen exactly once and
// must not be lost when its printer fails, so a send never holds a database
// lock while it prints (a printer is given seconds to answer, and on SQLite
// a held write lock would stop every terminal). Instead, per department:
//
//  1. claim: one transaction that starts with an UPDATE setting gndr to this
//     send's claim mark on the department's printable rows (and on claims
//     it may take over), then reads back the rows carrying the mark. The
//     UPDATE is atomic on both engines (PostgreSQL rechecks the condition of
//     a row another transaction has just claimed and skips it; SQLite admits
//     one writer at a time), so two terminals never hold the same row.
//     Writing first matters on SQLite: a transaction that read before its
//     first write cannot wait for the other writer and fails instead;
//  2. print, with no transaction open;
//  3. settle: printed, the claimed rows are deleted; not printed, their
//     claim is taken back (gndr "gonder" again, NULL for refund rows) and
//     they wait for the next send. A settle the database refuses (locked,
//     unreachable) is tried again, then kept by the connection (see
//     Database::defer) and done before this terminal claims anything again:
//     a ticket that reached the kitchen is not printed a second time.
//
// While claimed a row is still in the queue, so the map keeps showing the
// table as waiting for the kitchen. The form of the marks and who may take
// a claim over are described in the header.

namespace jux {

namespace {

const QString kGonder = QStringLiteral("gonder");
const QString kClaimPrefix = QStringLiteral("@");
const QString kYiyecek = QStringLiteral("Yiyecek");

struct PrinterRow
{
    QString hall;
    QString department;
    QString path;
};

QList<PrinterRow> readPrinters(Database &db)
{
    Query q(db, QStringLiteral("SELECT hall_name, DEPARTMENT, PRNT_PATH FROM Q_Admin_Details ORDER BY ADMIN_ID"));
    q.exec();
    QList<PrinterRow> rows;
    while (q.next())
        rows.append({q.text(QStringLiteral("hall_name")), q.text(QStringLiteral("DEPARTMENT")),
                     q.text(QStringLiteral("PRNT_PATH"))});
    return rows;
}

QString turkishUpper(const QString &s)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(s);
}

// Order rows find their printer by exact hall and department; refund rows
// under Turkish case folding, so that a refund typed against "Mutfak" still
// reaches the "MUTFAK" printer.
std::optional<QString> printerPath(const QList<PrinterRow> &printers, const QString &hall,
                                   const QString &department, bool foldCase)
{
    for (const PrinterRow &p : printers) {
        const bool match = foldCase
            ? turkishUpper(p.hall) == turkishUpper(hall) && turkishUpper(p.department) == turkishUpper(department)
            : p.hall == hall && p.department == department;
        if (match)
            return p.path;
    }
    return std::nullopt;
}

// The departments of every queue row of the table, refund rows and rows of
// other terminals' claims included, by name. A row without a department has
// no printer to go to and is left to the discard or the table's closing.
QStringList queueDepartments(Database &db, const QString &hall, const QString &masa)
{
    Query q(db, QStringLiteral("SELECT department FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa "
                               "GROUP BY department"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), masa).exec();
    QStringList departments;
    while (q.next()) {
        const QString d = q.text(QStringLiteral("department"));
        if (!d.isEmpty())
            departments << d;
    }
    // Sorted here: SQLite orders bytes and PostgreSQL by the Turkish locale,
    // and every terminal must walk the departments in the same order.
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(departments.begin(), departments.end(), [&](const QString &a, const QString &b) {
        const int c = turkish.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return departments;
}

QString waiterOfLine(Database &db, qint64 sil)
{
    Query q(db, QStringLiteral("SELECT waiter FROM Q_master_detay WHERE sil = :sil ORDER BY QD_ID"));
    q.bind(QStringLiteral("sil"), sil).exec();
    return q.next() ? q.text(QStringLiteral("waiter")) : QString();
}

struct Where
{
    QString hall;
    QString masa;
    QString department;
    QString claim;
};

Query &bindWhere(Query &q, const Where &w)
{
    return q.bind(QStringLiteral("hall"), w.hall)
        .bind(QStringLiteral("masa"), w.masa)
        .bind(QStringLiteral("dep"), w.department)
        .bind(QStringLiteral("claim"), w.claim);
}

// " OR gndr IN (:t0, :t1, ...)" for the claims a send may take over.
QString takeableCondition(const QStringList &takeable)
{
    if (takeable.isEmpty())
        return QString();
    QStringList names;
    for (int i = 0; i < takeable.size(); ++i)
        names << QStringLiteral(":t%1").arg(i);
    return QStringLiteral(" OR gndr IN (%1)").arg(names.join(QStringLiteral(", ")));
}

Query &bindTakeable(Query &q, const QStringList &takeable)
{
    for (int i = 0; i < takeable.size(); ++i)
        q.bind(QStringLiteral("t%1").arg(i), takeable.at(i));
    return q;
}

// The claims on the table's queue rows, as a send of this terminal sees
// them: those it may take over, and the rows that another terminal's send
// is printing now.
struct Claims
{
    QStringList takeable;
    int elsewhere = 0;
};

Claims readClaims(Database &db, const QString &hall, const QString &masa, const QString &owner,
                  const QDateTime &serverNow)
{
    Claims c;
    Query q(db, QStringLiteral("SELECT gndr, count(*) AS n FROM Q_master_delete WHERE hall_name = :hall "
                               "AND masa = :masa AND substr(gndr, 1, 1) = :prefix GROUP BY gndr ORDER BY gndr"));
    q.bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("prefix"), kClaimPrefix)
        .exec();
    while (q.next()) {
        const QString mark = q.text(QStringLiteral("gndr"));
        if (mark.startsWith(owner) || kitchenClaimStale(mark, serverNow))
            c.takeable << mark;
        else
            c.elsewhere += q.integer(QStringLiteral("n"));
    }
    return c;
}

// Step 1 for order rows: claims the department's printable rows and reads
// them in print order, with the waiter of the line behind the first one.
KitchenTicketData claimOrderRows(Database &db, const Where &w, const QStringList &takeable)
{
    KitchenTicketData t;
    Transaction tx(db);
    {
        Query claim(db, QStringLiteral("UPDATE Q_master_delete SET gndr = :claim "
                                       "WHERE hall_name = :hall AND masa = :masa AND department = :dep "
                                       "AND iade = 0 AND (gndr = :gonder%1)")
                            .arg(takeableCondition(takeable)));
        bindTakeable(bindWhere(claim, w), takeable).bind(QStringLiteral("gonder"), kGonder).exec();
    }
    qint64 firstSil = 0;
    {
        Query q(db, QStringLiteral("SELECT QT_ID, ReceteAdi, adet, ozellik, articel_id, sil FROM Q_master_delete "
                                   "WHERE hall_name = :hall AND masa = :masa AND department = :dep "
                                   "AND iade = 0 AND gndr = :claim ORDER BY articel_id, QT_ID"));
        bindWhere(q, w).exec();
        while (q.next()) {
            if (t.rows.isEmpty())
                firstSil = q.key(QStringLiteral("sil"));
            t.rows.append({q.key(QStringLiteral("QT_ID")), q.text(QStringLiteral("ReceteAdi")),
                           q.num(QStringLiteral("adet")), q.text(QStringLiteral("ozellik")),
                           q.integer(QStringLiteral("articel_id"))});
        }
    }
    if (!t.rows.isEmpty())
        t.garson = waiterOfLine(db, firstSil);
    tx.commit();
    return t;
}

// Step 3 for order rows.
void settleOrderRows(Database &db, const Where &w, bool printed)
{
    Transaction tx(db);
    if (printed) {
        Query q(db, QStringLiteral("DELETE FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa "
                                   "AND department = :dep AND iade = 0 AND gndr = :claim"));
        bindWhere(q, w).exec();
    } else {
        Query q(db, QStringLiteral("UPDATE Q_master_delete SET gndr = :gonder WHERE hall_name = :hall "
                                   "AND masa = :masa AND department = :dep AND iade = 0 AND gndr = :claim"));
        bindWhere(q, w).bind(QStringLiteral("gonder"), kGonder).exec();
    }
    tx.commit();
}

// Step 1 for refund rows, which carry no gndr of their own.
QList<RefundTicketRow> claimRefundRows(Database &db, const Where &w, const QStringList &takeable)
{
    QList<RefundTicketRow> rows;
    Transaction tx(db);
    {
        Query claim(db, QStringLiteral("UPDATE Q_master_delete SET gndr = :claim "
                                       "WHERE hall_name = :hall AND masa = :masa AND department = :dep AND iade = 1 "
                                       "AND (gndr IS NULL OR substr(gndr, 1, 1) <> :prefix%1)")
                            .arg(takeableCondition(takeable)));
        bindTakeable(bindWhere(claim, w), takeable).bind(QStringLiteral("prefix"), kClaimPrefix).exec();
    }
    {
        Query q(db, QStringLiteral("SELECT ReceteAdi, adet FROM Q_master_delete "
                                   "WHERE hall_name = :hall AND masa = :masa AND department = :dep "
                                   "AND iade = 1 AND gndr = :claim ORDER BY QT_ID"));
        bindWhere(q, w).exec();
        while (q.next())
            rows.append({q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("adet"))});
    }
    tx.commit();
    return rows;
}

void settleRefundRows(Database &db, const Where &w, bool printed)
{
    Transaction tx(db);
    if (printed) {
        Query q(db, QStringLiteral("DELETE FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa "
                                   "AND department = :dep AND iade = 1 AND gndr = :claim"));
        bindWhere(q, w).exec();
    } else {
        Query q(db, QStringLiteral("UPDATE Q_master_delete SET gndr = NULL WHERE hall_name = :hall "
                                   "AND masa = :masa AND department = :dep AND iade = 1 AND gndr = :claim"));
        bindWhere(q, w).exec();
    }
    tx.commit();
}

// The refund spool file is left empty once its ticket is out, so that a
// later look into the working folder does not suggest a pending refund.
void emptySpoolFile(const QString &spoolDir, const QString &name)
{
    QSaveFile f(QDir(spoolDir).filePath(name));
    if (openPrivate(f, QIODevice::WriteOnly))
        f.commit();
}

void reloadTable(Session &s)
{
    if (s.masa_yenile)
        s.masa_yenile();
    else
        masa_yenile(s);
}

QString printerFailedText(const QString &name, const QString &path)
{
    // The path says where to look: a printer switched off, a wrong port.
    return QStringLiteral("%1 yazıcısına yazdırılamadı (%2)")
        .arg(name, path.trimmed().isEmpty() ? QStringLiteral("yazıcı yolu tanımlı değil") : path);
}

QString claimedElsewhereText(int rows)
{
    return QStringLiteral("Bu masanın %1 satırı başka bir terminalin gönderiminde yazdırılıyor; %2 dakika içinde "
                          "yazdırılmazsa sonraki Gönder onları yazdırır")
        .arg(rows)
        .arg(kStaleClaimMinutes);
}

} // namespace

ExpediterOutcome abiyer(Session &s, const QString &devicePath, const QStringList &takeable, PrintResult *printed)
{
    Database &db = s.db();
    const WorkingContext &c = s.ctx;
    const QString masa = c.masano.trimmed();

    ExpediterTicketData t;
    {
        // Food rows that this send is about to print: printable, with a
        // kitchen printer, not claimed by another terminal's send.
        Query q(db, QStringLiteral(
            "SELECT m.QT_ID, m.ReceteAdi, m.adet, m.ozellik FROM Q_master_delete m "
            "WHERE m.hall_name = :hall AND m.masa = :masa AND m.category = :kategori AND m.iade = 0 "
            "AND (m.gndr = :gonder%1) "
            "AND EXISTS (SELECT 1 FROM Q_Admin_Details d "
            "            WHERE d.hall_name = m.hall_name AND d.DEPARTMENT = m.department) "
            "ORDER BY m.QT_ID").arg(takeableCondition(takeable).replace(QStringLiteral(" gndr"), QStringLiteral(" m.gndr"))));
        bindTakeable(q, takeable)
            .bind(QStringLiteral("hall"), c.pos_ed)
            .bind(QStringLiteral("masa"), masa)
            .bind(QStringLiteral("kategori"), kYiyecek)
            .bind(QStringLiteral("gonder"), kGonder)
            .exec();
        while (q.next())
            t.rows.append({q.key(QStringLiteral("QT_ID")), q.text(QStringLiteral("ReceteAdi")),
                           q.num(QStringLiteral("adet")), q.text(QStringLiteral("ozellik"))});
    }
    if (t.rows.isEmpty())
        return ExpediterOutcome::NothingToPrint;

    const TableHeader h = readTableHeader(db, c.pos_ed, masa);
    t.pos_ed = c.pos_ed;
    t.masano = masa;
    t.garson = h.waiter;
    t.pax = h.pax;
    t.zaman = s.clock->now();
    const PrintResult r = SpoolPrint(ExpediterTicket(t), QStringLiteral("abiyer.txt"), devicePath,
                                     s.devices.spoolDir);
    if (printed)
        *printed = r;
    return r.printed ? ExpediterOutcome::Printed : ExpediterOutcome::Failed;
}

KitchenSendResult btnGonderClick(Session &s)
{
    KitchenSendResult result;
    WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString masa = c.masano.trimmed();
    if (masa.isEmpty())
        return result;
    result.ran = true;
    Database &db = s.db();
    QStringList complaints;

    // What an earlier send printed but could not settle goes first: until it
    // has, its rows carry this terminal's claim and would be printed again.
    db.flushDeferred();

    const QDateTime serverNow = Dialect::serverTime(db);
    const QString owner = kitchenClaimOwner(c.lblpcadi);
    const QString claim = kitchenClaimMark(c.lblpcadi, serverNow);
    const QStringList takeable = readClaims(db, hall, masa, owner, serverNow).takeable;
    auto noteSpool = [&](const PrintResult &r, const QString &spoolFile) {
        if (!r.spooled && !complaints.contains(spoolFailedText(s.devices.spoolDir, spoolFile)))
            complaints << spoolFailedText(s.devices.spoolDir, spoolFile);
    };

    const TerminalSettings terminal = readTerminalSettings(db, c.lblpcadi);
    if (!terminal.abiyer.trimmed().isEmpty()) {
        PrintResult printed;
        switch (abiyer(s, terminal.abiyer, takeable, &printed)) {
        case ExpediterOutcome::Printed:
            result.expediterPrinted = true;
            break;
        case ExpediterOutcome::Failed:
            result.expediterFailed = true;
            complaints << printerFailedText(QStringLiteral("Abiyer"), terminal.abiyer.trimmed());
            break;
        case ExpediterOutcome::NothingToPrint:
            break;
        }
        noteSpool(printed, QStringLiteral("abiyer.txt"));
    }

    // Sent from now on, whatever becomes of the tickets: the panel stops
    // painting the lines as new.
    auto markSent = [&] {
        Query(db, QStringLiteral("UPDATE Q_master_detay SET yaz = :yaz WHERE hall_name = :hall AND masa = :masa"))
            .bind(QStringLiteral("yaz"), 1)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
    };
    markSent();

    if (c.yazdirma) {
        {
            Transaction tx(db);
            Query(db, QStringLiteral("DELETE FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa"))
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("masa"), masa)
                .exec();
            // Lines added since the first mark lost their queue rows just now.
            markSent();
            tx.commit();
        }
        result.discarded = true;
        servis_auto(s);
        if (!complaints.isEmpty())
            s.prompts->message(complaints.join(u'\n'));
        reloadTable(s);
        return result;
    }

    const TableHeader header = readTableHeader(db, hall, masa);
    const QDateTime now = s.clock->now();
    const QList<PrinterRow> printers = readPrinters(db);
    auto complainAbout = [&](const QString &department, const QString &path) {
        if (!result.failed.contains(department)) {
            result.failed << department;
            complaints << printerFailedText(department, path);
        }
    };
    // Once the database has refused a settle it takes no claims either: the
    // send stops there and says what reached the kitchen.
    bool refused = false;
    auto settled = [&](const QString &department, bool printed, bool ok) {
        refused = refused || !ok;
        if (printed && !ok) {
            result.unsettled << department;
            complaints << unsettledPrintText(department + QStringLiteral(" fişi"));
        }
    };

    // Kitchen pass. A department without a printer or without printable
    // rows is passed over, so that it never holds back another one.
    QString oncekiSira;
    for (const QString &department : queueDepartments(db, hall, masa)) {
        if (refused)
            break;
        const std::optional<QString> path = printerPath(printers, hall, department, false);
        if (!path)
            continue;
        const Where w{hall, masa, department, claim};
        KitchenTicketData t = claimOrderRows(db, w, takeable);
        if (t.rows.isEmpty())
            continue;
        t.pos_ed = hall;
        t.masano = masa;
        t.saat = now.time();
        t.pax = header.pax;
        t.oncekiSira = oncekiSira;
        const PrintResult r = SpoolPrint(KitchenTicket(t), QStringLiteral("siparis.txt"), *path,
                                         s.devices.spoolDir);
        noteSpool(r, QStringLiteral("siparis.txt"));
        const bool printed = r.printed;
        if (printed) {
            result.printed << department;
            oncekiSira = lastPrintOrder(t);
        } else {
            complainAbout(department, *path);
        }
        settled(department, printed, settleKitchenClaim(s, [w, printed](Database &d) { settleOrderRows(d, w, printed); }));
    }

    // Refund pass, over what is left in the queue.
    const QStringList refundDepartments = refused ? QStringList{} : queueDepartments(db, hall, masa);
    for (const QString &department : refundDepartments) {
        if (refused)
            break;
        const std::optional<QString> path = printerPath(printers, hall, department, true);
        if (!path)
            continue;
        const Where w{hall, masa, department, claim};
        RefundTicketData t;
        t.rows = claimRefundRows(db, w, takeable);
        if (t.rows.isEmpty())
            continue;
        t.pos_ed = hall;
        t.masano = masa;
        t.garson = header.waiter;
        t.zaman = now;
        const PrintResult r = SpoolPrint(RefundTicket(t), QStringLiteral("ade.txt"), *path, s.devices.spoolDir);
        noteSpool(r, QStringLiteral("ade.txt"));
        const bool printed = r.printed;
        if (printed) {
            result.refundsPrinted << department;
            emptySpoolFile(s.devices.spoolDir, QStringLiteral("ade.txt"));
        } else {
            complainAbout(department, *path);
        }
        settled(department, printed, settleKitchenClaim(s, [w, printed](Database &d) { settleRefundRows(d, w, printed); }));
    }
    result.odemeKapat = !result.refundsPrinted.isEmpty();

    // Rows another terminal is printing at this moment: without a word the
    // person would think the send had forgotten them.
    if (!refused) {
        result.claimedElsewhere = readClaims(db, hall, masa, owner, serverNow).elsewhere;
        if (result.claimedElsewhere > 0)
            complaints << claimedElsewhereText(result.claimedElsewhere);
    }

    // Told before the table is reloaded, which needs the database that may
    // just have gone away.
    if (!complaints.isEmpty())
        s.prompts->message(complaints.join(u'\n'));
    reloadTable(s);
    if (result.odemeKapat && c.butonlar)
        c.butonlar->odeme = false;
    return result;
}

} // namespace jux
