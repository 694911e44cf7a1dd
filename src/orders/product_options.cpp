#include "orders/product_options.h"

#include "core/db/query.h"
#include "domain/gunluk.h"
#include "domain/table_load.h"
#include "orders/quantity_keypad.h"

namespace jux {

void ProductOptions::FormShow(Session &s, const OptionsRequest &request, OptionsState &state)
{
    Database &db = s.db();
    m_request = request;
    m_rows.clear();
    m_subItems.clear();
    state.mmo1.clear();
    // A sub-item or complimentary mark left for another product must not
    // reach this one. For the same product they stay: "Extra" on a product
    // whose options are mandatory shows the window twice for one add, and
    // the second showing keeps what the first one chose.
    const QString product = request.grup + u'\n' + request.urun;
    if (state.chosenFor != product) {
        state.subItem.reset();
        state.ikram = false;
        state.chosenFor = product;
    }

    Query ortak(db, QStringLiteral("SELECT OZELLIK, FIYAT FROM Q_ITEMS_ORTAK WHERE ADI = :pa ORDER BY O_ID"));
    ortak.bind(QStringLiteral("pa"), request.grup).exec();
    while (ortak.next())
        m_rows << OptionRow{ortak.text(QStringLiteral("OZELLIK")), ortak.num(QStringLiteral("FIYAT"))};

    if (!request.KODU.isEmpty()) {
        Query ozellik(db, QStringLiteral("SELECT DETAY, FIYAT FROM Q_ITEMS_DETAYX WHERE receno = :kod "
                                         "ORDER BY DETAY, O_ID"));
        ozellik.bind(QStringLiteral("kod"), request.KODU).exec();
        state.edttop = 0;
        while (ozellik.next())
            m_rows << OptionRow{ozellik.text(QStringLiteral("DETAY")), ozellik.num(QStringLiteral("FIYAT"))};
    }

    Query zorunlu(db, QStringLiteral("SELECT MD_ID, KODU, ADI, GRUP FROM Q_Items_D_Urun WHERE GRUP = :gp ORDER BY MD_ID"));
    zorunlu.bind(QStringLiteral("gp"), request.grup).exec();
    while (zorunlu.next()) {
        SubItem it;
        it.MD_ID = zorunlu.key(QStringLiteral("MD_ID"));
        it.KODU = zorunlu.text(QStringLiteral("KODU"));
        it.ADI = zorunlu.text(QStringLiteral("ADI"));
        it.GRUP = zorunlu.text(QStringLiteral("GRUP"));
        m_subItems << it;
    }

    const TableHeader header = readTableHeader(db, request.hall, request.table.trimmed());
    m_ozGarson = header.waiter.isEmpty() ? s.ctx.aktif_garson : header.waiter;
}

void ProductOptions::Temizle(OptionsState &state)
{
    state.mmo1.clear();
    state.edttop = 0;
}

void ProductOptions::Tamam(const QString &memo, const QList<int> &ticked, const QString &altreceteADI,
                           OptionsState &state) const
{
    QString text = memo;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!ticked.contains(i))
            continue;
        text += u' ' + m_rows.at(i).caption;
        state.edttop += m_rows.at(i).price;
    }
    state.mmo1 = text;

    // Left at "Menu Secim", the sub-item picked at an earlier showing for
    // this product stands.
    if (!altreceteADI.isEmpty() && altreceteADI != menuSecim()) {
        state.subItem.reset();
        for (const SubItem &it : m_subItems) {
            if (it.ADI == altreceteADI) {
                state.subItem = ChosenSubItem{it, m_request.urun, m_ozGarson};
                break;
            }
        }
    }
    state.pnldeger = text;
}

bool ProductOptions::IkramIsle(Session &s, OptionsState &state) const
{
    if (s.prompts->passwordPad(1111) == QLatin1String("0"))
        return false;
    // The options' price cancels the product's, so the line costs nothing.
    state.edttop = -QuantityKeypad::parse(m_request.fiy).value_or(0);
    state.ikram = true;
    WorkingContext &c = s.ctx;
    c.gun_sebep = QStringLiteral("Urun Ikram");
    c.gun_urun_adi = m_request.urun + QStringLiteral(" Adet: ") + m_request.quantity;
    c.gun_deta = QStringLiteral("Özellik Ekle");
    c.gun_adet = 0;
    gunluk(s);
    return true;
}

} // namespace jux
