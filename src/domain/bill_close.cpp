#include "domain/bill_close.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/text/formats.h"
#include "core/db/transaction.h"
#include "domain/closing_print.h"
#include "domain/dikkat.h"
#include "domain/gunluk.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <memory>

#include <algorithm>

namespace jux {

namespace {

const QString kNotPrintedText =
    QStringLiteral("Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !");
const QString kChangedText =
    QStringLiteral("Hesap kapatılırken masaya yeni işlem girildi, Lütfen adisyonu tekrar yazdırınız  !");

void tellAlreadyClosed(Session &s, qint64 adisyon)
{
    dikkat(s, QStringLiteral("%1 Nolu adisyon başka bir terminalde kapatılmış  !").arg(adisyon));
}

// The claim on a table that another terminal holds now, with its time; a
// claim older than kCloseClaimMinutes counts no more.
std::optional<QDateTime> liveClaimOfOther(Database &db, const BillSnapshot &bill, const QString &terminal)
{
    Query q(db, QStringLiteral("SELECT odeme_clnum, odeme_zaman FROM Q_master_table WHERE hall_name = :hall AND Masa = :masa"));
    q.bind(QStringLiteral("hall"), bill.pos_ed).bind(QStringLiteral("masa"), bill.masano).exec();
    if (!q.next())
        return std::nullopt;
    const QString holder = q.text(QStringLiteral("odeme_clnum"));
    const QDateTime at = q.value(QStringLiteral("odeme_zaman")).toDateTime();
    if (holder.isEmpty() || holder == terminal || !at.isValid())
        return std::nullopt;
    if (at < Dialect::serverTime(db).addSecs(-60 * kCloseClaimMinutes))
        return std::nullopt;
    return at;
}

// This terminal's claim on the table it closes (Q_master_table.odeme_clnum),
// from the hand-off to the booking: a second terminal closing the same table
// meanwhile is refused before the register gets a second receipt. It is
// taken by one conditional statement inside the transaction that writes the
// receipt for the register, renewed while the register prints, and released
// by the booking's transaction together with the close; a close that stops
// releases it on its way out. A claim older than kCloseClaimMinutes is taken
// over: its terminal stopped half way.
class CloseClaim
{
public:
    CloseClaim(Database &db, const BillSnapshot &bill, const QString &terminal)
        : m_db(db), m_hall(bill.pos_ed), m_table(bill.masano), m_terminal(terminal)
    {
    }
    ~CloseClaim()
    {
        if (!m_held)
            return;
        // A claim that cannot be released now ages out.
        try {
            if (!m_db.inTransaction())
                release();
        } catch (const DbError &) {
        }
    }
    CloseClaim(const CloseClaim &) = delete;
    CloseClaim &operator=(const CloseClaim &) = delete;

    // The server's clock, read once with the close's first reads and
    // carried on by this terminal's: the claim's times are the server's
    // without a read each.
    void readClock()
    {
        if (m_clockRead || m_clock)
            return;
        m_clock = std::make_unique<Query>(m_db, Dialect::serverTimeSql(m_db.engine()));
        m_clock->exec();
    }
    QDateTime serverNow()
    {
        if (!m_clockRead) {
            readClock();
            if (!m_clock->next())
                throw m_db.failure(QStringLiteral("the server gave no time"));
            m_clockAt = QDateTime::fromSecsSinceEpoch(m_clock->key(QStringLiteral("s")), Qt::UTC);
            m_clock.reset();
            m_clockRead = true;
            m_elapsed.start();
        }
        return m_clockAt.addMSecs(m_elapsed.elapsed());
    }

