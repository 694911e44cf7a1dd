#include "orders/closed_bills.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"
#include "domain/dikkat.h"
#include "domain/booking.h"
#include "domain/hall_settings.h"
#include "orders/room_charge.h"

#include <algorithm>

namespace jux {

namespace {

const QString kKredi = QStringLiteral("KREDI");
constexpr int kEvet = 100;
constexpr int kHayir = 101;

Query &bindAll(Query &q, const ClosedBillsStatement &st)
{
    for (const auto &[name, value] : st.values)
        q.bind(name, value);
    return q;
}

qint64 billNumber(const Query &q, const QString &field)
{
    return qRound64(q.num(field));
}

ClosedBill closedBillOf(const Query &q)
{
    ClosedBill b;
    b.ADS_NO = q.key(QStringLiteral("ADS_NO"));
    b.adisyon = billNumber(q, QStringLiteral("adisyon"));
    b.islem = q.text(QStringLiteral("islem"));
    b.tarih = q.date(QStringLiteral("tarih"));
    b.saat = q.text(QStringLiteral("saat"));
    b.hall_name = q.text(QStringLiteral("hall_name"));
    b.masa = q.text(QStringLiteral("masa"));
    b.kasiyer = q.text(QStringLiteral("kasiyer"));
    b.tutar = q.num(QStringLiteral("tutar"));
    b.garson = q.text(QStringLiteral("garson"));
    b.cari = q.text(QStringLiteral("cari"));
    b.carikod = q.text(QStringLiteral("carikod"));
    b.detay = q.text(QStringLiteral("detay"));
    b.ind = q.num(QStringLiteral("ind"));
    b.servis = q.num(QStringLiteral("servis"));
    return b;
}

ClosedBillTicketData ticketOf(const ClosedBill &b, const QList<ClosedBillTicketData::Line> &lines)
{
    ClosedBillTicketData d;
    d.hall_name = b.hall_name;
    d.masa = b.masa;
    d.tarih = b.tarih;
    d.garson = b.garson;
    d.tutar = b.tutar;
    d.lines = lines;
    return d;
}

std::optional<ClosedBill> readRegisterRow(Database &db, qint64 adsNo)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_adisyon WHERE ADS_NO = :id"));
    q.bind(QStringLiteral("id"), adsNo).exec();
    if (!q.next())
        return std::nullopt;
    return closedBillOf(q);
}

// A closed bill: its register row names how a close paid it (not the
// placeholder of a number taken, nor "Transfer", which a table transfer
// leaves while the bill goes on on another table), and no table carries
// its number. Anything else is still open and no bill of this list.
const QString kClosedRow = QStringLiteral(
    "islem IS NOT NULL AND islem <> '' AND islem <> 'Transfer' "
    "AND NOT EXISTS (SELECT 1 FROM Q_master_table t WHERE t.Adsno = %1.adisyon) "
    "AND NOT EXISTS (SELECT 1 FROM Q_master_detay d WHERE d.Adsno = %1.adisyon)");

// The first closed register row of a bill, read to its end: no read may
// stay open on the connection while the person is asked (SQLite would keep
// the database as it was then, and the cancellation could not write).
std::optional<ClosedBill> firstRowOfBill(Database &db, qint64 adisyon)
{
    Query bak(db, QStringLiteral("SELECT * FROM Q_Ads WHERE adisyon = :aa AND ") + kClosedRow.arg(QStringLiteral("Q_Ads"))
                      + QStringLiteral(" ORDER BY ADS_NO"));
    bak.bind(QStringLiteral("aa"), double(adisyon)).exec();
    std::optional<ClosedBill> first;
    while (bak.next()) {
        if (!first)
            first = closedBillOf(bak);
    }
    return first;
}

bool closingRow(const ClosedBill &b)
{
    return !b.islem.isEmpty() && b.islem != QLatin1String("Transfer");
}

// Whether the bill was paid "GENIUS": Genius3 took it as a check of its own.
bool wentToGenius(Database &db, qint64 adisyon)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = :a AND islem = :g"));
    q.bind(QStringLiteral("a"), double(adisyon)).bind(QStringLiteral("g"), kStockGenius).exec();
    return q.next() && q.key(QStringLiteral("n")) > 0;
}

