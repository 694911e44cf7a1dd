#include "domain/fiscal_handoff.h"

#include "core/session/wait_notice.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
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

std::unique_ptr<Query> startRegister(Database &db)
{
    auto q = std::make_unique<Query>(db, QStringLiteral("SELECT \"limit\" AS fislimit, kasaaktif FROM Q_Yazarkasa ORDER BY id"));
    q->exec();
    return q;
}

std::optional<RegisterSetting> registerFrom(Query &q)
{
    if (!q.next())
        return std::nullopt;
    return RegisterSetting{q.num(QStringLiteral("fislimit")), q.flag(QStringLiteral("kasaaktif"))};
}

std::optional<RegisterSetting> readRegister(Database &db)
{
    return registerFrom(*startRegister(db));
}

DriverAnswer readAnswer(Database &db, qint64 adsno)
{
    Query q(db, QStringLiteral("SELECT onay, hatakodu FROM Q_Yazarkasa_total "
                               "WHERE adsno = :aano AND islendi = 0 ORDER BY K_ID"));
    q.bind(QStringLiteral("aano"), double(adsno)).exec();
    DriverAnswer a;
    a.gone = true;
    while (q.next()) {
        a.gone = false;
        if (q.flag(QStringLiteral("onay")))
            a.printed = true;
        const QString error = q.text(QStringLiteral("hatakodu")).trimmed();
        if (a.hatakodu.isEmpty() && !error.isEmpty())
            a.hatakodu = error;
    }
    return a;
}

// The receipt's rows, in order, as many in one statement as the engines'
// limits on bound values allow with room to spare (one statement for any
// real bill): their keys (K_ID) follow the order of the list. What every
// row shares is bound once.
constexpr qsizetype kReceiptRowsPerStatement = 1000;

void insertRows(Database &db, const FiscalReceipt &r)
{
    for (qsizetype from = 0; from < r.rows.size(); from += kReceiptRowsPerStatement) {
        const qsizetype count = qMin(kReceiptRowsPerStatement, r.rows.size() - from);
        QString sql = QStringLiteral(
            "INSERT INTO Q_Yazarkasa_total (DEPARTMENT, TUTAR, adsno, Adet, odemetipi, HESADI, verda, verno, "
            "TaksitSayisi, BankaIndex, fistutar, StokAdi, Fiyat) VALUES ");
        for (qsizetype i = 0; i < count; ++i) {
            sql += QStringLiteral("%1(:department%2, :tutar%2, :adsno, 1, :odemetipi%2, :hesadi, :verda, :verno, "
                                  "0, :banka%2, :fistutar, :stokadi%2, :fiyat%2)")
                       .arg(i == 0 ? QString() : QStringLiteral(", "))
                       .arg(i);
        }
        Query q(db, sql);
        q.bind(QStringLiteral("adsno"), double(r.adsno))
            .bind(QStringLiteral("hesadi"), r.buyer.HESADI)
            .bind(QStringLiteral("verda"), r.buyer.verda)
            .bind(QStringLiteral("verno"), r.buyer.verno)
            .bind(QStringLiteral("fistutar"), r.fistutar);
        for (qsizetype i = 0; i < count; ++i) {
            const ReceiptRow &row = r.rows.at(from + i);
            const QString n = QString::number(i);
            q.bind(QStringLiteral("department") + n, row.DEPARTMENT)
                .bind(QStringLiteral("tutar") + n, row.TUTAR)
                .bind(QStringLiteral("odemetipi") + n, row.odemetipi)
                .bind(QStringLiteral("banka") + n, row.BankaIndex)
                .bind(QStringLiteral("stokadi") + n, row.StokAdi.left(20))
                .bind(QStringLiteral("fiyat") + n, row.Fiyat);
        }
        q.exec();
    }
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

// One receipt item per row of the view: the table's lines, and its cover
// and service charges, each with its register department.
struct ReceiptItem
{
    qint64 QD_ID = 0;   // 0 for the cover and service charges
    QString DEPARTMENT;
    QString KSM;
    QString ReceteAdi;
    double toplam = 0;
    double total = 0;
};

// The table's receipt items, read at once and looked at by readItems.
std::unique_ptr<Query> startItems(Database &db, const QString &hall, const QString &table)
{
    auto q = std::make_unique<Query>(db, QStringLiteral("SELECT QD_ID, DEPARTMENT, KSM, ReceteAdi, toplam, total FROM Q_YAZARKASA_POS "
                               "WHERE hall_name = :posadi AND masa = :ms ORDER BY sira, QD_ID"));
    q->bind(QStringLiteral("posadi"), hall).bind(QStringLiteral("ms"), table).exec();
    return q;
}

QList<ReceiptItem> readItems(Query &q)
{
    QList<ReceiptItem> items;
    while (q.next())
        items.append({q.key(QStringLiteral("QD_ID")), q.text(QStringLiteral("DEPARTMENT")), q.text(QStringLiteral("KSM")),
                      q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("toplam")),
                      q.num(QStringLiteral("total"))});
    return items;
}

