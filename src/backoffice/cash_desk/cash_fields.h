#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace jux {

// The fields the cash entry and handover windows share, each a fingertip
// high beside its caption: two names chosen from lists (`kasa`, `acari`),
// the payment type, date, time, amount, description, and the read-only
// "Sıra No" (`K_ID`). The hidden `lbl12` carries the window's mode.
struct CashFields
{
    QLabel *lbl12 = nullptr;
    QLineEdit *K_ID = nullptr;
    QComboBox *kasa = nullptr;
    QComboBox *acari = nullptr;
    QComboBox *odetip = nullptr;
    QLineEdit *tar = nullptr;
    QLineEdit *saat = nullptr;
    QLineEdit *borc = nullptr;
    QLineEdit *detay = nullptr;

    // Builds the fields into `owner`, `kasa` and `acari` under the captions
    // given and in that order (`acariFirst` puts "acari" above).
    QGridLayout *build(QWidget *owner, const QString &kasaCaption, const QString &acariCaption, bool acariFirst);

    // Each list's choices, an empty one first.
    void setLists(const QStringList &kasalar, const QStringList &cariler, const QStringList &odemeTipleri);
    // Empty names, payment type, date and description; time "00:00:00";
    // amount "0".
    void clear();

    // The date as typed (dd.MM.yyyy); null when empty or no date.
    QDate date() const;
    void setDate(const QDate &d);
    QString mode() const;
    void setMode(const QString &mode);

    // Chooses `text` in `list`, adding it when the list lacks it (a name
    // written before it was renamed or removed).
    static void choose(QComboBox *list, const QString &text);
};

} // namespace jux
