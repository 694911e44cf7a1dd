#include "mainscreen/refund.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/current_line.h"
#include "domain/dikkat.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/order_rows.h"
#include "domain/pad_answer.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "domain/table_reset.h"
#include "domain/terminal_settings.h"
#include "domain/waste_booking.h"

namespace jux {

namespace {

constexpr int kEvet = 100;
constexpr int kHayir = 101;

// A line whose kitchen-queue row still waits has not reached the kitchen:
// it is taken off the table in order entry, not refunded.
bool stillQueued(Database &db, qint64 sil)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE sil = :sil AND iade = 0"));
    q.bind(QStringLiteral("sil"), double(sil)).exec();
    return q.next() && q.key(QStringLiteral("n")) > 0;
}

void showNotSent(Session &s)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Information, QStringLiteral("Silinmesi Gereken Ürün iade Olamaz"),
                          QStringLiteral("Gönderilmemiş iade olamaz"),
                          QStringLiteral("Seçili Kayıt Gönderilmemiş Silme işlemi Yapınız"));
    d.timeoutMs = questionTimeoutMs(s);
    s.prompts->taskDialog(d);
}

void showWrongQuantity(Session &s)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Information, QStringLiteral("Girilen Miktar Hatalı"),
                          QStringLiteral("Girilenden Fazla Miktar Silinemez"), QStringLiteral("Miktarı Kontrol Ediniz"));
    d.timeoutMs = questionTimeoutMs(s);
    s.prompts->taskDialog(d);
}

// The refunded quantity Q: behind the refund right where the hall asks for
// it, typed for a line of more than one, else the line's one. "0" when a
// pad was closed or refused.
QString askQuantity(Session &s, const OrderLine &line, const MapTimer &timer)
{
    TimerPause pause(timer);
    const HallSettings hall = readHallSettings(s.db(), s.ctx.pos_ed).value_or(HallSettings{});
    if (hall.ask_back)
        return s.prompts->passwordPad(600);
    if (thousandths(line.adet) != thousandths(1))
        return s.prompts->passwordPad(601);
    return QStringLiteral("1");
}

// The note on the journal row (`iadesor2`); empty when none is asked or the
// dialog was closed.
QString askNote(Session &s)
{
    const TaskDialog iadesor2 =
        dikkatInput(QStringLiteral("Iade Açıklamasını Yazınız"), QStringLiteral("Iade Açıklamasını Yazınız"));
    QString note;
    if (!s.prompts->inputText(iadesor2, &note))
        note.clear();
    return note;
}

bool askWaste(Session &s, const OrderLine &line)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Question, QStringLiteral("Iade Edilen Ürün Zayi Islensin mi"),
                          line.ReceteAdi);
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    // Unanswered, nothing is thrown away.
    d.defaultResult = kHayir;
    d.timeoutMs = questionTimeoutMs(s);
    return s.prompts->taskDialog(d) == kEvet;
}

// "Evet" or no answer cancels the table; only "Hayır" keeps it.
bool askCancelTable(Session &s)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Question, QStringLiteral("Masada hiç ürün Kalmadı Masa İptal Edilsinmi"),
                          s.ctx.masano);
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    d.defaultResult = kEvet;
    d.timeoutMs = questionTimeoutMs(s);
    return s.prompts->taskDialog(d) != kHayir;
}

struct Answers
{
    double quantity = 0;
    QString note;
    bool waste = false;
};

enum class Written { Done, WrongQuantity, Stopped, Refused };