    // Sent with the statements that follow; taken() tells.
    void take()
    {
        const QDateTime now = serverNow();
        m_take = std::make_unique<Query>(m_db, QStringLiteral(
            "UPDATE Q_master_table SET odeme_clnum = :me, odeme_zaman = :now "
            "WHERE hall_name = :hall AND Masa = :masa "
            "AND (coalesce(odeme_clnum, '') = '' OR odeme_clnum = :me OR odeme_zaman IS NULL OR odeme_zaman < :stale)"));
        m_take->bind(QStringLiteral("me"), m_terminal)
            .bind(QStringLiteral("now"), now)
            .bind(QStringLiteral("stale"), now.addSecs(-60 * kCloseClaimMinutes))
            .bind(QStringLiteral("hall"), m_hall)
            .bind(QStringLiteral("masa"), m_table)
            .exec();
    }
    // Whether take() or startRenew() got the table.
    bool taken()
    {
        if (m_take) {
            m_held = m_take->rowsAffected() > 0;
            m_take.reset();
        }
        return m_held;
    }

    // Keeps the claim fresh while the register prints; false when another
    // terminal has taken it over meanwhile.
    bool renew()
    {
        startRenew();
        return taken();
    }
    void startRenew()
    {
        m_take = std::make_unique<Query>(m_db, QStringLiteral("UPDATE Q_master_table SET odeme_zaman = :now "
                                                              "WHERE hall_name = :hall AND Masa = :masa AND odeme_clnum = :me"));
        Query &q = *m_take;
        q.bind(QStringLiteral("now"), serverNow())
            .bind(QStringLiteral("hall"), m_hall)
            .bind(QStringLiteral("masa"), m_table)
            .bind(QStringLiteral("me"), m_terminal)
            .exec();
    }

