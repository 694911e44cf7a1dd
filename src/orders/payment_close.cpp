#include "orders/payment_close.h"

#include "core/db/query.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/customer_account.h"
#include "domain/dikkat.h"
#include "domain/document_print.h"
#include "orders/genius_export.h"

#include <QHash>

#include <algorithm>

namespace jux {

namespace {

const QString kGenius = QStringLiteral("GENIUS");
const QString kNakit = QStringLiteral("NAKIT");
const QString kDikkat = QStringLiteral("D i K K A T");

// "D i K K A T" with one button: what the payment dialog's message boxes look like.
void tell(Session &s, const QString &text)
{
    TaskDialog d;
    d.title = kDikkat;
    d.icon = TaskDialog::Icon::Warning;
    d.instruction = text;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    s.prompts->taskDialog(d);
}

void tellCreditLimit(Session &s)
{
    tell(s, QStringLiteral("Tanımlı Kredi Bakiyesi Yetersiz.. işlem Başarısız "));
}

// Unanswered, the credit is not taken.
bool confirmCredit(Session &s)
{
    TaskDialog d;
    d.title = kDikkat;
    d.icon = TaskDialog::Icon::Question;
    d.instruction = QStringLiteral("Kredi Tutarı Cari Hesaba Borç Bakiyesi\nOlarak Aktarılacak Onaylıyor musunuz ?");
    d.buttons = {{QStringLiteral("Evet"), 6}, {QStringLiteral("Hayır"), 7}};
    d.defaultResult = 7;
    return s.prompts->taskDialog(d) == 6;
}

bool creditFits(const CustomerAccount &a, double kredi)
{
    return a.ustlimit == -1 || cents(a.usedkredi) + cents(kredi) <= cents(a.ustlimit);
}

// In the close's transaction: the account's used credit grows by `kredi`
// only while it stays within the limit, in one statement, so that two
// terminals cannot both take its last part.
bool raiseUsedCredit(Database &db, qint64 carihesapId, double kredi)
{
    Query q(db, QStringLiteral("UPDATE Q_Customer SET usedkredi = usedkredi + :kredi "
                               "WHERE CARIHESAP_ID = :id AND (ustlimit = -1 OR usedkredi + :kredi <= ustlimit + 0.005)"));
    q.bind(QStringLiteral("kredi"), kredi).bind(QStringLiteral("id"), carihesapId).exec();
    return q.rowsAffected() > 0;
}

struct PaidRow
{
    PaymentRow row;
    PaymentType type;
};

// The register rows of the bill: one per type used, in the grid's order,
// on the customer (or, for the walk-in customer, the hall) with its code;
// the bill's discount, service, covers and cover charge on the last.
QList<RegisterEntry> registerRows(const Booking &b, const QList<PaidRow> &paid, const QString &nothingPaidType)
{
    QList<RegisterEntry> entries;
    const auto entry = [&](const QString &islem, double tutar) {
        RegisterEntry e;
        e.islem = islem;
        e.tutar = tutar;
        e.cari = b.buyer.walkIn ? b.hall : b.buyer.HESADI;
        e.carikod = b.buyer.walkIn ? QString() : b.buyer.HESNO;
        e.billFigures = false;
        return e;
    };
    for (const PaidRow &p : paid)
        entries.append(entry(p.row.odeme, p.row.tutar));
    // A bill of 0 keeps its record of being closed all the same.
    if (entries.isEmpty())
        entries.append(entry(nothingPaidType, 0));
    RegisterEntry &last = entries.last();
    last.ind = b.header.indtotal;
    last.servis = billService(b);
    last.billFigures = true;
    return entries;
}

} // namespace

QString paymentText(const QList<PaymentRow> &rows)
{
    QString text;
    for (const PaymentRow &r : rows) {
        const QString amount = Formats::fieldText(r.tutar);
        if (amount != QLatin1String("0"))
            text += r.odeme + QLatin1Char(' ') + amount;
    }
    return text;
}

QString geniusMixedText()
{
    return QStringLiteral("GENIUS ile başka ödeme tipi birlikte alınamaz: hesabın tamamı GENIUS ile ödenmeli  !");
}

void tellNotAvailable(Session &s)
{
    dikkat(s, QStringLiteral("Bu işlem henüz kullanılamıyor  !"));
}

CloseResult hesapAl(Session &s, qint64 odemeNo, double tutar_ed)
{
    s.ctx.tarih = s.clock->today();
    Database &db = s.db();
    // Read before the bill: a close on another terminal takes the table's
    // payment rows with it, and this payment is then told that the bill is
    // closed, not that its amounts are gone.
    // The payment types are read with them, all at once: the few the rows
    // name are taken from there, in one round trip with the rows.
    QList<PaymentRow> rows;
    QHash<QString, PaymentType> types;
    {
        Database::Pipeline pipeline(db);
        Query all(db, QStringLiteral("SELECT odemetipi, ask_pwd, kasasira FROM Q_Odemetipi ORDER BY auto_no"));
        all.exec();
        rows = readPaymentRows(db, odemeNo);
        while (all.next()) {
            const PaymentType t{all.text(QStringLiteral("odemetipi")), all.text(QStringLiteral("ask_pwd")),
                                all.integer(QStringLiteral("kasasira"))};
            if (!types.contains(t.odemetipi))
                types.insert(t.odemetipi, t);
        }
    }
    const auto typeOf = [&types](const QString &name) -> std::optional<PaymentType> {
        const auto it = types.constFind(name);
        return it == types.constEnd() ? std::nullopt : std::optional<PaymentType>(*it);
    };
    const CloseStart start = beginClose(s);
    if (!start)
        return CloseResult{start.stop};
    const BillSnapshot &bill = *start.bill;
    const CloseResult stopped{CloseOutcome::Stopped};

    // The dialog shows the payable of another moment: the bill has changed.
    if (cents(bill.masahar.subtotal) != cents(tutar_ed)) {
        dikkat(s, changedMeanwhileText());
        return CloseResult{CloseOutcome::ChangedMeanwhile};
    }

    // Amounts are taken in whole cents, as they are checked.
    for (PaymentRow &r : rows)
        r.tutar = cents(r.tutar) / 100.0;
    qint64 sum = 0;
    for (const PaymentRow &r : rows) {
        if (cents(r.tutar) < 0) {
            s.prompts->message(QStringLiteral("Eksi tutar ile ödeme alınamaz: %1 %2").arg(r.odeme, Formats::money(r.tutar)));
            return stopped;
        }
        sum += cents(r.tutar);
    }
    if (sum != cents(tutar_ed)) {
        s.prompts->message(QStringLiteral("Toplamları Kontrol Ediniz"));
        return stopped;
    }

    QList<PaidRow> paid;
    double kredi = 0;
    for (const PaymentRow &r : rows) {
        if (cents(r.tutar) == 0)
            continue;
        if (r.odeme == kKrediPayment)
            kredi += r.tutar;
        paid.append(PaidRow{r, typeOf(r.odeme).value_or(PaymentType{r.odeme})});
    }
    // Genius3 collects the whole bill it is given: beside another type it
    // would collect again what the cash desk took.
    const auto isGenius = [](const PaidRow &p) { return p.row.odeme == kGenius; };
    if (std::any_of(paid.begin(), paid.end(), isGenius) && !std::all_of(paid.begin(), paid.end(), isGenius)) {
        s.prompts->message(geniusMixedText());
        return stopped;
    }

    std::optional<CustomerAccount> account;
    if (kredi > 0) {
        // Also a table whose customer has no account: nobody to charge.
        if (!bill.cari) {
            s.prompts->message(QStringLiteral("Günlük Müşteri Borcu Krediye Kaldırılamaz"));
            return stopped;
        }
        if (!confirmCredit(s))
            return stopped;
        account = findCustomer(db, bill.masahar.HESADI);
        if (!account || !creditFits(*account, kredi)) {
            tellCreditLimit(s);
            return stopped;
        }
    }

    ClosePlan plan;
    const PaymentType first = paid.isEmpty()
        ? (rows.isEmpty() ? PaymentType{kNakit} : typeOf(rows.first().odeme).value_or(PaymentType{}))
        : paid.first().type;
    if (paid.size() > 1) {
        plan.fiscal = FiscalInputs{first.ask_pwd, 0, first.kasasira};
        for (const PaidRow &p : paid)
            plan.fiscalSplit.append(FiscalPayment{p.row.tutar, p.type.ask_pwd, p.type.kasasira});
    } else {
        plan.fiscal = FiscalInputs{first.ask_pwd, paid.isEmpty() ? 0.0 : paid.first().row.tutar, first.kasasira};
    }
    for (const PaidRow &p : paid) {
        plan.payments.append(ClosePayment{PaidAmount{p.row.odeme, p.row.tutar}, true, p.row.odeme == kGenius,
                                          LedgerText{p.row.odeme}});
        plan.journal.append(CloseJournal{QStringLiteral("HESAP ODEME"), closeJournalItem(bill),
                                         QStringLiteral("Toplam: ") + p.row.odeme + QStringLiteral("  ")
                                             + Formats::fieldText(p.row.tutar)});
    }
    const QString nothingPaidType = first.odemetipi.isEmpty() ? kNakit : first.odemetipi;
    plan.registerEntries = [paid, nothingPaidType](const Booking &b) { return registerRows(b, paid, nothingPaidType); };
    if (account) {
        const qint64 id = account->CARIHESAP_ID;
        plan.withinLimit = [id, kredi](Session &session, const Booking &) {
            return raiseUsedCredit(session.db(), id, kredi);
        };
        plan.limitRefused = tellCreditLimit;
    }
    // A bill that names "GENIUS" first is Genius3's to print: no closing
    // ticket, and its goods go out as handed over.
    const QString text = paymentText(rows);
    const bool geniusFirst = text.startsWith(kGenius);
    plan.documents = ClosingDocuments{text, !geniusFirst, false};
    if (geniusFirst && bill.salon.hesapkapanis)
        plan.stock = StockRows{kStockGenius};
    // The amount paid "GENIUS" goes to Genius3 as an open check before
    // anything is booked; the guest then takes the bill with its table.
    const bool toGenius = std::any_of(paid.begin(), paid.end(), [](const PaidRow &p) { return p.row.odeme == kGenius; });
    auto exported = std::make_shared<std::optional<GeniusCheck>>();
    if (toGenius && geniusExportOn(db)) {
        plan.stock = StockRows{kStockGenius};
        plan.beforeBooking = geniusExportStep(exported);
    }
    CloseResult r = finishClose(s, bill, plan);
    if (r.outcome == CloseOutcome::Closed && *exported)
        r.documents.append(printTransferBill(s, bill, **exported));
    return r;
}

} // namespace jux