// Everything the refund writes, in one transaction, from the rows as they
// are now. `amount` receives R.
Written takeBack(Session &s, qint64 qdId, const Answers &a, double *amount)
{
    Database &db = s.db();
    WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();
    const QDateTime now = s.clock->now();
    c.tarih = now.date();

    Transaction tx(db);
    // Another terminal refunding or changing this table waits here, and the
    // line and header read below are the ones this refund changes.
    if (!claimTableForChange(db, hall, table))
        return Written::WrongQuantity;
    const TableHeader h = readTableHeader(db, hall, table);
    const std::optional<OrderLine> line = readTableLine(db, hall, table, qdId);
    if (!line || thousandths(line->adet) < thousandths(a.quantity))
        return Written::WrongQuantity;
    if (line->total < 0 || cents(h.total) < cents(line->total))
        return Written::Stopped;

    const double q = a.quantity;
    const double r = line->bfiyat * q;
    *amount = r;

    if (a.waste) {
        if (const std::optional<WasteProduct> product = readWasteProduct(db, line->ReceteKodu)) {
            WasteEntry w;
            w.product = *product;
            w.department = readGroupPlacement(db, hall, product->GRUP).DEPARTMENT;
            w.quantity = q;
            w.BIRIMMIK = 0;
            w.waiter = h.waiter;
            w.tarih = c.tarih;
            w.saat = now.time();
            bookWaste(db, w);
        }
    }

    // The bill must be printed again.
    Query(db, QStringLiteral("UPDATE Q_master_table SET on_odeme = 0, adisyaz = 0, subtotal = subtotal - :r, "
                             "total = total - :r WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("r"), r)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
    if (thousandths(line->adet) == thousandths(q)) {
        Query(db, QStringLiteral("DELETE FROM Q_master_detay WHERE QD_ID = :id"))
            .bind(QStringLiteral("id"), qdId)
            .exec();
    } else {
        // Cost goes down in proportion; every right-hand side reads the row
        // as it was before the statement.
        Query(db, QStringLiteral("UPDATE Q_master_detay SET mal = mal - mal / adet * :q, adet = adet - :q, "
                                 "total = total - :r WHERE QD_ID = :id"))
            .bind(QStringLiteral("q"), q)
            .bind(QStringLiteral("r"), r)
            .bind(QStringLiteral("id"), qdId)
            .exec();
    }

    // The refund ticket waits for the next kitchen send.
    Query(db, QStringLiteral("INSERT INTO Q_master_delete (iade, hall_name, masa, ReceteKodu, ReceteAdi, adet, category, "
                             "department) VALUES (1, :hall, :masa, :kodu, :adi, :adet, :category, :department)"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("kodu"), line->ReceteKodu)
        .bind(QStringLiteral("adi"), line->ReceteAdi)
        .bind(QStringLiteral("adet"), q)
        .bind(QStringLiteral("category"), line->categori)
        .bind(QStringLiteral("department"), line->department)
        .exec();
    // Kept for the incremental official bill.
    Query(db, QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                             "VALUES (:hall, :masa, :kodu, :adi, :adet, :total)"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("kodu"), line->ReceteKodu)
        .bind(QStringLiteral("adi"), line->ReceteAdi)
        .bind(QStringLiteral("adet"), q)
        .bind(QStringLiteral("total"), r)
        .exec();
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, username, "
                             "total, adisyon, item_trans, bill_trans, deta) "
                             "VALUES (:gun, :zaman, :garson, 'Iade', :urun, :adet, :hall, :masa, :username, :total, "
                             ":adisyon, '', '', :deta)"))
        .bind(QStringLiteral("gun"), c.tarih)
        .bind(QStringLiteral("zaman"), now.time())
        .bind(QStringLiteral("garson"), operatingUser(c))
        .bind(QStringLiteral("urun"), line->ReceteAdi)
        .bind(QStringLiteral("adet"), q)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("username"), c.cash_ed)
        .bind(QStringLiteral("total"), r)
        .bind(QStringLiteral("adisyon"), double(h.Adsno))
        .bind(QStringLiteral("deta"), QStringLiteral("Önceki Tutar: ") + Formats::fieldText(h.subtotal)
                                          + QStringLiteral("  ") + a.note)
        .exec();
    // A product with a daily limit can be sold again.
    Query(db, QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = BGNSAT + :q WHERE KODU = :kodu AND BGNSAT <> 0"))
        .bind(QStringLiteral("q"), q)
        .bind(QStringLiteral("kodu"), line->ReceteKodu)
        .exec();
    // Under an amount discount the lines left may no longer carry it: the
    // refund is refused as the discount itself would be, rather than leave
    // a bill that no close can take.
    if (cents(h.total - r) > 0 && refusedPayable(s, tx, servis_auto(s).subtotal))
        return Written::Refused;
    tx.commit();
    return Written::Done;
}

enum class Cancel { Done, Kept, Gone };

// Empties the table the refund left without amount, once more checked
// under the header's claim: another terminal may have added to it, or
// closed it, while the question was open.
Cancel cancelTable(Session &s)
{
    Database &db = s.db();
    WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();
    Transaction tx(db);
    if (!claimTableForChange(db, hall, table))
        return Cancel::Gone;
    const TableHeader h = readTableHeader(db, hall, table);
    if (cents(h.total) != 0 || h.Adsno != 0)
        return Cancel::Kept;
    c.masahar = h;
    c.adi_ed = h.Adsno;
    // The refund ticket still goes to the kitchen, and the table stays on
    // the map, free.
    temizle(db, hall, table, TableReset{.keepKitchenQueue = true, .keepHeaderRow = true});
    c.gun_sebep = QStringLiteral("Masa Iptal--Iade");
    c.gun_urun_adi.clear();
    c.gun_adet = 0;
    c.gun_deta = QStringLiteral("Ads: ") + QString::number(h.Adsno) + QStringLiteral("  Pos ") + h.hall_name
                 + QStringLiteral(" Masa: ") + h.Masa;
    gunluk(s);
    tx.commit();
    return Cancel::Done;
}

} // namespace

