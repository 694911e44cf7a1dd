#include "orders/genius_export.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "domain/bill_layout1.h"
#include "domain/dikkat.h"
#include "domain/genius_link.h"
#include "domain/terminal_settings.h"

#include <algorithm>

namespace jux {

namespace {

const QString kNotExported = QStringLiteral("Hesap Genius3'e aktarılamadı, masa kapatılmadı  !");
const QString kLinkFailed = QStringLiteral("IBM Sunucu Baglantı Hatası");

// What a check line takes from the product (Q_ITEMS), as the stock import
// filled it: the Genius3 card, VAT department and rate, barcode and unit.
struct GeniusProduct
{
    qint64 TANIMI = 0;
    qint64 KALITE = 0;
    double KDV = 0;
    QString BARKOD;
    QString BIRIM;
};

GeniusProduct readProduct(Database &db, const QString &kodu)
{
    Query q(db, QStringLiteral("SELECT TANIMI, KALITE, KDV, BARKOD, BIRIM FROM Q_ITEMS WHERE KODU = :kodu "
                               "ORDER BY URUN_ID"));
    q.bind(QStringLiteral("kodu"), kodu).exec();
    GeniusProduct p;
    if (q.next()) {
        // Keys typed by hand may be no number: Genius3 then gets 0.
        p.TANIMI = q.text(QStringLiteral("TANIMI")).trimmed().toLongLong();
        p.KALITE = q.text(QStringLiteral("KALITE")).trimmed().toLongLong();
        p.KDV = q.num(QStringLiteral("KDV"));
        p.BARKOD = q.text(QStringLiteral("BARKOD"));
        p.BIRIM = q.text(QStringLiteral("BIRIM"));
    }
    return p;
}

// One line of the check, before it has its id.
struct CheckLine
{
    OrderLine line;
    GeniusProduct product;
    double discount = 0;
};

// The bill's lines as the check takes them: largest first (lines of one
// amount in their order on the table), each with its product and its
// share of the discount.
QList<CheckLine> checkLines(Database &db, const BillSnapshot &bill)
{
    QList<OrderLine> lines = bill.satirlar;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const OrderLine &a, const OrderLine &b) { return cents(a.total) > cents(b.total); });
    QList<double> totals;
    for (const OrderLine &l : lines)
        totals << l.total;
    const QList<double> discounts = geniusLineDiscounts(totals, bill.masahar.indtotal);
    QList<CheckLine> out;
    for (qsizetype i = 0; i < lines.size(); ++i)
        out << CheckLine{lines.at(i), readProduct(db, lines.at(i).ReceteKodu), discounts.at(i)};
    return out;
}

// The Genius3 parameters row (the first Q_IBM_ENT row), locked for this
// transaction: every export takes it before reading Genius3's table
// numbers, so exports follow one another.
struct GeniusParameters
{
    qint64 Q_I = 0;
    qint64 FK_POS = 0;
    qint64 FK_USER = 0;
    qint64 kasano = 0;
};

GeniusParameters lockParameters(Database &db)
{
    Query lock(db, QStringLiteral("UPDATE Q_IBM_ENT SET kasano = kasano WHERE Q_I = (SELECT min(Q_I) FROM Q_IBM_ENT)"));
    lock.exec();
    Query q(db, QStringLiteral("SELECT Q_I, FK_POS, FK_USER, kasano FROM Q_IBM_ENT ORDER BY Q_I"));
    q.exec();
    if (lock.rowsAffected() < 1 || !q.next())
        throw DbError(QStringLiteral("Q_IBM_ENT holds no row"),
                      QStringLiteral("Merkezi Sistem Parametrelerinde Genius3 satırı yok"));
    return GeniusParameters{q.key(QStringLiteral("Q_I")), q.key(QStringLiteral("FK_POS")),
                            q.key(QStringLiteral("FK_USER")), q.key(QStringLiteral("kasano"))};
}

