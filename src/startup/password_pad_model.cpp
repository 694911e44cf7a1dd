#include "startup/password_pad_model.h"

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/keypad/keypad_entry.h"
#include "core/keypad/typed_number.h"
#include "core/session/session.h"
#include "domain/fiscal_handoff.h"
#include "domain/hall_settings.h"

namespace jux {

namespace {

const QString kMasterPassword = QStringLiteral("Master Password ");
const QString kGarsonKodu = QStringLiteral("Garson Kodu ");

// The pad's own limits, inside the ranges of the columns the numbers go to.
constexpr double kHighestProductPrice = 5000000000.0;
constexpr double kHighestNewPrice = 50000;
constexpr double kHighestTableNumber = 50;

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= u' ')
        ++i;
    return text.mid(i);
}

} // namespace

std::optional<QString> PasswordPadModel::captionFor(int code)
{
    switch (code) {
    case 100:
    case 101:
    case 102:
    case 999:
        return kGarsonKodu;
    case 200:
        return QStringLiteral("Kuver Sayısı ");
    case 300:
    case 3001:
    case 400:
    case 401:
    case 500:
    case 600:
    case 700:
    case 800:
    case 1111:
    case 1200:
    case 2155:
    case 3456:
    case 4048:
    case 4447:
    case 4448:
    case 5858:
    case 9990:
    case 67826:
        return kMasterPassword;
    case 501:
        return QStringLiteral("Ürün Fiyatı ");
    case 601:
        return QStringLiteral("iade Miktarı ");
    case 701:
        return QStringLiteral("Silinecek Miktar");
    case 900:
        return QStringLiteral("Masa No ");
    case 998:
        return QStringLiteral("P.O.S Şifresi ");
    case 1201:
        return QStringLiteral("Yeni Fiyat ");
    case 5000:
        return QStringLiteral("Cashier ");
    case 9991:
        return QStringLiteral("Kuver Fiyatı ");
    case 9992:
    case 9993:
        return QStringLiteral("Garson Kodu");
    default:
        return std::nullopt; // 850 keeps its caption too
    }
}

std::optional<PasswordPadModel::Echo> PasswordPadModel::echoFor(int code)
{
    switch (code) {
    case 101:
    case 200:
    case 501:
    case 601:
    case 701:
    case 850:
    case 900:
    case 999:
    case 1201:
    case 9991:
    case 9993:
        return Echo::Normal;
    case 100:
    case 102:
    case 300:
    case 3001:
    case 400:
    case 401:
    case 500:
    case 600:
    case 700:
    case 800:
    case 998:
    case 1111:
    case 1200:
    case 2155:
    case 3456:
    case 4048:
    case 4447:
    case 4448:
    case 5000:
    case 5858:
    case 9990:
    case 9992:
    case 67826:
        return Echo::Password;
    default:
        return std::nullopt;
    }
}

void PasswordPadModel::show(int code)
{
    m_tag = code;
    m_entry = QStringLiteral("0");
    if (const auto caption = captionFor(code))
        m_caption = *caption;
    if (const auto echo = echoFor(code))
        m_echo = *echo;
    // A user row left from an earlier use must not pass for this one's.
    m_bul.reset();
    m_refusal.clear();
    m_open = true;
}

PasswordPadModel::Outcome PasswordPadModel::setEntry(const QString &text)
{
    if (text == m_entry)
        return Outcome::Nothing;
    m_entry = text;
    // Only a pad on screen presses OK by itself: a caller that presets the
    // answer of a hidden pad must not run the check of an old code.
    if (m_open && m_entry.size() == kEntryLimit)
        return ok();
    return Outcome::Nothing;
}

PasswordPadModel::Outcome PasswordPadModel::pressKey(KeypadEntry::Key key, const QString &caption)
{
    return setEntry(KeypadEntry::press(m_entry, key, caption, kEntryLimit));
}

PasswordPadModel::Outcome PasswordPadModel::backspace()
{
    return setEntry(KeypadEntry::backspace(m_entry));
}

PasswordPadModel::Outcome PasswordPadModel::clear()
{
    return setEntry(QStringLiteral("0"));
}

bool PasswordPadModel::close()
{
    // 500 and 5000 offer no way out but a valid code.
    if (m_tag == 500 || m_tag == 5000)
        return false;
    m_entry = QStringLiteral("0");
    if (m_tag == 100 && m_session)
        m_session->ctx.masano.clear();
    m_open = false;
    return true;
}

Session &PasswordPadModel::requireSession() const
{
    if (!m_session || !m_session->data)
        throw DbError(QStringLiteral("password pad without a database"), QStringLiteral("Şifre ekranının veritabanı bağlantısı yok."));
    return *m_session;
}

