/*
 * Builds the bill-splitting dialog. The table's lines sit on the left and the part being split off
 * on the right, with payment-type cards, a large payable display, and Indirim and Hesap Al
 * beneath. Each action goes through guarded, which runs one model step and then calls
 * syncFromModel to redraw both grids, the split sum, the payable and the checked card. FormShow
 * runs on the first non-spontaneous show: it loads the model, then builds one card per payment
 * type. The close box, Escape and Kapat all run the model's kapat before rejecting.
 */
#include "orders/hesapbol_frm.h"

#include "core/session/session.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "orders/tile_list.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_table.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// The cards are laid out in two rows of four.
constexpr int kCardRows = 2;
constexpr int kCardColumns = 4;

// Headers shared by both grids; fillRow fills name, quantity and total in this order.
const QStringList kColumns = {QStringLiteral("Ürün Adı"), QStringLiteral("Adet"), QStringLiteral("Toplam")};

QLabel *label(QWidget *parent, const char *name, const QString &text, int pixelSize, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// The payable as the display shows it: three whole digits at least, the
// decimal comma, no thousands point ("080,00").
QString ledText(double amount)
{
    // Split on the absolute value so the sign is written once, in front. For example, 80 gives
    // 8000 cents and "080,00", and -5.5 gives "-005,50".
    const qint64 c = cents(amount);
    const qint64 whole = qAbs(c) / 100;
    const qint64 fraction = qAbs(c) % 100;
    // rightJustified pads but never truncates, so 1234.5 shows as "1234,50".
    return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(whole).rightJustified(3, u'0') + u','
        + QString::number(fraction).rightJustified(2, u'0');
}

QTableWidgetItem *amountCell(const QString &text)
{
    QTableWidgetItem *item = readOnlyCell(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void fillRow(QTableWidget *grid, int row, const QString &name, double adet, double total)
{
    grid->setItem(row, 0, readOnlyCell(name));
    grid->setItem(row, 1, amountCell(Formats::fieldText(adet)));
    grid->setItem(row, 2, amountCell(Formats::money(total)));
}

} // namespace

// This dialog has a close box; reject routes it through btnKapatClick.
Thesapbol_frm::Thesapbol_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("hesapbol_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Hesap Bölme / Ödeme"));

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("hizli"));
    dbgrdMasa = touchTable("dbgrdMasa", kColumns, page);
    dbgrdSanal = touchTable("dbgrdSanal", kColumns, page);
    // A double-click on a row acts as that list's Aktar.
    connect(dbgrdMasa, &QTableWidget::cellDoubleClicked, this, [this](int, int) { takeLine(); });
    connect(dbgrdSanal, &QTableWidget::cellDoubleClicked, this, [this](int, int) { dropRow(); });
    lblAltToplam = label(page, "lblAltToplam", QString(), 20, true);
    lblAltToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each list's "Aktar" under it: the left one takes the picked line
    // over, the right one gives the picked row back.
    const QSize move(140, 52);
    // Both buttons read "Aktar"; their place under a list gives the direction.
    btnAktar = touchButton(page, QStringLiteral("btnAktar"), QStringLiteral("Aktar"), move, 18);
    btnGeriAktar = touchButton(page, QStringLiteral("btnGeriAktar"), QStringLiteral("Aktar"), move, 18);
    connect(btnAktar, &QPushButton::clicked, this, &Thesapbol_frm::takeLine);
    connect(btnGeriAktar, &QPushButton::clicked, this, &Thesapbol_frm::dropRow);

    auto *table = new QVBoxLayout;
    table->addWidget(dbgrdMasa, 1);
    table->addWidget(btnAktar, 0, Qt::AlignLeft);
    auto *splitFooter = new QHBoxLayout;
    splitFooter->addWidget(lblAltToplam, 1);
    splitFooter->addWidget(btnGeriAktar);
    auto *split = new QVBoxLayout;
    split->addWidget(dbgrdSanal, 1);
    split->addLayout(splitFooter);
    auto *grids = new QHBoxLayout;
    grids->addLayout(table, 1);
    grids->addLayout(split, 1);

    oku = new TileList(kCardRows, page);
    oku->setObjectName(QStringLiteral("oku"));
    oku->setColumns(kCardColumns);
    oku->setStyleSheet(QStringLiteral("QPushButton { font-size: 18px; font-weight: bold; }"
                                      "QPushButton:checked { background: #2e7d32; color: white; }"));
    connect(oku, &TileList::tileClicked, this, [this](int index) {
        // The index is checked against the model's types. showCards builds the cards from those
        // types in the same order, so a card's index is its type's index.
        if (index >= 0 && index < m_model.types().size())
            guarded([&] { m_model.chooseType(m_model.types().at(index).odemetipi); });
    });
    lblOdemeTipi = label(page, "lblOdemeTipi", QString(), 18);

    // The payable, large enough to read from the guest's side of the counter.
    auto *toplamCaption = label(page, "lblPara", QStringLiteral("Toplam:.."), 20, true);
    para = label(page, "para", QString(), 34, true);
    para->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    para->setMinimumWidth(200);
    // The payable's display style.
    para->setStyleSheet(QStringLiteral("QLabel { background: black; color: #39ff14; padding: 4px 10px; }"));
    auto *payable = new QHBoxLayout;
    payable->addWidget(toplamCaption);
    payable->addWidget(para, 1);

    const QSize command(150, 60);
    btnIndirim = touchButton(page, QStringLiteral("btnIndirim"), QStringLiteral("Indirim Tutarı"), command, 18);
    btnHesapAl = touchButton(page, QStringLiteral("btnHesapAl"), QStringLiteral("Hesap Al"), command, 18);
    connect(btnIndirim, &QPushButton::clicked, this, &Thesapbol_frm::btnIndirimClick);
    connect(btnHesapAl, &QPushButton::clicked, this, &Thesapbol_frm::btnHesapAlClick);
    auto *right = new QVBoxLayout;
    right->addLayout(payable);
    right->addWidget(lblOdemeTipi);
    right->addStretch(1);
    right->addWidget(btnIndirim);
    right->addWidget(btnHesapAl);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(oku, 3);
    bottom->addLayout(right, 2);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(grids, 3);
    pageLayout->addLayout(bottom, 2);

    sayfa = new QTabWidget(this);
    sayfa->setObjectName(QStringLiteral("sayfa"));
    sayfa->addTab(page, QStringLiteral("Hızlı Hesap Bölme"));
    sayfa->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 200px; }"));

    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"), QSize(160, 60), 20);
    connect(btnKapat, &QPushButton::clicked, this, &Thesapbol_frm::btnKapatClick);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(btnKapat);

    auto *all = new QVBoxLayout(this);
    captionStrip = addWindowCaption(this, all);
    all->addWidget(sayfa, 1);
    all->addLayout(commands);
    resize(1000, 720);
    // A first sync at construction shows the empty model before any session is set.
    syncFromModel();
}