    // Inside the booking's transaction: gone with its commit.
    void release()
    {
        Query(m_db, QStringLiteral("UPDATE Q_master_table SET odeme_clnum = '', odeme_zaman = NULL "
                                   "WHERE hall_name = :hall AND Masa = :masa AND odeme_clnum = :me"))
            .bind(QStringLiteral("hall"), m_hall)
            .bind(QStringLiteral("masa"), m_table)
            .bind(QStringLiteral("me"), m_terminal)
            .exec();
    }
    void committed() { m_held = false; }

private:
    Database &m_db;
    QString m_hall;
    QString m_table;
    QString m_terminal;
    bool m_held = false;
    std::unique_ptr<Query> m_take;
    std::unique_ptr<Query> m_clock;
    bool m_clockRead = false;
    QDateTime m_clockAt;
    QElapsedTimer m_elapsed;
};

// Another terminal holds the table, or has closed it meanwhile: told.
CloseOutcome tellClaimed(Session &s, const BillSnapshot &bill)
{
    Database &db = s.db();
    if (bill.adisyon > 0 && billClosed(db, bill.adisyon)) {
        tellAlreadyClosed(s, bill.adisyon);
        return CloseOutcome::AlreadyClosed;
    }
    const std::optional<QDateTime> at = liveClaimOfOther(db, bill, s.ctx.lblpcadi);
    dikkat(s, beingPaidText(bill.masano, at.value_or(Dialect::serverTime(db)).addSecs(60 * kCloseClaimMinutes)));
    return CloseOutcome::BeingPaid;
}

// The close that books a receipt the register printed: named so that the
// person knows which button takes it.
QString closeTakingText(const QList<ReceiptRow> &rows)
{
    int payments = 0;
    QString code;
    for (const ReceiptRow &r : rows) {
        if (r.StokAdi.isEmpty() && r.DEPARTMENT.isEmpty() && r.odemetipi != QLatin1String("INDIRIM")) {
            ++payments;
            code = r.odemetipi;
        }
    }
    if (payments == 1 && code == kFiscalIkram)
        return QStringLiteral("\"Ikram\"");
    if (payments == 1 && code == kFiscalOdemesiz)
        return QStringLiteral("\"Ödenmez\"");
    if (payments > 1)
        return QStringLiteral("\"Hesap Al\" ile aynı ödemeler");
    return QStringLiteral("aynı ödeme (\"Nakit\", \"Hesap Al\" veya \"Hızlı Hesap\")");
}

void tellReceiptDiffers(Session &s, const BillSnapshot &bill, qint64 adsno, const QList<ReceiptRow> &printed)
{
    // A part of the table has its own number: only the same part closes it.
    const QString taking = adsno != bill.adisyon ? QStringLiteral("\"Hesap Bölme\" ile aynı ürünler ve aynı ödeme")
                                                 : closeTakingText(printed);
    dikkat(s, QStringLiteral("Yazarkasa %1 Nolu adisyonun fişini yazdı: %2. Masa bu fişle %3 ile kapatılır  !")
                  .arg(adsno)
                  .arg(receiptPaymentsText(s.db(), printed), taking));
}

// The bill number the close's receipt goes under.
qint64 receiptNumber(const BillSnapshot &bill, const ClosePlan &plan)
{
    return plan.partReceipt ? plan.partReceipt->adsno : bill.adisyon;
}

// The register's rows of a close paid in the given payments: each its type
// and amount, the bill's discount and service once, on the last.
QList<RegisterEntry> paymentEntries(const Booking &b, const QList<ClosePayment> &payments)
{
    QList<RegisterEntry> entries;
    for (const ClosePayment &p : payments) {
        RegisterEntry e = registerEntry(b, p.paid);
        e.ind = 0;
        e.servis = 0;
        e.billFigures = false;
        entries.append(e);
    }
    if (!entries.isEmpty()) {
        entries.last().ind = b.header.indtotal;
        entries.last().servis = billService(b);
        entries.last().billFigures = true;
    }
    return entries;
}

void writeBillRegister(Database &db, const Booking &b, const QList<RegisterEntry> &entries)
{
    if (entries.size() == 1)
        completeBillRegister(db, b, entries.first());
    else if (entries.size() > 1)
        replaceBillRegister(db, b, entries);
}

// The table as it stands now, and whether the bill has been closed
// meanwhile: the header row carries the bill's mark, so that one read of
// the header and one of the lines check the whole table.
struct TableNow
{
    TableHeader masahar;
    QList<OrderLine> masadetay;
    bool billClosed = false;   // read with the header; without a header row, unknown
    // The claim on the table as the header row holds it.
    QString claimHolder;
    QDateTime claimAt;
};

// The two reads of TableNow, run at once and looked at later, so that in a
// pipeline they travel with the statements around them.
class TableNowRead
{
public:
    TableNowRead(Database &db, const BillSnapshot &bill)
    {
        // The lines first, the bill's mark last: a close that another
        // terminal commits in between is then found closed, not changed.
        m_lines = std::make_unique<Query>(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa "
                                                             "ORDER BY QD_ID"));
        m_lines->bind(QStringLiteral("hall"), bill.pos_ed).bind(QStringLiteral("masa"), bill.masano).exec();
        m_header = std::make_unique<Query>(db, QStringLiteral(
            "SELECT t.*, (SELECT count(*) FROM Q_adisyon a WHERE a.adisyon = :adisyon AND a.islem IS NOT NULL "
            "             AND a.islem <> '' AND a.islem <> :transfer) AS kapanan "
            "FROM Q_master_table t WHERE t.hall_name = :hall AND t.Masa = :masa ORDER BY t.Q_ID"));
        m_header->bind(QStringLiteral("adisyon"), double(bill.adisyon))
            .bind(QStringLiteral("transfer"), kTransferIslem)
            .bind(QStringLiteral("hall"), bill.pos_ed)
            .bind(QStringLiteral("masa"), bill.masano)
            .exec();
    }

