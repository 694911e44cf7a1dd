/*
 * Books the close of a table: readBooking loads the table's header and lines and resolves the
 * buyer, and the book functions then write cash book rows (Q_kasa_detay), customer and hall ledger
 * rows (Q_Customer_details), stock movements (Q_Items_mov) and the bill register (Q_adisyon).
 * stok_yaz turns each order line into a product row and one row per recipe component, plus waste
 * rows when the close asks for them. It reads products and recipes through a Catalogue that caches
 * them for that one close, and writes the rows in batches. bookPaidBill runs cash book, customer
 * ledger, stock and register in that order inside one Transaction, and every write takes its date,
 * time, hall, bill number and header figures from the same Booking.
 */
#include "domain/booking.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "core/text/yarim_yuvarla.h"
#include "domain/customer_account.h"
#include "domain/table_load.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace jux {

namespace {

// The group of the hall's own account, also given to the walk-in buyer.
const QString kHallAccountGroup = QStringLiteral("Kasa");

// The value as its shortest text gives it back: the discount's steps each
// went through their text form, and the stored amounts follow that.
double viaText(double x)
{
    // Fifteen significant digits drop the binary noise of a step: 0.1 + 0.2, stored as
    // 0.30000000000000004, comes back as 0.3.
    return QString::number(x, 'g', 15).toDouble();
}

// A product as its stock rows name it.
struct Product
{
    QString KODU;
    QString ADI;
    QString GRUP;
    double KDV = 0;
};

// A recipe component with what its own product row adds.
struct Component
{
    qint64 U_ID = 0;
    QString StokKodu;
    QString StokAdi;
    double Miktar = 0;
    double Tutar = 0;
    QString AMBMIKTAR;
    double firemik = 0;
    double firetut = 0;
    QString GRUP;       // the component's own product group
    double BIRIMAGR = 0;
};

// Products and recipes read once per close, however many lines share them.
class Catalogue
{
public:
    explicit Catalogue(Database &db) : m_db(db) {}

    // Reads the products and recipes of the table's lines in two
    // statements, whatever the number of lines: a close's lines are the
    // table's. A line of another product is still read on its own.
    void readTable(const QString &hall, const QString &table)
    {
        // The LEFT JOIN keeps a line whose code has no Q_ITEMS row; its KODU then reads as NULL.
        Query products(m_db, QStringLiteral(
            "SELECT DISTINCT d.ReceteKodu AS linekodu, i.KODU, i.ADI, i.GRUP, i.KDV "
            "FROM Q_master_detay d LEFT JOIN Q_ITEMS i ON i.KODU = d.ReceteKodu "
            "WHERE d.hall_name = :hall AND d.masa = :masa"));
        products.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
        // Both run before either is looked at: in a pipeline they travel
        // together.
        Query recipes(m_db, kRecipeColumns + QStringLiteral(
            "WHERE d.ReceteKodu IN (SELECT ReceteKodu FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa) "
            "ORDER BY d.ReceteKodu, d.U_ID"));
        recipes.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
        while (products.next()) {
            const QString code = products.text(QStringLiteral("linekodu"));
            std::optional<Product> p;
            // A NULL KODU marks a code the table uses but the stock does not know; it is
            // remembered as empty so that product() need not ask again.
            if (!products.isNull(QStringLiteral("KODU")))
                p = Product{products.text(QStringLiteral("KODU")), products.text(QStringLiteral("ADI")),
                            products.text(QStringLiteral("GRUP")), products.num(QStringLiteral("KDV"))};
            // A code that comes back on several rows keeps its first one.
            if (!m_tableProducts.contains(code))
                m_tableProducts.insert(code, p);
        }
        QHash<QString, QList<Component>> parts;
        while (recipes.next())
            parts[recipes.text(QStringLiteral("ReceteKodu"))].append(component(recipes));
        // Every table code gets an entry, an empty list when its recipe has no components, so
        // recipe() finds it in the cache and runs no query for it.
        for (auto it = m_tableProducts.constBegin(); it != m_tableProducts.constEnd(); ++it)
            m_recipes.insert(it.key(), sorted(parts.value(it.key())));
    }