bool sameAmount(double a, double b)
{
    return cents(a) == cents(b);
}

bool isPaymentRow(const ReceiptRow &r)
{
    return r.StokAdi.isEmpty() && r.DEPARTMENT.isEmpty() && r.odemetipi != QLatin1String("INDIRIM");
}

// A payment's code as the staff call it: the payment type that carries the
// code, the word of a close without money, else the code itself.
QString paymentName(Database &db, const QString &code)
{
    if (code == kFiscalIkram)
        return QStringLiteral("IKRAM");
    if (code == kFiscalOdemesiz)
        return QStringLiteral("ODENMEZ");
    Query q(db, QStringLiteral("SELECT odemetipi FROM Q_Odemetipi WHERE ask_pwd = :kod ORDER BY SIRA, auto_no"));
    q.bind(QStringLiteral("kod"), code).exec();
    return q.next() ? q.text(QStringLiteral("odemetipi")) : code;
}

} // namespace

namespace {

// The receipt's rows from its items: every item needs its register
// department before anything is written. With a discount the register adds
// up the items itself; the receipt total must then be their sum where it
// differs from the payable (`subtotal`), else it is `toplam`.
void assemble(PreparedReceipt &p, const FiscalInputs &inputs, const QList<FiscalPayment> &split,
              const QList<ReceiptItem> &items, double indtotal, double subtotal)
{
    FiscalReceipt &r = p.receipt;
    r.split = split;
    double itemSum = 0;
    for (const ReceiptItem &item : items) {
        const QString dep = item.DEPARTMENT.trimmed();
        if (dep.isEmpty() || dep == QLatin1String("NULL")) {
            p.status = PreparedReceipt::Status::DepartmentMissing;
            return;
        }
        itemSum += item.toplam;
    }
    r.fistutar = indtotal > 0 && !sameAmount(itemSum, subtotal) ? itemSum : r.toplam;

    for (const ReceiptItem &item : items) {
        ReceiptRow row;
        row.DEPARTMENT = item.KSM;
        row.odemetipi = inputs.kasa_odeme_kodu;
        row.BankaIndex = inputs.kasa_banka_sira;
        row.StokAdi = item.ReceteAdi.left(20);
        row.Fiyat = item.total;
        r.rows.append(row);
    }
    QList<FiscalPayment> payments = split;
    if (payments.isEmpty())
        payments.append({inputs.kasa_tutar, inputs.kasa_odeme_kodu, inputs.kasa_banka_sira});
    for (const FiscalPayment &pay : payments) {
        ReceiptRow row;
        row.TUTAR = pay.TUTAR;
        row.odemetipi = pay.odemetipi;
        row.BankaIndex = pay.BankaIndex;
        r.rows.append(row);
    }
    if (indtotal > 0) {
        ReceiptRow row;
        row.TUTAR = indtotal;
        row.odemetipi = QStringLiteral("INDIRIM");
        r.rows.append(row);
    }
    p.status = PreparedReceipt::Status::Ready;
}

// A receipt under bill number `adsno` for the payable `toplam`, with the
// register's settings: NoRegister or Inactive stop here.
PreparedReceipt registerFor(Query &read, qint64 adsno, double toplam)
{
    PreparedReceipt p;
    const std::optional<RegisterSetting> kasa = registerFrom(read);
    if (!kasa)
        return p;
    if (!kasa->kasaaktif) {
        p.status = PreparedReceipt::Status::Inactive;
        return p;
    }
    p.status = PreparedReceipt::Status::Ready;
    p.limit = kasa->limit;
    p.receipt.adsno = adsno;
    p.receipt.toplam = toplam;
    return p;
}

} // namespace