    TableNow result()
    {
        TableNow now;
        while (m_lines->next())
            now.masadetay.append(orderLineFrom(*m_lines));
        Query &q = *m_header;
        if (q.next()) {
            now.masahar = tableHeaderFrom(q);
            now.billClosed = q.key(QStringLiteral("kapanan")) > 0;
            now.claimHolder = q.text(QStringLiteral("odeme_clnum"));
            now.claimAt = q.value(QStringLiteral("odeme_zaman")).toDateTime();
        }
        // Let go at once: an SQLite read left open keeps its snapshot.
        m_lines.reset();
        m_header.reset();
        return now;
    }

private:
    std::unique_ptr<Query> m_lines;
    std::unique_ptr<Query> m_header;
};

// Whether another terminal's claim on the table, as read with it, holds.
bool claimedByOther(CloseClaim &claim, const TableNow &now, const QString &terminal)
{
    if (now.claimHolder.isEmpty() || now.claimHolder == terminal || !now.claimAt.isValid())
        return false;
    return now.claimAt >= claim.serverNow().addSecs(-60 * kCloseClaimMinutes);
}

// Why the table, as found now, can no longer be closed as `bill`; Closed
// when it still can.
CloseOutcome stateAtClose(Database &db, const BillSnapshot &bill, const TableNow &now)
{
    if (bill.adisyon > 0 && (now.masahar.loaded ? now.billClosed : billClosed(db, bill.adisyon)))
        return CloseOutcome::AlreadyClosed;
    // A bill printed when the close began and no longer now has been
    // changed by another terminal; so has one whose figures or lines differ.
    if (bill.masahar.adisyaz && !now.masahar.adisyaz)
        return CloseOutcome::ChangedMeanwhile;
    if (!describesTable(bill, now.masahar, now.masadetay))
        return CloseOutcome::ChangedMeanwhile;
    return CloseOutcome::Closed;
}

// Tells why the close stopped; returns the outcome as told. A table found
// claimed by another terminal may have been closed by it by the time this
// one tells: the person then hears that it is closed, and so does the
// caller.
CloseOutcome tellStop(Session &s, const BillSnapshot &bill, CloseOutcome outcome)
{
    if (outcome == CloseOutcome::AlreadyClosed)
        tellAlreadyClosed(s, bill.adisyon);
    else if (outcome == CloseOutcome::ChangedMeanwhile)
        dikkat(s, changedMeanwhileText());
    else if (outcome == CloseOutcome::BeingPaid)
        return tellClaimed(s, bill);
    return outcome;
}

// The close's one transaction: checks the table against the bill and
// writes every row. The person is told why it refused only once the
// transaction is over, so that no terminal waits for this one's answer.
CloseOutcome bookClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan, const QDateTime &at,
                       CloseClaim &claim, bool *headerDeleted)
{
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    Transaction tx(db);
    // The table's header row is taken first, as every writer of the table
    // takes it: a terminal closing or changing the table at the same moment
    // waits here, and then this close or that one finds the table changed.
    // Renewing this terminal's claim takes the row; a claim lost meanwhile
    // takes it on its own (and the close stops below). The table is read
    // with the renewal, in one round trip.
    claim.startRenew();
    TableNowRead reading(db, bill);
    const std::function<void(Session &, const Booking &)> ownRows = plan.ownReads ? plan.ownReads(s) : plan.ownRows;
    const bool held = claim.taken();
    TableNow now = reading.result();
    if (!held) {
        claimTableHeader(db, bill.pos_ed, bill.masano);
        now = TableNowRead(db, bill).result();
    }
    Booking b;
    b.hall = bill.pos_ed;
    b.table = bill.masano;
    b.cashier = c.cash_ed;
    b.tarih = at.date();
    b.saat = at.time();
    b.header = now.masahar;
    b.bill = b.header.Adsno;
    b.lines = now.masadetay;
    // Booked on the customer the register and the closing ticket name.
    b.buyer = findBuyer(db, bill.masahar.HESADI, bill.pos_ed);
    const CloseOutcome state = stateAtClose(db, bill, now);
    if (state != CloseOutcome::Closed)
        return state;
    // A close that stood still past its claim has lost the table to
    // another terminal, which now withdraws or books the receipt.
    if (!held)
        return CloseOutcome::BeingPaid;
    if (plan.withinLimit && !plan.withinLimit(s, b))
        return CloseOutcome::LimitExceeded;

    for (const ClosePayment &p : plan.payments) {
        if (p.cashBook)
            bookCashBook(db, b, p.paid, p.subeonay);
        bookCustomerLedger(db, b, p.paid, p.ledger);
    }
    c.masahar = b.header;
    for (const CloseJournal &j : plan.journal) {
        c.gun_sebep = j.sebep;
        c.gun_urun_adi = j.urunAdi;
        c.gun_adet = j.adet;
        c.gun_deta = j.deta;
        gunluk(s);
    }
    if (plan.stock)
        stok_yaz(db, b, *plan.stock);
    writeBillRegister(db, b, plan.registerEntries ? plan.registerEntries(b) : paymentEntries(b, plan.payments));
    if (ownRows)
        ownRows(s, b);
    // The receipt is booked: the table is the register's no more.
    if (receiptNumber(bill, plan) > 0)
        markReceiptBooked(db, receiptNumber(bill, plan));
    claim.release();
    if (plan.reset) {
        // The hall's settings as this close read them.
        TableReset how = *plan.reset;
        how.masaac = bill.salonVar && bill.salon.masaac;
        *headerDeleted = temizle(db, bill.pos_ed, bill.masano, how);
    }
    tx.commit();
    claim.committed();
    return CloseOutcome::Closed;
}