// The table number of a new check: the lowest one of a check Genius3 has
// closed, whose header then goes; else one above the highest in use.
int takeTableNumber(Database &genius)
{
    Query closed(genius, QStringLiteral("SELECT TABLE_NUM FROM CHECK_HEADER WHERE TABLE_NUM <> 0 "
                                        "AND FK_TRANSACTION_HEADER IS NOT NULL ORDER BY TABLE_NUM"));
    closed.exec();
    if (closed.next()) {
        const int n = closed.integer(QStringLiteral("TABLE_NUM"));
        Query(genius, QStringLiteral("DELETE FROM CHECK_HEADER WHERE TABLE_NUM = :n"))
            .bind(QStringLiteral("n"), n)
            .exec();
        return n;
    }
    Query highest(genius, QStringLiteral("SELECT coalesce(max(TABLE_NUM), 0) AS n FROM CHECK_HEADER"));
    highest.exec().next();
    return highest.integer(QStringLiteral("n")) + 1;
}

void insertHeader(Database &genius, const BillSnapshot &bill, int tableNum, const GeniusParameters &p,
                  const QDateTime &today)
{
    Query(genius, QStringLiteral(
        "INSERT INTO CHECK_HEADER (ID, TABLE_NUM, FK_POS, FK_USER, FK_OPENING_USER, FK_CLOSING_USER, TRANS_DATE, "
        "GROSS_TOTAL, BILL_NUMBER, DISCOUNT_PERCENT) "
        "VALUES (:id, :masa, :pos, :user, :user, :user, :tarih, :brut, 0, :indirim)"))
        .bind(QStringLiteral("id"), bill.adisyon)
        .bind(QStringLiteral("masa"), tableNum)
        .bind(QStringLiteral("pos"), p.FK_POS)
        .bind(QStringLiteral("user"), p.FK_USER)
        .bind(QStringLiteral("tarih"), today)
        .bind(QStringLiteral("brut"), bill.masahar.subtotal)
        .bind(QStringLiteral("indirim"), bill.masahar.indtotal)
        .exec();
}

void insertLine(Database &genius, qint64 checkId, qint64 id, const CheckLine &c, const QDateTime &today)
{
    // A product sold by the piece goes in pieces, any other in thousandths.
    const bool pieces = c.product.BIRIM.trimmed() == QLatin1String("1");
    Query(genius, QStringLiteral(
        "INSERT INTO CHECK_LINE (ID, FK_CHECK_HEADER, LINE_NO, FK_CHECK_LINE, ITEM_TYPE, VAT_PERCENT, "
        "FK_DEPARTMENT_VAT, AMOUNT, FK_UNIT, FK_PAYMENT_TYPE, UNIT_PRICE, ORG_UNIT_PRICE, FK_STOCK_CARD, "
        "STOCK_CODE, DESCRIPTION, BARCODE, CREATE_DATE, MODIFY_DATE, FK_USER_CREATE, FK_USER_MODIFY, "
        "FK_STORE_LU, FK_STORE_LS, UPDATESEQ, CURRENCY_UNIT_PRICE, MULDIV, DISCOUNT_TOTAL) "
        "VALUES (:id, :check, :id, 0, 0, :kdv, :kalite, :amount, 1, 0, :fiyat, :fiyat, :kart, "
        ":kod, :ad, :barkod, :tarih, :tarih, 0, 0, 0, 0, 1, 0, :muldiv, :indirim)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("check"), checkId)
        .bind(QStringLiteral("kdv"), c.product.KDV)
        .bind(QStringLiteral("kalite"), c.product.KALITE)
        .bind(QStringLiteral("amount"), pieces ? c.line.adet : c.line.adet * 1000)
        .bind(QStringLiteral("fiyat"), c.line.bfiyat)
        .bind(QStringLiteral("kart"), c.product.TANIMI)
        .bind(QStringLiteral("kod"), c.line.ReceteKodu)
        .bind(QStringLiteral("ad"), c.line.ReceteAdi)
        .bind(QStringLiteral("barkod"), c.product.BARKOD)
        .bind(QStringLiteral("tarih"), today)
        .bind(QStringLiteral("muldiv"), pieces ? 1.0 : 1000.0)
        .bind(QStringLiteral("indirim"), c.discount)
        .exec();
}

void tellNotExported(Session &s, const QString &why)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, kNotExported, why));
}

} // namespace

