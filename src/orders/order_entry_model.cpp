/*
 * Implements OrderEntryModel, the order-entry screen's state without widgets, working on
 * m_session, which every method dereferences. FormShow reads the terminal's settings and the
 * hall's groups and resets the entry. groupClick loads product tiles, and productClick with
 * setUrun chooses a product and its price. Every way of adding a line (Ekle, options, Marş, scale,
 * barcode) ends in add(), which copies the current state into an AddLineRequest for the free
 * btnBtnEkleClick; afterLine then clears the product, quantity and extras. Send, save and hold
 * clear the waiter and end in leave().
 */
#include "orders/order_entry_model.h"

#include "core/db/query.h"
#include "core/keypad/keypad_entry.h"
#include "core/keypad/typed_number.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "orders/order_exits.h"
#include "orders/price_lookup.h"
#include "orders/quantity_keypad.h"
#include "orders/quick_sale.h"
#include "orders/scale_reader.h"
#include "orders/weighed_label.h"
#include "domain/hall_settings.h"
#include "domain/terminal_settings.h"

namespace jux {

namespace {

// A numeric column setting; values that truncate to zero or below fall back to kDefaultColumns, so
// 4.7 gives 4 while 0.5 and -2 give the default.
int columnsFrom(double setting)
{
    const int n = int(setting);
    return n > 0 ? n : OrderEntryModel::kDefaultColumns;
}

} // namespace

void OrderEntryModel::FormShow()
{
    Session &s = *m_session;
    Database &db = s.db();
    WorkingContext &c = s.ctx;

    // The settings of this terminal, found by its name in lblpcadi.
    const TerminalSettings izinler = readTerminalSettings(db, c.lblpcadi);
    // Only ever switched on here: a terminal's scale or one-click mode stays
    // for the rest of the run.
    if (!izinler.teraziport.isEmpty())
        teraziaktf = true;
    if (izinler.tektiklama)
        tektek = true;

    // Rebuilt on every show, in articel_id then D_ID order.
    groups.clear();
    Query gruplar(db, QStringLiteral("SELECT GRUP, articel_id FROM Q_Admin_Second WHERE hall_name = :hal "
                                     "ORDER BY articel_id, D_ID"));
    gruplar.bind(QStringLiteral("hal"), c.pos_ed).exec();
    while (gruplar.next())
        groups << GroupTile{gruplar.text(QStringLiteral("GRUP")), gruplar.integer(QStringLiteral("articel_id"))};
    groupColumns = columnsFrom(izinler.grupfont);

    pnlSonuc = QStringLiteral("0");
    h_kod.clear();
    // Clearing the product also runs a price lookup for an empty name, which may throw DbError out
    // of FormShow.
    setUrun(QString());
    // The same table again finds the group and the extras it left; another
    // table starts without the last one's, which belong to its order.
    const QString shownFor = c.pos_ed + u'\n' + c.masano.trimmed();
    // Hall and table are joined with a newline so different pairs cannot form the same key: hall
    // "A" with table "12" and hall "A1" with table "2" stay apart.
    if (shownFor != m_shownFor) {
        m_shownFor = shownFor;
        edt_grup.clear();
        products.clear();
        sannal.clear();
        options.reset();
        panel = Panel::SonEklenenler;
    }

    // Runs before the caption and header are built, because both read the freshly loaded masahar.
    refreshTable();
    caption = QStringLiteral("Ürün Ekle Masa No:..") + c.masano + QStringLiteral(" Masa Adı:..") + c.masahar.masaadi
        + QStringLiteral("  Garson:..") + c.aktif_garson;
    const QDateTime now = s.clock->now();
    // The header values and date are taken once here; every line added until the next show carries
    // them.
    header = entryHeaderValues(c.masahar, c.aktif_garson, now.time());
    tarih = now.date();

    if (hooks.closePasswordPad)
        hooks.closePasswordPad();
    portion = Portion::T;
}

void OrderEntryModel::refreshTable()
{
    Session &s = *m_session;
    // Loads the table header into the session context and the line queue into eklenenler; the add
    // and exit paths call this first so they work on current rows.
    s.ctx.masahar = readTableHeader(s.db(), s.ctx.pos_ed, s.ctx.masano.trimmed());
    eklenenler = readQueue(s.db(), s.ctx.pos_ed, s.ctx.masano);
}

QList<ExtraRow> OrderEntryModel::sharedExtras(const QString &grup) const
{
    QList<ExtraRow> rows;
    // Extras shared by a whole group, looked up by the group's name.
    Query orti(m_session->db(), QStringLiteral("SELECT OZELLIK, FIYAT FROM Q_ITEMS_ORTAK WHERE ADI = :oro ORDER BY O_ID"));
    orti.bind(QStringLiteral("oro"), grup).exec();
    while (orti.next()) {
        ExtraRow x;
        x.detay = orti.text(QStringLiteral("OZELLIK"));
        x.fyt = orti.num(QStringLiteral("FIYAT"));
        rows << x;
    }
    return rows;
}

QList<ExtraRow> OrderEntryModel::productExtras(const QString &kodu) const
{
    QList<ExtraRow> rows;
    // Extras of one product, looked up by its KODU.
    Query ozellik(m_session->db(), QStringLiteral("SELECT DETAY, FIYAT, KODU FROM Q_ITEMS_DETAYX WHERE receno = :kod "
                                                  "ORDER BY DETAY, O_ID"));
    ozellik.bind(QStringLiteral("kod"), kodu).exec();
    while (ozellik.next()) {
        ExtraRow x;
        x.detay = ozellik.text(QStringLiteral("DETAY"));
        x.fyt = ozellik.num(QStringLiteral("FIYAT"));
        x.kodu = ozellik.text(QStringLiteral("KODU"));
        rows << x;
    }
    return rows;
}

void OrderEntryModel::groupClick(const QString &grup)
{
    Session &s = *m_session;
    Database &db = s.db();
    // The previous product and its extras are dropped before the new group's tiles load.
    sannal.clear();
    setUrun(QString());
    edt_grup = grup;

    products.clear();
    const bool withScale = teraziaktf;
    Query urns(db, QStringLiteral("SELECT KODU, ADI, SFIYAT, SIRA, terazi FROM Q_ITEMS WHERE GRUP = :grup "
                                  "AND (satis_dur = 0 OR satis_dur IS NULL) ORDER BY SIRA, ADI, URUN_ID"));
    urns.bind(QStringLiteral("grup"), grup).exec();
    while (urns.next()) {
        ProductTile t;
        t.ADI = urns.text(QStringLiteral("ADI"));
        t.SFIYAT = numberText(urns.num(QStringLiteral("SFIYAT")));
        t.KODU = urns.text(QStringLiteral("KODU"));
        // The hint is set only while the scale is on; productClick weighs a tile only when it
        // reads "True".
        if (withScale)
            t.hint = urns.flag(QStringLiteral("terazi")) ? QStringLiteral("True") : QStringLiteral("False");
        products << t;
    }
    // In one-click mode a product is added as soon as it is clicked, so the group's shared extras
    // are offered already at the group click.
    if (tektek) {
        sannal = sharedExtras(grup);
        panel = sannal.isEmpty() ? Panel::SonEklenenler : Panel::UrunExtra;
    }
    // The product column count is read again on every group click.
    productColumns = columnsFrom(readTerminalSettings(db, s.ctx.lblpcadi).urunfont);
}

void OrderEntryModel::setUrun(const QString &urun)
{
    edt_urun = urun;
    std::optional<PriceLookup> price;
    // The product is cleared before the lookup; when the lookup gives nothing, fiy and KODU keep
    // their earlier values while product stays empty.
    product.reset();
    try {
        price = lookupPrice(m_session->db(), m_session->ctx.pos_ed, edt_grup, urun, fiy, m_session->ctx.lblpcadi);
    } catch (const DbError &) {
        // Without its price the product is not chosen: "Ekle" must not put
        // it on the table with the price of the one chosen before.
        edt_urun.clear();
        throw;
    }
    if (price) {
        fiy = price->fiy;
        KODU = price->KODU;
        product = price->product;
    }
}

void OrderEntryModel::productClick(const ProductTile &tile)
{
    caption = tile.ADI;
    setUrun(tile.ADI);
    if (!tektek) {
        // Outside one-click mode, the product's own extras come first, then the group's shared
        // ones.
        sannal = productExtras(tile.KODU) + sharedExtras(edt_grup);
        panel = sannal.isEmpty() ? Panel::SonEklenenler : Panel::UrunExtra;
    }
    // A scale product is weighed and added; in one-click mode any other product is added at once
    // with the quantity typed so far.
    if (tile.hint == QLatin1String("True"))
        h_kodClick();
    else if (tektek)
        btnBtnEkleClick();
}

void OrderEntryModel::productDoubleClick(const ProductTile &tile)
{
    setUrun(tile.ADI);
    // A double click always adds one, whatever was typed.
    pnlSonuc = QStringLiteral("1");
    btnBtnEkleClick();
}

void OrderEntryModel::keyClick(const QString &keyCaption, bool pointKey)
{
    pnlSonuc = QuantityKeypad::press(pnlSonuc, keyCaption, pointKey);
}

bool OrderEntryModel::typeQuantity(const QString &text)
{
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
        keyClick(text, false);
        return true;
    }
    if (text == QLatin1String(".") || text == QLatin1String(",")) {
        keyClick(QStringLiteral("."), true);
        return true;
    }
    // Other text leaves the quantity unchanged; only the reason it cannot be taken is shown.
    m_session->prompts->message(TypedNumber::read(pnlSonuc + text, addedQuantityRange()).refusal());
    return false;
}

