#pragma once

// Table SALON/1 with two lines, the users and the prompts that the tests of
// the bill adjustments share.

#include "core/db/query.h"
#include "domain/table_load.h"
#include "mainscreen/adjustment_support.h"
#include "orders/number_pad_model.h"
#include "startup/password_pad_model.h"
#include "support/session_fixture.h"

#include <QMetaType>
#include <QQueue>
#include <QStringList>
#include <functional>

Q_DECLARE_METATYPE(jux::Adjustment)

namespace jux {
// Readable adjustments in failure messages.
inline char *toString(Adjustment a)
{
    static const char *names[] = {"None", "Applied", "Removed"};
    return qstrdup(names[int(a)]);
}
} // namespace jux

namespace jux::test {

// Scripted prompts whose password pad is the real one: each showing takes
// the next list of codes, types them one after the other with OK (a refused
// code stays on the pad, as a person would try again) and closes the pad
// when they are used up. The pad's follow-ups run, so a discount code shows
// the number pad from inside the password pad. Without a list the pad
// answers from passwordAnswers as ScriptedPrompts does. The number pad is
// the real one in the same way when numberEntries holds a list: each entry
// is typed on the keyboard and confirmed, and what the pad says of it
// (messages, warnings) is told as its window tells it.
class PadPrompts : public ScriptedPrompts
{
public:
    Session *session = nullptr;
    QQueue<QStringList> padEntries;
    QQueue<QStringList> numberEntries;
    std::function<void()> onNumberPad; // runs while the number pad would be open

    QString passwordPad(int code) override
    {
        if (padEntries.isEmpty())
            return ScriptedPrompts::passwordPad(code);
        passwordCodes << code;
        PasswordPadModel pad(session);
        pad.show(code);
        for (const QString &entry : padEntries.dequeue()) {
            pad.setEntry(entry);
            pad.ok();
            if (!pad.isOpen())
                break;
        }
        if (pad.isOpen())
            pad.close();
        return pad.entry();
    }

    QString numberPad(int mode) override
    {
        if (onNumberPad)
            onNumberPad();
        if (numberEntries.isEmpty())
            return ScriptedPrompts::numberPad(mode);
        numberModes << mode;
        NumberPadModel pad(session ? &session->ctx : nullptr);
        pad.show(mode);
        for (const QString &entry : numberEntries.dequeue()) {
            pad.clear();
            for (const QChar ch : entry) {
                if (!pad.typeText(QString(ch)))
                    message(pad.message());
            }
            switch (pad.ok()) {
            case NumberPadModel::Outcome::Refused:
                taskDialog(pad.warning());
                break;
            case NumberPadModel::Outcome::NotANumber:
            case NumberPadModel::Outcome::OutOfRange:
                message(pad.message());
                break;
            default:
                break;
            }
            if (!pad.isOpen())
                break;
        }
        if (pad.isOpen())
            pad.close();
        return pad.entry();
    }
};

struct Header
{
    double total = 0, subtotal = 0, manindyuz = 0, indpercent = 0, indtotal = 0, manser = 0, servpercent = 0;
    double kuv_tut = 0, harici_kuv_tut = 0, pax = 0;
    bool adisyaz = false;
    QString waiter;
};

struct JournalRow
{
    QString sebep, URUN_ADI, deta, garson, username, hall_name, masa, ZAMAN, item_trans, bill_trans;
    double ADET = 0, servis = 0, total = 0, adisyon = 0, indirim = 0;
    QDate GUN;
};

struct Line
{
    QString ReceteAdi;
    double bfiyat = 0, adet = 0, total = 0;
};

inline void exec(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

inline void addUser(Database &db, const QString &name, const QString &pwd, const QString &bolum, const QString &right)
{
    Query(db, QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES (:u, :p, :b)"))
        .bind(QStringLiteral("u"), name)
        .bind(QStringLiteral("p"), pwd)
        .bind(QStringLiteral("b"), bolum)
        .exec();
    if (!right.isEmpty())
        Query(db, QStringLiteral("UPDATE Q_Userkontrol SET %1 = 1 WHERE username = :u").arg(right))
            .bind(QStringLiteral("u"), name)
            .exec();
}

// Users beside the data set's "Kasiyer 1" (1111, cashier), "Garson 1" (2222,
// waiter without rights) and "Yönetici" (9999, administrator with every right).
inline void addAdjustmentUsers(Database &db)
{
    addUser(db, QStringLiteral("İndirimci"), QStringLiteral("5101"), QStringLiteral("Garson"), QStringLiteral("ind"));
    addUser(db, QStringLiteral("Servisçi"), QStringLiteral("5102"), QStringLiteral("Garson"), QStringLiteral("servis"));
    addUser(db, QStringLiteral("Garson 2"), QStringLiteral("3333"), QStringLiteral("Garson"), QString());
}

inline qint64 addLine(Database &db, const QString &name, double bfiyat, double adet)
{
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, bfiyat, adet, total, "
                               "yaz, waiter, sip_time) VALUES ('SALON', '1', 'X', :adi, :bfiyat, :adet, :total, 1, "
                               "'Garson 1', '11:00:00') RETURNING QD_ID"));
    q.bind(QStringLiteral("adi"), name)
        .bind(QStringLiteral("bfiyat"), bfiyat)
        .bind(QStringLiteral("adet"), adet)
        .bind(QStringLiteral("total"), bfiyat * adet)
        .exec()
        .next();
    return q.key(QStringLiteral("QD_ID"));
}

// Table 1 as order entry and the bill leave it: two lines, 2 x 10 and
// 1 x 135, a total of 155, bill number 12 printed, two covers without a
// charge, no discount or service. The hall changes prices without a
// password and asks nothing else.
struct AdjustmentTable
{
    qint64 adana = 0;   // 2 x 10
    qint64 kofte = 0;   // 1 x 135