    // Looks first in the resolved cache, then among the table's products, and only then runs one
    // query for the code. An unknown code gives the line's own code and name with an empty group
    // and a VAT of 0, and is cached so that it is not read again.
    Product product(const OrderLine &line)
    {
        auto it = m_products.constFind(line.ReceteKodu);
        if (it != m_products.constEnd())
            return *it;
        if (auto t = m_tableProducts.constFind(line.ReceteKodu); t != m_tableProducts.constEnd()) {
            // A product that is gone keeps the line's own code and name.
            const Product p = t->value_or(Product{line.ReceteKodu, line.ReceteAdi, QString(), 0});
            return *m_products.insert(line.ReceteKodu, p);
        }
        Query q(m_db, QStringLiteral("SELECT KODU, ADI, GRUP, KDV FROM Q_ITEMS WHERE KODU = :kodu"));
        q.bind(QStringLiteral("kodu"), line.ReceteKodu).exec();
        Product p{line.ReceteKodu, line.ReceteAdi, QString(), 0};
        if (q.next())
            p = {q.text(QStringLiteral("KODU")), q.text(QStringLiteral("ADI")), q.text(QStringLiteral("GRUP")),
                 q.num(QStringLiteral("KDV"))};
        m_products.insert(line.ReceteKodu, p);
        return p;
    }

    const QList<Component> &recipe(const QString &kodu)
    {
        auto it = m_recipes.constFind(kodu);
        if (it != m_recipes.constEnd())
            return *it;
        // Runs only for a code that readTable did not bring in; the result is sorted and cached
        // like the table's recipes.
        Query q(m_db, kRecipeColumns + QStringLiteral("WHERE d.ReceteKodu = :kodu ORDER BY d.U_ID"));
        q.bind(QStringLiteral("kodu"), kodu).exec();
        QList<Component> parts;
        while (q.next())
            parts.append(component(q));
        parts = sorted(parts);
        return *m_recipes.insert(kodu, parts);
    }

private:
    // The component's group and unit come from its own Q_ITEMS row. The trailing blank lets a
    // WHERE clause follow directly.
    inline static const QString kRecipeColumns = QStringLiteral(
        "SELECT d.ReceteKodu, d.U_ID, d.StokKodu, d.StokAdi, d.Miktar, d.Tutar, d.AMBMIKTAR, d.firemik, d.firetut, "
        "       i.GRUP, i.BIRIMAGR "
        "FROM Q_ITEMS_DETAY d LEFT JOIN Q_ITEMS i ON i.KODU = d.StokKodu ");

    static Component component(const Query &q)
    {
        Component c;
        c.U_ID = q.key(QStringLiteral("U_ID"));
        c.StokKodu = q.text(QStringLiteral("StokKodu"));
        c.StokAdi = q.text(QStringLiteral("StokAdi"));
        c.Miktar = q.num(QStringLiteral("Miktar"));
        c.Tutar = q.num(QStringLiteral("Tutar"));
        c.AMBMIKTAR = q.text(QStringLiteral("AMBMIKTAR"));
        c.firemik = q.num(QStringLiteral("firemik"));
        c.firetut = q.num(QStringLiteral("firetut"));
        c.GRUP = q.text(QStringLiteral("GRUP"));
        c.BIRIMAGR = q.num(QStringLiteral("BIRIMAGR"));
        return c;
    }

    // By component name in Turkish order on both engines, so that a bill
    // books its rows in one order whichever database holds it.
    QList<Component> sorted(QList<Component> parts) const
    {
        // In Turkish order "Cam" comes before "Çay", which comes before "Dut". Components with
        // equal names keep their U_ID order.
        std::stable_sort(parts.begin(), parts.end(), [this](const Component &a, const Component &b) {
            const int c = m_turkish.compare(a.StokAdi, b.StokAdi);
            return c != 0 ? c < 0 : a.U_ID < b.U_ID;
        });
        return parts;
    }

