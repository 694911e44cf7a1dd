#pragma once

#include "core/session/session.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace jux {

class Query;

// kasa_sonuc after a hand-off.
inline const QString kFiscalGoOn = QStringLiteral("12"); // printed, or no register configured: go on
inline const QString kFiscalRefused = QStringLiteral("11"); // refused, cancelled or failed: abandon the payment

// The longest the hand-off waits for the register driver's answer.
constexpr qint64 kFiscalAnswerMs = 9000;
// How often it looks for the answer meanwhile.
constexpr qint64 kFiscalPollMs = 50;

// The register codes of the closes that take no money.
inline const QString kFiscalIkram = QStringLiteral("PAYMENT_IKRAM");
inline const QString kFiscalOdemesiz = QStringLiteral("PAYMENT_ODEMESIZ");

// The receipt's single payment, given afresh by the caller of every
// hand-off: nothing is left over from an earlier one. A bill paid in several
// types has written its split with setFiscalPaymentSplit beforehand, and the
// split then takes the place of the single payment.
struct FiscalInputs
{
    QString kasa_odeme_kodu;   // "PAYMENT_CASH_TL", "PAYMENT_IKRAM", "PAYMENT_ODEMESIZ" or a type's ask_pwd
    double kasa_tutar = 0;     // amount of the single payment
    int kasa_banka_sira = 0;   // the payment type's register slot (kasasira)
};

// One payment of a bill paid in several types, as the register receives it.
struct FiscalPayment
{
    double TUTAR = 0;
    QString odemetipi;   // the type's register code (ask_pwd)
    int BankaIndex = 0;  // the type's register slot (kasasira)
};

// One row of Q_Yazarkasa_total: an item, a payment or the discount.
struct ReceiptRow
{
    QString DEPARTMENT;
    double TUTAR = 0;
    QString odemetipi;
    int BankaIndex = 0;
    QString StokAdi;
    double Fiyat = 0;
};

// The buyer named on every row of the receipt; empty below the limit.
struct ReceiptBuyer
{
    QString HESADI;
    QString verda;
    QString verno;
};

// A receipt as the register gets it: its rows in order, the buyer and the
// receipt total.
struct FiscalReceipt
{
    qint64 adsno = 0;
    double toplam = 0;          // the payable total the limit is checked against
    QList<ReceiptRow> rows;
    QList<FiscalPayment> split; // the payment split written with it; empty: one payment
    ReceiptBuyer buyer;
    double fistutar = 0;
};

// A receipt made ready for the current table (ctx.pos_ed, ctx.masano, the
// bill ctx.adi_ed, the payable ctx.toplam_ed), read but not yet written.
struct PreparedReceipt
{
    enum class Status {
        NoRegister,         // no register configured: nothing to hand over, go on
        Inactive,           // the register is switched off: "Kasa Baglantı Hatası - KASA KULLANIM DIŞI"
        DepartmentMissing,  // a line without its register department
        Ready,
    };
    Status status = Status::NoRegister;
    double limit = 0;       // from this payable on the buyer is identified; 0: never
    FiscalReceipt receipt;
};

// The reads a receipt is prepared from (the table's items, the register's
// settings), run now and handed to prepareReceipt, so that in a pipeline
// they travel with the reads beside them. prepareReceipt ends them.
struct ReceiptRead
{
    ReceiptRead(Database &db, const QString &hall, const QString &table);
    ~ReceiptRead();
    std::unique_ptr<Query> items;
    std::unique_ptr<Query> kasa;
};

// Reads the register's settings and the table's items and builds the
// receipt `inputs` and `split` describe. Asks nothing, writes nothing.
// `header`: the table's header as the caller has just read it; unset:
// read here. `started`: the reads, already run for the current table;
// unset: run here.
PreparedReceipt prepareReceipt(Session &s, const FiscalInputs &inputs, const QList<FiscalPayment> &split = {},
                               const TableHeader *header = nullptr, ReceiptRead *started = nullptr);

// Whether a fiscal register is configured (a Q_Yazarkasa row), switched on
// or not.
bool registerConfigured(Database &db);

// A receipt for part of a table (a split settle): under the part's own bill
// number, with the table's lines it takes, each for the amount taken, one
// payment of the part's payable and the part's own discount. The table's
// other lines, its cover and service charges and its discount stay out.
struct PartLine
{
    qint64 QD_ID = 0;
    double amount = 0;
};

struct PartReceipt
{
    qint64 adsno = 0;
    QList<PartLine> lines;
    double payable = 0;
    double discount = 0;
};

PreparedReceipt prepareReceipt(Session &s, const FiscalInputs &inputs, const PartReceipt &part,
                               ReceiptRead *started = nullptr);

