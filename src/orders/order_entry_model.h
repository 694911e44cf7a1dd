#pragma once

#include "core/session/session.h"
#include "orders/add_line.h"
#include "orders/product_options.h"
#include "orders/quick_sale.h"
#include "orders/take_back.h"
#include "orders/zayi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace jux {

class ScalePort;

// A group tile: one group of the hall's menu.
struct GroupTile
{
    QString GRUP;
    int articel_id = 0;
};

// A product tile: name, list price as its badge, code, and the scale flag
// ("True"/"False") as its hint when the terminal has a scale.
struct ProductTile
{
    QString ADI;
    QString SFIYAT;
    QString KODU;
    QString hint;
};

// Order entry's state and what its controls do, without widgets: the window
// mirrors this model, and tests drive it directly. Field names are the
// window's control names. Everything that reaches the database goes
// through the order operations.
class OrderEntryModel
{
public:
    // What order entry does to the main screen, wired by whoever owns both.
    struct Hooks
    {
        std::function<void()> send;              // the kitchen send ("Gönder")
        std::function<void()> sayfa;             // map rebuild; also turns the main timer on again
        std::function<void(bool)> paymentButtons; // enables or disables "Hesap" (btnHesapKes) and cash (btn1)
        std::function<void()> enableSend;        // the main screen's "Gönder" (btnGonder), after a line
        std::function<void()> closePasswordPad;  // the password pad, if it is still open
    };

    enum class Panel { SonEklenenler, UrunExtra };

    void setSession(Session *session) { m_session = session; }
    Session *session() const { return m_session; }
    // The scale; not owned. Without one the scale is never read.
    void setScalePort(ScalePort *port) { m_scale = port; }

    Hooks hooks;
    OptionsWindow showOptions;

    // Controls.
    QString edt_grup;
    QString edt_urun;
    QString fiy = QStringLiteral("0");
    QString KODU;                   // product code of the last price lookup
    std::optional<SoldProduct> product; // its product row, handed to the add
    QString pnlSonuc = QStringLiteral("0");
    QString h_kod;
    QString h_adet;
    QDate tarih;
    Portion portion = Portion::T;
    bool tektek = false;
    bool teraziaktf = false;
    QString caption;
    QList<GroupTile> groups;
    int groupColumns = kDefaultColumns;
    QList<ProductTile> products;
    int productColumns = kDefaultColumns;
    QList<ExtraRow> sannal;
    Panel panel = Panel::SonEklenenler;
    QList<QueueRow> eklenenler;

    // Unit variables fixed at every showing.
    EntryHeaderValues header;
    // What the options window and the extras leave for the next line.
    OptionsState options;

    // Tile columns when the terminal's setting holds no positive number.
    static constexpr int kDefaultColumns = 4;

    // The window is shown for the table of the working context.
    void FormShow();
    // A group tile.
    void groupClick(const QString &grup);
    // A product tile: chooses it, lists its extras, and reads the scale or,
    // in one-click mode, adds at once.
    void productClick(const ProductTile &tile);
    // A double-click on a product tile: one of it, added.
    void productDoubleClick(const ProductTile &tile);
    // `edt_urun` changed: its price is looked up.
    void setUrun(const QString &urun);
    // Keys "0" to "9" and the point key.
    void keyClick(const QString &caption, bool pointKey);
    void pnlSonucClick() { pnlSonuc = QStringLiteral("0"); }
    // A keyboard typing into the quantity: digits and the decimal point
    // ("." or ",") act as the keys. Any other character is no quantity:
    // false, and the person is told why.
    bool typeQuantity(const QString &text);
    // Backspace on the quantity: the last character goes; none left is "0".
    void quantityBackspace();

    AddLineResult btnBtnEkleClick();   // "Ekle"
    AddLineResult btn3Click();         // "Extra"
    AddLineResult btn1Click();         // "Marş"

    // A key went down in `h_kod` (whose text is the field before the key):
    // quick-sale numbers, weighed labels and one-label-pair scans. Returns
    // true when the field's content was used up, so the key is dropped.
    bool h_kodKeyDown(bool enter);
    // A click on `h_kod`: reads the scale and adds.
    void h_kodClick();
    // "Barkod".
    void lblBarkodClick() { h_kod.clear(); }

    // A double-click in "Son Eklenenler".
    bool cxGrid1DBTableView1DblClick(qint64 QT_ID);

    // The exits. Each ends with the map rebuild; the window then closes.
    void btnGonderClick();
    void btnKaydetClick();
    void btnBekletClick();
    // "ZAYI".
    ZayiOutcome btnZayiClick();

    // Reopens the header into the working context and the queue grid.
    void refreshTable();

private:
    // `optionsChosen`: the options window has just been shown for this add
    // ("Extra"), so the add does not show it again.
    AddLineResult add(bool mars, bool optionsChosen = false);
    void quickSale(const FastSaleRow &row);
    void afterLine();
    void leave();
    QList<ExtraRow> productExtras(const QString &kodu) const;
    QList<ExtraRow> sharedExtras(const QString &grup) const;

    Session *m_session = nullptr;
    QString m_shownFor;   // hall and table of the last showing
    ScalePort *m_scale = nullptr;
};

} // namespace jux