bool registerConfigured(Database &db)
{
    return readRegister(db).has_value();
}

ReceiptRead::ReceiptRead(Database &db, const QString &hall, const QString &table)
    : items(startItems(db, hall, table)), kasa(startRegister(db))
{
}

ReceiptRead::~ReceiptRead() = default;

PreparedReceipt prepareReceipt(Session &s, const FiscalInputs &inputs, const QList<FiscalPayment> &split,
                               const TableHeader *known, ReceiptRead *started)
{
    const WorkingContext &c = s.ctx;
    Database &db = s.db();
    // Read with the register's settings, in one round trip in a pipeline;
    // ended here either way.
    std::optional<ReceiptRead> own;
    if (!started)
        started = &own.emplace(db, c.pos_ed, c.masano);
    const std::unique_ptr<Query> items = std::move(started->items);
    const std::unique_ptr<Query> kasa = std::move(started->kasa);
    PreparedReceipt p = registerFor(*kasa, c.adi_ed, c.toplam_ed);
    if (p.status != PreparedReceipt::Status::Ready)
        return p;
    const TableHeader header = known ? *known : readTableHeader(db, c.pos_ed, c.masano);
    assemble(p, inputs, split, readItems(*items), header.indtotal, header.subtotal);
    return p;
}

PreparedReceipt prepareReceipt(Session &s, const FiscalInputs &inputs, const PartReceipt &part, ReceiptRead *started)
{
    const WorkingContext &c = s.ctx;
    Database &db = s.db();
    std::optional<ReceiptRead> own;
    if (!started)
        started = &own.emplace(db, c.pos_ed, c.masano);
    const std::unique_ptr<Query> read = std::move(started->items);
    const std::unique_ptr<Query> kasa = std::move(started->kasa);
    PreparedReceipt p = registerFor(*kasa, part.adsno, part.payable);
    if (p.status != PreparedReceipt::Status::Ready)
        return p;
    // The lines the part takes, in its order, each with the amount taken.
    const QList<ReceiptItem> table = readItems(*read);
    QList<ReceiptItem> items;
    for (const PartLine &line : part.lines) {
        for (const ReceiptItem &item : table) {
            if (item.QD_ID == line.QD_ID) {
                ReceiptItem taken = item;
                taken.toplam = line.amount;
                taken.total = line.amount;
                items.append(taken);
                break;
            }
        }
    }
    assemble(p, inputs, {}, items, part.discount, part.payable);
    return p;
}

void tellNotReady(Session &s, const PreparedReceipt &p)
{
    if (p.status == PreparedReceipt::Status::Inactive)
        s.prompts->message(QStringLiteral("Kasa Baglantı Hatası - KASA KULLANIM DIŞI"));
    else if (p.status == PreparedReceipt::Status::DepartmentMissing)
        s.prompts->message(QStringLiteral("Urun Kdv Departmanı Boş , Urun Tanımlarından Düzenleme Yapınız"));
}