    Database &m_db;
    QHash<QString, std::optional<Product>> m_tableProducts;
    QCollator m_turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    QHash<QString, Product> m_products;
    QHash<QString, QList<Component>> m_recipes;
};

// One row of Q_Items_mov; what all rows of a close share comes from the
// booking and the way the close books its stock.
struct MoveRow
{
    QString Islem;
    QString StokKodu;
    QString StokAdi;
    QString Grup;
    QString department;
    // Olcu and Birim are text columns; product rows leave them at "0".
    QString Olcu = QStringLiteral("0");
    QString Birim = QStringLiteral("0");
    double BIRIMMIK = 0;
    double Adet = 0;
    double Cikan = 0;
    double Fiyat = 0;
    double Tutar = 0;
    double Kdv = 0;
    bool urun = false;
    double Maliyet = 0;
    // Component and waste rows leave it empty, and it is written as NULL.
    std::optional<QString> ack;   // product rows only
};

// The rows one statement writes at most: the engines' limits on bound values
// (SQLite 32766) stay far off.
constexpr qsizetype kMovesPerStatement = 500;

// Writes the rows in order, as many as the limit allows in one statement:
// what all rows of the close share is bound once.
void insertMoves(Database &db, const Booking &b, const StockRows &how, const QList<MoveRow> &rows)
{
    // Each statement carries at most kMovesPerStatement rows: 1201 rows go out as 500, 500 and
    // 201. Each row binds 16 values of its own and the close binds 9 shared ones, so a full
    // statement binds 8009 values.
    for (qsizetype from = 0; from < rows.size(); from += kMovesPerStatement) {
        const qsizetype count = qMin(kMovesPerStatement, rows.size() - from);
        QString sql = QStringLiteral(
            "INSERT INTO Q_Items_mov (HESADI, Saat, adsno, Islem, tarih, StokKodu, StokAdi, Grup, department, Olcu, "
            "Birim, BIRIMMIK, Adet, Giren, Cikan, Fiyat, Tutar, Kdv, hesgrup, HESNO, urun, hall_name, Maliyet, Vade, "
            "ack, subeonay) VALUES ");
        for (qsizetype i = 0; i < count; ++i) {
            // Each row's own placeholders carry the row's index (":islem0", ":islem1", ...), while
            // the shared placeholders are the same in every row. Giren is always written as 0.
            sql += QStringLiteral("%1(:hesadi, :saat, :adsno, :islem%2, :tarih, :stokkodu%2, :stokadi%2, :grup%2, "
                                  ":department%2, :olcu%2, :birim%2, :birimmik%2, :adet%2, 0, :cikan%2, :fiyat%2, "
                                  ":tutar%2, :kdv%2, :hesgrup, :hesno, :urun%2, :hall, :maliyet%2, :vade, :ack%2, "
                                  ":subeonay)")
                       .arg(i == 0 ? QString() : QStringLiteral(", "))
                       .arg(i);
        }
        Query q(db, sql);
        q.bind(QStringLiteral("hesadi"), b.buyer.HESADI)
            .bind(QStringLiteral("saat"), b.saat)
            .bind(QStringLiteral("adsno"), double(b.bill))
            .bind(QStringLiteral("tarih"), b.tarih)
            .bind(QStringLiteral("hesgrup"), b.buyer.Grup)
            .bind(QStringLiteral("hesno"), b.buyer.HESNO)
            .bind(QStringLiteral("hall"), b.hall)
            .bind(QStringLiteral("vade"), how.Vade)
            .bind(QStringLiteral("subeonay"), how.Islem == kStockGenius);
        for (qsizetype i = 0; i < count; ++i) {
            const MoveRow &r = rows.at(from + i);
            const QString n = QString::number(i);
            q.bind(QStringLiteral("islem") + n, r.Islem)
                .bind(QStringLiteral("stokkodu") + n, r.StokKodu)
                .bind(QStringLiteral("stokadi") + n, r.StokAdi)
                .bind(QStringLiteral("grup") + n, r.Grup)
                .bind(QStringLiteral("department") + n, r.department)
                .bind(QStringLiteral("olcu") + n, r.Olcu)
                .bind(QStringLiteral("birim") + n, r.Birim)
                .bind(QStringLiteral("birimmik") + n, r.BIRIMMIK)
                .bind(QStringLiteral("adet") + n, r.Adet)
                .bind(QStringLiteral("cikan") + n, r.Cikan)
                .bind(QStringLiteral("fiyat") + n, r.Fiyat)
                .bind(QStringLiteral("tutar") + n, r.Tutar)
                .bind(QStringLiteral("kdv") + n, r.Kdv)
                .bind(QStringLiteral("urun") + n, r.urun)
                .bind(QStringLiteral("maliyet") + n, r.Maliyet);
            if (r.ack)
                q.bind(QStringLiteral("ack") + n, *r.ack);
            else
                q.bindNull(QStringLiteral("ack") + n);
        }
        q.exec();
    }
}

// The product row's amount and note by the kind of close.
MoveRow productRow(const Booking &b, const StockRows &how, const OrderLine &line, const Product &p)
{
    MoveRow r;
    r.Islem = how.Islem;
    r.StokKodu = p.KODU;
    r.StokAdi = p.ADI;
    r.Grup = p.GRUP;
    r.department = line.department;
    r.Adet = line.adet;
    r.Cikan = line.adet;
    r.Fiyat = line.bfiyat;
    r.Kdv = p.KDV;
    r.urun = true;
    r.Maliyet = line.mal;
    QString note;
    // Treats and unpaid closes book the line at 0 and note the kind of close itself, followed by
    // the reason.
    if (how.Islem == kStockIkram || how.Islem == kStockOdenmez) {
        r.Tutar = 0;
        note = how.Islem;
    } else if (how.Islem == kStockGenius) {
        // The bill goes on to Genius3, which books its sale.
        r.Tutar = 0;
    } else {
        // A sold line books its total less the bill's discount share, with the waiter as its note:
        // for a line of 45 on a bill with a 10 percent discount this gives 40.5.
        r.Tutar = discountedLineAmount(line.total, b.header.indtotal, b.header.total);
        note = line.waiter;
    }
    // A Genius3 close has no note of its own, so only the reason is written.
    r.ack = note + how.reason;
    return r;
}

// What a component's rows share: the component and the line it was used for.
MoveRow componentBase(const OrderLine &line, const Component &c)
{
    MoveRow r;
    r.StokKodu = c.StokKodu;
    r.StokAdi = c.StokAdi;
    r.Grup = c.GRUP;
    r.department = line.department;
    r.Olcu = c.AMBMIKTAR;
    // A number written as text reads as the program shows numbers ("0,5").
    r.Birim = Formats::fieldText(c.BIRIMAGR);
    return r;
}

MoveRow componentRow(const StockRows &how, const OrderLine &line, const Component &c)
{
    MoveRow r = componentBase(line, c);
    r.Islem = how.Islem;
    r.BIRIMMIK = c.Miktar;
    r.Adet = line.adet;
    // The stock taken out grows with the line's quantity: 0.2 per portion on a line of 3 portions
    // books 0.6 out, and Tutar is three times the component's price. Maliyet stays the price of
    // one portion.
    r.Cikan = c.Miktar * line.adet;
    r.Fiyat = c.Tutar;
    r.Tutar = c.Tutar * line.adet;
    r.Maliyet = c.Tutar;
    return r;
}

// A component's waste per portion, booked as it stands: it does not grow
// with the line's quantity.
MoveRow wasteRow(const OrderLine &line, const Component &c)
{
    MoveRow r = componentBase(line, c);
    r.Islem = kStockWaste;
    r.BIRIMMIK = c.firemik;
    r.Adet = c.firemik;
    r.Cikan = c.firemik;
    r.Fiyat = c.firetut;
    r.Tutar = c.firetut;
    r.Maliyet = c.firetut;
    return r;
}

void insertLedgerRow(Database &db, const Booking &b, const QString &hesno, const QString &hesadi,
                     const QString &grup, const QString &detay, const PaidAmount &p, double alacak)
{
    // Borc always holds the amount paid; the caller decides Alacak. The header's discount total is
    // written on every row.
    Query(db, QStringLiteral(
        "INSERT INTO Q_Customer_details (Pax, Saat, Tarih, HESNO, HESADI, Grup, ads, Detay, Q_odemetipi, "
        "Borc, Alacak, Garson, Salon, indirim) "
        "VALUES (:pax, :saat, :tarih, :hesno, :hesadi, :grup, :ads, :detay, :odemetipi, "
        ":borc, :alacak, :garson, :salon, :indirim)"))
        .bind(QStringLiteral("pax"), b.header.pax)
        .bind(QStringLiteral("saat"), b.saat)
        .bind(QStringLiteral("tarih"), b.tarih)
        .bind(QStringLiteral("hesno"), hesno)
        .bind(QStringLiteral("hesadi"), hesadi)
        .bind(QStringLiteral("grup"), grup)
        .bind(QStringLiteral("ads"), double(b.bill))
        .bind(QStringLiteral("detay"), detay)
        .bind(QStringLiteral("odemetipi"), p.odemetipi)
        .bind(QStringLiteral("borc"), p.tutar)
        .bind(QStringLiteral("alacak"), alacak)
        .bind(QStringLiteral("garson"), b.header.waiter)
        .bind(QStringLiteral("salon"), b.hall)
        .bind(QStringLiteral("indirim"), b.header.indtotal)
        .exec();
}

Query &bindRegisterRow(Query &q, const Booking &b, const RegisterEntry &e)
{
    // An entry without billFigures books pax and cover charge as 0.
    return q.bind(QStringLiteral("pax"), e.billFigures ? b.header.pax : 0.0)
        .bind(QStringLiteral("kuver"), e.billFigures ? b.header.kuv_tut : 0.0)
        .bind(QStringLiteral("detay"), e.detay)
        .bind(QStringLiteral("islem"), e.islem)
        .bind(QStringLiteral("tarih"), b.tarih)
        .bind(QStringLiteral("saat"), b.saat)
        .bind(QStringLiteral("kasiyer"), b.cashier)
        .bind(QStringLiteral("garson"), b.header.waiter)
        .bind(QStringLiteral("cari"), e.cari.isEmpty() ? b.header.HESADI : e.cari)
        .bind(QStringLiteral("carikod"), e.carikod)
        .bind(QStringLiteral("tutar"), e.tutar)
        .bind(QStringLiteral("ind"), e.ind)
        .bind(QStringLiteral("servis"), e.servis)
        .bind(QStringLiteral("hall"), b.hall)
        .bind(QStringLiteral("masa"), b.table)
        .bind(QStringLiteral("adisyon"), double(b.bill));
}

void insertRegisterRow(Database &db, const Booking &b, const RegisterEntry &e)
{
    Query insert(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, pax, kuver, detay, islem, tarih, saat, kasiyer, "
                                    "garson, cari, carikod, tutar, ind, servis, hall_name, masa) "
                                    "VALUES (:adisyon, :pax, :kuver, :detay, :islem, :tarih, :saat, :kasiyer, "
                                    ":garson, :cari, :carikod, :tutar, :ind, :servis, :hall, :masa)"));
    bindRegisterRow(insert, b, e).exec();
}

} // namespace

