#include "orders/add_line.h"

#include "core/db/counters.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/task_dialog.h"
#include "domain/dikkat.h"
#include "domain/entry_header.h"
#include "domain/fiscal_handoff.h"
#include "domain/hall_settings.h"
#include "domain/settings_rows.h"
#include "domain/pad_answer.h"
#include "domain/payable_limits.h"
#include "domain/table_load.h"
#include "domain/terminal_settings.h"
#include "orders/price_lookup.h"
#include "orders/quantity_keypad.h"

namespace jux {

namespace {

constexpr int kDevam = 1;
constexpr int kIptal = 2;

bool confirmMoreThanTen(Session &s)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Warning, QStringLiteral("10 dan Fazla Girdiniz"),
                          QStringLiteral("İşleme Devam Etmek istiyormusunuz ?"),
                          QStringLiteral("Devam Etmek İçin Onaylayınız"));
    d.buttons = {{QStringLiteral("Devam Et Onaylıyorum"), kDevam}, {QStringLiteral("İşlemi İptal Et"), kIptal}};
    // A dialog that closes by itself must not put a large quantity on the table.
    d.defaultResult = kIptal;
    return s.prompts->taskDialog(d) == kDevam;
}

void showZeroPriceDialog(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Ürünün Satış Fiyatı Sıfır"),
                                 QStringLiteral("Ürünün Satış Fiyatı Olmadıgı İçin İşlem Edildi"),
                                 QStringLiteral("Seçili Ürün İçin Fiyat Yönetimden Giriniz")));
}

void showNoCreditDialog(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("KREDI YETERSIZ"),
                                 QStringLiteral("Kredi Bakiye Yetersiz"), QStringLiteral("KREDI YETERSIZ")));
}

void showSoldOut(Session &s)
{
    s.prompts->message(QStringLiteral("Ürün Kalmadı"));
}

// The product row (`urunler`), with this terminal's `kritik` flag (whether
// daily limits count here) read in the same statement; for a caller that
// did not hand over the row its price lookup read.
std::optional<SoldProduct> readProduct(Database &db, const QString &grup, const QString &urun, const QString &clnum)
{
    Query q(db, QStringLiteral("SELECT %1 FROM Q_ITEMS WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi "
                               "ORDER BY URUN_ID").arg(soldProductColumns()));
    q.bind(QStringLiteral("grup"), grup).bind(QStringLiteral("adi"), urun).bind(QStringLiteral("clnum"), clnum).exec();
    if (!q.next())
        return std::nullopt;
    return soldProductAt(q);
}

// BGNSAT: 0 means no limit, 1 sold out, more the quantity left plus one.
bool limited(double bgnsat)
{
    return bgnsat >= 1;
}

bool soldOut(double bgnsat, double quantity)
{
    return limited(bgnsat) && (bgnsat == 1 || quantity >= bgnsat);
}

// Takes `quantity` off the daily limit in one statement that also tests it,
// so that two terminals cannot both sell the last units. False when the
// product has sold out since it was checked.
bool consumeDailyLimit(Database &db, const QString &kodu, double quantity)
{
    Query take(db, QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = BGNSAT - :adet "
                                  "WHERE KODU = :kodu AND BGNSAT > 1 AND BGNSAT > :adet"));
    take.bind(QStringLiteral("adet"), quantity).bind(QStringLiteral("kodu"), kodu).exec();
    if (take.rowsAffected() > 0)
        return true;
    // Nothing taken: sold out, unless the limit was lifted meanwhile.
    Query now(db, QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = :kodu ORDER BY URUN_ID"));
    now.bind(QStringLiteral("kodu"), kodu).exec();
    return !(now.next() && limited(now.num(QStringLiteral("BGNSAT"))));
}