void OrderEntryModel::quantityBackspace()
{
    pnlSonuc = KeypadEntry::backspace(pnlSonuc);
}

AddLineResult OrderEntryModel::add(bool mars, bool optionsChosen)
{
    Session &s = *m_session;
    // Reloaded first, so the adder sees the table as it is now and not as it was at the last show.
    refreshTable();
    AddLineRequest r;
    r.grup = edt_grup;
    r.urun = edt_urun;
    r.fiy = fiy;
    r.quantity = pnlSonuc;
    r.KODU = KODU;
    r.product = product;
    r.portion = portion;
    r.extras = sannal;
    r.header = header;
    r.tarih = tarih;
    r.mars = mars;
    r.optionsChosen = optionsChosen;
    const AddLineResult result = jux::btnBtnEkleClick(s, r, options, showOptions);
    switch (result.outcome) {
    case AddOutcome::Added:
        afterLine();
        break;
    case AddOutcome::NoProduct:
    case AddOutcome::ZeroPrice:
        // A missing product or zero price also resets the quantity; other failures keep it so it
        // can be corrected.
        pnlSonuc = QStringLiteral("0");
        break;
    default:
        break;
    }
    // The panel goes back to the recent lines unless the add stopped on input: a bad quantity, a
    // cancel, no product or no price.
    if (result.outcome != AddOutcome::NotANumber && result.outcome != AddOutcome::Cancelled
        && result.outcome != AddOutcome::NoProduct && result.outcome != AddOutcome::ZeroPrice)
        panel = Panel::SonEklenenler;
    return result;
}