BookingBuyer findBuyer(Database &db, const QString &customer, const QString &hall)
{
    // Only an exact account match makes a named buyer; otherwise the close books to the walk-in
    // customer, with the hall's full name as its account number and the hall's group.
    if (const std::optional<CustomerAccount> account = findCustomer(db, customer))
        return BookingBuyer{false, account->HESNO, account->HESADI, account->Grup};
    return BookingBuyer{true, hall, kWalkInCustomer, kHallAccountGroup};
}

QString hallAccountCode(const QString &hall)
{
    // The hall's account code is its first 19 characters, so a hall named with 25 characters books
    // under its first 19.
    return hall.left(19);
}

Booking readBooking(Database &db, const QString &hall, const QString &table, const QString &customer,
                    const QString &cashier, const QDateTime &at)
{
    Booking b;
    b.hall = hall;
    // The table code is trimmed before loading, so " 12 " reads table "12"; the hall is used as
    // given.
    b.table = table.trimmed();
    b.cashier = cashier;
    b.tarih = at.date();
    b.saat = at.time();
    const TableLoad load = loadTable(db, hall, b.table);
    b.header = load.masahar;
    // The bill number is the header's Adsno.
    b.bill = b.header.Adsno;
    b.lines = load.masadetay;
    b.buyer = findBuyer(db, customer, hall);
    return b;
}

