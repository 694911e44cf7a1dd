#include "orders/room_charge.h"

#include "core/db/query.h"
#include "core/text/cents.h"
#include "domain/dikkat.h"

#include <memory>

namespace jux {

namespace {

const QString kKredi = QStringLiteral("KREDI");
const QString kNoRoomText = QStringLiteral("Tanımlı Oda Bulunamadı ");
constexpr int kEvet = 6;
constexpr int kHayir = 7;

void tellNoRoom(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Information, kNoRoomText));
}

bool confirmCharge(Session &s, const Folio &folio)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Question, QStringLiteral("Odayı Krediye Atmak istiyor musunuz ?"),
                          folio.odano + QStringLiteral("  ") + folio.musteriadi);
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    d.defaultResult = kHayir;
    return s.prompts->taskDialog(d) == kEvet;
}

// The hotel program writes nothing here while a charge is booked on its
// room's folio, but two tables charged to one room at once would read the
// same running totals: every charge first takes the folio row's lock, which
// the other waits for. PostgreSQL locks the row without writing it, so that
// the hotel's own triggers on folioex do not fire; SQLite has no row locks,
// and a write that changes nothing takes its write lock.
std::optional<Folio> lockFolio(Database &db, const QString &odano)
{
    if (db.engine() == Engine::Postgres) {
        Query(db, QStringLiteral("SELECT odano FROM folioex WHERE odano = :oda FOR UPDATE"))
            .bind(QStringLiteral("oda"), odano)
            .exec();
    } else {
        Query(db, QStringLiteral("UPDATE folioex SET odano = odano WHERE odano = :oda"))
            .bind(QStringLiteral("oda"), odano)
            .exec();
    }
    return readFolio(db, odano);
}

// The reservation's running totals on every one of its rows.
void writeFolioTotals(Database &db, double rezno, double topborc, double topalacak)
{
    const double kalan = (cents(topborc) - cents(topalacak)) / 100.0;
    Query(db, QStringLiteral("UPDATE folioextra SET topborc = :topborc, topalacak = :topalacak, kalan = :kalan "
                             "WHERE rezno = :rezno"))
        .bind(QStringLiteral("topborc"), topborc)
        .bind(QStringLiteral("topalacak"), topalacak)
        .bind(QStringLiteral("kalan"), kalan)
        .bind(QStringLiteral("rezno"), rezno)
        .exec();
}

// The reservation's charges so far: its rows all carry the running total.
double chargedSoFar(Database &db, double rezno)
{
    Query q(db, QStringLiteral("SELECT topborc FROM folioextra WHERE rezno = :rezno ORDER BY auto_no"));
    q.bind(QStringLiteral("rezno"), rezno).exec();
    return q.next() ? q.num(QStringLiteral("topborc")) : 0.0;
}

// The charge on the reservation, and the new running totals on every one
// of its rows: charges T (so far plus this bill), payments as the folio
// has them, balance T less the payments.
void chargeFolio(Database &db, const Booking &b, const Folio &folio)
{
    const double topborc = (cents(chargedSoFar(db, folio.rezno)) + cents(b.header.subtotal)) / 100.0;
    const double kalan = (cents(topborc) - cents(folio.topalacak)) / 100.0;
    Query(db, QStringLiteral("INSERT INTO folioextra (detay, rezno, borc, alacak, kalan, odano, musteriadi, tar, emp, "
                             "ack, topborc, topalacak) "
                             "VALUES (:detay, :rezno, :borc, 0, :kalan, :oda, :musteri, :tar, :emp, :ack, :topborc, "
                             ":topalacak)"))
        .bind(QStringLiteral("detay"), QString::number(b.bill))
        .bind(QStringLiteral("rezno"), folio.rezno)
        .bind(QStringLiteral("borc"), b.header.subtotal)
        .bind(QStringLiteral("kalan"), kalan)
        .bind(QStringLiteral("oda"), folio.odano)
        .bind(QStringLiteral("musteri"), folio.musteriadi)
        .bind(QStringLiteral("tar"), b.tarih)
        .bind(QStringLiteral("emp"), b.cashier)
        .bind(QStringLiteral("ack"), b.hall)
        .bind(QStringLiteral("topborc"), topborc)
        .bind(QStringLiteral("topalacak"), folio.topalacak)
        .exec();
    writeFolioTotals(db, folio.rezno, topborc, folio.topalacak);
}

} // namespace