// The bill number typed into the question: a whole number above 0.
qint64 typedBillNumber(const QString &typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// `sor`: the bill number; 0 when nothing usable was given.
qint64 askBillNumber(Session &s)
{
    // With the one button a touch screen needs to give the number.
    TaskDialog sor = dikkatInput(QStringLiteral("Adisyon Numarasını Giriniz"));
    sor.title = QStringLiteral("Dikkat");
    sor.footer = QStringLiteral("Adisyona ait tüm bilgiler silinecek");
    sor.footerIcon = TaskDialog::Icon::Warning;
    QString typed;
    if (!s.prompts->inputText(sor, &typed))
        return 0;
    return typedBillNumber(typed);
}

bool confirmCancel(Session &s, qint64 adisyon, const ClosedBill &bill)
{
    TaskDialog d;
    d.title = QStringLiteral("D I K K A T  ") + QString::number(adisyon) + QStringLiteral(" Nolu adisyon");
    d.icon = TaskDialog::Icon::Question;
    d.instruction = QStringLiteral("Seçilen Adisyon iptal edilsin mi ?");
    d.content = QStringLiteral("Cari:. ") + bill.cari + QStringLiteral("Tutar:. ") + Formats::fieldText(bill.tutar)
        + QStringLiteral("Pos:. ") + bill.hall_name;
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    d.defaultResult = kHayir;
    return s.prompts->taskDialog(d) == kEvet;
}

void writeCancelJournal(Session &s, qint64 adisyon, const ClosedBill &bill)
{
    const QDateTime now = s.clock->now();
    s.ctx.tarih = now.date();
    const QString ads = QStringLiteral("Ads: ") + QString::number(adisyon);
    Query(s.db(), QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, "
                                 "username, total, adisyon, item_trans, bill_trans, deta) "
                                 "VALUES (:gun, :zaman, :garson, :sebep, :urun, :adet, :hall, :masa, :username, "
                                 ":total, :adisyon, :itemtrans, :billtrans, :deta)"))
        .bind(QStringLiteral("gun"), s.ctx.tarih)
        .bind(QStringLiteral("zaman"), now.time())
        .bind(QStringLiteral("garson"), s.ctx.cash_ed)
        .bind(QStringLiteral("sebep"), QStringLiteral("Adisyon Iptal"))
        .bind(QStringLiteral("urun"), ads)
        .bind(QStringLiteral("adet"), 0.0)
        .bind(QStringLiteral("hall"), bill.hall_name)
        .bind(QStringLiteral("masa"), bill.masa)
        .bind(QStringLiteral("username"), s.ctx.cash_ed)
        .bind(QStringLiteral("total"), bill.tutar)
        .bind(QStringLiteral("adisyon"), double(adisyon))
        .bind(QStringLiteral("itemtrans"), QString())
        .bind(QStringLiteral("billtrans"), QString())
        .bind(QStringLiteral("deta"), ads + QStringLiteral("Cari: ") + bill.cari)
        .exec();
}

} // namespace

ClosedBillsStatement closedBillsOf(const QDate &day)
{
    // Bound days, not a date text: a row closed at 21:30 belongs to its day
    // on both engines. Taken-but-unpaid numbers carry no payment type.
    return {QStringLiteral("SELECT * FROM Q_Ads WHERE tarih >= :gun AND tarih < :ertesi AND islem <> :k AND ")
                + kClosedRow.arg(QStringLiteral("Q_Ads")) + QStringLiteral(" ORDER BY tarih, adisyon DESC, ADS_NO"),
            {{QStringLiteral("gun"), day}, {QStringLiteral("ertesi"), day.addDays(1)}, {QStringLiteral("k"), kKredi}}};
}

QList<ClosedBill> readClosedBills(Database &db, const QDate &day)
{
    const ClosedBillsStatement st = closedBillsOf(day);
    Query q(db, st.sql);
    bindAll(q, st).exec();
    QList<ClosedBill> out;
    while (q.next())
        out << closedBillOf(q);
    return out;
}

ClosedBillsStatement closedBillLinesOf(qint64 adisyon)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_MOVE_PRODUCT WHERE adsno = :ads ORDER BY S_ID"),
            {{QStringLiteral("ads"), double(adisyon)}}};
}