void bookCashBook(Database &db, const Booking &b, const PaidAmount &p, bool subeonay)
{
    // The row is kept under the cashier's name, and its detail reads as the bill number followed
    // by ".Adisyon", e.g. "1532.Adisyon".
    Query(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Alacak, AADI, ADEGIS, "
                             "subeonay) "
                             "VALUES (:hesadi, :saat, :tarih, :detay, :odemetipi, :alacak, :aadi, :adegis, :subeonay)"))
        .bind(QStringLiteral("hesadi"), b.cashier)
        .bind(QStringLiteral("saat"), b.saat)
        .bind(QStringLiteral("tarih"), b.tarih)
        .bind(QStringLiteral("detay"), QString::number(b.bill) + QStringLiteral(".Adisyon"))
        .bind(QStringLiteral("odemetipi"), p.odemetipi)
        .bind(QStringLiteral("alacak"), p.tutar)
        .bind(QStringLiteral("aadi"), b.hall)
        .bind(QStringLiteral("adegis"), double(b.bill))
        .bind(QStringLiteral("subeonay"), subeonay)
        .exec();
}

void bookCustomerLedger(Database &db, const Booking &b, const PaidAmount &p, const LedgerText &text)
{
    // Both rows of a named buyer are written together or not at all.
    Transaction tx(db);
    const QString hallCode = hallAccountCode(b.hall);
    // A walk-in sale writes one row to the hall's account with Alacak 0, so the whole amount stays
    // as takings.
    if (b.buyer.walkIn) {
        // Sold to the hall's own account: its balance grows by the takings.
        insertLedgerRow(db, b, hallCode, b.hall, kHallAccountGroup, text.detay, p, 0);
    } else {
        // Sold and paid at once leaves the customer's balance as it was; on
        // credit the customer owes the amount.
        const double paid = p.odemetipi == kKrediPayment ? 0 : p.tutar;
        // With 250 paid in cash the customer's row has Borc 250 and Alacak 250 and its balance
        // does not move; on credit Alacak is 0 and the customer owes 250.
        insertLedgerRow(db, b, b.buyer.HESNO, b.buyer.HESADI, b.buyer.Grup, text.detay, p, paid);
        // The hall's row always credits the full amount, under the hall's own text when one is
        // given.
        insertLedgerRow(db, b, hallCode, b.hall, kHallAccountGroup,
                        text.hallDetay.isEmpty() ? text.detay : text.hallDetay, p, p.tutar);
    }
    tx.commit();
}