void printDocuments(Session &s, const BillSnapshot &bill, const ClosingDocuments &docs, CloseResult &r)
{
    if (!bill.salonVar || !bill.salon.hesapkapanis)
        return;
    const auto tell = [&](const DocumentPrint &d) {
        r.documents.append(d);
        if (const QString problems = printProblemText(d); !problems.isEmpty())
            dikkat(s, problems);
    };
    if (docs.ticket)
        tell(hesapkapamatipi(s, bill, docs.odemeTipi));
    if (docs.footer)
        tell(mali_yazhesapkapat(s, bill, docs.odemeTipi));
}

} // namespace

QString changedMeanwhileText()
{
    return kChangedText;
}

QString closeJournalItem(const BillSnapshot &bill)
{
    return QStringLiteral("P.O.S.: ") + bill.pos_ed + QStringLiteral(" MasaNo:") + bill.masano;
}

bool billClosed(Database &db, qint64 adisyon)
{
    // A table transfer marks the source's row "Transfer" and hands the same
    // number on to the target, where the bill is still to be paid: only the
    // kinds a close writes count.
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon "
                               "WHERE adisyon = :adisyon AND islem IS NOT NULL AND islem <> '' "
                               "AND islem <> :transfer"));
    q.bind(QStringLiteral("adisyon"), double(adisyon))
        .bind(QStringLiteral("transfer"), kTransferIslem)
        .exec()
        .next();
    return q.key(QStringLiteral("n")) > 0;
}

CloseStart beginClose(Session &s, const CloseChecks &checks)
{
    CloseStart r;
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    if (c.masano.trimmed().isEmpty())
        return r;

    BillSnapshot bill = readBillSnapshot(s);
    // The bill the panel shows has been closed while this terminal showed
    // it: the table is free now, or open again under another bill.
    const qint64 shown = c.adi_ed;
    if (shown > 0 && (!bill.masahar.loaded || bill.adisyon != shown) && billClosed(db, shown)) {
        r.stop = CloseOutcome::AlreadyClosed;
        tellAlreadyClosed(s, shown);
        return r;
    }
    if (!bill.masahar.loaded)
        return r;
    if (bill.masahar.subtotal < 0) {
        r.stop = CloseOutcome::NegativeTotal;
        return r;
    }
    // An open price not typed in yet.
    if (std::any_of(bill.satirlar.begin(), bill.satirlar.end(), [](const OrderLine &l) { return l.total < 0; })) {
        r.stop = CloseOutcome::PriceMissing;
        s.prompts->message(QStringLiteral("FIYAT GIRISI YAPINIZ"));
        return r;
    }
    if (bill.closed) {
        r.stop = CloseOutcome::AlreadyClosed;
        tellAlreadyClosed(s, bill.adisyon);
        return r;
    }
    // A line added on another terminal after the bill clears its mark: the
    // guest has not seen what would be taken.
    if (checks.requirePrinted && (!bill.masahar.adisyaz || bill.adisyon <= 0)) {
        r.stop = CloseOutcome::NotPrinted;
        dikkat(s, kNotPrintedText);
        return r;
    }
    r.bill = std::move(bill);
    return r;
}