bool askReceiptQuestions(Session &s, PreparedReceipt &p)
{
    if (p.limit <= 0 || p.receipt.toplam < p.limit)
        return true;
    if (!confirmLimit(s, p.limit))
        return false;
    const std::optional<ReceiptBuyer> buyer = identifyBuyer(s);
    if (!buyer)
        return false;
    p.receipt.buyer = *buyer;
    return true;
}

RegisterState readRegisterState(Database &db, qint64 adsno)
{
    return RegisterStateRead(db, adsno).result();
}

RegisterStateRead::RegisterStateRead(Database &db, qint64 adsno)
{
    if (adsno == 0)
        return;
    m_q = std::make_unique<Query>(db, QStringLiteral("SELECT DEPARTMENT, TUTAR, odemetipi, BankaIndex, StokAdi, Fiyat, onay, hatakodu "
                                                     "FROM Q_Yazarkasa_total WHERE adsno = :adsno AND islendi = 0 ORDER BY K_ID"));
    m_q->bind(QStringLiteral("adsno"), double(adsno)).exec();
}

RegisterStateRead::~RegisterStateRead() = default;

RegisterState RegisterStateRead::result()
{
    RegisterState st;
    if (!m_q)
        return st;
    Query &q = *m_q;
    bool printed = false;
    while (q.next()) {
        st.rows.append({q.text(QStringLiteral("DEPARTMENT")), q.num(QStringLiteral("TUTAR")),
                        q.text(QStringLiteral("odemetipi")), q.integer(QStringLiteral("BankaIndex")),
                        q.text(QStringLiteral("StokAdi")), q.num(QStringLiteral("Fiyat"))});
        printed = printed || q.flag(QStringLiteral("onay"));
        const QString error = q.text(QStringLiteral("hatakodu")).trimmed();
        if (st.hatakodu.isEmpty() && !error.isEmpty())
            st.hatakodu = error;
    }
    m_q.reset();
    if (printed)
        st.stage = RegisterState::Stage::Printed;
    else if (!st.rows.isEmpty() && st.hatakodu.isEmpty())
        st.stage = RegisterState::Stage::Waiting;
    return st;
}

bool withdrawReceipt(Database &db, qint64 adsno)
{
    // Row by row the condition is checked again on the row as the driver
    // left it: rows it answered meanwhile stay.
    Query(db, QStringLiteral("DELETE FROM Q_Yazarkasa_total WHERE adsno = :adsno AND islendi = 0 AND onay = 0 "
                             "AND coalesce(hatakodu, '') = ''"))
        .bind(QStringLiteral("adsno"), double(adsno))
        .exec();
    return readRegisterState(db, adsno).stage == RegisterState::Stage::None;
}

void writeReceipt(Database &db, const FiscalReceipt &r)
{
    // A repeated attempt starts from scratch.
    Query(db, QStringLiteral("DELETE FROM Q_Yazarkasa_total WHERE adsno = :adsno AND islendi = 0"))
        .bind(QStringLiteral("adsno"), double(r.adsno))
        .exec();
    setFiscalPaymentSplit(db, r.adsno, r.split);
    insertRows(db, r);
}

bool sameReceipt(const QList<ReceiptRow> &a, const QList<ReceiptRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const ReceiptRow &x = a.at(i);
        const ReceiptRow &y = b.at(i);
        if (x.DEPARTMENT.trimmed() != y.DEPARTMENT.trimmed() || x.StokAdi.left(20) != y.StokAdi.left(20)
            || x.odemetipi != y.odemetipi || cents(x.TUTAR) != cents(y.TUTAR) || cents(x.Fiyat) != cents(y.Fiyat)
            || (isPaymentRow(x) && x.BankaIndex != y.BankaIndex))
            return false;
    }
    return true;
}

QString receiptPaymentsText(Database &db, const QList<ReceiptRow> &rows)
{
    QStringList parts;
    for (const ReceiptRow &r : rows) {
        if (isPaymentRow(r))
            parts << paymentName(db, r.odemetipi) + QLatin1Char(' ') + Formats::money(r.TUTAR);
    }
    return parts.join(QStringLiteral(" + "));
}

