/*
 * Implements NumberPadModel, a keypad kept apart from its widgets, where the mode number (m_tag)
 * chooses the caption, the numeric range and the checks run at OK. show resets the entry to "0"
 * and opens the pad. Keys go through KeypadEntry, with at most one decimal point. ok checks in a
 * fixed order: does it read as a number, then as a plain double, then the mode's own refusal
 * against the context's subtotal or line quantity, then the column range. Only Accepted and
 * close() close the pad. Refusals wait in m_warning or m_message for the window to show.
 */
#include "orders/number_pad_model.h"

#include "core/keypad/keypad_entry.h"
#include "core/text/cents.h"
#include "domain/current_line.h"
#include "domain/dikkat.h"
#include "domain/payable_limits.h"

#include <QtMath>

namespace jux {

namespace {

// Every refusal here uses the warning icon; only the three texts differ between modes.
TaskDialog warningDialog(const QString &instruction, const QString &content, const QString &detail)
{
    return dikkat(TaskDialog::Icon::Warning, instruction, content, detail);
}

// Either separator acts as the decimal point key.
bool isPoint(const QString &caption)
{
    return caption == QLatin1String(".") || caption == QLatin1String(",");
}

} // namespace

// Only modes 10 to 15 have a caption; for any other mode show() keeps whatever caption was last
// set.
std::optional<QString> NumberPadModel::captionFor(int mode)
{
    switch (mode) {
    case 10:
        return QStringLiteral("indirim Tutarını Giriniz");
    case 11:
        return QStringLiteral("indirim Oranını Giriniz");
    case 12:
        return QStringLiteral("Servis Tutarını Giriniz");
    case 13:
        return QStringLiteral("Servis Oranı Giriniz");
    case 14:
        return QStringLiteral("Transfer Miktarını Giriniz");
    case 15:
        return QStringLiteral("Indirim Tutarı");
    default:
        return std::nullopt;
    }
}

// Modes 11 and 13 are percentages and 14 a quantity; every other mode, including unknown ones,
// gets the amount range.
NumberRange NumberPadModel::rangeFor(int mode)
{
    switch (mode) {
    case 11:
    case 13:
        return rangeOf(NumberKind::Percentage);
    case 14:
        return rangeOf(NumberKind::Quantity);
    default:
        return rangeOf(NumberKind::Amount);
    }
}

std::optional<TaskDialog> NumberPadModel::refusal(int mode, double number, double subtotal, double quantity)
{
    switch (mode) {
    case 10:
        if (number < 0)
            return warningDialog(QStringLiteral("Tutar Sıfırdan Küçük Olamaz "), QStringLiteral("İndirim Tutarı Girilmedi"),
                                 QStringLiteral("İndirim Tutarı Girilmediği İçin İşlem İptal Edilecek"));
        // Compared through cents() rather than as raw doubles. A discount equal to the subtotal is
        // refused too, so with a subtotal of 50 an entry of 50 fails and 49.99 passes.
        if (cents(number) >= cents(subtotal))
            return discountTooLargeWarning();
        return std::nullopt;
    case 11:
        if (number < 0)
            return warningDialog(QStringLiteral("Oran 0 ve 0 dan Küçük Olamaz "), QStringLiteral("İndirim Oranı Hatalı"),
                                 QStringLiteral("İndirim Oranı Hatalı Odugu İçin İşlem İptal Edilecek"));
        // 0 passes as a rate, but 100 and above are refused.
        if (number >= 100)
            return warningDialog(QStringLiteral("Oran  100 ve 100 den Büyük Olamaz "),
                                 QStringLiteral("İndirim Oranı Hatalı"),
                                 QStringLiteral("İndirim Oranı Hatalı Odugu İçin İşlem İptal Edilecek"));
        return std::nullopt;
    case 12:
        if (number < 0)
            return warningDialog(QStringLiteral("Servis Tutarı 0 ve Düşük Olamaz "), QStringLiteral("Servis Tutarı Hatalı"),
                                 QStringLiteral("Servis Tutarı Hatalı Odugu İçin İşlem İptal Edilecek"));
        return std::nullopt;
    case 13:
        // A service percentage has no upper limit.
        if (number < 0)
            return warningDialog(QStringLiteral("Servis Oranı 0 ve Düşük Olamaz "), QStringLiteral("Servis Oranı Hatalı"),
                                 QStringLiteral("Servis Oranı Hatalı Odugu İçin İşlem İptal Edilecek"));
        return std::nullopt;
    case 14:
        // Zero is refused here, unlike modes 10 to 13. The upper check is made in thousandths, so
        // against a line of 2.5 an entry of 2.5 passes and 2.501 fails.
        if (number <= 0)
            return warningDialog(QStringLiteral("Transfer Adedi 0 Olamaz "), QStringLiteral("Transfer Oranı Hatalı"),
                                 QStringLiteral("Transfer Oranı Hatalı Odugu İçin İşlem İptal Edilecek"));
        if (thousandths(number) > thousandths(quantity))
            return warningDialog(QStringLiteral("Miktar Çok Fazla Girildi "), QStringLiteral("Miktar Hatalı"),
                                 QStringLiteral("Miktar Hatalı Odugu İçin İşlem İptal Edilecek"));
        return std::nullopt;
    case 15:
        // The split bill checks the upper limit itself.
        if (number <= 0)
            return warningDialog(QStringLiteral("Indirim "), QString(), QStringLiteral("İşlem İptal"));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void NumberPadModel::show(int mode)
{
    // The tag is set even for modes without a caption, so rangeFor and refusal still follow the
    // new mode.
    m_tag = mode;
    if (const auto caption = captionFor(mode))
        m_caption = *caption;
    m_entry = QStringLiteral("0");
    m_message.clear();
    m_open = true;
}

void NumberPadModel::pressKey(const QString &caption)
{
    const bool point = isPoint(caption);
    // One decimal point per number: a second one would make the entry
    // unreadable, so the key does nothing.
    if (point && (m_entry.contains(u'.') || m_entry.contains(u',')))
        return;
    const KeypadEntry::Key key = point ? KeypadEntry::Key::Point : KeypadEntry::keyFor(caption);
    // Digits, the point and the other keys all go through KeypadEntry, which stops appending at
    // kEntryLimit.
    m_entry = KeypadEntry::press(m_entry, key, caption, kEntryLimit);
}

bool NumberPadModel::typeText(const QString &text)
{
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
        pressKey(text);
        return true;
    }
    if (isPoint(text)) {
        pressKey(text);
        return true;
    }
    // For other text the entry is left unchanged; the text is only appended to a copy, to find the
    // refusal wording for the message.
    m_message = TypedNumber::read(m_entry + text, rangeFor(m_tag)).refusal();
    return false;
}

void NumberPadModel::backspace()
{
    m_entry = KeypadEntry::backspace(m_entry);
}

void NumberPadModel::clear()
{
    m_entry = QStringLiteral("0");
}

NumberPadModel::Outcome NumberPadModel::ok()
{
    // The mode's own checks first, in its words; then what no column holds.
    const TypedNumber typed = TypedNumber::read(m_entry, rangeFor(m_tag));
    // An entry that does not read as a number is reported before any check of the mode.
    if (typed.fault() == TypedNumber::Fault::NotANumber) {
        m_message = typed.refusal();
        return Outcome::NotANumber;
    }
    // An entry that reads as a number but gives no plain double is reported as out of range.
    const std::optional<double> number = plainNumber(m_entry);
    if (!number) {
        m_message = typed.refusal();
        return Outcome::OutOfRange;
    }
    double subtotal = 0;
    double quantity = 0;
    // With no context both limits stay 0, so mode 10 then refuses every non-negative discount and
    // mode 14 refuses every positive quantity.
    if (m_ctx) {
        subtotal = m_ctx->masahar.subtotal;
        if (const auto line = currentLine(*m_ctx))
            quantity = line->adet;
    }
    if (auto warning = refusal(m_tag, *number, subtotal, quantity)) {
        m_warning = *warning;
        return Outcome::Refused;
    }
    // The column range is enforced only for modes 10 to 15, after their own checks; other modes
    // accept any plain number.
    if (captionFor(m_tag) && !typed) {
        m_message = typed.refusal();
        return Outcome::OutOfRange;
    }
    // This and close() are the only places the pad closes; every refused path above leaves it open
    // with the entry as typed.
    m_open = false;
    return Outcome::Accepted;
}

void NumberPadModel::close()
{
    // Resetting to "0" is what tells the caller the pad was cancelled.
    m_entry = QStringLiteral("0");
    m_open = false;
}

} // namespace jux