QList<ClosedBillTicketData::Line> readClosedBillLines(Database &db, qint64 adisyon)
{
    const ClosedBillsStatement st = closedBillLinesOf(adisyon);
    Query q(db, st.sql);
    bindAll(q, st).exec();
    QList<ClosedBillTicketData::Line> out;
    while (q.next())
        out.append({q.text(QStringLiteral("StokAdi")), q.num(QStringLiteral("Adet")), q.num(QStringLiteral("Tutar"))});
    return out;
}

ClosedBillsStatement closedBillPaymentTypes()
{
    return {QStringLiteral("SELECT odemetipi FROM Q_Odemetipi WHERE odemetipi <> :k AND POS = :pos "
                           "ORDER BY SIRA, auto_no"),
            {{QStringLiteral("k"), kKredi}, {QStringLiteral("pos"), 1}}};
}

QStringList readClosedBillPaymentTypes(Database &db)
{
    const ClosedBillsStatement st = closedBillPaymentTypes();
    Query q(db, st.sql);
    bindAll(q, st).exec();
    QStringList out;
    while (q.next())
        out << q.text(QStringLiteral("odemetipi"));
    return out;
}

QString geniusTypeChangeText()
{
    return QStringLiteral("GENIUS ödeme tipi burada verilemez ve değiştirilemez (adisyon Genius3'te)  !");
}

PaymentTypeChange changePaymentType(Database &db, qint64 adsNo, const QString &odemetipi)
{
    if (odemetipi.isEmpty() || odemetipi == kKredi)
        return PaymentTypeChange::NotSaved;
    Transaction tx(db);
    // The row is taken first, so that two terminals changing it at once
    // change it one after the other, each from the type the other left.
    // Only a closed bill's row: a bill still open on a table is none of
    // this list's, as if it did not exist.
    Query claim(db, QStringLiteral("UPDATE Q_adisyon SET islem = islem WHERE ADS_NO = :id AND ")
                        + kClosedRow.arg(QStringLiteral("Q_adisyon")));
    claim.bind(QStringLiteral("id"), adsNo).exec();
    if (claim.rowsAffected() < 1)
        return PaymentTypeChange::Gone;
    const std::optional<ClosedBill> row = readRegisterRow(db, adsNo);
    if (!row)
        return PaymentTypeChange::Gone;
    if (row->islem == odemetipi)
        return PaymentTypeChange::NotSaved;
    // A bill paid "GENIUS" is a check Genius3 holds, which the list cannot
    // take back; and no other bill reached Genius3, so none becomes one.
    if (row->islem == kStockGenius || odemetipi == kStockGenius)
        return PaymentTypeChange::Genius;
    Query(db, QStringLiteral("UPDATE Q_adisyon SET islem = :islem WHERE ADS_NO = :id"))
        .bind(QStringLiteral("islem"), odemetipi)
        .bind(QStringLiteral("id"), adsNo)
        .exec();
    // A bill paid in several types has a cash-book row per type: the one of
    // the old type follows; a bill without one changes the register alone.
    Query(db, QStringLiteral("UPDATE Q_kasa_detay SET Q_odemetipi = :yeni WHERE KAYIT_NO = "
                             "(SELECT min(KAYIT_NO) FROM Q_kasa_detay WHERE ADEGIS = :ads AND Q_odemetipi = :eski)"))
        .bind(QStringLiteral("yeni"), odemetipi)
        .bind(QStringLiteral("ads"), double(row->adisyon))
        .bind(QStringLiteral("eski"), row->islem)
        .exec();
    tx.commit();
    return PaymentTypeChange::Changed;
}

std::optional<DocumentPrint> reprintBill(Session &s, qint64 adsNo)
{
    Database &db = s.db();
    const std::optional<ClosedBill> bill = readRegisterRow(db, adsNo);
    if (!bill)
        return std::nullopt;
    const QList<ClosedBillTicketData::Line> lines = readClosedBillLines(db, bill->adisyon);
    const QString which_port = readHallSettings(db, s.ctx.pos_ed).value_or(HallSettings{}).which_port;
    const DocumentPrint p = printDocument(s, BillReprint(ticketOf(*bill, lines)), QStringLiteral("rew.txt"),
                                          which_port, QStringLiteral("Adisyon"));
    if (const QString problems = printProblemText(p); !problems.isEmpty())
        dikkat(s, problems);
    return p;
}