PasswordPadModel::Outcome PasswordPadModel::ok()
{
    switch (m_tag) {
    case 100:
        return waiterForNewTable();
    case 101:
    case 102:
    case 999:
        return userCheck(Check::AnyUser, {});
    case 200:
        return numberCheck(rangeOf(NumberKind::Covers));
    case 300:
        if (const auto user = findUser(Check::Right, QStringLiteral("ind")))
            return acceptWithNumberPad(*user);
        return refuse();
    case 3001:
        if (const auto user = findUser(Check::Role, QStringLiteral("Admin")))
            return acceptWithNumberPad(*user);
        return refuse();
    case 400:
        if (const auto user = findUser(Check::Right, QStringLiteral("servis")))
            return acceptWithNumberPad(*user);
        return refuse();
    case 401:
        if (const auto user = findUser(Check::Right, QStringLiteral("htrans")))
            return acceptAuthoriser(*user);
        return refuse();
    case 500:
        if (const auto user = findUser(Check::Role, QStringLiteral("Admin"))) {
            requireSession().ctx.islemyapan = user->username;
            reloadTable();
            return accept();
        }
        return refuse();
    case 501:
        return numberCheck(rangeOf(NumberKind::Amount).atMost(kHighestProductPrice));
    case 600:
        if (const auto user = findUser(Check::Right, QStringLiteral("iade"))) {
            requireSession().ctx.islemyapan = user->username;
            return switchTo(601, QStringLiteral("İade Miktarı"));
        }
        return refuse();
    case 601:
        return numberCheck(rangeOf(NumberKind::Quantity));
    case 700:
        if (findUser(Check::Role, QStringLiteral("Admin")))
            return switchTo(701, QStringLiteral("Silinecek Miktar"));
        return refuse();
    case 701:
        return accept();
    case 800:
    case 9990:
        return userCheck(Check::Role, QStringLiteral("Admin"));
    case 900:
        return numberCheck(rangeOf(NumberKind::Amount).atMost(kHighestTableNumber));
    case 998:
        return hallPassword();
    case 1111:
        if (const auto user = findUser(Check::Right, QStringLiteral("uikram")))
            return acceptAuthoriser(*user);
        return refuse();
    case 1200:
        if (const auto user = findUser(Check::Right, QStringLiteral("fdegis"))) {
            requireSession().ctx.islemyapan = user->username;
            return switchTo(1201, QStringLiteral("Yeni Fiyatı Giriniz"));
        }
        return refuse();
    case 1201:
        return numberCheck(rangeOf(NumberKind::Amount).atMost(kHighestNewPrice));
    case 2155:
        return userCheck(Check::Right, QStringLiteral("yonetim"));
    case 3456:
        // The administrator code is compared by the caller; "0" would read as
        // a refusal there, so it is no answer.
        return m_entry == QLatin1String("0") ? Outcome::Unchanged : accept();
    case 4048:
        return userCheck(Check::Right, QStringLiteral("hesap"));
    case 4447:
        return closedBillsOrReport(false);
    case 5000:
        if (const auto user = findUser(Check::Role, QStringLiteral("Kasiyer"))) {
            requireSession().ctx.cash_ed = user->username;
            reloadTable();
            return accept();
        }
        return refuse();
    case 5858:
        return userCheck(Check::Right, QStringLiteral("cari"));
    case 9992:
        if (const auto user = findUser(Check::AnyUser, {})) {
            requireSession().ctx.aktif_garson = user->username;
            return accept();
        }
        return refuse();
    case 9991:
        // The cover price goes into the table's cover charge as typed.
        return numberCheck(rangeOf(NumberKind::Amount));
    case 9993:
        return waiterToTable();
    case 67826:
        return closedBillsOrReport(true);
    default:
        return Outcome::Nothing; // 850, 4448 and codes outside the table
    }
}

std::optional<PadUser> PasswordPadModel::findUser(Check check, const QString &what)
{
    Session &s = requireSession();
    m_bul.reset();
    // "0" is the answer every caller reads as a refusal, so a user whose code
    // is "0" must not authorise anything on the way (islemyapan, a waiter).
    // No keypad produces an empty entry, a keyboard can; a user row with an
    // empty code must not let it through, since callers take "" for a code.
    if (m_entry.isEmpty() || m_entry == QLatin1String("0"))
        return std::nullopt;
    // Several users may share a code; the oldest row that passes the check
    // counts, so the result does not depend on the engine's row order.
    Query q(*s.data, QStringLiteral("SELECT * FROM Q_Userkontrol WHERE pwd = :pwd ORDER BY auto_no"));
    q.bind(QStringLiteral("pwd"), m_entry).exec();
    while (q.next()) {
        const QString bolum = q.text(QStringLiteral("bolum"));
        bool passes = false;
        switch (check) {
        case Check::AnyUser:
            passes = true;
            break;
        case Check::Role:
            passes = bolum == what;
            break;
        case Check::NotRole:
            passes = bolum != what;
            break;
        case Check::Right:
            passes = q.flag(what);
            break;
        }
        if (passes) {
            m_bul = PadUser{q.text(QStringLiteral("username")), q.text(QStringLiteral("pwd")), bolum,
                            q.key(QStringLiteral("auto_no"))};
            return m_bul;
        }
    }
    return std::nullopt;
}

