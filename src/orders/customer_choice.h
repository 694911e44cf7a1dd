#pragma once

#include "core/session/session.h"
#include "domain/customer_account.h"
#include "domain/customer_balances.h"

#include <QList>
#include <QString>

namespace jux {

// An occupied hotel room (Q_Pda_Rack, filled by the hotel program).
struct Room
{
    QString odano;       // room number
    QString musteriadi;  // guest
    QString pansiyon;    // board
    QString uyruk;       // nationality
};

QList<Room> readRooms(Database &db);

// The customer picker's search. Until the first search the cards leave the
// halls' cash accounts out; from then on, for as long as the picker lives,
// every account whose name (or accounting code) begins with the typed text
// is listed, cash accounts included, and an empty text lists them all.
struct CustomerSearch
{
    enum class Field { Name, Code };
    bool searched = false;
    Field field = Field::Name;
    QString text;

    // A change of the name (Edit2) or code (edt1) field.
    void typed(Field f, const QString &t)
    {
        searched = true;
        field = f;
        text = t;
    }
};

// The cards the search shows, in the order of `all`. Texts are compared by
// their beginnings with Turkish case folding (İ/i, I/ı) on both sides; every
// typed character, "%" and "_" included, stands for itself.
QList<CustomerAccount> customerCards(const QList<CustomerAccount> &all, const CustomerSearch &search);

// The first card whose name begins with `letter` (Turkish case folding);
// -1 when there is none.
qsizetype firstCardWithInitial(const QList<CustomerAccount> &cards, const QString &letter);

// The picker's accounts with their names and codes folded once when they
// are read, so that a typed letter only compares beginnings: the same
// cards as customerCards and firstCardWithInitial, as positions in all().
class CustomerCardIndex
{
public:
    void reset(QList<CustomerAccount> all);
    const QList<CustomerAccount> &all() const { return m_all; }

    // Positions of the cards the search shows, in the order of all().
    QList<qsizetype> matching(const CustomerSearch &search) const;
    // The first of `cards` whose name begins with `letter`; -1 when none.
    qsizetype firstWithInitial(const QList<qsizetype> &cards, const QString &letter) const;

private:
    QList<CustomerAccount> m_all;
    QStringList m_names;   // HESADI, folded
    QStringList m_codes;   // muhasebekodu, folded
};

// Accounts of the wristband system (A_Pool) are charged there and cannot be
// put on a table here.
bool isWristbandCustomer(Database &db, const QString &hesno);

// "&Seç": the account becomes the table's customer (ctx.cari_ed). A
// wristband account is refused with a message; false then.
bool chooseCustomer(Session &s, const CustomerAccount &card);

// A room chosen on "Rooms": its number becomes the table's customer.
void chooseRoom(Session &s, const Room &room);

// "Cari Iptal": the current table (ctx.pos_ed, ctx.masano) loses its
// customer, the customer's discount and the service; the payable total goes
// back to the lines' total as stored now, and the totals are recomputed.
// False when no table is chosen.
bool cariIptal(Session &s);

// "B/A Güncelle" asks first; true when the person agreed.
bool askBalanceUpdate(Session &s);
// Then updateBalances (domain/customer_balances.h) recomputes the accounts.

// What the new-customer window collects.
struct NewCustomer
{
    QString unv;             // name
    QString tel;             // phone; also the account number HESNO
    QString fax;
    QString ad1;             // address
    QString verd;            // tax office
    QString vno;             // tax number
    bool cariKodu = true;    // the phone is the accounting code too
    QString grp = QStringLiteral("MUSTERI");
};

enum class NewCustomerResult {
    Added,
    NameMissing,   // refused silently: the window puts the cursor on the name
    PhoneMissing,  // "Telefon veya Kod Yazınız "
    NameTaken,     // an account has this exact name: refused silently
    PhoneTaken,    // the phone is an account number already: "Telefon veya Kod Zaten Kayıtlı"
};

// "Ekle" of the new-customer window: an account with no credit limit
// (ustlimit -1) whose number is the phone.
NewCustomerResult addNewCustomer(Session &s, const NewCustomer &c);

} // namespace jux