void Thesapbol_frm::setSession(Session *session)
{
    m_session = session;
    m_model.setSession(session);
}

void Thesapbol_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // As in the payment dialog, a spontaneous show does not reload the model.
    if (event->spontaneous())
        return;
    fitOnScreen(this, QSize(1000, 720));
    centreOverParent(this);
    FormShow();
}

void Thesapbol_frm::FormShow()
{
    if (m_session)
        captionStrip->setDetail(tableCaption(m_session->ctx.pos_ed, m_session->ctx.masano));
    // The model loads here, and guarded syncs before the cards exist.
    guarded([this] { m_model.FormShow(); });
    // Cards are rebuilt from the types just loaded, then the list goes back to its first page.
    showCards();
    oku->firstPage();
    // The window is on screen already: the new cards show at once rather
    // than with the next round of events.
    for (TileButton *card : oku->visibleTiles())
        card->show();
    // A second sync marks the card of the chosen type, now that the cards exist.
    syncFromModel();
}

void Thesapbol_frm::showCards()
{
    // One card per payment type, with the type's name as both caption and data.
    QList<TileList::Tile> cards;
    for (const PaymentType &t : m_model.types())
        cards.append({t.odemetipi, QString(), t.odemetipi, QString()});
    oku->setTiles(cards);
}

void Thesapbol_frm::takeLine()
{
    // currentRow is -1 when no row is picked, and the model receives it as is.
    const int row = dbgrdMasa->currentRow();
    guarded([&] { m_model.take(row); });
}

void Thesapbol_frm::dropRow()
{
    const int row = dbgrdSanal->currentRow();
    guarded([&] { m_model.drop(row); });
}

void Thesapbol_frm::btnIndirimClick()
{
    guarded([this] { m_model.indirim(); });
}

void Thesapbol_frm::btnHesapAlClick()
{
    // A second touch while the register prints this part must not settle
    // another.
    if (m_settling)
        return;
    // Cleared once the step returns, whether or not it failed, so a later touch can settle the
    // next part.
    m_settling = true;
    guarded([this] { m_model.hesapAl(); });
    m_settling = false;
    // The caption is read again from the session's context after the settle.
    if (m_session)
        captionStrip->setDetail(tableCaption(m_session->ctx.pos_ed, m_session->ctx.masano));
}

void Thesapbol_frm::btnKapatClick()
{
    // Unlike the payment dialog, kapat is called directly here, followed by a sync before the
    // dialog rejects.
    m_model.kapat();
    syncFromModel();
    QDialog::reject();
}

void Thesapbol_frm::reject()
{
    btnKapatClick();
}

bool Thesapbol_frm::guarded(const std::function<void()> &step)
{
    const bool ok = jux::guarded(this, m_session ? m_session->prompts : nullptr, step);
    syncFromModel();
    return ok;
}

void Thesapbol_frm::syncFromModel()
{
    const QList<OrderLine> &lines = m_model.lines();
    // The picked row is kept across the rewrite and selected again if it is still in range.
    const int picked = dbgrdMasa->currentRow();
    dbgrdMasa->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        // What is left of each line beside the part taken to the right.
        const OrderLine left = m_model.leftOf(r);
        fillRow(dbgrdMasa, r, left.ReceteAdi, left.adet, left.total);
    }
    if (picked >= 0 && picked < lines.size())
        dbgrdMasa->selectRow(picked);
    fitColumns(dbgrdMasa, {1, 2});

    const QList<SplitRow> &rows = m_model.rows();
    dbgrdSanal->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        fillRow(dbgrdSanal, r, rows.at(r).urun, rows.at(r).adet, rows.at(r).toplam);
    fitColumns(dbgrdSanal, {1, 2});
    // The sum of the rows split off so far.
    lblAltToplam->setText(QStringLiteral("Toplam: ") + Formats::money(m_model.sum()));

    para->setText(ledText(m_model.payable()));
    // With no payment type chosen, the label is empty.
    lblOdemeTipi->setText(m_model.odemetipi().isEmpty() ? QString()
                                                        : QStringLiteral("Ödeme Tipi: ") + m_model.odemetipi());
    for (TileButton *card : oku->visibleTiles()) {
        // Cards are made checkable on every sync, and only the card whose tileData equals the
        // chosen type is checked. The style sheet shows that card in green.
        card->setCheckable(true);
        card->setChecked(card->property("tileData").toString() == m_model.odemetipi());
    }
}

} // namespace jux