bool geniusExportOn(Database &db)
{
    return readFirstTerminalSettings(db).ibmaktar;
}

QList<double> geniusLineDiscounts(const QList<double> &totals, double indtotal)
{
    QList<double> out;
    qint64 left = cents(indtotal);
    for (double total : totals) {
        qint64 d = 0;
        if (totals.size() == 1) {
            d = cents(indtotal);
        } else if (left > 0) {
            d = std::min(left, cents(total));
            // A line of a negative amount takes nothing off.
            d = std::max<qint64>(d, 0);
            left -= d;
        }
        // A line given away carries the mark of a whole discount.
        if (cents(total) == 0)
            d = 10000;
        out << d / 100.0;
    }
    return out;
}

GeniusCheck exportGeniusCheck(Session &s, const BillSnapshot &bill)
{
    if (!connectGeniusLink(s))
        throw DbError(QStringLiteral("the Genius3 link did not connect"), kLinkFailed);
    Database &db = s.db();
    Database &genius = *s.ibmdata;
    const QList<CheckLine> lines = checkLines(db, bill);
    const QDateTime today(s.clock->today(), QTime(0, 0));

    Transaction own(db);
    const GeniusParameters p = lockParameters(db);
    GeniusCheck check;
    check.ID = bill.adisyon;
    check.lastLineId = p.kasano;
    {
        Transaction tx(genius);
        withdrawGeniusCheck(genius, bill.adisyon);
        check.TABLE_NUM = takeTableNumber(genius);
        insertHeader(genius, bill, check.TABLE_NUM, p, today);
        for (const CheckLine &c : lines) {
            // A line given away at no price is no sale of Genius3's.
            if (cents(c.line.bfiyat) == 0)
                continue;
            insertLine(genius, bill.adisyon, ++check.lastLineId, c, today);
            ++check.lines;
        }
        Query(db, QStringLiteral("UPDATE Q_IBM_ENT SET masa = :masa, kasano = :kasano WHERE Q_I = :id"))
            .bind(QStringLiteral("masa"), QString::number(check.TABLE_NUM))
            .bind(QStringLiteral("kasano"), check.lastLineId)
            .bind(QStringLiteral("id"), p.Q_I)
            .exec();
        // Genius3 first: until its check is in, no other export may read
        // Genius3's table numbers, so the lock is held past this commit.
        tx.commit();
    }
    try {
        own.commit();
    } catch (const DbError &) {
        withdrawGeniusCheck(genius, bill.adisyon);
        throw;
    }
    return check;
}

void withdrawGeniusCheck(Database &genius, qint64 id)
{
    Transaction tx(genius);
    Query(genius, QStringLiteral("DELETE FROM CHECK_LINE WHERE FK_CHECK_HEADER = :id")).bind(QStringLiteral("id"), id).exec();
    Query(genius, QStringLiteral("DELETE FROM CHECK_HEADER WHERE ID = :id")).bind(QStringLiteral("id"), id).exec();
    tx.commit();
}

CloseStep geniusExportStep(const std::shared_ptr<std::optional<GeniusCheck>> &exported)
{
    CloseStep step;
    step.run = [exported](Session &s, const BillSnapshot &bill) {
        try {
            *exported = exportGeniusCheck(s, bill);
            return true;
        } catch (const DbError &e) {
            tellNotExported(s, e.message());
            return false;
        }
    };
    step.undo = [exported](Session &s) {
        if (*exported && s.ibmdata)
            withdrawGeniusCheck(*s.ibmdata, (*exported)->ID);
        exported->reset();
    };
    return step;
}

DocumentPrint printTransferBill(Session &s, const BillSnapshot &bill, const GeniusCheck &check)
{
    BillSnapshot printed = bill;
    printed.ibmMasa = QString::number(check.TABLE_NUM);
    const DocumentPrint d = printDocument(s, BillLayout1(printed, s.clock->now(), true), QStringLiteral("c350.txt"),
                                          bill.salon.which_port, QStringLiteral("Adisyon"));
    if (!d.printed)
        dikkat(s, printerFailedText(d));
    return d;
}

} // namespace jux