QString beingPaidText(const QString &masano, const QDateTime &until)
{
    return QStringLiteral("%1 Nolu masanın hesabı şu anda başka bir terminalde alınıyor, en geç %2'de serbest kalır  !")
        .arg(masano.trimmed(), until.toString(QStringLiteral("HH:mm")));
}

CloseResult finishClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan)
{
    CloseResult r;
    r.adisyon = bill.adisyon;
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    // A terminal may be a Wi-Fi hop from the server: the close's statements
    // travel in few batches (reads first, looked at after).
    Database::Pipeline pipeline(db);
    c.tarih = s.clock->today();

    // The hand-off takes the bill, its payable and its buyer from the
    // context: they must be the ones this close books.
    c.adi_ed = bill.adisyon;
    c.toplam_ed = bill.masahar.subtotal;
    c.cari_ed = bill.masahar.HESADI;
    c.masahar = bill.masahar;
    const auto refused = [&](CloseOutcome outcome) {
        if (plan.fiscal)
            c.kasa_sonuc = kFiscalRefused;
        r.outcome = outcome;
        return r;
    };

    // Where an earlier receipt of the bill stands, read before the claims:
    // a receipt another terminal has just handed over comes with its claim,
    // and that terminal's close is under way, not a receipt to refuse.
    const qint64 receiptNo = receiptNumber(bill, plan);
    // Read together: the register's state, the table, the server's clock.
    CloseClaim claim(db, bill, c.lblpcadi);
    RegisterStateRead earlierRead(db, receiptNo);
    TableNowRead beforeRead(db, bill);
    claim.readClock();
    // So are the reads the receipt is prepared from.
    std::optional<ReceiptRead> receiptRead;
    if (plan.fiscal)
        receiptRead.emplace(db, c.pos_ed, c.masano);
    const RegisterState earlier = earlierRead.result();
    // Another terminal's close under way: nothing is asked.
    const TableNow before = beforeRead.result();
    claim.serverNow();
    if (claimedByOther(claim, before, c.lblpcadi))
        return refused(tellClaimed(s, bill));
    if (const CloseOutcome state = stateAtClose(db, bill, before); state != CloseOutcome::Closed)
        return refused(tellStop(s, bill, state));

    // The receipt this close would hand over, and where an earlier receipt
    // of the bill stands: a printed one is booked only by a close that
    // would hand over the same.
    PreparedReceipt receipt;
    if (plan.fiscal) {
        c.kasa_odeme_kodu = plan.fiscal->kasa_odeme_kodu;
        c.kasa_tutar = plan.fiscal->kasa_tutar;
        c.kasa_banka_sira = plan.fiscal->kasa_banka_sira;
        receipt = plan.partReceipt ? prepareReceipt(s, *plan.fiscal, *plan.partReceipt, &*receiptRead)
                                   : prepareReceipt(s, *plan.fiscal, plan.fiscalSplit, &before.masahar, &*receiptRead);
    }
    const bool ready = receipt.status == PreparedReceipt::Status::Ready;
    const auto standsOn = [&](const RegisterState &st) { return ready && sameReceipt(st.rows, receipt.receipt.rows); };
    if (earlier.stage == RegisterState::Stage::Printed && !standsOn(earlier)) {
        tellReceiptDiffers(s, bill, receiptNo, earlier.rows);
        return refused(CloseOutcome::ReceiptDiffers);
    }
    bool handOver = ready && earlier.stage != RegisterState::Stage::Printed;
    if (plan.fiscal && earlier.stage != RegisterState::Stage::Printed
        && (receipt.status == PreparedReceipt::Status::Inactive
            || receipt.status == PreparedReceipt::Status::DepartmentMissing)) {
        tellNotReady(s, receipt);
        return refused(CloseOutcome::RegisterRefused);
    }
    // The register's own questions, before the table is claimed.
    if (handOver && !askReceiptQuestions(s, receipt))
        return refused(CloseOutcome::RegisterRefused);

    {
        // One transaction claims the table, finds it still the bill, settles
        // an earlier receipt and writes this one: a close that lost the
        // table meanwhile hands nothing over.
        CloseOutcome stop = CloseOutcome::Closed;
        QList<ReceiptRow> printed;
        {
            Transaction tx(db);
            // Taking the claim takes the table's header row, as every
            // writer of the table takes it first. The table and the
            // register's state are read with it, in one round trip.
            claim.take();
            TableNowRead nowRead(db, bill);
            RegisterStateRead stRead(db, receiptNo);
            if (!claim.taken())
                stop = CloseOutcome::BeingPaid;
            else
                stop = stateAtClose(db, bill, nowRead.result());
            if (stop == CloseOutcome::Closed) {
                RegisterState st = stRead.result();
                // An unanswered receipt is withdrawn, unless the register
                // answers first.
                if (st.stage == RegisterState::Stage::Waiting && !withdrawReceipt(db, receiptNo))
                    st = readRegisterState(db, receiptNo);
                if (st.stage == RegisterState::Stage::Printed) {
                    if (standsOn(st))
                        handOver = false;
                    else {
                        stop = CloseOutcome::ReceiptDiffers;
                        printed = st.rows;
                    }
                }
            }
            if (stop == CloseOutcome::Closed) {
                if (handOver)
                    writeReceipt(db, receipt.receipt);
                tx.commit();
            }
        }
        if (stop == CloseOutcome::ReceiptDiffers) {
            tellReceiptDiffers(s, bill, receiptNo, printed);
            return refused(stop);
        }
        if (stop != CloseOutcome::Closed)
            return refused(tellStop(s, bill, stop));
    }
    if (handOver) {
        const DriverAnswer answer = awaitAnswer(s, receiptNo, [&claim] { claim.renew(); });
        if (answer.gone) {
            // Another close of this terminal's took the receipt over.
            const CloseOutcome stop = billClosed(db, bill.adisyon) ? CloseOutcome::AlreadyClosed : CloseOutcome::BeingPaid;
            return refused(tellStop(s, bill, stop));
        }
        if (!answer.printed) {
            // Unanswered, the receipt stays with the register: the next
            // close withdraws it or books it once printed.
            s.prompts->message(QStringLiteral("KASA YAZDIRMA HATASI ") + answer.hatakodu);
            return refused(CloseOutcome::RegisterRefused);
        }
    }
    if (plan.fiscal)
        c.kasa_sonuc = kFiscalGoOn;

    // The close's own step on another database: failed, the close stops
    // here and the claim goes with it; the receipt, if any, waits for the
    // next close, which stands on it.
    if (plan.beforeBooking && !plan.beforeBooking->run(s, bill))
        return refused(CloseOutcome::ExportFailed);
    const auto undoStep = [&] {
        if (!plan.beforeBooking || !plan.beforeBooking->undo)
            return;
        try {
            plan.beforeBooking->undo(s);
        } catch (const DbError &) {
            // What cannot be taken back now is replaced by the next close.
        }
    };

    // The close is dated when it is booked, after the register's answer.
    try {
        r.outcome = bookClose(s, bill, plan, s.clock->now(), claim, &r.headerDeleted);
    } catch (...) {
        undoStep();
        throw;
    }
    if (r.outcome != CloseOutcome::Closed)
        undoStep();
    if (r.outcome == CloseOutcome::LimitExceeded) {
        if (plan.limitRefused)
            plan.limitRefused(s);
        return r;
    }
    if (r.outcome != CloseOutcome::Closed) {
        r.outcome = tellStop(s, bill, r.outcome);
        return r;
    }

    printDocuments(s, bill, plan.documents, r);
    if (plan.reset) {
        // The panel shows no table once it is free.
        c.masano.clear();
        masa_yenile(s);
    }
    return r;
}

} // namespace jux
