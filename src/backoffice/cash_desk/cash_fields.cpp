/*
 * Builds and fills the fields that the cash entry and handover windows share. build must run
 * first: it creates each widget with `owner` as parent and returns a two-column grid of captions
 * and fields for the caller to install. Every other method works through the pointers that build
 * sets.
 */
#include "backoffice/cash_desk/cash_fields.h"

#include "core/text/formats.h"
#include "widgets/touch_entry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace jux {

namespace {

constexpr int kFieldHeight = 40;

// Every field gets its object name and a minimum height of 40 so it is touch-sized. add later
// names its caption "<name>_lbl" from that object name.
template <typename W>
W *field(QWidget *owner, const char *name)
{
    auto *w = new W(owner);
    w->setObjectName(QString::fromLatin1(name));
    w->setMinimumHeight(kFieldHeight);
    return w;
}

void fill(QComboBox *list, const QStringList &items)
{
    // Clearing first lets a refill replace the old choices. The empty item put at index 0 is what
    // clear() selects.
    list->clear();
    list->addItem(QString());
    list->addItems(items);
}

} // namespace

QGridLayout *CashFields::build(QWidget *owner, const QString &kasaCaption, const QString &acariCaption, bool acariFirst)
{
    lbl12 = new QLabel(owner);
    lbl12->setObjectName(QStringLiteral("lbl12"));
    lbl12->hide();
    K_ID = field<QLineEdit>(owner, "K_ID");
    K_ID->setReadOnly(true);
    kasa = field<QComboBox>(owner, "kasa");
    acari = field<QComboBox>(owner, "acari");
    odetip = field<QComboBox>(owner, "odetip");
    tar = field<QLineEdit>(owner, "tar");
    tar->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    saat = field<QLineEdit>(owner, "saat");
    borc = field<QLineEdit>(owner, "borc");
    detay = field<QLineEdit>(owner, "detay");
    // By touch: the calendar, the time pad and the number pad.
    setTouchKind(tar, TouchKind::Date);
    setTouchKind(saat, TouchKind::Time);
    setTouchKind(borc, TouchKind::Number);
    for (QComboBox *list : {kasa, acari, odetip})
        list->setMinimumWidth(280);

    auto *grid = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, so each call takes the next grid row. With acariFirst
    // the rows run Sıra No 0, acari 1, kasa 2, Ödeme Tipi 3, and so on down to Açıklama at 7.
    auto add = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, owner);
        label->setObjectName(w->objectName() + QStringLiteral("_lbl"));
        // The buddy passes a keyboard mnemonic on the caption to its field.
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    add(QStringLiteral("Sıra No"), K_ID);
    if (acariFirst) {
        add(acariCaption, acari);
        add(kasaCaption, kasa);
    } else {
        add(kasaCaption, kasa);
        add(acariCaption, acari);
    }
    add(QStringLiteral("Ödeme Tipi"), odetip);
    add(QStringLiteral("Tarih"), tar);
    add(QStringLiteral("Saat"), saat);
    add(QStringLiteral("Tutar"), borc);
    add(QStringLiteral("Açıklama"), detay);
    // Only the field column stretches, so the captions keep their width.
    grid->setColumnStretch(1, 1);
    return grid;
}

void CashFields::setLists(const QStringList &kasalar, const QStringList &cariler, const QStringList &odemeTipleri)
{
    fill(kasa, kasalar);
    fill(acari, cariler);
    fill(odetip, odemeTipleri);
}

void CashFields::clear()
{
    kasa->setCurrentIndex(0);
    acari->setCurrentIndex(0);
    odetip->setCurrentIndex(0);
    tar->clear();
    saat->setText(QStringLiteral("00:00:00"));
    borc->setText(QStringLiteral("0"));
    detay->clear();
}

QDate CashFields::date() const
{
    // Text that does not parse in this format gives an invalid QDate.
    return QDate::fromString(tar->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

void CashFields::setDate(const QDate &d)
{
    // An invalid date empties the field instead of writing text.
    tar->setText(d.isValid() ? Formats::shortDate(d) : QString());
}

QString CashFields::mode() const
{
    return lbl12->text();
}

void CashFields::setMode(const QString &mode)
{
    lbl12->setText(mode);
}

void CashFields::choose(QComboBox *list, const QString &text)
{
    // An exact match is required. A missing text is appended at the end and selected, and the
    // list's other choices stay.
    int at = list->findText(text, Qt::MatchExactly);
    if (at < 0) {
        list->addItem(text);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at);
}

} // namespace jux
