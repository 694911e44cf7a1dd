/*
 * Backs the customer picker: it reads the occupied rooms, filters account cards by a typed
 * beginning, and sets or clears the table's customer. Cards are filtered either in one pass over
 * CustomerAccount values (customerCards, firstCardWithInitial) or through CustomerCardIndex, which
 * folds names and codes once in reset so that later searches only compare beginnings. Choosing a
 * card or a room writes ctx.cari_ed, but an account listed in A_Pool is refused. cariIptal clears
 * the customer and rewrites the table header inside one transaction. addNewCustomer checks the
 * name and the phone before it inserts a Q_Customer row whose number is the phone.
 */
#include "orders/customer_choice.h"

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "core/db/transaction.h"
#include "core/text/turkish_case.h"
#include "domain/order_rows.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace jux {

QList<Room> readRooms(Database &db)
{
    // The query has no ORDER BY; the rows are sorted in code below.
    Query q(db, QStringLiteral("SELECT odano, musteriadi, pansiyon, uyruk FROM Q_Pda_Rack"));
    q.exec();
    QList<Room> rooms;
    while (q.next())
        rooms.append({q.text(QStringLiteral("odano")), q.text(QStringLiteral("musteriadi")),
                      q.text(QStringLiteral("pansiyon")), q.text(QStringLiteral("uyruk"))});
    // By room number as people count (9 before 10), the same on both engines.
    QCollator order{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Numeric mode compares runs of digits by value, so "9" sorts before "10" and "101" after
    // "99"; the stable sort keeps rooms with equal numbers in query order.
    order.setNumericMode(true);
    std::stable_sort(rooms.begin(), rooms.end(),
                     [&](const Room &a, const Room &b) { return order.compare(a.odano, b.odano) < 0; });
    return rooms;
}

QList<CustomerAccount> customerCards(const QList<CustomerAccount> &all, const CustomerSearch &search)
{
    QList<CustomerAccount> cards;
    for (const CustomerAccount &c : all) {
        bool shown = false;
        // Before the first search only the group decides: every account except the cash-account
        // group is shown. After it, only the prefix of the chosen field counts.
        if (!search.searched)
            shown = c.Grup != kCashAccountGroup;
        else if (search.field == CustomerSearch::Field::Name)
            shown = startsWithTurkish(c.HESADI, search.text);
        else
            shown = startsWithTurkish(c.muhasebekodu, search.text);
        if (shown)
            cards.append(c);
    }
    return cards;
}

// Returns a position in `cards`, not in the full account list.
qsizetype firstCardWithInitial(const QList<CustomerAccount> &cards, const QString &letter)
{
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (startsWithTurkish(cards.at(i).HESADI, letter))
            return i;
    }
    return -1;
}

// Takes the list by value and moves it in. m_names and m_codes are rebuilt in the same order, so
// position i in all three refers to the same account.
void CustomerCardIndex::reset(QList<CustomerAccount> all)
{
    m_all = std::move(all);
    m_names.clear();
    m_codes.clear();
    m_names.reserve(m_all.size());
    m_codes.reserve(m_all.size());
    for (const CustomerAccount &c : std::as_const(m_all)) {
        m_names << turkishLower(c.HESADI);
        m_codes << turkishLower(c.muhasebekodu);
    }
}

QList<qsizetype> CustomerCardIndex::matching(const CustomerSearch &search) const
{
    QList<qsizetype> cards;
    // The typed text is folded the same way as the stored keys, so a plain startsWith compares
    // folded beginnings.
    const QString prefix = turkishLower(search.text);
    const QStringList &keys = search.field == CustomerSearch::Field::Name ? m_names : m_codes;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        // The key list is picked by field even before any search; until then it is unused and only
        // Grup decides.
        const bool shown = search.searched ? keys.at(i).startsWith(prefix) : m_all.at(i).Grup != kCashAccountGroup;
        if (shown)
            cards.append(i);
    }
    return cards;
}

// Returns an index into `cards`, not into all(). For example, with cards {4, 9, 12} and only
// all()[9] starting with the letter, the result is 1.
qsizetype CustomerCardIndex::firstWithInitial(const QList<qsizetype> &cards, const QString &letter) const
{
    const QString prefix = turkishLower(letter);
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (m_names.at(cards.at(i)).startsWith(prefix))
            return i;
    return -1;
}

bool isWristbandCustomer(Database &db, const QString &hesno)
{
    // The account number HESNO is looked up as A_Pool's C_ID; any matching row counts.
    Query q(db, QStringLiteral("SELECT C_ID FROM A_Pool WHERE C_ID = :cid"));
    q.bind(QStringLiteral("cid"), hesno).exec();
    // True when the query returns at least one row.
    return q.next();
}

