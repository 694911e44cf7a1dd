#include "domain/fiscal_handoff.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/customer_account.h"
#include "domain/dikkat.h"
#include "domain/table_load.h"

#include <optional>

namespace jux {

namespace {

// The register's settings row; the first one counts when there are several.
struct RegisterSetting
{
    double limit = 0;        // receipt amount from which the buyer is identified; 0 or less: none
    bool kasaaktif = false;
};

std::optional<RegisterSetting> readRegister(Database &db)
{
    Query q(db, QStringLiteral("SELECT \"limit\" AS fislimit, kasaaktif FROM Q_Yazarkasa ORDER BY id"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return RegisterSetting{q.num(QStringLiteral("fislimit")), q.flag(QStringLiteral("kasaaktif"))};
}

// What the driver has written into a bill's rows so far.
struct DriverAnswer
{
    bool printed = false;   // onay on a row of the bill
    QString hatakodu;       // the driver's error text, empty while it has none
    bool answered() const { return printed || !hatakodu.isEmpty(); }
};

DriverAnswer readAnswer(Database &db, qint64 adsno)
{
    Query q(db, QStringLiteral("SELECT onay, hatakodu FROM Q_Yazarkasa_total WHERE adsno = :aano ORDER BY K_ID"));
    q.bind(QStringLiteral("aano"), double(adsno)).exec();
    DriverAnswer a;
    while (q.next()) {
        if (q.flag(QStringLiteral("onay")))
            a.printed = true;
        const QString error = q.text(QStringLiteral("hatakodu")).trimmed();
        if (a.hatakodu.isEmpty() && !error.isEmpty())
            a.hatakodu = error;
    }
    return a;
}

// Waits in small steps until the driver has answered the bill's rows, or
// the wait is over; no answer by then is a failure.
DriverAnswer awaitAnswer(Session &s, qint64 adsno)
{
    DriverAnswer a;
    for (qint64 waited = 0; waited < kFiscalAnswerMs;) {
        const qint64 step = qMin(kFiscalPollMs, kFiscalAnswerMs - waited);
        s.clock->wait(step);
        waited += step;
        a = readAnswer(s.db(), adsno);
        if (a.answered())
            break;
    }
    return a;
}

// The buyer named on every row of the receipt; empty below the limit.
struct ReceiptBuyer
{
    QString HESADI;
    QString verda;
    QString verno;
};

// One row of Q_Yazarkasa_total: an item, a payment or the discount.
struct ReceiptRow
{
    QString DEPARTMENT;
    double TUTAR = 0;
    QString odemetipi;
    int BankaIndex = 0;
    QString StokAdi;
    double Fiyat = 0;
};

struct Receipt
{
    qint64 adsno = 0;
    ReceiptBuyer buyer;
    double fistutar = 0;
};

void insertRow(Database &db, const Receipt &r, const ReceiptRow &row)
{
    Query(db, QStringLiteral(
        "INSERT INTO Q_Yazarkasa_total (DEPARTMENT, TUTAR, adsno, Adet, odemetipi, HESADI, verda, verno, "
        "TaksitSayisi, BankaIndex, fistutar, StokAdi, Fiyat) "
        "VALUES (:department, :tutar, :adsno, 1, :odemetipi, :hesadi, :verda, :verno, "
        "0, :banka, :fistutar, :stokadi, :fiyat)"))
        .bind(QStringLiteral("department"), row.DEPARTMENT)
        .bind(QStringLiteral("tutar"), row.TUTAR)
        .bind(QStringLiteral("adsno"), double(r.adsno))
        .bind(QStringLiteral("odemetipi"), row.odemetipi)
        .bind(QStringLiteral("hesadi"), r.buyer.HESADI)
        .bind(QStringLiteral("verda"), r.buyer.verda)
        .bind(QStringLiteral("verno"), r.buyer.verno)
        .bind(QStringLiteral("banka"), row.BankaIndex)
        .bind(QStringLiteral("fistutar"), r.fistutar)
        .bind(QStringLiteral("stokadi"), row.StokAdi.left(20))
        .bind(QStringLiteral("fiyat"), row.Fiyat)
        .exec();
}

QList<FiscalPayment> readPaymentSplit(Database &db, qint64 adsno)
{
    Query q(db, QStringLiteral("SELECT TUTAR, odemetipi, BankaIndex FROM Q_yazarkasa_C WHERE adsno = :adi ORDER BY ID"));
    q.bind(QStringLiteral("adi"), double(adsno)).exec();
    QList<FiscalPayment> split;
    while (q.next())
        split.append({q.num(QStringLiteral("TUTAR")), q.text(QStringLiteral("odemetipi")),
                      q.integer(QStringLiteral("BankaIndex"))});
    return split;
}

// A number as the limit dialog shows it: no trailing zeros, decimal comma.
QString limitText(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

// The limit's question; the cashier may go on or go back and choose a
// customer account. Unanswered, it goes on.
bool confirmLimit(Session &s, double limit)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Information, limitText(limit) + QStringLiteral("  TL Fiş Limiti Aşıldı"),
                          QStringLiteral(" Vergi No Yaz ve Devam Et"),
                          QStringLiteral("Devam Etmek İçin Onaylayınız"));
    d.buttons = {{QStringLiteral("Devam Et Onaylıyorum"), 100},
                 {QStringLiteral("İşlemi İptal Et Cari Sec"), 101}};
    d.defaultResult = 100;
    // The main screen's task dialogs close by themselves after the
    // terminal's question time.
    d.timeoutMs = questionTimeoutMs(s);
    return s.prompts->taskDialog(d) != 101;
}

// The buyer of a receipt at or above the limit: the customer account's
// name and tax data, or for the walk-in customer a tax number typed now.
// A customer name that no account carries counts as the walk-in customer.
std::optional<ReceiptBuyer> identifyBuyer(Session &s)
{
    if (const std::optional<CustomerAccount> account = findCustomer(s.db(), s.ctx.cari_ed))
        return ReceiptBuyer{account->HESADI, account->Verda, account->Verno};
    const TaskDialog fatdetyaz = dikkatInput(QStringLiteral("Vergi Numarası Yazınız"));
    QString verno;
    if (!s.prompts->inputText(fatdetyaz, &verno) || verno.trimmed().isEmpty())
        return std::nullopt;
    return ReceiptBuyer{QString(), QString(), verno.trimmed()};
}

// One receipt item per order line of the table, from the view that gives
// each line its register department.
struct ReceiptItem
{
    QString DEPARTMENT;
    QString KSM;
    QString ReceteAdi;
    double toplam = 0;
    double total = 0;
};

QList<ReceiptItem> readItems(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT DEPARTMENT, KSM, ReceteAdi, toplam, total FROM Q_YAZARKASA_POS "
                               "WHERE hall_name = :posadi AND masa = :ms ORDER BY QD_ID"));
    q.bind(QStringLiteral("posadi"), hall).bind(QStringLiteral("ms"), table).exec();
    QList<ReceiptItem> items;
    while (q.next())
        items.append({q.text(QStringLiteral("DEPARTMENT")), q.text(QStringLiteral("KSM")),
                      q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("toplam")),
                      q.num(QStringLiteral("total"))});
    return items;
}