DriverAnswer awaitAnswer(Session &s, qint64 adsno, const std::function<void()> &stillWaiting)
{
    // Up to nine seconds of a still screen otherwise: the person is told
    // what it waits for, until the answer or the refusal.
    const WaitNotice notice(QStringLiteral("Yazar kasa bekleniyor…"));
    DriverAnswer a;
    qint64 sinceRenewal = 0;
    for (qint64 waited = 0; waited < kFiscalAnswerMs;) {
        const qint64 step = qMin(kFiscalPollMs, kFiscalAnswerMs - waited);
        s.clock->wait(step);
        waited += step;
        a = readAnswer(s.db(), adsno);
        if (a.answered())
            break;
        sinceRenewal += step;
        if (stillWaiting && sinceRenewal >= 1000) {
            sinceRenewal = 0;
            stillWaiting();
        }
    }
    return a;
}

void markReceiptBooked(Database &db, qint64 adsno)
{
    Query(db, QStringLiteral("UPDATE Q_Yazarkasa_total SET islendi = 1 WHERE adsno = :adsno AND islendi = 0"))
        .bind(QStringLiteral("adsno"), double(adsno))
        .exec();
}

QString receiptWithRegisterCount()
{
    // The table's own bill, and a part of it settled under a number of its
    // own, reserved to the table until it is booked (reserveBillNumber).
    return QStringLiteral(
        "(SELECT count(*) FROM Q_Yazarkasa_total y "
        "WHERE y.islendi = 0 AND (y.onay = 1 OR coalesce(y.hatakodu, '') = '') "
        "AND y.adsno IN (SELECT t.Adsno FROM Q_master_table t "
        "                WHERE t.hall_name = :hall AND t.Masa = :masa AND t.Adsno > 0 "
        "                UNION ALL "
        "                SELECT a.adisyon FROM Q_adisyon a "
        "                WHERE a.hall_name = :hall AND a.masa = :masa AND a.islem IS NULL))");
}

bool receiptWithRegister(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT %1 AS n").arg(receiptWithRegisterCount()));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table.trimmed()).exec().next();
    return q.key(QStringLiteral("n")) > 0;
}

QString receiptWithRegisterText(const QString &table)
{
    return QStringLiteral("%1 Nolu masanın hesabı alınıyor: fişi yazarkasada, hesap kapanana kadar masada "
                          "değişiklik yapılamaz  !").arg(table.trimmed());
}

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

    const qint64 adsno = c.adi_ed;
    PreparedReceipt p = prepareReceipt(s, inputs, readPaymentSplit(db, adsno));
    if (p.status == PreparedReceipt::Status::NoRegister)
        return finish(true);

    // A register that printed this bill's receipt after an earlier attempt
    // had given up waiting has still printed it: the same receipt counts,
    // and another one is not handed over on top of it.
    const RegisterState earlier = readRegisterState(db, adsno);
    if (adsno != 0 && earlier.stage == RegisterState::Stage::Printed) {
        if (p.status == PreparedReceipt::Status::Ready && sameReceipt(earlier.rows, p.receipt.rows))
            return finish(true);
        s.prompts->message(QStringLiteral("Yazarkasa %1 Nolu adisyonun fişini yazdı: %2")
                               .arg(adsno)
                               .arg(receiptPaymentsText(db, earlier.rows)));
        return finish(false);
    }
    // An unanswered receipt goes at once, so a register that comes back late
    // finds nothing of it to print.
    if (earlier.stage == RegisterState::Stage::Waiting && !withdrawReceipt(db, adsno))
        return yakasaClick(s, inputs);
    if (p.status != PreparedReceipt::Status::Ready) {
        tellNotReady(s, p);
        return finish(false);
    }
    if (!askReceiptQuestions(s, p))
        return finish(false);
    {
        // The driver sees the receipt whole or not at all.
        Transaction tx(db);
        writeReceipt(db, p.receipt);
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