void OrderEntryModel::afterLine()
{
    if (hooks.enableSend)
        hooks.enableSend();
    // Options, product, quantity, extras and portion all return to their starting state, so the
    // next line begins clean.
    options.reset();
    setUrun(QString());
    pnlSonuc = QStringLiteral("0");
    sannal.clear();
    portion = Portion::T;
    refreshTable();
}

AddLineResult OrderEntryModel::btnBtnEkleClick()
{
    return add(false);
}

AddLineResult OrderEntryModel::btn3Click()
{
    refreshTable();
    // An untouched quantity of "0" means one.
    if (pnlSonuc == QLatin1String("0"))
        pnlSonuc = QStringLiteral("1");
    if (showOptions) {
        OptionsRequest o;
        o.hall = m_session->ctx.pos_ed;
        o.table = m_session->ctx.masano;
        o.grup = edt_grup;
        o.urun = edt_urun;
        o.fiy = fiy;
        o.quantity = pnlSonuc;
        o.KODU = KODU;
        // showOptions fills options first, and the add is then flagged as having its options
        // chosen; without the hook it is a plain add.
        showOptions(o, options);
        return add(false, true);
    }
    return add(false);
}

AddLineResult OrderEntryModel::btn1Click()
{
    if (edt_urun.isEmpty()) {
        // With no product chosen, nothing is added and the quantity resets.
        showNoProductDialog(*m_session);
        pnlSonuc = QStringLiteral("0");
        AddLineResult none;
        none.outcome = AddOutcome::NoProduct;
        return none;
    }
    if (pnlSonuc == QLatin1String("0"))
        pnlSonuc = QStringLiteral("1");
    // "RESERVE" in both option fields marks the line as held.
    options.mmo1 = QStringLiteral("RESERVE");
    options.pnldeger = QStringLiteral("RESERVE");
    const AddLineResult result = add(true);
    // A held line that was not added must not mark the next, ordinary one.
    if (result.outcome != AddOutcome::Added && options.pnldeger == QLatin1String("RESERVE")) {
        options.pnldeger = QStringLiteral("0");
        options.mmo1.clear();
    }
    return result;
}

void OrderEntryModel::quickSale(const FastSaleRow &row)
{
    // The quantity comes from h_adet, which the barcode path sets to 1 or to the label's quantity.
    h_adetClick(*m_session, row, h_adet, header, tarih);
    refreshTable();
    if (hooks.enableSend)
        hooks.enableSend();
    h_adet = QStringLiteral("0");
    h_kod.clear();
}