BillCancellation cancelBill(Session &s)
{
    BillCancellation result;
    const qint64 adisyon = askBillNumber(s);
    if (adisyon == 0)
        return result;
    result.adisyon = adisyon;
    Database &db = s.db();

    const std::optional<ClosedBill> bak = firstRowOfBill(db, adisyon);
    if (!bak) {
        result.outcome = CancelOutcome::NotFound;
        return result;
    }
    if (wentToGenius(db, adisyon)) {
        // Genius3 holds the check and collects it: taking the bill back
        // here would leave the guest charged there.
        s.prompts->message(QStringLiteral("%1 Nolu adisyon Genius3'e aktarıldı; iptali Genius3'te yapılmalı  !")
                               .arg(adisyon));
        result.outcome = CancelOutcome::Refused;
        return result;
    }
    if (!confirmCancel(s, adisyon, *bak)) {
        result.outcome = CancelOutcome::Declined;
        return result;
    }

    ClosedBillTicketData ticket;
    QStringList printers;
    {
        Transaction tx(db);
        // Deleting the register rows first takes the bill: a second terminal
        // cancelling it at the same moment waits here and then finds it gone.
        // Only a bill still closed: none that went back to a table meanwhile.
        Query taken(db, QStringLiteral("DELETE FROM Q_adisyon WHERE adisyon = :a AND NOT EXISTS "
                                       "(SELECT 1 FROM Q_master_table t WHERE t.Adsno = :a) AND NOT EXISTS "
                                       "(SELECT 1 FROM Q_master_detay d WHERE d.Adsno = :a) RETURNING *"));
        taken.bind(QStringLiteral("a"), double(adisyon)).exec();
        QList<ClosedBill> rows;
        while (taken.next())
            rows << closedBillOf(taken);
        std::sort(rows.begin(), rows.end(), [](const ClosedBill &a, const ClosedBill &b) { return a.ADS_NO < b.ADS_NO; });
        const auto first = std::find_if(rows.cbegin(), rows.cend(), [](const ClosedBill &b) { return closingRow(b); });
        if (first == rows.cend()) {
            result.outcome = CancelOutcome::Gone;
            return result;
        }
        ticket = ticketOf(*first, readClosedBillLines(db, adisyon));

        writeCancelJournal(s, adisyon, *first);
        // What the bill charged to hotel rooms goes with it.
        QStringList rooms;
        for (const ClosedBill &row : std::as_const(rows)) {
            if (row.islem == kKredi && !row.cari.isEmpty())
                rooms << row.cari;
        }
        withdrawRoomCharges(db, adisyon, rooms);
        // What a credit sale charged to the account's used credit is
        // given back.
        for (const ClosedBill &row : std::as_const(rows)) {
            if (row.islem != kKredi || row.carikod.isEmpty())
                continue;
            Query(db, QStringLiteral("UPDATE Q_Customer SET usedkredi = usedkredi - :t WHERE HESNO = :h"))
                .bind(QStringLiteral("t"), row.tutar)
                .bind(QStringLiteral("h"), row.carikod)
                .exec();
        }
        for (const QString &sql : {QStringLiteral("DELETE FROM Q_Items_mov WHERE adsno = :a"),
                                   QStringLiteral("DELETE FROM Q_kasa_detay WHERE ADEGIS = :a"),
                                   QStringLiteral("DELETE FROM Q_Customer_details WHERE ads = :a")})
            Query(db, sql).bind(QStringLiteral("a"), double(adisyon)).exec();

        Query yazbak(db, QStringLiteral("SELECT PRNT_PATH FROM Q_Admin_Details ORDER BY ADMIN_ID"));
        yazbak.exec();
        while (yazbak.next())
            printers << yazbak.text(QStringLiteral("PRNT_PATH"));
        tx.commit();
    }
    result.outcome = CancelOutcome::Cancelled;

    const QStringList document = BillCancelTicket(ticket);
    QStringList failed;
    for (const QString &device : std::as_const(printers)) {
        const DocumentPrint p = printDocument(s, document, QStringLiteral("rew.txt"), device,
                                              QStringLiteral("Adisyon İptal fişi"));
        result.tickets << p;
        // One spool file for every printer: a missing one is told once.
        const QString problems = printProblemText(p);
        for (const QString &problem : problems.split(u'\n', Qt::SkipEmptyParts)) {
            if (!failed.contains(problem))
                failed << problem;
        }
    }
    if (!failed.isEmpty())
        s.prompts->message(failed.join(u'\n'));
    return result;
}

} // namespace jux