PasswordPadModel::Outcome PasswordPadModel::refuse()
{
    m_entry = QStringLiteral("0");
    return Outcome::Refused;
}

PasswordPadModel::Outcome PasswordPadModel::accept()
{
    m_open = false;
    return Outcome::Accepted;
}

PasswordPadModel::Outcome PasswordPadModel::switchTo(int code, const QString &caption)
{
    m_tag = code;
    m_caption = caption;
    m_echo = Echo::Normal;
    m_entry = QStringLiteral("0");
    return Outcome::Switched;
}

PasswordPadModel::Outcome PasswordPadModel::userCheck(Check check, const QString &what)
{
    return findUser(check, what) ? accept() : refuse();
}

PasswordPadModel::Outcome PasswordPadModel::acceptAuthoriser(const PadUser &user)
{
    requireSession().ctx.islemyapan = user.username;
    return accept();
}

PasswordPadModel::Outcome PasswordPadModel::acceptWithNumberPad(const PadUser &user)
{
    Session &s = requireSession();
    s.ctx.islemyapan = user.username;
    // The caller has set the number pad's mode and preset its result; the
    // number it asks for belongs to the operation just authorised.
    if (s.prompts) {
        if (beforeFollowUp)
            beforeFollowUp();
        s.ctx.indt_pnlSonuc = s.prompts->numberPad(s.ctx.indt_modu);
    }
    return accept();
}

PasswordPadModel::Outcome PasswordPadModel::numberCheck(const NumberRange &range)
{
    // A number out of range or no number at all is told why and left for
    // the person to correct.
    const TypedNumber n = TypedNumber::read(m_entry, range);
    if (n)
        return accept();
    m_refusal = n.refusal();
    if (m_session && m_session->prompts)
        m_session->prompts->message(m_refusal);
    return Outcome::Unchanged;
}

PasswordPadModel::Outcome PasswordPadModel::closedBillsOrReport(bool report)
{
    Session &s = requireSession();
    int mode = 0;
    if (findUser(Check::Role, QStringLiteral("Admin")))
        mode = 11;
    else if (findUser(Check::Role, QStringLiteral("Kasiyer")))
        mode = 12;
    else
        return Outcome::Unchanged;
    if (s.prompts && beforeFollowUp)
        beforeFollowUp();
    if (report) {
        s.ctx.reeel_modu = mode;
        if (s.prompts)
            s.prompts->cashierReport(mode);
    } else {
        s.ctx.kapaliadisyon_modu = mode;
        if (s.prompts)
            s.prompts->closedBills(mode);
    }
    return accept();
}

PasswordPadModel::Outcome PasswordPadModel::hallPassword()
{
    Session &s = requireSession();
    const auto hall = readHallSettings(*s.data, withoutLeadingBlanks(s.ctx.pos_ed));
    if (hall && hall->hall_pwd == m_entry)
        return accept();
    return refuse();
}

PasswordPadModel::Outcome PasswordPadModel::waiterForNewTable()
{
    const auto user = findUser(Check::NotRole, QStringLiteral("Kasiyer"));
    if (!user)
        return refuse();
    Session &s = requireSession();
    s.ctx.aktif_garson = user->username;
    // Settings are read at each use, so a hall switched to asking covers
    // counts from its next table on.
    const auto hall = readHallSettings(*s.data, s.ctx.pos_ed);
    if (hall && hall->kuversor)
        return switchTo(200, QStringLiteral("Kuver  "));
    return accept();
}

PasswordPadModel::Outcome PasswordPadModel::waiterToTable()
{
    const auto user = findUser(Check::Role, QStringLiteral("Garson"));
    if (!user)
        return refuse();
    Session &s = requireSession();
    // Without a table there is nothing to assign; the pad waits until the
    // person cancels.
    if (s.ctx.masano.isEmpty())
        return Outcome::Unchanged;
    // The bill is being paid: who serves it stays as the receipt has it.
    if (receiptWithRegister(*s.data, s.ctx.pos_ed, s.ctx.masano)) {
        s.prompts->message(receiptWithRegisterText(s.ctx.masano));
        return refuse();
    }
    Query q(*s.data, QStringLiteral("UPDATE Q_master_table SET waiter = :waiter WHERE Masa = :masa AND hall_name = :hall"));
    q.bind(QStringLiteral("waiter"), user->username)
        .bind(QStringLiteral("masa"), s.ctx.masano)
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .exec();
    return accept();
}

void PasswordPadModel::reloadTable()
{
    Session &s = requireSession();
    if (s.masa_yenile)
        s.masa_yenile();
}

} // namespace jux
