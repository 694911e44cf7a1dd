#include "domain/bill_close.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/closing_print.h"
#include "domain/gunluk.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"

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

// The claims of bills being closed, among the database's claims.
constexpr int kClosingBills = 0x4a5801;

// While one terminal hands a bill to the register and books it, a second
// one paying the same bill must not hand it over too: the register would
// print the sale twice, and only one close would be booked. The claim goes
// with the terminal's connection, so a terminal that dies mid-close holds
// nothing up.
class BillClaim
{
public:
    BillClaim(Database &db, qint64 adisyon)
        : m_db(db), m_key(int(adisyon)), m_held(adisyon <= 0 || Dialect::tryClaim(db, kClosingBills, m_key))
    {
    }
    ~BillClaim()
    {
        if (!m_held || m_key <= 0)
            return;
        try {
            Dialect::releaseClaim(m_db, kClosingBills, m_key);
        } catch (const DbError &) {
            // A connection that is gone has let go of the claim with it.
        }
    }
    BillClaim(const BillClaim &) = delete;
    BillClaim &operator=(const BillClaim &) = delete;
    explicit operator bool() const { return m_held; }

private:
    Database &m_db;
    int m_key;
    bool m_held;
};

// The register's rows of a close paid in the given payments: each its type
// and amount, the bill's discount and service once, on the last.
QList<RegisterEntry> paymentEntries(const Booking &b, const QList<ClosePayment> &payments)
{
    QList<RegisterEntry> entries;
    for (const ClosePayment &p : payments) {
        RegisterEntry e = registerEntry(b, p.paid);
        e.ind = 0;
        e.servis = 0;
        entries.append(e);
    }
    if (!entries.isEmpty()) {
        entries.last().ind = b.header.indtotal;
        entries.last().servis = billService(b);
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

// Why the table, as the close's transaction finds it, can no longer be
// closed as `bill`; Closed when it still can.
CloseOutcome stateAtClose(Database &db, const BillSnapshot &bill, const Booking &now)
{
    if (bill.adisyon > 0 && billClosed(db, bill.adisyon))
        return CloseOutcome::AlreadyClosed;
    // A bill printed when the close began and no longer now has been
    // changed by another terminal; so has one whose figures or lines differ.
    if (bill.masahar.adisyaz && !now.header.adisyaz)
        return CloseOutcome::ChangedMeanwhile;
    if (!describesTable(bill, now.header, now.lines))
        return CloseOutcome::ChangedMeanwhile;
    return CloseOutcome::Closed;
}

// The close's one transaction: checks the table against the bill and
// writes every row. The person is told why it refused only once the
// transaction is over, so that no terminal waits for this one's answer.
CloseOutcome bookClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan, const QDateTime &at,
                       bool *headerDeleted)
{
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    Transaction tx(db);
    // Taken first, as every writer of the table takes it: a terminal
    // closing or changing the table at the same moment waits here, and
    // then this close or that one finds the table changed.
    claimTableHeader(db, bill.pos_ed, bill.masano);
    // Booked on the customer the register and the closing ticket name.
    const Booking b = readBooking(db, bill.pos_ed, bill.masano, bill.masahar.HESADI, c.cash_ed, at);
    const CloseOutcome state = stateAtClose(db, bill, b);
    if (state != CloseOutcome::Closed)
        return state;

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
    if (plan.ownRows)
        plan.ownRows(s, b);
    if (plan.reset)
        *headerDeleted = temizle(db, bill.pos_ed, bill.masano, *plan.reset);
    tx.commit();
    return CloseOutcome::Closed;
}

void printDocuments(Session &s, const BillSnapshot &bill, const ClosingDocuments &docs, CloseResult &r)
{
    if (!bill.salonVar || !bill.salon.hesapkapanis)
        return;
    const auto tell = [&](const DocumentPrint &d) {
        r.documents.append(d);
        if (!d.printed)
            dikkat(s, printerFailedText(d));
    };
    if (docs.ticket)
        tell(hesapkapamatipi(s, bill, docs.odemeTipi));
    if (docs.footer)
        tell(mali_yazhesapkapat(s, bill, docs.odemeTipi));
}

} // namespace

QString closeJournalItem(const BillSnapshot &bill)
{
    return QStringLiteral("P.O.S.: ") + bill.pos_ed + QStringLiteral(" MasaNo:") + bill.masano;
}

bool billClosed(Database &db, qint64 adisyon)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon "
                               "WHERE adisyon = :adisyon AND islem IS NOT NULL AND islem <> ''"));
    q.bind(QStringLiteral("adisyon"), double(adisyon)).exec().next();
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
    if (bill.adisyon > 0 && billClosed(db, bill.adisyon)) {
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

CloseResult finishClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan)
{
    CloseResult r;
    r.adisyon = bill.adisyon;
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    c.tarih = s.clock->today();

    // The hand-off takes the bill, its payable and its buyer from the
    // context: they must be the ones this close books.
    c.adi_ed = bill.adisyon;
    c.toplam_ed = bill.masahar.subtotal;
    c.cari_ed = bill.masahar.HESADI;
    c.masahar = bill.masahar;
    {
        const BillClaim claim(db, bill.adisyon);
        if (!claim) {
            r.outcome = CloseOutcome::BeingClosed;
            dikkat(s, QStringLiteral("%1 Nolu adisyon başka bir terminalde kapatılıyor  !").arg(bill.adisyon));
            return r;
        }
        // Claimed after the terminal that closed it has let go.
        if (bill.adisyon > 0 && billClosed(db, bill.adisyon)) {
            r.outcome = CloseOutcome::AlreadyClosed;
            tellAlreadyClosed(s, bill.adisyon);
            return r;
        }
        if (plan.fiscal) {
            setFiscalPaymentSplit(db, bill.adisyon, plan.fiscalSplit);
            if (!yakasaClick(s, *plan.fiscal)) {
                r.outcome = CloseOutcome::RegisterRefused;
                return r;
            }
        }

        // The close is dated when it is booked, after the register's answer.
        r.outcome = bookClose(s, bill, plan, s.clock->now(), &r.headerDeleted);
    }
    if (r.outcome == CloseOutcome::AlreadyClosed) {
        tellAlreadyClosed(s, bill.adisyon);
        return r;
    }
    if (r.outcome == CloseOutcome::ChangedMeanwhile) {
        dikkat(s, kChangedText);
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