bool chooseCustomer(Session &s, const CustomerAccount &card)
{
    // The check runs before anything is written, so a refused card leaves cari_ed as it was.
    if (isWristbandCustomer(s.db(), card.HESNO)) {
        s.prompts->message(QStringLiteral("Bileklik Sistemine Kayıtlı Müşteriyi Burdan Seçemezsiniz"));
        return false;
    }
    // The customer text is the account's name, not its number.
    s.ctx.cari_ed = card.HESADI;
    return true;
}

void chooseRoom(Session &s, const Room &room)
{
    s.ctx.cari_ed = room.odano;
}

bool cariIptal(Session &s)
{
    WorkingContext &c = s.ctx;
    // The customer is cleared even when no table is chosen, and then false is returned.
    c.cari_ed.clear();
    const QString table = c.masano.trimmed();
    if (table.isEmpty())
        return false;
    Database &db = s.db();
    // The claim, the header reset, the service recomputation and the unmarking all commit together
    // at the end.
    Transaction tx(db);
    claimTableForChange(db, c.pos_ed, table);
    // The subtotal before the reset is kept so unmarkPrintedIfRepriced can compare it with the new
    // total.
    const double before = readTableHeader(db, c.pos_ed, table).subtotal;
    // The payable total goes back to the lines' total as the header holds it
    // now, whatever the panel showed when it was last loaded.
    Query(db, QStringLiteral("UPDATE Q_master_table SET HESADI = '', indpercent = 0, indtotal = 0, subtotal = total, "
                             "servtotal = 0, servpercent = 0 WHERE Masa = :masa AND hall_name = :hall"))
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .exec();
    // Runs after the header reset, so it sees the header with the customer, discount and service
    // cleared.
    servis_auto(s);
    unmarkPrintedIfRepriced(db, c.pos_ed, table, before);
    tx.commit();
    return true;
}

bool askBalanceUpdate(Session &s)
{
    TaskDialog d;
    d.title = QStringLiteral("ATTENTION ....");
    d.icon = TaskDialog::Icon::Question;
    d.instruction = QStringLiteral("Borç Alacak Güncelleme Yapılsın mı? Do you want to update records ?");
    d.buttons = {{QStringLiteral("Evet"), 6}, {QStringLiteral("Hayır"), 7}};
    d.defaultResult = 7;
    // Only 6 ("Evet") gives true; the default 7 and any other result count as no.
    return s.prompts->taskDialog(d) == 6;
}

NewCustomerResult addNewCustomer(Session &s, const NewCustomer &c)
{
    // Both are trimmed first, so text made only of spaces counts as missing.
    const QString name = c.unv.trimmed();
    const QString phone = c.tel.trimmed();
    if (name.isEmpty())
        return NewCustomerResult::NameMissing;
    if (phone.isEmpty()) {
        s.prompts->message(QStringLiteral("Telefon veya Kod Yazınız "));
        return NewCustomerResult::PhoneMissing;
    }
    Database &db = s.db();
    // The walk-in customer's name would make an account that bookings never find.
    if (isWalkIn(name) || findCustomer(db, name))
        return NewCustomerResult::NameTaken;
    // The phone in its stored form is used for the duplicate lookup and for Telefon, HESNO and the
    // accounting code alike, so the check matches what the insert writes.
    const QString hesno = storedText(phone, 20);
    // Shared by the check before the insert and by the recheck after a refused insert.
    auto phoneTaken = [&] {
        s.prompts->message(QStringLiteral("Telefon veya Kod Zaten Kayıtlı"));
        return NewCustomerResult::PhoneTaken;
    };
    if (findCustomerByCode(db, hesno))
        return phoneTaken();
    try {
        Query(db, QStringLiteral("INSERT INTO Q_Customer (muhasebekodu, ustlimit, HESADI, Grup, Telefon, Fax, Adres, "
                                 "Verda, Verno, HESNO) VALUES (:kod, :limit, :adi, :grup, :tel, :fax, :adres, "
                                 ":verda, :verno, :hesno)"))
            .bind(QStringLiteral("kod"), c.cariKodu ? hesno : QStringLiteral(""))
            .bind(QStringLiteral("limit"), -1.0)
            .bind(QStringLiteral("adi"), name)
            .bind(QStringLiteral("grup"), c.grp)
            .bind(QStringLiteral("tel"), hesno)
            .bind(QStringLiteral("fax"), c.fax.trimmed())
            .bind(QStringLiteral("adres"), c.ad1.trimmed())
            .bind(QStringLiteral("verda"), c.verd.trimmed())
            .bind(QStringLiteral("verno"), c.vno.trimmed())
            .bind(QStringLiteral("hesno"), hesno)
            .exec();
    } catch (const DbError &) {
        // Another terminal saved the same phone a moment ago: the unique
        // key on HESNO refused this one.
        if (findCustomerByCode(db, hesno))
            return phoneTaken();
        // A DbError with no account on this number afterwards has some other cause and is passed
        // on.
        throw;
    }
    return NewCustomerResult::Added;
}

} // namespace jux
