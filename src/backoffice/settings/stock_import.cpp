/*
 * Imports Genius3 stock cards into the program's products. readStockCards loads the VAT, price,
 * barcode and extension tables into hashes keyed by card, then walks STOCK_CARD once and assembles
 * each StockCard from them. importStockCards first sets up the link through importLink. Unless the
 * mode is None, it then reads the cards, empties the product tables for a full import, and updates
 * or inserts one Q_ITEMS row per card inside a single transaction, counting each outcome. Genius3
 * is reached through the session's ibmdata and the program's database through db().
 */
#include "backoffice/settings/stock_import.h"

#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "core/db/transaction.h"
#include "domain/genius_link.h"

#include <QHash>

namespace jux {

namespace {

// One STOCK_PRICE row of a card: its price number, which a barcode's CK_STOCK_PRICE_NO can name,
// and its unit price.
struct Price
{
    int num = 0;
    double unitPrice = 0;
};

// One STOCK_BARCODE row: the barcode and the price number it sells at.
struct Barcode
{
    QString barcode;
    int priceNo = 0;
};

const QString kGroup = QStringLiteral("EXTRA");

// Binds every column that both the insert and the update write; the card's Genius3 key and VAT
// number are bound as text.
void bindCard(Query &q, const StockCard &card, const QString &kodu)
{
    q.bind(QStringLiteral("kodu"), kodu)
        .bind(QStringLiteral("adi"), card.description)
        .bind(QStringLiteral("tanimi"), QString::number(card.id))
        .bind(QStringLiteral("sfiyat"), card.price)
        .bind(QStringLiteral("kdv"), card.vatPercent)
        .bind(QStringLiteral("barkod"), card.barcode)
        .bind(QStringLiteral("kalite"), QString::number(card.vatNum))
        .bind(QStringLiteral("birim"), card.unit)
        .bind(QStringLiteral("satis_dur"), card.salesStopped);
}

// A new product of the card: sold (URUN), not a stock item (STOK), in the
// group EXTRA, which the import does not create.
void insertProduct(Database &db, const StockCard &card, const QString &kodu)
{
    // Besides URUN and STOK, the insert fixes AFIYAT at 1 and SIRA at 0, and receno takes the
    // product's code.
    Query q(db, QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, TANIMI, GRUP, SFIYAT, URUN, KDV, receno, BARKOD, STOK, "
                               "AFIYAT, SIRA, KALITE, BIRIM, satis_dur) VALUES (:kodu, :adi, :tanimi, :grup, :sfiyat, "
                               "1, :kdv, :receno, :barkod, 0, 1, 0, :kalite, :birim, :satis_dur)"));
    bindCard(q, card, kodu);
    q.bind(QStringLiteral("grup"), kGroup).bind(QStringLiteral("receno"), kodu).exec();
}

// True when a product had the card's code.
bool updateProduct(Database &db, const StockCard &card, const QString &kodu)
{
    Query q(db, QStringLiteral("UPDATE Q_ITEMS SET satis_dur = :satis_dur, BIRIM = :birim, KALITE = :kalite, "
                               "BARKOD = :barkod, KDV = :kdv, SFIYAT = :sfiyat, TANIMI = :tanimi, ADI = :adi "
                               "WHERE KODU = :kodu"));
    bindCard(q, card, kodu);
    q.exec();
    // Zero rows affected means no product had this code, and the caller then inserts one.
    return q.rowsAffected() > 0;
}

} // namespace