std::optional<Folio> readFolio(Database &db, const QString &odano)
{
    Query q(db, QStringLiteral("SELECT rezno, odano, musteriadi, topalacak FROM folioex WHERE odano = :oda "
                               "ORDER BY auto_folex"));
    q.bind(QStringLiteral("oda"), odano).exec();
    if (odano.isEmpty() || !q.next())
        return std::nullopt;
    return Folio{q.num(QStringLiteral("rezno")), q.text(QStringLiteral("odano")), q.text(QStringLiteral("musteriadi")),
                 q.num(QStringLiteral("topalacak"))};
}

int withdrawRoomCharges(Database &db, qint64 adisyon, const QStringList &rooms)
{
    if (rooms.isEmpty())
        return 0;
    // The charges of the bill: each names the bill, on a room its register
    // rows were charged to.
    Query q(db, QStringLiteral("SELECT auto_no, rezno, odano, borc, topalacak FROM folioextra WHERE detay = :detay "
                               "ORDER BY auto_no"));
    q.bind(QStringLiteral("detay"), QString::number(adisyon)).exec();
    struct Charge
    {
        qint64 auto_no;
        double rezno;
        QString odano;
        double borc;
        double topalacak;
    };
    QList<Charge> charges;
    while (q.next()) {
        if (!rooms.contains(q.text(QStringLiteral("odano"))))
            continue;
        charges.append({q.key(QStringLiteral("auto_no")), q.num(QStringLiteral("rezno")), q.text(QStringLiteral("odano")),
                        q.num(QStringLiteral("borc")), q.num(QStringLiteral("topalacak"))});
    }
    for (const Charge &c : std::as_const(charges)) {
        // Under the folio's lock, as a charge is written: a charge of the
        // same room at this moment adds to the totals this one leaves.
        lockFolio(db, c.odano);
        const double topborc = (cents(chargedSoFar(db, c.rezno)) - cents(c.borc)) / 100.0;
        Query(db, QStringLiteral("DELETE FROM folioextra WHERE auto_no = :id"))
            .bind(QStringLiteral("id"), c.auto_no)
            .exec();
        writeFolioTotals(db, c.rezno, topborc, c.topalacak);
    }
    return int(charges.size());
}

CloseResult roomCharge(Session &s)
{
    s.ctx.tarih = s.clock->today();
    const CloseStart start = beginClose(s);
    if (!start)
        return CloseResult{start.stop};
    const BillSnapshot &bill = *start.bill;
    const CloseResult stopped{CloseOutcome::Stopped};

    const QString room = bill.masahar.HESADI.trimmed();
    const std::optional<Folio> folio = readFolio(s.db(), room);
    if (!folio) {
        tellNoRoom(s);
        return stopped;
    }
    if (!confirmCharge(s, *folio))
        return stopped;

    ClosePlan plan;
    // The room is charged instead: nothing for the register (no receipt),
    // the cash book, the journal or the closing documents (no payments).
    plan.documents = ClosingDocuments{kKredi, false, false};
    plan.registerEntries = [room](const Booking &b) {
        RegisterEntry e;
        e.islem = kKredi;
        e.tutar = b.header.subtotal;
        e.ind = b.header.indtotal;
        e.servis = b.header.servtotal;
        e.cari = room;
        return QList<RegisterEntry>{e};
    };
    // The folio as it stands under its lock, read in the close's
    // transaction: a room checked out meanwhile is charged nothing.
    auto locked = std::make_shared<std::optional<Folio>>();
    plan.withinLimit = [room, locked](Session &session, const Booking &) {
        *locked = lockFolio(session.db(), room);
        return locked->has_value();
    };
    plan.limitRefused = tellNoRoom;
    plan.ownRows = [locked](Session &session, const Booking &b) {
        chargeFolio(session.db(), b, **locked);
        // The hall's account owes the bill, on the room's name.
        bookLedgerRow(session.db(), b,
                      LedgerAccount{hallAccountCode(b.hall), (*locked)->odano, QStringLiteral("Kasa")}, kKredi,
                      PaidAmount{kKredi, b.header.subtotal}, 0);
    };
    return finishClose(s, bill, plan);
}

} // namespace jux