// Tells the person why a prepared receipt cannot be handed over (Inactive,
// DepartmentMissing); nothing for the others.
void tellNotReady(Session &s, const PreparedReceipt &p);

// The hand-off's own questions, asked before anything is written: the
// limit's question and the buyer's tax data at or above the limit. False
// when the cashier went back or gave no tax number.
bool askReceiptQuestions(Session &s, PreparedReceipt &p);

// Where a bill's receipt stands with the register.
struct RegisterState
{
    enum class Stage {
        None,      // no receipt, or one refused or already booked
        Waiting,   // handed over, not answered
        Printed,   // printed, not booked yet
    };
    Stage stage = Stage::None;
    QList<ReceiptRow> rows;   // the receipt's rows as handed over
    QString hatakodu;         // a refusal's text
};

RegisterState readRegisterState(Database &db, qint64 adsno);
// The same read run now and looked at by result(), so that in a pipeline it
// travels with the reads beside it.
class RegisterStateRead
{
public:
    RegisterStateRead(Database &db, qint64 adsno);
    ~RegisterStateRead();
    RegisterState result();

private:
    std::unique_ptr<Query> m_q;
};

// Withdraws a receipt that the register has not answered, in one statement
// that leaves rows the driver has answered meanwhile. False when the driver
// answered first: the receipt is no longer withdrawn.
bool withdrawReceipt(Database &db, qint64 adsno);

// Writes the receipt for the driver, inside the caller's transaction: the
// bill's earlier rows go, the payment split and the rows are written. The
// driver sees them with the caller's commit.
void writeReceipt(Database &db, const FiscalReceipt &r);

// Whether two receipts are the same for the register: items, payments and
// discount, types and amounts to the cent. The buyer is not compared.
bool sameReceipt(const QList<ReceiptRow> &a, const QList<ReceiptRow> &b);

// "NAKIT 196,25 + KREDI KARTI 300,00": the payments of a receipt as the
// staff name them.
QString receiptPaymentsText(Database &db, const QList<ReceiptRow> &rows);

// What a driver has written into a bill's rows.
struct DriverAnswer
{
    bool printed = false;   // onay on a row of the bill
    QString hatakodu;       // the driver's error text, empty while it has none
    bool gone = false;      // no rows left: withdrawn or booked by another close
    bool answered() const { return printed || !hatakodu.isEmpty() || gone; }
};

// Waits in small steps until the driver has answered the bill's rows, or the
// wait is over; `stillWaiting` runs about every second meanwhile (a close
// renews its claim there).
DriverAnswer awaitAnswer(Session &s, qint64 adsno, const std::function<void()> &stillWaiting = {});

// The bill's receipt rows are booked: the receipt is no longer with the
// register. Inside the booking's transaction.
void markReceiptBooked(Database &db, qint64 adsno);

// Whether the table's receipt is with the register: handed over and not
// answered, or printed and not booked. While it is, nothing may change the
// table.
bool receiptWithRegister(Database &db, const QString &hall, const QString &table);

// The same test as a scalar subquery counting the table's receipt rows with
// the register (above 0: with it), on the parameters :hall and :masa (the
// table code trimmed), for a statement that reads it with other values.
QString receiptWithRegisterCount();

// What the person is told when a change meets a table whose receipt is
// with the register.
QString receiptWithRegisterText(const QString &table);

// Hands the current table's receipt to the fiscal register and waits for the
// driver's answer: the table ctx.pos_ed / ctx.masano, the bill ctx.adi_ed,
// the payable total ctx.toplam_ed and the customer ctx.cari_ed. Copies the
// inputs into the context's kasa_odeme_kodu, kasa_tutar and kasa_banka_sira,
// sets ctx.kasa_sonuc and returns true when the payment may go on ("12"):
// the receipt was printed, the same receipt had been printed by an earlier
// hand-off of the bill, or no register is configured. False ("11") after a
// refusal, a cancelled question, a failed or missing answer, or an earlier
// printed receipt that differs from this one, which has been told.
//
// The receipt's rows are committed before the wait, since the driver reads
// only committed rows: call it outside any transaction (it throws DbError
// inside one). The wait goes through the session's clock in small steps and
// ends as soon as the driver has answered, after kFiscalAnswerMs at most.
// The close runner does the same in steps of its own (bill_close.h).
bool yakasaClick(Session &s, const FiscalInputs &inputs);

// Replaces the bill's payment split (Q_yazarkasa_C) by `payments`. An empty
// list clears it, so that the next hand-off sends its single payment.
void setFiscalPaymentSplit(Database &db, qint64 adsno, const QList<FiscalPayment> &payments);

} // namespace jux