bool OrderEntryModel::h_kodKeyDown(bool enter)
{
    Database &db = m_session->db();
    pnlSonuc = QStringLiteral("1");
    const WeighedLabelLayout layout = readWeighedLabelLayout(db);

    // A scan longer than 12 characters in two-dimensional mode is split into labels; each label
    // with a known code is added with its own quantity and unknown codes are skipped.
    if (layout.ikidbarcode && h_kod.size() > 12) {
        const QStringList labels = twoDimensionalLabels(h_kod);
        for (const QString &label : labels) {
            const WeighedLabel w = cutWeighedLabel(label, layout);
            const std::optional<FastSaleRow> row = findFastSale(db, w.code);
            if (!row)
                continue;
            pnlSonuc = w.quantity();
            edt_grup = row->GRUP;
            setUrun(row->ADI);
            btnBtnEkleClick();
        }
        // The scan is used up whatever its labels found; what is left after
        // the last full label is no label.
        h_kod.clear();
        pnlSonuc = QStringLiteral("0");
        return true;
    }

    h_adet = QStringLiteral("1");
    // A field as long as a label is complete without Enter; a layout
    // without that length waits for Enter, or every key would look up
    // the digits typed so far.
    const bool complete = layout.barkodsayisi > 0 && h_kod.size() >= layout.barkodsayisi;
    // Returns without a lookup until Enter is pressed or the field reaches the label length: with
    // barkodsayisi 13, twelve digits wait and the thirteenth looks them up.
    if (h_kod.isEmpty() || !(enter || complete))
        return false;
    // The whole code is tried first as a plain product with quantity 1, and only then cut as a
    // weighed label.
    if (const std::optional<FastSaleRow> row = findFastSale(db, h_kod)) {
        h_adet = QStringLiteral("1");
        quickSale(*row);
        return true;
    }
    const WeighedLabel w = cutWeighedLabel(h_kod, layout);
    if (const std::optional<FastSaleRow> row = findFastSale(db, w.code)) {
        h_adet = w.quantity();
        quickSale(*row);
        return true;
    }
    // No match leaves h_kod as typed.
    return false;
}

void OrderEntryModel::h_kodClick()
{
    // Does nothing unless the scale was switched on and a reader is set.
    if (!teraziaktf || !m_scale)
        return;
    const TerminalSettings izinler = readTerminalSettings(m_session->db(), m_session->ctx.lblpcadi);
    // The port comes from settings read again now, and the weight becomes the quantity of the line
    // added.
    pnlSonuc = scaleQuantity(readScale(*m_scale, izinler.teraziport));
    btnBtnEkleClick();
}

bool OrderEntryModel::cxGrid1DBTableView1DblClick(qint64 QT_ID)
{
    const bool changed = jux::cxGrid1DBTableView1DblClick(*m_session, QT_ID);
    // Reloaded whatever the double click changed, so the queue shown matches the rows.
    refreshTable();
    return changed;
}

void OrderEntryModel::leave()
{
    Session &s = *m_session;
    // Every exit path (send, save and hold) ends here.
    servis_auto(s);
    if (hooks.sayfa)
        hooks.sayfa();
}

void OrderEntryModel::btnGonderClick()
{
    Session &s = *m_session;
    refreshTable();
    // Zeroed so a "RESERVE" mark cannot carry over to the next order.
    options.pnldeger = QStringLiteral("0");
    if (hooks.paymentButtons)
        hooks.paymentButtons(false);
    s.ctx.aktif_garson.clear();
    if (hooks.send) {
        hooks.send();
        // Halls that print twice: a second send, after the first has emptied
        // what it printed.
        if (readHallSettings(s.db(), s.ctx.pos_ed).value_or(HallSettings{}).auto_print)
            hooks.send();
    }
    leave();
}

void OrderEntryModel::btnKaydetClick()
{
    Session &s = *m_session;
    refreshTable();
    // Saves the table without calling the send hook.
    kaydetTable(s.db(), s.ctx.pos_ed, s.ctx.masano);
    options.pnldeger = QStringLiteral("0");
    s.ctx.aktif_garson.clear();
    leave();
}

void OrderEntryModel::btnBekletClick()
{
    if (hooks.paymentButtons)
        hooks.paymentButtons(false);
    m_session->ctx.aktif_garson.clear();
    leave();
}

ZayiOutcome OrderEntryModel::btnZayiClick()
{
    const ZayiOutcome outcome = zayi(*m_session, edt_grup, edt_urun, pnlSonuc, tarih);
    // The quantity resets only when the waste line was written; otherwise it stays for another
    // try.
    if (outcome == ZayiOutcome::Written)
        pnlSonuc = QStringLiteral("0");
    return outcome;
}

} // namespace jux
