#pragma once

#include "core/db/database.h"
#include "core/session/session.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace jux {

// A mandatory companion item of a group (Q_Items_D_Urun).
struct SubItem
{
    qint64 MD_ID = 0;
    QString KODU;
    QString ADI;
    QString GRUP;
};

// A sub-item chosen for the product about to be added. It becomes a line of
// its own, written together with the product's line or not at all.
struct ChosenSubItem
{
    SubItem item;
    QString ozellik;   // the main product's name, the sub-item's note
    QString oz_garson; // the waiter written on the sub-item's line
};

// What the options window leaves for the add that follows it, and what the
// add itself puts there (ticked extras, "RESERVE" of a held line).
struct OptionsState
{
    QString pnldeger = QStringLiteral("0"); // "0": no options text for the line
    QString mmo1;                           // the options text
    double edttop = 0;                      // price of the options, added to the unit price
    std::optional<ChosenSubItem> subItem;
    bool ikram = false;                     // complimentary: the line is added at price 0
    QString chosenFor;                      // group and product the window chose the last two for

    // After every added line.
    void reset()
    {
        pnldeger = QStringLiteral("0");
        mmo1.clear();
        subItem.reset();
        ikram = false;
        chosenFor.clear();
    }
};

// What the options window is shown for: order entry's chosen product.
struct OptionsRequest
{
    QString hall;       // pos_ed
    QString table;      // masano
    QString grup;       // edt_grup
    QString urun;       // edt_urun
    QString fiy;        // unit-price text
    QString quantity;   // pnlSonuc
    QString KODU;       // product code from the price lookup; empty when unknown
};

// Shows the options window for a request and leaves its results in the state.
using OptionsWindow = std::function<void(const OptionsRequest &, OptionsState &)>;

// One offered option (shared by the group, or the product's own).
struct OptionRow
{
    QString caption;
    double price = 0;
};

// The options window's rules, without the window.
class ProductOptions
{
public:
    // The text of the sub-item list while nothing is picked.
    static QString menuSecim() { return QStringLiteral("Menu Secim"); }

    // Showing: the memo is cleared and the lists refilled, the group's shared
    // options first, then the product's own. The price sum restarts at 0
    // only when the product code is known. The result panel is left alone.
    void FormShow(Session &s, const OptionsRequest &request, OptionsState &state);

    // "Temizle".
    static void Temizle(OptionsState &state);

    // "Tamam": the captions of the ticked rows (indexes into rows()) are
    // appended to the memo, their prices to the sum; a picked sub-item is
    // kept for the add; the memo becomes the result.
    void Tamam(const QString &memo, const QList<int> &ticked, const QString &altreceteADI,
               OptionsState &state) const;

    // "Ikram Işle": asks the complimentary right and, when granted, marks the
    // line complimentary and writes the journal row. Returns true when the
    // window is to close.
    bool IkramIsle(Session &s, OptionsState &state) const;

    const QList<OptionRow> &rows() const { return m_rows; }
    const QList<SubItem> &subItems() const { return m_subItems; }
    QString oz_garson() const { return m_ozGarson; }

private:
    OptionsRequest m_request;
    QList<OptionRow> m_rows;
    QList<SubItem> m_subItems;
    QString m_ozGarson;
};

} // namespace jux
