#include "orders/complimentary_close.h"

#include "core/db/query.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/customer_account.h"
#include "domain/dikkat.h"

namespace jux {

namespace {

// The words of one kind of close.
struct NoPaymentClose
{
    QString word;          // "IKRAM" or "ODENMEZ"
    QString registerCode;  // the fiscal register's payment code
    QString detailPrefix;  // before the reason in the customer's ledger row
};

const NoPaymentClose kIkram{QStringLiteral("IKRAM"), QStringLiteral("PAYMENT_IKRAM"), QStringLiteral("IKRAM  ")};
const NoPaymentClose kOdenmez{QStringLiteral("ODENMEZ"), QStringLiteral("PAYMENT_ODEMESIZ"),
                              QStringLiteral("ODENMEZ  ")};

void tellBudget(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Information,
                                 QStringLiteral("Tanımlı Ödenmez-Ikram Kredi Bakiyesi Yetersiz.. işlem Başarısız"),
                                 {}, {}, 100));
}

// A budget of -1 has no limit; any other must hold what it has used and
// this bill.
bool budgetHolds(const CustomerAccount &a, double subtotal)
{
    return a.garson_maxodenmez == -1
        || cents(a.garson_maxodenmez1) + cents(subtotal) <= cents(a.garson_maxodenmez);
}

// In the close's transaction, one statement: the budget used grows by the
// bill, only while the budget still holds it; a budget of 0 is never
// raised (it holds only a bill of 0 with nothing used).
bool raiseBudget(Database &db, qint64 carihesapId, double subtotal)
{
    Query q(db, QStringLiteral(
        "UPDATE Q_Customer SET garson_maxodenmez1 = CASE WHEN garson_maxodenmez = 0 THEN garson_maxodenmez1 "
        "ELSE garson_maxodenmez1 + :tutar END "
        "WHERE CARIHESAP_ID = :id "
        "AND (garson_maxodenmez = -1 OR garson_maxodenmez1 + :tutar <= garson_maxodenmez + 0.005)"));
    q.bind(QStringLiteral("tutar"), subtotal).bind(QStringLiteral("id"), carihesapId).exec();
    return q.rowsAffected() > 0;
}

CloseResult closeWithoutPayment(Session &s, const NoPaymentClose &kind)
{
    s.ctx.tarih = s.clock->today();
    const CloseStart start = beginClose(s);
    if (!start)
        return CloseResult{start.stop};
    const BillSnapshot &bill = *start.bill;
    const TableHeader &h = bill.masahar;
    const CloseResult stopped{CloseOutcome::Stopped};

    if (bill.salon.odenmezcari && h.HESADI.trimmed().isEmpty()) {
        s.prompts->message(QStringLiteral("Cari Seçiniz"));
        return stopped;
    }
    if (bill.salon.odenmez_ikram && s.prompts->passwordPad(401) == QLatin1String("0")) {
        s.prompts->message(QStringLiteral("Ödenmez Kapatma İsteği İptal Edildi"));
        return stopped;
    }
    // The table's customer as its account stands now; a name that no
    // account carries (a table note) has no budget.
    const std::optional<CustomerAccount> account = findCustomer(s.db(), h.HESADI);
    if (account && !budgetHolds(*account, h.subtotal)) {
        tellBudget(s);
        return stopped;
    }
    // Called off at the reason (Escape, the close box): nothing reaches
    // the register. Confirmed, even empty, the close goes on.
    const std::optional<QString> typed = s.prompts->odenmezDetay();
    if (!typed)
        return stopped;
    const QString reason = *typed;

    ClosePlan plan;
    // One zero payment with the close's code; what an earlier attempt in
    // several types left for this bill goes first.
    plan.fiscal = FiscalInputs{kind.registerCode, 0, 0};
    plan.payments = {ClosePayment{PaidAmount{kind.word, 0}, false, false,
                                  LedgerText{kind.detailPrefix + reason, kind.word}}};
    plan.journal = {CloseJournal{kind.word + bill.pos_ed, closeJournalItem(bill),
                                 QStringLiteral("Toplam:") + Formats::fieldText(h.subtotal)}};
    plan.stock = StockRows{kind.word, reason};
    const QString word = kind.word;
    plan.registerEntries = [word](const Booking &b) {
        RegisterEntry e;
        e.islem = word;
        e.ind = b.header.indtotal;
        e.servis = b.header.servtotal;
        return QList<RegisterEntry>{e};
    };
    if (account) {
        const qint64 id = account->CARIHESAP_ID;
        const double subtotal = h.subtotal;
        plan.withinLimit = [id, subtotal](Session &session, const Booking &) {
            return raiseBudget(session.db(), id, subtotal);
        };
        plan.limitRefused = tellBudget;
    }
    plan.documents = ClosingDocuments{kind.word, true, true};
    return finishClose(s, bill, plan);
}

} // namespace

CloseResult btn_ikramClick(Session &s)
{
    return closeWithoutPayment(s, kIkram);
}

CloseResult btn_odenmezClick(Session &s)
{
    return closeWithoutPayment(s, kOdenmez);
}

} // namespace jux