// What an add reads once the table is claimed, in one statement that also
// takes its line ids: whether the header is there and its receipt with the
// register, the header's subtotal and waiter values, the hall's portion and
// credit settings, the group's placement, the first-line rule's inputs and
// the product row as it is now.
struct ClaimedReads
{
    bool header = false;
    bool withRegister = false;
    qint64 lastId = 0;          // the last of the ids taken
    double subtotal = 0;
    TableHeader waiters;        // waiter, waipwd, gelissaat only
    double azyuzde = 0;
    bool aqua = false;
    GroupPlacement group;
    std::optional<double> firstLinePrice;
    std::optional<SoldProduct> product;
};

// The line ids come from the counter in the statement that reads: the
// claim on the header was taken by the statement before, so these reads see
// every change another terminal committed to the table before it.
ClaimedReads readClaimed(Database &db, const QString &hall, const QString &table, const QString &grup,
                         const QString &kodu, const QString &clnum, int ids)
{
    const QString header = QStringLiteral("(SELECT t.%1 FROM Q_master_table t WHERE t.hall_name = :hall "
                                          "AND t.Masa = :masa ORDER BY t.Q_ID LIMIT 1) AS add_%1");
    const QString hallRow = QStringLiteral("(SELECT h.%1 FROM Q_Admin h WHERE h.hall_name = :hall "
                                           "ORDER BY h.hall_id LIMIT 1) AS add_%1");
    const QString product = QStringLiteral("(SELECT i.%1 FROM Q_ITEMS i WHERE i.URUN = 1 AND i.KODU = :kodu) AS %1");
    QStringList columns = {
        QStringLiteral("SILME_NO AS add_sil"),
        QStringLiteral("(SELECT count(*) FROM Q_master_table t WHERE t.hall_name = :hall AND t.Masa = :masa) "
                       "AS add_headers"),
        receiptWithRegisterCount() + QStringLiteral(" AS add_register"),
        QStringLiteral("(SELECT count(*) FROM Q_master_detay d WHERE d.masa = :masa AND d.hall_name = :hall) "
                       "AS add_lines"),
        QStringLiteral("(SELECT k.CONSTANT FROM Q_CONSTANT k ORDER BY k.CONSTANT_ID LIMIT 1) AS add_constant"),
        header.arg(QStringLiteral("subtotal")), header.arg(QStringLiteral("waiter")),
        header.arg(QStringLiteral("waipwd")), header.arg(QStringLiteral("gelissaat")),
        hallRow.arg(QStringLiteral("azyuzde")), hallRow.arg(QStringLiteral("aqua")),
        QStringLiteral("(SELECT s.DEPARTMENT FROM Q_Admin_Second s WHERE s.hall_name = :hall AND s.GRUP = :grup "
                       "ORDER BY s.D_ID LIMIT 1) AS add_department"),
        QStringLiteral("(SELECT s.articel_id FROM Q_Admin_Second s WHERE s.hall_name = :hall AND s.GRUP = :grup "
                       "ORDER BY s.D_ID LIMIT 1) AS add_articel_id"),
        QStringLiteral("(SELECT g.CATEGORY FROM Q_Grups g WHERE g.Grup = :grup ORDER BY g.GRUP_ID LIMIT 1) "
                       "AS add_category"),
        QStringLiteral("(SELECT g.fatura FROM Q_Grups g WHERE g.Grup = :grup ORDER BY g.GRUP_ID LIMIT 1) "
                       "AS add_fatura"),
        QStringLiteral("(SELECT c.kritik FROM Q_admin_c c WHERE c.clnum = :clnum AND c.clnum <> '' "
                       "ORDER BY c.ID_MS LIMIT 1) AS add_kritik"),
        QStringLiteral("(SELECT count(*) FROM Q_ITEMS i WHERE i.URUN = 1 AND i.KODU = :kodu) AS add_products"),
    };
    for (const char *c : {"KODU", "MALIYET", "secenek", "BGNSAT", "fixmenu"})
        columns << product.arg(QString::fromLatin1(c));
    Query q(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = SILME_NO + :ids RETURNING ")
                    + columns.join(QStringLiteral(", ")));
    q.bind(QStringLiteral("ids"), ids)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("grup"), grup)
        .bind(QStringLiteral("kodu"), kodu)
        .bind(QStringLiteral("clnum"), clnum)
        .exec();
    if (!q.next())
        throw db.failure(QStringLiteral("Q_SETUP holds no counter row"));
    ClaimedReads r;
    r.lastId = q.key(QStringLiteral("add_sil"));
    r.header = q.key(QStringLiteral("add_headers")) > 0;
    r.withRegister = q.key(QStringLiteral("add_register")) > 0;
    r.subtotal = q.num(QStringLiteral("add_subtotal"));
    r.waiters.waiter = q.text(QStringLiteral("add_waiter"));
    r.waiters.waipwd = q.text(QStringLiteral("add_waipwd"));
    r.waiters.gelissaat = q.text(QStringLiteral("add_gelissaat"));
    r.azyuzde = q.num(QStringLiteral("add_azyuzde"));
    r.aqua = q.flag(QStringLiteral("add_aqua"));
    r.group.DEPARTMENT = q.text(QStringLiteral("add_department"));
    r.group.articel_id = q.integer(QStringLiteral("add_articel_id"));
    r.group.CATEGORY = q.text(QStringLiteral("add_category"));
    r.group.fatura = q.text(QStringLiteral("add_fatura"));
    if (q.key(QStringLiteral("add_products")) > 0)
        r.product = soldProductAt(q);
    // The first-line rule (Q_CONSTANT), on a table without lines: a positive
    // constant is the first line's unit price, -1 makes it free, 0 leaves the
    // price alone.
    if (q.key(QStringLiteral("add_lines")) == 0 && !q.isNull(QStringLiteral("add_constant"))) {
        const double constant = q.num(QStringLiteral("add_constant"));
        if (constant > 0)
            r.firstLinePrice = constant;
        else if (constant == -1)
            r.firstLinePrice = 0.0;
    }
    return r;
}

} // namespace