void bookHallLedger(Database &db, const Booking &b, const PaidAmount &p, double alacak, const LedgerText &text)
{
    // A single row on the hall's account with the caller's Alacak, unlike bookCustomerLedger,
    // which never looks at the buyer here.
    bookLedgerRow(db, b, LedgerAccount{hallAccountCode(b.hall), b.hall, kHallAccountGroup}, text.detay, p, alacak);
}

void bookLedgerRow(Database &db, const Booking &b, const LedgerAccount &account, const QString &detay,
                   const PaidAmount &p, double alacak)
{
    insertLedgerRow(db, b, account.HESNO, account.HESADI, account.Grup, detay, p, alacak);
}

double discountedLineAmount(double lineTotal, double indtotal, double headerTotal)
{
    // Without a discount, or on a bill whose total is 0, the line keeps its full amount.
    if (indtotal == 0 || headerTotal == 0)
        return lineTotal;
    // The discount as a percent of the bill: 20 off a total of 200 gives a rate of 10.
    const double rate = viaText(indtotal * 100 / headerTotal);
    // NaN or infinite inputs give a rate that is not finite, and the line then keeps its full
    // amount.
    if (!std::isfinite(rate))
        return lineTotal;
    const double percent = yarim_yuvarla(rate);
    // With a percent of 10, a line of 45 has a share of 4.5 and books 40.5; each step passes
    // through viaText.
    const double share = viaText(lineTotal / 100 * percent);
    return viaText(lineTotal - share);
}

