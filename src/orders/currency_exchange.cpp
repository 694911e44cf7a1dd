#include "orders/currency_exchange.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "orders/payment_model.h"

namespace jux {

namespace {

const QString kLira = QStringLiteral("TL");
const QString kNakit = QStringLiteral("NAKIT");

// One row of the cashier's cash box for the exchange.
void bookExchangeCash(Database &db, const QString &cashier, const QDate &tarih, const QTime &saat,
                      const QString &detay, const QString &odemetipi, double borc, double alacak)
{
    Query(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, "
                             "AADI) VALUES (:kasa, :saat, :tarih, :detay, :odemetipi, :borc, :alacak, :kasa, :kasa)"))
        .bind(QStringLiteral("kasa"), cashier)
        .bind(QStringLiteral("saat"), saat)
        .bind(QStringLiteral("tarih"), tarih)
        .bind(QStringLiteral("detay"), detay)
        .bind(QStringLiteral("odemetipi"), odemetipi)
        .bind(QStringLiteral("borc"), borc)
        .bind(QStringLiteral("alacak"), alacak)
        .exec();
}

struct Refusal
{
    ExchangeOutcome outcome;
    QString text;
};

std::optional<Refusal> refusal(const Exchange &e)
{
    if (e.kisa.trimmed().isEmpty())
        return Refusal{ExchangeOutcome::CurrencyMissing, QStringLiteral("Döviz Tipi Boş Olamaz")};
    if (cents(e.kur) <= 0)
        return Refusal{ExchangeOutcome::RateMissing, QStringLiteral("Döviz Miktarı Boş Olamaz")};
    if (!e.miktar)
        return Refusal{ExchangeOutcome::QuantityMissing, QStringLiteral("Miktar Boş Olamaz")};
    if (cents(e.toplam) <= 0)
        return Refusal{ExchangeOutcome::TotalMissing, QStringLiteral("Toplam Boş Olamaz")};
    return std::nullopt;
}

// A quantity as typed on the keypad ("12.5") or the keyboard ("12,5");
// one that is no number counts 0, so that it pays out nothing.
double quantityOf(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    double v = 0;
    return Formats::parseKeypadNumber(plain, &v) ? v : 0.0;
}

} // namespace

QStringList readCurrencies(Database &db)
{
    Query q(db, QStringLiteral("SELECT kisa FROM kurtanim ORDER BY kisa"));
    q.exec();
    QStringList codes;
    while (q.next()) {
        const QString kisa = q.text(QStringLiteral("kisa")).trimmed();
        if (!kisa.isEmpty() && !codes.contains(kisa))
            codes << kisa;
    }
    return codes;
}

double dayRate(Database &db, const QString &kisa, const QDate &day)
{
    Query q(db, QStringLiteral("SELECT tlsat FROM kur WHERE kisa = :kisa AND kurdate >= :gun AND kurdate < :ertesi "
                               "ORDER BY auto_no DESC"));
    q.bind(QStringLiteral("kisa"), kisa).bind(QStringLiteral("gun"), day).bind(QStringLiteral("ertesi"), day.addDays(1)).exec();
    return q.next() ? q.num(QStringLiteral("tlsat")) : 0.0;
}

ExchangeOutcome recordExchange(Session &s, const Exchange &e)
{
    if (const std::optional<Refusal> why = refusal(e)) {
        s.prompts->message(why->text);
        return why->outcome;
    }
    Database &db = s.db();
    const QDateTime now = s.clock->now();
    const QString cashier = s.ctx.cash_ed;
    const QString detay = e.kisa + QStringLiteral("  Döviz Bozdurma");
    Transaction tx(db);
    Query(db, QStringLiteral("INSERT INTO exchanget (kisa, kisacevir, toplam, kur, miktar, istar, emp) "
                             "VALUES (:kisa, :cevir, :toplam, :kur, :miktar, :tarih, :emp)"))
        .bind(QStringLiteral("kisa"), e.kisa)
        .bind(QStringLiteral("cevir"), kLira)
        .bind(QStringLiteral("toplam"), e.toplam)
        .bind(QStringLiteral("kur"), e.kur)
        .bind(QStringLiteral("miktar"), *e.miktar)
        .bind(QStringLiteral("tarih"), now.date())
        .bind(QStringLiteral("emp"), cashier)
        .exec();
    // The foreign money comes in under its own code, the lira go out.
    bookExchangeCash(db, cashier, now.date(), now.time(), detay, e.kisa, 0, *e.miktar);
    bookExchangeCash(db, cashier, now.date(), now.time(), detay, kNakit, e.toplam, 0);
    tx.commit();
    return ExchangeOutcome::Recorded;
}

void ExchangeModel::FormShow()
{
    m_currencies = readCurrencies(m_session->db());
    m_dvz.clear();
    m_kur = 0;
    m_fiy.clear();
    m_mik.clear();
    m_toplam = 0;
    m_topla.clear();
}

void ExchangeModel::dvzExit(const QString &kisa)
{
    m_dvz = kisa.trimmed();
    m_kur = m_dvz.isEmpty() ? 0.0 : dayRate(m_session->db(), m_dvz, m_session->clock->today());
    m_fiy = cents(m_kur) > 0 ? Formats::fieldText(m_kur) : QString();
    mikChanged(m_mik);
}

void ExchangeModel::mikChanged(const QString &text)
{
    m_mik = text.trimmed();
    if (m_mik.isEmpty()) {
        m_toplam = 0;
        m_topla.clear();
        return;
    }
    m_toplam = cents(m_kur * quantityOf(m_mik)) / 100.0;
    m_topla = Formats::money(m_toplam);
}

void ExchangeModel::pressKey(const QString &caption)
{
    if (const std::optional<QString> entry = PaymentModel::typed(m_mik, caption))
        mikChanged(*entry);
}

void ExchangeModel::backspace()
{
    mikChanged(m_mik.chopped(qMin<qsizetype>(1, m_mik.size())));
}

void ExchangeModel::sil()
{
    mikChanged(QString());
}

ExchangeOutcome ExchangeModel::kaydet()
{
    Exchange e{m_dvz, m_kur, std::nullopt, m_toplam};
    if (!m_mik.isEmpty())
        e.miktar = quantityOf(m_mik);
    const ExchangeOutcome r = recordExchange(*m_session, e);
    if (r == ExchangeOutcome::Recorded) {
        m_dvz.clear();
        m_kur = 0;
        m_fiy.clear();
        mikChanged(QString());
    }
    return r;
}

} // namespace jux