NumberRange addedQuantityRange()
{
    // A scale may report a sign; a quantity of 0 or less is taken as 1.
    const NumberRange quantity = rangeOf(NumberKind::Quantity);
    return quantity.atLeast(-quantity.highest);
}

QString notANumberMessage(const QString &what, const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("%1 boş: bir sayı giriniz.").arg(what);
    return QStringLiteral("%1 '%2' geçerli bir sayı değil.").arg(what, text);
}

void showNoProductDialog(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Ürün Seçiniz "),
                                 QStringLiteral("Hiç Bir Ürün Seçilmedi"),
                                 QStringLiteral("Hiç Ürün Seçilmediği İçin İşlem İptal Edilecek")));
}

AddLineResult btnBtnEkleClick(Session &s, const AddLineRequest &r, OptionsState &options,
                              const OptionsWindow &showOptions)
{
    Database &db = s.db();
    const WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();
    AddLineResult result;
    auto end = [&result](AddOutcome o) {
        result.outcome = o;
        return result;
    };

    // Quantity above 10: a slip of the finger is common on a touch keypad.
    const TypedNumber typed = TypedNumber::read(r.quantity, addedQuantityRange());
    if (typed.fault() == TypedNumber::Fault::NotANumber) {
        s.prompts->message(notANumberMessage(QStringLiteral("Miktar"), r.quantity));
        return end(AddOutcome::NotANumber);
    }
    if (!typed) {
        s.prompts->message(typed.refusal());
        return end(AddOutcome::OutOfRange);
    }
    if (typed.value() > 10 && !confirmMoreThanTen(s))
        return end(AddOutcome::Cancelled);

    // No product; no price found for it.
    if (r.urun.isEmpty()) {
        showNoProductDialog(s);
        return end(AddOutcome::NoProduct);
    }
    // "0": no price found; empty: none at the hall's price level.
    if (r.fiy == QLatin1String("0") || r.fiy.trimmed().isEmpty()) {
        showZeroPriceDialog(s);
        return end(AddOutcome::ZeroPrice);
    }
    const double quantity = typed.value() > 0 ? typed.value() : 1.0;

    // Product row and daily limit, as the price lookup read them when order
    // entry handed them over. The limit is only told here; the transaction
    // reads the row again and takes the limit when the line is written.
    const std::optional<SoldProduct> product = r.product ? r.product : readProduct(db, r.grup, r.urun, c.lblpcadi);
    if (!product) {
        showNoProductDialog(s);
        return end(AddOutcome::NoProduct);
    }
    if (product->kritik && soldOut(product->BGNSAT, quantity)) {
        showSoldOut(s);
        return end(AddOutcome::SoldOut);
    }

    // Options: mandatory ones first, then the ticked extras.
    if (product->secenek && showOptions && !r.optionsChosen) {
        OptionsRequest o;
        o.hall = hall;
        o.table = table;
        o.grup = r.grup;
        o.urun = r.urun;
        o.fiy = r.fiy;
        o.quantity = numberText(quantity);
        o.KODU = r.KODU.isEmpty() ? product->KODU : r.KODU;
        showOptions(o, options);
    }
    // The ticked extras join the options on a working copy: a check below
    // may still refuse the add, and the next "Ekle" must not find them in
    // the options twice. The copy becomes the options only once the line
    // is written.
    OptionsState working = options;
    // A sub-item or complimentary mark the options window chose for another
    // product, whose add was refused, stays with that product.
    if (!working.chosenFor.isEmpty() && working.chosenFor != r.grup + u'\n' + r.urun) {
        working.subItem.reset();
        working.ikram = false;
    }
    QList<ExtraRow> extraLines;
    for (const ExtraRow &x : r.extras) {
        if (!x.secc)
            continue;
        working.pnldeger = working.mmo1;
        working.mmo1 += QStringLiteral(" - ") + x.detay + QStringLiteral(" - ") + x.miktar;
        working.edttop += x.fyt * QuantityKeypad::parse(x.miktar).value_or(1);
        if (!x.kodu.isEmpty())
            extraLines << x;
    }

    // Unit price.
    const std::optional<double> fiy = QuantityKeypad::parse(r.fiy);
    if (!fiy) {
        s.prompts->message(notANumberMessage(QStringLiteral("Fiyat"), r.fiy));
        return end(AddOutcome::NotANumber);
    }
    double unit = 0;
    if (working.ikram) {
        // Complimentary: the price is left at 0; there is nothing to ask.
        working.edttop = 0;
    } else if (*fiy == -1) {
        const QString answer = s.prompts->passwordPad(501);
        const std::optional<double> asked = padAnswer(s, answer, NumberKind::Amount);
        if (!asked)
            return end(AddOutcome::OutOfRange);
        if (*asked <= 0)
            return end(AddOutcome::PriceRefused);
        unit = *asked + working.edttop;
        working.edttop = 0;
    } else if (*fiy > 0) {
        unit = *fiy + working.edttop;
        working.edttop = 0;
    } else if (*fiy < -1) {
        unit = *fiy;
    }
    if (unit == 0 && !product->fixmenu && !working.ikram)
        return end(AddOutcome::ZeroUnitPrice);
    const QString optionsText = working.pnldeger != QLatin1String("0") ? working.mmo1 : QString();

    const QDateTime now = s.clock->now();
    const QString saat = now.time().toString(QStringLiteral("HH:mm:ss"));
    const QDate tarih = r.tarih.isValid() ? r.tarih : now.date();
    QString name = r.urun;

    // Everything from here on is written together or not at all. Refusals
    // found on the way are told once the transaction is undone, so that no
    // terminal waits on this table while a dialog is open.
    const AddOutcome written = [&] {
        // On PostgreSQL the transaction's statements travel together: the
        // BEGIN, the claim and the reads in one round trip, the writes with
        // the COMMIT in another. A daily limit that counts here adds one:
        // its take is looked at before the commit.
        Database::Pipeline pipeline(db);
        Transaction tx(db);
        // Claim the header before anything about the table is read: a
        // second terminal adding to it waits here. Whether the header is
        // there at all (the table may have been closed and removed since
        // order entry opened) the reads tell.
        Query(db, QStringLiteral("UPDATE Q_master_table SET Masa = Masa WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .exec();
        const int ids = working.subItem ? 2 : 1;
        const ClaimedReads claimed = readClaimed(db, hall, table, r.grup, product->KODU, c.lblpcadi, ids);
        if (!claimed.header)
            return AddOutcome::NoTable;
        // While the table's receipt is with the register nothing changes it.
        if (claimed.withRegister)
            refuseReceiptWithRegister(db, hall, table);
        // The product may have been removed since it was chosen.
        if (!claimed.product)
            return AddOutcome::NoProduct;
        const SoldProduct &sold = *claimed.product;
        const GroupPlacement &group = claimed.group;
        const QString lineWaiter = c.aktif_garson.isEmpty() ? claimed.waiters.waiter : c.aktif_garson;
        // The daily limit as it is now; it is taken when the line is written.
        if (sold.kritik && soldOut(sold.BGNSAT, quantity))
            return AddOutcome::SoldOut;
        const bool countLimit = sold.kritik && limited(sold.BGNSAT);

        switch (r.portion) {
        case Portion::T:
            break;
        case Portion::D:
            unit *= 2;
            name += QStringLiteral(" D");
            break;
        case Portion::Bucuk:
            unit *= 1.5;
            name += QStringLiteral(" 1.5");
            break;
        case Portion::A:
            unit = unit / 100 * claimed.azyuzde;
            name += QStringLiteral(" A");
            break;
        }
        if (sold.fixmenu)
            unit = 0;
        if (claimed.firstLinePrice)
            unit = *claimed.firstLinePrice;
        if (working.ikram)
            unit = 0;
        const double lineTotal = unit * quantity;
        // A price typed at sale or a weighed quantity may multiply into more
        // than a bill can carry.
        if (amountBeyondRange(lineTotal) || amountBeyondRange(lineTotal + claimed.subtotal))
            return AddOutcome::OutOfRange;

        // Prepaid hall: the table's credit is a negative subtotal.
        if (claimed.aqua && lineTotal + claimed.subtotal > 0)
            return AddOutcome::NoCredit;

        // The lines and queue rows in one statement each, in this order: the
        // sub-item chosen in the options window (a zero-priced line of its
        // own, for the bar, under the first id taken), the extras that are
        // stock items of their own (zero-priced lines that share the
        // product's line id and never reach the kitchen queue), then the
        // product's line.
        const qint64 sil = claimed.lastId;
        QList<OrderLineRow> lines;
        QList<QueueRowInsert> queueRows;
        if (working.subItem) {
            const ChosenSubItem &sub = *working.subItem;
            result.subItemSil = sil - 1;
            OrderLineRow line;
            line.sil = result.subItemSil;
            line.hall = hall;
            line.masa = table;
            line.ozellik = sub.ozellik;
            line.ReceteKodu = sub.item.KODU;
            line.ReceteAdi = sub.item.ADI;
            line.department = QStringLiteral("BAR");
            line.adet = quantity;
            line.sip_time = saat;
            line.waiter = sub.oz_garson;
            lines << line;
            QueueRowInsert queue;
            queue.sil = result.subItemSil;
            queue.ozellik = sub.ozellik;
            queue.hall = hall;
            queue.masa = table;
            queue.ReceteKodu = sub.item.KODU;
            queue.ReceteAdi = sub.item.ADI;
            queue.adet = quantity;
            queue.department = QStringLiteral("BAR");
            queue.articel_id = 1;
            queueRows << queue;
        }

        for (const ExtraRow &x : extraLines) {
            OrderLineRow line;
            line.sil = sil;
            line.hall = hall;
            line.masa = table;
            line.ozellik = optionsText;
            line.ReceteKodu = x.kodu;
            line.ReceteAdi = optionsText;
            line.categori = group.CATEGORY;
            line.department = group.DEPARTMENT;
            line.adet = QuantityKeypad::parse(x.miktar).value_or(1);
            line.sip_time = saat;
            line.fatura = group.fatura;
            line.waiter = lineWaiter;
            lines << line;
        }

        QueueRowInsert queue;
        queue.sil = sil;
        queue.ozellik = optionsText;
        queue.hall = hall;
        queue.masa = table;
        queue.ReceteKodu = sold.KODU;
        queue.ReceteAdi = name;
        queue.adet = quantity;
        queue.category = group.CATEGORY;
        queue.department = group.DEPARTMENT;
        queue.articel_id = group.articel_id;
        queue.total = lineTotal;
        queueRows << queue;

        OrderLineRow line;
        line.sil = sil;
        line.hall = hall;
        line.masa = table;
        line.ozellik = optionsText;
        line.ReceteKodu = sold.KODU;
        line.ReceteAdi = name;
        line.categori = group.CATEGORY;
        line.department = group.DEPARTMENT;
        line.mal = sold.MALIYET * quantity;
        line.bfiyat = unit;
        line.adet = quantity;
        line.total = lineTotal;
        line.sip_time = saat;
        line.fatura = group.fatura;
        line.waiter = lineWaiter;
        lines << line;
        insertQueueRows(db, queueRows);
        insertOrderLines(db, lines);

        if (countLimit && !consumeDailyLimit(db, sold.KODU, quantity))
            return AddOutcome::SoldOut;

        const EntryHeaderValues values =
            r.header ? *r.header : entryHeaderValues(claimed.waiters, c.aktif_garson, now.time());
        addToClaimedHeader(db, hall, table, lineTotal, true, values, tarih);

        AddJournalRow journal;
        journal.tarih = tarih;
        journal.zaman = saat;
        journal.waiter = lineWaiter;
        journal.urun = name;
        journal.adet = quantity;
        journal.hall = hall;
        journal.masa = table;
        journal.total = lineTotal;
        journal.adisyon = c.adi_ed;
        insertAddJournal(db, journal);

        // Kitchen screens read their own queue; the printers never see it.
        if (group.DEPARTMENT.left(6) == QLatin1String("SCREEN")) {
            Query(db, QStringLiteral("INSERT INTO Q_Pda_screen (ReceteAdi, hall_name, masa, department, adet, ozellik, "
                                     "PRNT_PATH, garson) VALUES (:adi, :hall, :masa, :dep, :adet, :ozellik, :dep, :garson)"))
                .bind(QStringLiteral("adi"), name)
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("dep"), group.DEPARTMENT)
                .bind(QStringLiteral("adet"), quantity)
                .bind(QStringLiteral("ozellik"), optionsText)
                .bind(QStringLiteral("garson"), lineWaiter)
                .exec();
        }

        if (r.mars) {
            Query(db, QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES (:hall, :masa, :madi, :adet)"))
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("madi"), r.urun)
                .bind(QStringLiteral("adet"), quantity)
                .exec();
        }

        tx.commit();
        result.sil = sil;
        result.ReceteAdi = name;
        result.adet = quantity;
        result.bfiyat = unit;
        result.total = lineTotal;
        return AddOutcome::Added;
    }();

    switch (written) {
    case AddOutcome::NoTable:
        s.prompts->message(noTableText(hall, table));
        break;
    case AddOutcome::NoProduct:
        showNoProductDialog(s);
        break;
    case AddOutcome::NoCredit:
        showNoCreditDialog(s);
        break;
    case AddOutcome::SoldOut:
        showSoldOut(s);
        break;
    case AddOutcome::OutOfRange:
        s.prompts->taskDialog(amountTooLargeWarning());
        break;
    default:
        break;
    }
    if (written == AddOutcome::Added)
        options = working;
    else
        result.subItemSil = 0;
    return end(written);
}

} // namespace jux