QList<StockCard> readStockCards(Database &genius)
{
    QHash<qint64, double> vat;
    {
        // Each lookup table is read once up front, so the card loop below runs no query per card.
        Query q(genius, QStringLiteral("SELECT NUM, PERCENTAGE FROM VAT"));
        q.exec();
        while (q.next())
            vat.insert(q.key(QStringLiteral("NUM")), q.num(QStringLiteral("PERCENTAGE")));
    }
    QHash<qint64, QList<Price>> prices;
    {
        Query q(genius, QStringLiteral("SELECT FK_STOCK_CARD, NUM, UNIT_PRICE FROM STOCK_PRICE "
                                       "ORDER BY FK_STOCK_CARD, NUM, ID"));
        q.exec();
        while (q.next())
            prices[q.key(QStringLiteral("FK_STOCK_CARD"))].append(
                {q.integer(QStringLiteral("NUM")), q.num(QStringLiteral("UNIT_PRICE"))});
    }
    QHash<qint64, QList<Barcode>> barcodes;
    {
        Query q(genius, QStringLiteral("SELECT FK_STOCK_CARD, BARCODE, CK_STOCK_PRICE_NO FROM STOCK_BARCODE "
                                       "ORDER BY FK_STOCK_CARD, ID"));
        q.exec();
        while (q.next())
            barcodes[q.key(QStringLiteral("FK_STOCK_CARD"))].append(
                {q.text(QStringLiteral("BARCODE")), q.integer(QStringLiteral("CK_STOCK_PRICE_NO"))});
    }
    QHash<qint64, bool> active;
    {
        Query q(genius, QStringLiteral("SELECT FK_STOCK_CARD, ACTIVE FROM STOCK_CARD_EXTENSION ORDER BY FK_STOCK_CARD"));
        q.exec();
        while (q.next()) {
            const qint64 card = q.key(QStringLiteral("FK_STOCK_CARD"));
            // Only a card's first extension row counts; later rows for the same card are ignored.
            if (!active.contains(card))
                active.insert(card, q.integer(QStringLiteral("ACTIVE")) != 0);
        }
    }

    QList<StockCard> cards;
    Query q(genius, QStringLiteral("SELECT ID, CODE, DESCRIPTION, UNIT_DIVISOR, FK_DEPARTMENT_VAT FROM STOCK_CARD "
                                   "ORDER BY ID"));
    q.exec();
    while (q.next()) {
        StockCard c;
        c.id = q.key(QStringLiteral("ID"));
        c.code = q.text(QStringLiteral("CODE"));
        c.description = q.text(QStringLiteral("DESCRIPTION"));
        c.unit = q.text(QStringLiteral("UNIT_DIVISOR"));
        const QList<Price> cardPrices = prices.value(c.id);
        // A card without a price row keeps price 0.
        if (!cardPrices.isEmpty())
            c.price = cardPrices.first().unitPrice;
        const qint64 vatNum = q.key(QStringLiteral("FK_DEPARTMENT_VAT"));
        // An FK_DEPARTMENT_VAT that matches no VAT row leaves vatNum and vatPercent at 0.
        if (const auto v = vat.constFind(vatNum); v != vat.constEnd()) {
            c.vatNum = vatNum;
            c.vatPercent = *v;
        }
        const QList<Barcode> cardBarcodes = barcodes.value(c.id);
        // Example: barcodes A (price no 1) and B (price no 2), with prices 1 → 10 and 2 → 12, give
        // the card barcode B and price 12. Without a price number 2 it would keep 10, its first
        // price.
        if (cardBarcodes.size() == 1) {
            c.barcode = cardBarcodes.first().barcode;
        } else if (cardBarcodes.size() > 1) {
            const Barcode &second = cardBarcodes.at(1);
            c.barcode = second.barcode;
            for (const Price &p : cardPrices) {
                if (p.num == second.priceNo) {
                    c.price = p.unitPrice;
                    break;
                }
            }
        }
        // A card without an extension row counts as active, so its sales are not stopped.
        c.salesStopped = !active.value(c.id, true);
        cards.append(c);
    }
    return cards;
}

namespace {

// The Genius3 link to import over: pointed at the server of the first
// Q_IBM_ENT row and connected again; without a server there, the link as
// it is, when it is open.
bool importLink(Session &s)
{
    Query q(s.db(), QStringLiteral("SELECT FK_IP_NUM FROM Q_IBM_ENT ORDER BY Q_I"));
    q.exec();
    const QString server = q.next() ? q.text(QStringLiteral("FK_IP_NUM")) : QString();
    // A blank server means no reconnect: the import goes on only if ibmdata exists and is already
    // open.
    if (server.trimmed().isEmpty())
        return s.ibmdata && s.ibmdata->isOpen();
    return connectGeniusLink(s);
}

} // namespace

StockImportResult importStockCards(Session &s, StockImport mode)
{
    StockImportResult result;
    // A failed link returns with connected false and both counts 0, before any read or write.
    if (!importLink(s)) {
        s.prompts->message(QStringLiteral("BAGLANTI HATASI"));
        return result;
    }
    result.connected = true;
    if (mode != StockImport::None) {
        const QList<StockCard> cards = readStockCards(*s.ibmdata);
        Database &db = s.db();
        // A code is looked up as the product table keeps it.
        const int codeWidth = columnWidth(QStringLiteral("Q_ITEMS"), QStringLiteral("KODU"));
        Transaction tx(db);
        // The four tables are emptied inside the same transaction as the inserts, so the deletes
        // are committed only together with the new products.
        if (mode == StockImport::Full) {
            for (const char *table : {"Q_Grups", "Q_ITEMS_ORTAK", "Q_ITEMS", "Q_ITEMS_DETAY"})
                Query(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))).exec();
        }
        for (const StockCard &card : cards) {
            const QString kodu = storedText(card.code, codeWidth);
            // In Update mode a card whose code matches a product updates it. Any other card, and
            // every card in Full mode, is inserted. For example, Update with 3 cards of which 2
            // match gives updated 2 and inserted 1.
            if (mode == StockImport::Update && updateProduct(db, card, kodu)) {
                ++result.updated;
                continue;
            }
            insertProduct(db, card, kodu);
            ++result.inserted;
        }
        tx.commit();
    }
    // Tamamlandı is also said for None, after only the link was connected.
    s.prompts->message(QStringLiteral("Tamamlandı"));
    return result;
}

} // namespace jux