    void reset(Database &db)
    {
        exec(db, QStringLiteral("DELETE FROM Q_master_detay"));
        exec(db, QStringLiteral("DELETE FROM Q_bugs"));
        exec(db, QStringLiteral("DELETE FROM Q_disc_bqo"));
        exec(db, QStringLiteral(
                     "UPDATE Q_master_table SET waiter = 'Garson 1', Adsno = 12, adisyaz = 1, total = 155, "
                     "subtotal = 155, manindyuz = 0, manser = 0, indpercent = 0, indtotal = 0, servpercent = 0, "
                     "kuv_tut = 0, harici_kuv_tut = 0, pax = 2 WHERE hall_name = 'SALON' AND Masa = '1'"));
        exec(db, QStringLiteral("UPDATE Q_Admin SET ask_disc = 0, ask_ser = 0, fiyat_degisim = 1, "
                                "fiyat_degisim_askpwd = 0, kuverfiyat = 0, servisac = 0, urunind = 0"));
        adana = addLine(db, QStringLiteral("Adana Kebap"), 10, 2);
        kofte = addLine(db, QStringLiteral("Köfte"), 135, 1);
    }
};

// Sets header columns of table 1 (fixed names, bound values).
inline void setHeader(Database &db, const QList<QPair<QString, double>> &columns)
{
    for (const auto &[column, value] : columns)
        Query(db, QStringLiteral("UPDATE Q_master_table SET %1 = :v WHERE hall_name = 'SALON' AND Masa = '1'").arg(column))
            .bind(QStringLiteral("v"), value)
            .exec();
}

inline Header header(Database &db)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'"));
    q.exec().next();
    Header h;
    h.total = q.num(QStringLiteral("total"));
    h.subtotal = q.num(QStringLiteral("subtotal"));
    h.manindyuz = q.num(QStringLiteral("manindyuz"));
    h.indpercent = q.num(QStringLiteral("indpercent"));
    h.indtotal = q.num(QStringLiteral("indtotal"));
    h.manser = q.num(QStringLiteral("manser"));
    h.servpercent = q.num(QStringLiteral("servpercent"));
    h.kuv_tut = q.num(QStringLiteral("kuv_tut"));
    h.harici_kuv_tut = q.num(QStringLiteral("harici_kuv_tut"));
    h.pax = q.num(QStringLiteral("pax"));
    h.adisyaz = q.flag(QStringLiteral("adisyaz"));
    h.waiter = q.text(QStringLiteral("waiter"));
    return h;
}

inline QList<JournalRow> journal(Database &db)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_bugs ORDER BY S_ID"));
    q.exec();
    QList<JournalRow> rows;
    while (q.next()) {
        JournalRow r;
        r.sebep = q.text(QStringLiteral("sebep"));
        r.URUN_ADI = q.text(QStringLiteral("URUN_ADI"));
        r.deta = q.text(QStringLiteral("deta"));
        r.garson = q.text(QStringLiteral("garson"));
        r.username = q.text(QStringLiteral("username"));
        r.hall_name = q.text(QStringLiteral("hall_name"));
        r.masa = q.text(QStringLiteral("masa"));
        r.ZAMAN = q.text(QStringLiteral("ZAMAN"));
        r.item_trans = q.text(QStringLiteral("item_trans"));
        r.bill_trans = q.text(QStringLiteral("bill_trans"));
        r.ADET = q.num(QStringLiteral("ADET"));
        r.servis = q.num(QStringLiteral("servis"));
        r.total = q.num(QStringLiteral("total"));
        r.adisyon = q.num(QStringLiteral("adisyon"));
        r.indirim = q.num(QStringLiteral("indirim"));
        r.GUN = q.date(QStringLiteral("GUN"));
        rows << r;
    }
    return rows;
}

inline QStringList discountMarkers(Database &db)
{
    Query q(db, QStringLiteral("SELECT waiter FROM Q_disc_bqo WHERE hall_name = 'SALON' AND masa = '1' ORDER BY auto_no"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(QStringLiteral("waiter"));
    return names;
}

inline Line line(Database &db, qint64 qdId)
{
    Query q(db, QStringLiteral("SELECT ReceteAdi, bfiyat, adet, total FROM Q_master_detay WHERE QD_ID = :id"));
    q.bind(QStringLiteral("id"), qdId).exec().next();
    return {q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("bfiyat")), q.num(QStringLiteral("adet")),
            q.num(QStringLiteral("total"))};
}

} // namespace jux::test
