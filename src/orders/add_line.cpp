#include "orders/add_line.h"

#include "core/db/counters.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/task_dialog.h"
#include "domain/dikkat.h"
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

// The product row an add works with (`urunler`).
struct ProductRow
{
    QString KODU;
    QString ADI;
    double MALIYET = 0;
    QString GRUP;
    double SFIYAT = 0;
    bool secenek = false;
    double bgnsat = 0;
    bool fixmenu = false;
    bool kritik = false;   // the terminal's flag, not the product's
};

// The product row, with this terminal's `kritik` flag (whether daily limits
// count here) read in the same statement.
std::optional<ProductRow> readProduct(Database &db, const QString &grup, const QString &urun, const QString &clnum)
{
    Query q(db, QStringLiteral("SELECT KODU, ADI, MALIYET, GRUP, SFIYAT, SIRA, secenek, BGNSAT, fixmenu, "
                               "(SELECT c.kritik FROM Q_admin_c c WHERE c.clnum = :clnum AND c.clnum <> '' "
                               "ORDER BY c.ID_MS LIMIT 1) AS add_kritik FROM Q_ITEMS "
                               "WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi ORDER BY URUN_ID"));
    q.bind(QStringLiteral("grup"), grup).bind(QStringLiteral("adi"), urun).bind(QStringLiteral("clnum"), clnum).exec();
    if (!q.next())
        return std::nullopt;
    ProductRow p;
    p.KODU = q.text(QStringLiteral("KODU"));
    p.ADI = q.text(QStringLiteral("ADI"));
    p.MALIYET = q.num(QStringLiteral("MALIYET"));
    p.GRUP = q.text(QStringLiteral("GRUP"));
    p.SFIYAT = q.num(QStringLiteral("SFIYAT"));
    p.secenek = q.flag(QStringLiteral("secenek"));
    p.bgnsat = q.num(QStringLiteral("BGNSAT"));
    p.fixmenu = q.flag(QStringLiteral("fixmenu"));
    p.kritik = q.flag(QStringLiteral("add_kritik"));
    return p;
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

// What an add reads once the table is claimed, in one statement: the hall's
// settings, the group's placement, the first-line rule's inputs and the
// header's subtotal.
struct ClaimedReads
{
    HallSettings salon;
    GroupPlacement group;
    std::optional<double> firstLinePrice;
    double subtotal = 0;
};

ClaimedReads readClaimed(Database &db, const QString &hall, const QString &table, const QString &grup)
{
    Query q(db, QStringLiteral(
        "SELECT h.*, "
        "(SELECT count(*) FROM Q_master_detay d WHERE d.masa = :masa AND d.hall_name = :hall) AS add_lines, "
        "(SELECT k.CONSTANT FROM Q_CONSTANT k ORDER BY k.CONSTANT_ID LIMIT 1) AS add_constant, "
        "(SELECT t.subtotal FROM Q_master_table t WHERE t.hall_name = :hall AND t.Masa = :masa "
        "ORDER BY t.Q_ID LIMIT 1) AS add_subtotal, "
        "(SELECT s.DEPARTMENT FROM Q_Admin_Second s WHERE s.hall_name = :hall AND s.GRUP = :grup "
        "ORDER BY s.D_ID LIMIT 1) AS add_department, "
        "(SELECT s.articel_id FROM Q_Admin_Second s WHERE s.hall_name = :hall AND s.GRUP = :grup "
        "ORDER BY s.D_ID LIMIT 1) AS add_articel_id, "
        "(SELECT g.CATEGORY FROM Q_Grups g WHERE g.Grup = :grup ORDER BY g.GRUP_ID LIMIT 1) AS add_category, "
        "(SELECT g.fatura FROM Q_Grups g WHERE g.Grup = :grup ORDER BY g.GRUP_ID LIMIT 1) AS add_fatura "
        "FROM (SELECT 1 AS add_one) o "
        "LEFT JOIN Q_Admin h ON h.hall_id = (SELECT min(x.hall_id) FROM Q_Admin x WHERE x.hall_name = :hall)"));
    q.bind(QStringLiteral("masa"), table).bind(QStringLiteral("hall"), hall).bind(QStringLiteral("grup"), grup).exec();
    ClaimedReads r;
    if (!q.next())
        return r;
    if (!q.isNull(QStringLiteral("hall_id")))
        r.salon = hallSettingsAt(q);
    r.subtotal = q.num(QStringLiteral("add_subtotal"));
    r.group.DEPARTMENT = q.text(QStringLiteral("add_department"));
    r.group.articel_id = q.integer(QStringLiteral("add_articel_id"));
    r.group.CATEGORY = q.text(QStringLiteral("add_category"));
    r.group.fatura = q.text(QStringLiteral("add_fatura"));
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
    // The header is read for its waiter only when no waiter was accepted.
    const QString lineWaiter = c.aktif_garson.isEmpty() ? readTableHeader(db, hall, table).waiter : c.aktif_garson;
    const double quantity = typed.value() > 0 ? typed.value() : 1.0;

    // Product row and daily limit. The limit is only told here; it is taken
    // when the line is written.
    const std::optional<ProductRow> product = readProduct(db, r.grup, r.urun, c.lblpcadi);
    if (!product) {
        showNoProductDialog(s);
        return end(AddOutcome::NoProduct);
    }
    const bool kritik = product->kritik;
    const bool countLimit = kritik && limited(product->bgnsat);
    if (kritik && soldOut(product->bgnsat, quantity)) {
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
        Transaction tx(db);
        // The table may have been closed and removed since order entry
        // opened; its lines would then belong to no table at all.
        if (!claimTableForChange(db, hall, table))
            return AddOutcome::NoTable;
        const ClaimedReads claimed = readClaimed(db, hall, table, r.grup);
        const HallSettings &salon = claimed.salon;
        const GroupPlacement &group = claimed.group;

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
            unit = unit / 100 * salon.azyuzde;
            name += QStringLiteral(" A");
            break;
        }
        if (product->fixmenu)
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
        if (salon.aqua && lineTotal + claimed.subtotal > 0)
            return AddOutcome::NoCredit;

        // The sub-item chosen in the options window: a zero-priced line of
        // its own, for the bar, ahead of the product's line.
        if (working.subItem) {
            const ChosenSubItem &sub = *working.subItem;
            result.subItemSil = nextLineId(db);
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
            insertOrderLine(db, line);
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
            insertQueueRow(db, queue);
        }

        const qint64 sil = nextLineId(db);

        // Extras that are stock items of their own: zero-priced lines that
        // share the product's line id and never reach the kitchen queue.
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
            insertOrderLine(db, line);
        }

        QueueRowInsert queue;
        queue.sil = sil;
        queue.ozellik = optionsText;
        queue.hall = hall;
        queue.masa = table;
        queue.ReceteKodu = product->KODU;
        queue.ReceteAdi = name;
        queue.adet = quantity;
        queue.category = group.CATEGORY;
        queue.department = group.DEPARTMENT;
        queue.articel_id = group.articel_id;
        queue.total = lineTotal;
        insertQueueRow(db, queue);

        OrderLineRow line;
        line.sil = sil;
        line.hall = hall;
        line.masa = table;
        line.ozellik = optionsText;
        line.ReceteKodu = product->KODU;
        line.ReceteAdi = name;
        line.categori = group.CATEGORY;
        line.department = group.DEPARTMENT;
        line.mal = product->MALIYET * quantity;
        line.bfiyat = unit;
        line.adet = quantity;
        line.total = lineTotal;
        line.sip_time = saat;
        line.fatura = group.fatura;
        line.waiter = lineWaiter;
        insertOrderLine(db, line);

        if (countLimit && !consumeDailyLimit(db, product->KODU, quantity))
            return AddOutcome::SoldOut;

        const EntryHeaderValues values =
            r.header ? *r.header : entryHeaderValues(readTableHeader(db, hall, table), c.aktif_garson, now.time());
        addToHeader(db, hall, table, lineTotal, true, values, tarih);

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
