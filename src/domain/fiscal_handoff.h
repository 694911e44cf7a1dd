#pragma once

#include "core/session/session.h"

#include <QList>
#include <QString>

namespace jux {

// kasa_sonuc after a hand-off.
inline const QString kFiscalGoOn = QStringLiteral("12"); // printed, or no register configured: go on
inline const QString kFiscalRefused = QStringLiteral("11"); // refused, cancelled or failed: abandon the payment

// The longest the hand-off waits for the register driver's answer.
constexpr qint64 kFiscalAnswerMs = 9000;
// How often it looks for the answer meanwhile.
constexpr qint64 kFiscalPollMs = 50;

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

// Hands the current table's receipt to the fiscal register and waits for the
// driver's answer: the table ctx.pos_ed / ctx.masano, the bill ctx.adi_ed,
// the payable total ctx.toplam_ed and the customer ctx.cari_ed. Copies the
// inputs into the context's kasa_odeme_kodu, kasa_tutar and kasa_banka_sira,
// sets ctx.kasa_sonuc and returns true when the payment may go on ("12"):
// the receipt was printed, an earlier hand-off of the same bill was, or no
// register is configured. False ("11") after a refusal, a cancelled
// question or a failed or missing answer, which has been told to the person.
//
// The receipt's rows are committed before the wait, since the driver reads
// only committed rows: call it outside any transaction (it throws DbError
// inside one). The wait goes through the session's clock in small steps and
// ends as soon as the driver has answered, after kFiscalAnswerMs at most.
bool yakasaClick(Session &s, const FiscalInputs &inputs);

// One payment of a bill paid in several types, as the register receives it.
struct FiscalPayment
{
    double TUTAR = 0;
    QString odemetipi;   // the type's register code (ask_pwd)
    int BankaIndex = 0;  // the type's register slot (kasasira)
};

// Replaces the bill's payment split (Q_yazarkasa_C) by `payments`. An empty
// list clears it, so that the next hand-off sends its single payment: a
// close in one payment type calls it with none, lest the rows of an earlier
// attempt in several types reach the register.
void setFiscalPaymentSplit(Database &db, qint64 adsno, const QList<FiscalPayment> &payments);

} // namespace jux