bool sameAmount(double a, double b)
{
    return qAbs(a - b) < 0.005;
}

} // namespace

bool yakasaClick(Session &s, const FiscalInputs &inputs)
{
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    c.kasa_odeme_kodu = inputs.kasa_odeme_kodu;
    c.kasa_tutar = inputs.kasa_tutar;
    c.kasa_banka_sira = inputs.kasa_banka_sira;
    const auto finish = [&c](bool goOn) {
        c.kasa_sonuc = goOn ? kFiscalGoOn : kFiscalRefused;
        return goOn;
    };
    if (db.inTransaction())
        throw db.failure(QStringLiteral("fiscal hand-off inside an open transaction: the register driver "
                                        "would never see the receipt's rows"));

    const std::optional<RegisterSetting> kasa = readRegister(db);
    if (!kasa)
        return finish(true);

    // A register that printed this bill's receipt after an earlier attempt
    // had given up waiting has still printed it: the answer counts, and a
    // second receipt would count the sale twice. Bill number 0 tells no bill
    // from another, so it never takes this shortcut.
    const qint64 adsno = c.adi_ed;
    if (adsno != 0 && readAnswer(db, adsno).printed)
        return finish(true);

    // A repeated attempt starts from scratch; the old rows go at once, so a
    // register that comes back late finds nothing of them to print.
    Query(db, QStringLiteral("DELETE FROM Q_Yazarkasa_total WHERE adsno = :adsno"))
        .bind(QStringLiteral("adsno"), double(adsno))
        .exec();

    if (!kasa->kasaaktif) {
        s.prompts->message(QStringLiteral("Kasa Baglantı Hatası - KASA KULLANIM DIŞI"));
        return finish(false);
    }

    Receipt receipt;
    receipt.adsno = adsno;
    if (kasa->limit > 0 && c.toplam_ed >= kasa->limit) {
        if (!confirmLimit(s, kasa->limit))
            return finish(false);
        const std::optional<ReceiptBuyer> buyer = identifyBuyer(s);
        if (!buyer)
            return finish(false);
        receipt.buyer = *buyer;
    }

    // Every line needs its register department before anything is written.
    const QList<ReceiptItem> items = readItems(db, c.pos_ed, c.masano);
    double itemSum = 0;
    for (const ReceiptItem &item : items) {
        const QString dep = item.DEPARTMENT.trimmed();
        if (dep.isEmpty() || dep == QLatin1String("NULL")) {
            s.prompts->message(QStringLiteral("Urun Kdv Departmanı Boş , Urun Tanımlarından Düzenleme Yapınız"));
            return finish(false);
        }
        itemSum += item.toplam;
    }

    // With a discount the register adds up the items itself; the receipt
    // total must then be their sum where it differs from the payable total.
    const TableHeader header = readTableHeader(db, c.pos_ed, c.masano);
    receipt.fistutar = header.indtotal > 0 && !sameAmount(itemSum, header.subtotal) ? itemSum : c.toplam_ed;

    {
        // The driver sees the receipt whole or not at all.
        Transaction tx(db);
        for (const ReceiptItem &item : items) {
            ReceiptRow row;
            row.DEPARTMENT = item.KSM;
            row.odemetipi = inputs.kasa_odeme_kodu;
            row.BankaIndex = inputs.kasa_banka_sira;
            row.StokAdi = item.ReceteAdi;
            row.Fiyat = item.total;
            insertRow(db, receipt, row);
        }
        QList<FiscalPayment> payments = readPaymentSplit(db, adsno);
        if (payments.isEmpty())
            payments.append({inputs.kasa_tutar, inputs.kasa_odeme_kodu, inputs.kasa_banka_sira});
        for (const FiscalPayment &p : payments) {
            ReceiptRow row;
            row.TUTAR = p.TUTAR;
            row.odemetipi = p.odemetipi;
            row.BankaIndex = p.BankaIndex;
            insertRow(db, receipt, row);
        }
        if (header.indtotal > 0) {
            ReceiptRow row;
            row.TUTAR = header.indtotal;
            row.odemetipi = QStringLiteral("INDIRIM");
            insertRow(db, receipt, row);
        }
        tx.commit();
    }

    const DriverAnswer answer = awaitAnswer(s, adsno);
    if (answer.printed)
        return finish(true);
    s.prompts->message(QStringLiteral("KASA YAZDIRMA HATASI ") + answer.hatakodu);
    return finish(false);
}

void setFiscalPaymentSplit(Database &db, qint64 adsno, const QList<FiscalPayment> &payments)
{
    Transaction tx(db);
    Query(db, QStringLiteral("DELETE FROM Q_yazarkasa_C WHERE adsno = :adsno"))
        .bind(QStringLiteral("adsno"), double(adsno))
        .exec();
    for (const FiscalPayment &p : payments) {
        Query(db, QStringLiteral("INSERT INTO Q_yazarkasa_C (TUTAR, adsno, odemetipi, BankaIndex) "
                                 "VALUES (:tutar, :adsno, :odemetipi, :banka)"))
            .bind(QStringLiteral("tutar"), p.TUTAR)
            .bind(QStringLiteral("adsno"), double(adsno))
            .bind(QStringLiteral("odemetipi"), p.odemetipi)
            .bind(QStringLiteral("banka"), p.BankaIndex)
            .exec();
    }
    tx.commit();
}

} // namespace jux