RefundResult btnIadeClick(Session &s, const MapTimer &timer)
{
    RefundResult result;
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return result;
    const std::optional<OrderLine> line = currentLine(c);
    if (!line || line->total < 0)
        return result;
    if (stillQueued(s.db(), line->sil)) {
        showNotSent(s);
        result.outcome = RefundOutcome::Refused;
        return result;
    }

    Answers a;
    const std::optional<double> typed = padAnswer(s, askQuantity(s, *line, timer), NumberKind::Quantity);
    if (!typed) {
        result.outcome = RefundOutcome::Refused;
        return result;
    }
    if (*typed <= 0)
        return result;
    a.quantity = *typed;
    if (cents(c.masahar.total) < cents(line->total))
        return result;
    if (thousandths(a.quantity) > thousandths(line->adet)) {
        showWrongQuantity(s);
        result.outcome = RefundOutcome::Refused;
        return result;
    }
    const TerminalSettings terminal = readTerminalSettings(s.db(), c.lblpcadi);
    if (terminal.iadenot)
        a.note = askNote(s);
    if (terminal.zayi)
        a.waste = askWaste(s, *line);

    switch (takeBack(s, line->QD_ID, a, &result.amount)) {
    case Written::WrongQuantity:
        showWrongQuantity(s);
        result.outcome = RefundOutcome::Refused;
        reloadCurrentTable(s);
        return result;
    case Written::Stopped:
        reloadCurrentTable(s);
        return result;
    case Written::Refused:
        result.outcome = RefundOutcome::Refused;
        reloadCurrentTable(s);
        return result;
    case Written::Done:
        break;
    }
    result.outcome = RefundOutcome::Refunded;
    result.quantity = a.quantity;
    result.wasted = a.waste;

    if (readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{}).auto_print)
        result.send = btnGonderClick(s);

    const TableHeader h = readTableHeader(s.db(), c.pos_ed, c.masano);
    if (h.loaded && cents(h.total) == 0 && h.Adsno == 0) {
        if (!askCancelTable(s)) {
            // The refund ticket waits for the next send.
            reloadCurrentTable(s);
            return result;
        }
        switch (cancelTable(s)) {
        case Cancel::Done:
            result.outcome = RefundOutcome::TableCancelled;
            break;
        case Cancel::Kept:
            s.prompts->message(QStringLiteral("%1 masasına bu arada ürün eklendi; masa iptal edilmedi.").arg(c.masano));
            break;
        case Cancel::Gone:
            break;
        }
    }
    result.send = btnGonderClick(s);
    return result;
}

} // namespace jux
