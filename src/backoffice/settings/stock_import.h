#pragma once

#include "core/session/session.h"

#include <QList>

namespace jux {

// What "Çalıştır" of the central parameters does with Genius3's stock cards.
enum class StockImport {
    None,    // neither choice: the Genius3 link is only connected again
    Full,    // "Stok Kartlarını Al (Yeni Kurulum) ": the products become Genius3's cards
    Update,  // "Stok Kartlarını Güncelle": prices and names follow Genius3, new cards come in
};

// A Genius3 stock card as it becomes a product (Q_ITEMS): its price, VAT,
// barcode and sales stop found among the rows read.
struct StockCard
{
    qint64 id = 0;              // TANIMI: the card's key in Genius3
    QString code;               // KODU
    QString description;        // ADI
    QString unit;               // BIRIM: "1" = sold by the piece
    double price = 0;           // SFIYAT; 0 for a card without a price row
    double vatPercent = 0;      // KDV; 0 when its VAT matches no row
    qint64 vatNum = 0;          // KALITE: the VAT row's number; 0 likewise
    QString barcode;            // BARKOD; empty for a card without one
    bool salesStopped = false;  // satis_dur: the card is marked inactive
};

// Reads Genius3's stock tables, each of the five once, and makes the
// products of its cards, in the order of their keys. A card with two
// barcodes or more takes the second, and the price its price number names
// when the card has that price.
QList<StockCard> readStockCards(Database &genius);

struct StockImportResult
{
    bool connected = false;  // false: "BAGLANTI HATASI" was said, nothing changed
    int inserted = 0;
    int updated = 0;
};

// "Çalıştır": connects the Genius3 link again from the first Q_IBM_ENT row
// (connectGeniusLink) and says "BAGLANTI HATASI" when it cannot. A full
// import replaces the product groups, the options, the products and their
// recipes by Genius3's cards, all in group "EXTRA"; an update sets the
// price, name, VAT, barcode, unit and sales stop of every product whose
// code a card has and adds the cards that are no product yet, deleting
// nothing. Either writes in one transaction on the program's database and
// says "Tamamlandı" after its commit; a database error on either side
// propagates with nothing changed.
StockImportResult importStockCards(Session &s, StockImport mode);

} // namespace jux