void stok_yaz(Database &db, const Booking &b, const StockRows &how)
{
    // A table without lines writes nothing and opens no transaction.
    if (b.lines.isEmpty())
        return;
    Transaction tx(db);
    Catalogue catalogue(db);
    // One read for the whole table, so the lookups inside the loop come from the catalogue's
    // caches.
    catalogue.readTable(b.hall, b.table);
    QList<MoveRow> rows;
    for (const OrderLine &line : b.lines) {
        // Rows are laid out line by line: the product row, then each component's row, each one
        // followed by its waste row when the close wants waste rows and the waste quantity is
        // above 0.
        const Product p = catalogue.product(line);
        rows.append(productRow(b, how, line, p));
        for (const Component &c : catalogue.recipe(line.ReceteKodu)) {
            rows.append(componentRow(how, line, c));
            if (how.wasteRows && c.firemik > 0)
                rows.append(wasteRow(line, c));
        }
    }
    // Every row is built before the first insert, so no catalogue query runs between the writes.
    insertMoves(db, b, how, rows);
    tx.commit();
}

double billService(const Booking &b)
{
    // A manual service amount above 0 takes precedence over the percent.
    if (b.header.manser > 0)
        return b.header.manser;
    if (b.header.servpercent <= 0)
        return 0;
    // The percent applies to the sum of the lines' undiscounted totals: lines of 120 and 80 at 10
    // percent give 20.00, and 33.33 at 10 percent gives 3.33.
    double sum = 0;
    for (const OrderLine &l : b.lines)
        sum += l.total;
    // In whole cents, as the payable it is part of.
    return roundedToCents(sum / 100 * b.header.servpercent);
}

RegisterEntry registerEntry(const Booking &b, const PaidAmount &p)
{
    RegisterEntry e;
    e.islem = p.odemetipi;
    e.tutar = p.tutar;
    e.ind = b.header.indtotal;
    // The service is worked out again from the Booking rather than taken from the payment.
    e.servis = billService(b);
    return e;
}

void completeBillRegister(Database &db, const Booking &b, const RegisterEntry &e)
{
    Transaction tx(db);
    // A bill without its row yet gets one, which the update then fills:
    // nothing is looked at in between, so that in a pipeline both travel
    // with the statements around them.
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) SELECT CAST(:adisyon AS DOUBLE PRECISION) "
                             "WHERE NOT EXISTS (SELECT 1 FROM Q_adisyon WHERE adisyon = :adisyon)"))
        .bind(QStringLiteral("adisyon"), double(b.bill))
        .exec();
    // The update sets every column of each row with this bill number, so an earlier entry for the
    // bill is overwritten. Several rows left by replaceBillRegister all receive the same entry.
    Query update(db, QStringLiteral("UPDATE Q_adisyon SET pax = :pax, kuver = :kuver, detay = :detay, islem = :islem, "
                                    "tarih = :tarih, saat = :saat, kasiyer = :kasiyer, garson = :garson, cari = :cari, "
                                    "carikod = :carikod, tutar = :tutar, ind = :ind, servis = :servis, "
                                    "hall_name = :hall, masa = :masa WHERE adisyon = :adisyon"));
    bindRegisterRow(update, b, e).exec();
    tx.commit();
}

void replaceBillRegister(Database &db, const Booking &b, const QList<RegisterEntry> &entries)
{
    Transaction tx(db);
    // All earlier rows of the bill go first, so an empty list leaves the bill with no register
    // row.
    Query(db, QStringLiteral("DELETE FROM Q_adisyon WHERE adisyon = :adisyon"))
        .bind(QStringLiteral("adisyon"), double(b.bill))
        .exec();
    for (const RegisterEntry &e : entries)
        insertRegisterRow(db, b, e);
    tx.commit();
}

void bookPaidBill(Database &db, const Booking &b, const PaidAmount &p, const StockRows &stock)
{
    // bookCashBook opens no transaction of its own, so only this one covers its row together with
    // the ledger, stock and register writes that follow it.
    Transaction tx(db);
    bookCashBook(db, b, p);
    bookCustomerLedger(db, b, p);
    stok_yaz(db, b, stock);
    completeBillRegister(db, b, registerEntry(b, p));
    tx.commit();
}

} // namespace jux
