/*
 * Records a currency exchange in the cashier's cash box. The typed currency, rate, quantity and
 * computed total are checked first; then one transaction writes the exchange row and two cash book
 * rows, with the foreign money coming in under its own code and lira going out as "NAKIT".
 * ExchangeModel holds the screen's state: currency, day's rate, rate text, quantity and total
 * text. Every change of quantity or currency ends in mikChanged, which keeps the total in step.
 * kaydet passes that state to recordExchange and clears it only once the exchange is recorded.
 */
#include "orders/currency_exchange.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/keypad/typed_number.h"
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
    // HESADI, AHESAP and AADI all carry the cashier's name, bound once as :kasa.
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

// Checks run in this order: currency, rate, quantity, then the computed total. The first that
// fails gives the outcome and the text shown. `toplam` is written only when every check passes. A
// rate that rounds to 0 cents, such as 0.004, counts as missing.
std::optional<Refusal> refusal(const Exchange &e, double *toplam)
{
    if (e.kisa.trimmed().isEmpty())
        return Refusal{ExchangeOutcome::CurrencyMissing, QStringLiteral("Döviz Tipi Boş Olamaz")};
    if (cents(e.kur) <= 0)
        return Refusal{ExchangeOutcome::RateMissing, QStringLiteral("Döviz Miktarı Boş Olamaz")};
    if (e.miktar.trimmed().isEmpty())
        return Refusal{ExchangeOutcome::QuantityMissing, QStringLiteral("Miktar Boş Olamaz")};
    QString why;
    const std::optional<double> total = exchangeTotal(e.kur, e.miktar, &why);
    if (!total)
        return Refusal{ExchangeOutcome::NumberRefused, why};
    if (cents(*total) <= 0)
        return Refusal{ExchangeOutcome::TotalMissing, QStringLiteral("Toplam Boş Olamaz")};
    *toplam = *total;
    return std::nullopt;
}

} // namespace

// Each trimmed, non-empty code appears once, in code order, even when several kurtanim rows carry
// it.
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

// Takes the selling rate of the newest row (highest auto_no) dated from the day's midnight up to
// the next one. It returns 0 when the day has no row, and the screen then shows no rate.
double dayRate(Database &db, const QString &kisa, const QDate &day)
{
    Query q(db, QStringLiteral("SELECT tlsat FROM kur WHERE kisa = :kisa AND kurdate >= :gun AND kurdate < :ertesi "
                               "ORDER BY auto_no DESC"));
    q.bind(QStringLiteral("kisa"), kisa).bind(QStringLiteral("gun"), day).bind(QStringLiteral("ertesi"), day.addDays(1)).exec();
    return q.next() ? q.num(QStringLiteral("tlsat")) : 0.0;
}

// `refusal` may be null; it is filled only when the quantity or the total is refused.
std::optional<double> exchangeTotal(double kur, const QString &miktar, QString *refusal)
{
    const TypedNumber quantity = TypedNumber::read(miktar, NumberKind::Amount);
    if (!quantity) {
        if (refusal)
            *refusal = quantity.refusal();
        return std::nullopt;
    }
    // The product is checked as the number it is, before it is rounded to
    // the cent: a total beyond what the books keep is refused, never cut.
    const double product = kur * quantity.value();
    // The product is read back as two-decimal text through the same Amount checker as typed input,
    // so a rate of 30.5 and a quantity of 12 are checked as "366.00".
    const TypedNumber total = TypedNumber::read(QString::number(product, 'f', 2), NumberKind::Amount);
    if (!total) {
        if (refusal)
            *refusal = total.refusal();
        return std::nullopt;
    }
    return roundedToCents(product);
}

ExchangeOutcome recordExchange(Session &s, const Exchange &e)
{
    double toplam = 0;
    if (const std::optional<Refusal> why = refusal(e, &toplam)) {
        s.prompts->message(why->text);
        return why->outcome;
    }
    // The quantity already passed the checks in refusal, so reading it again yields a value.
    const double miktar = TypedNumber::read(e.miktar, NumberKind::Amount).value();
    Database &db = s.db();
    const QDateTime now = s.clock->now();
    const QString cashier = s.ctx.cash_ed;
    const QString detay = e.kisa + QStringLiteral("  Döviz Bozdurma");
    // The exchange row and both cash rows are committed together, so the cash box never shows one
    // side of an exchange without the other.
    Transaction tx(db);
    Query(db, QStringLiteral("INSERT INTO exchanget (kisa, kisacevir, toplam, kur, miktar, istar, emp) "
                             "VALUES (:kisa, :cevir, :toplam, :kur, :miktar, :tarih, :emp)"))
        .bind(QStringLiteral("kisa"), e.kisa)
        .bind(QStringLiteral("cevir"), kLira)
        .bind(QStringLiteral("toplam"), toplam)
        .bind(QStringLiteral("kur"), e.kur)
        .bind(QStringLiteral("miktar"), miktar)
        .bind(QStringLiteral("tarih"), now.date())
        .bind(QStringLiteral("emp"), cashier)
        .exec();
    // The foreign money comes in under its own code, the lira go out.
    bookExchangeCash(db, cashier, now.date(), now.time(), detay, e.kisa, 0, miktar);
    bookExchangeCash(db, cashier, now.date(), now.time(), detay, kNakit, toplam, 0);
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
    m_topla.clear();
}

void ExchangeModel::dvzExit(const QString &kisa)
{
    m_dvz = kisa.trimmed();
    // An empty currency sets the rate to 0 without a lookup. The quantity already typed is then
    // recomputed against the new rate.
    m_kur = m_dvz.isEmpty() ? 0.0 : dayRate(m_session->db(), m_dvz, m_session->clock->today());
    m_fiy = cents(m_kur) > 0 ? Formats::fieldText(m_kur) : QString();
    mikChanged(m_mik);
}

void ExchangeModel::mikChanged(const QString &text)
{
    m_mik = text.trimmed();
    // The total follows the quantity as rate × quantity, shown as the
    // number it is; a quantity or a total the checker refuses shows none
    // ("Kaydet" tells why).
    const std::optional<double> total = m_mik.isEmpty() ? std::nullopt : exchangeTotal(m_kur, m_mik);
    m_topla = total ? Formats::fieldText(*total) : QString();
}

void ExchangeModel::pressKey(const QString &caption)
{
    // An empty result leaves the quantity and the total as they are.
    const std::optional<QString> entry = PaymentModel::typed(m_mik, caption);
    if (!entry)
        return;
    const TypedNumber typed = TypedNumber::read(*entry, NumberKind::Amount);
    // Only an entry too large is refused here, with a message. Other faults still reach
    // mikChanged, where they simply show no total.
    if (typed.fault() == TypedNumber::Fault::TooLarge) {
        m_session->prompts->message(typed.refusal());
        return;
    }
    mikChanged(*entry);
}

void ExchangeModel::backspace()
{
    // Drops the last character; on an empty quantity nothing is removed.
    mikChanged(m_mik.chopped(qMin<qsizetype>(1, m_mik.size())));
}

void ExchangeModel::sil()
{
    mikChanged(QString());
}

ExchangeOutcome ExchangeModel::kaydet()
{
    const ExchangeOutcome r = recordExchange(*m_session, Exchange{m_dvz, m_kur, m_mik});
    // After a refusal the typed values stay, so the person can correct them.
    if (r == ExchangeOutcome::Recorded) {
        m_dvz.clear();
        m_kur = 0;
        m_fiy.clear();
        mikChanged(QString());
    }
    return r;
}

} // namespace jux
