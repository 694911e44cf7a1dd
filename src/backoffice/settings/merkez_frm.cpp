/*
 * Builds the central parameters window. Four grids, each over one settings table and posting every
 * change at once, sit in titled boxes with add and delete buttons, above the two stock import
 * choices and the run button. FormShow gives each grid the session's prompts and opens its table
 * by index into kTables, so grids() and kTables must list the tables in the same order. FormClose
 * closes them all. Grid opening, row edits and the import run inside guarded with the session's
 * prompts, and every action waits for a session set by setSession.
 */
#include "backoffice/settings/merkez_frm.h"

#include "backoffice/settings/stock_import.h"
#include "core/session/session.h"
#include "widgets/data_grid.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// The tables of the grids, in the order of grids().
const char *const kTables[] = {"Q_IBM_ENT", "Q_GTF", "Q_Sube", "Q_logo_ent"};

// A grid of one table's settings, each change saved at once.
DataGrid *settingsGrid(const QString &name, const char *tableName, const QList<std::pair<QString, QString>> &fields)
{
    const QString table = QString::fromLatin1(tableName);
    auto *grid = new DataGrid(name);
    QList<GridColumn> columns;
    // Columns follow the order of `fields`; in each pair the first string is the field and the
    // second is its caption.
    for (const auto &[field, caption] : fields)
        columns << GridColumn::fromSchema(table, field, caption);
    grid->setColumns(columns);
    // Because every change posts at once, the window needs no save button; Kapat is its only
    // closing command.
    grid->setPostAtOnce(true);
    return grid;
}

// With no focus and no auto-default, tapping a command button does not take focus from a grid cell
// being edited, and Enter in the dialog does not press it.
QPushButton *commandButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new TouchButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Tmerkez_frm::Tmerkez_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("merkez_frm"),
                       {.placement = WindowPlacement::Fitted, .size = {1000, 720}, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Merkezi Sistem Parametreleri"));

    // FK_IP_NUM, shown as IP_NO, is the column importLink reads for the Genius3 server.
    ibmal = settingsGrid(QStringLiteral("cxGrid1"), kTables[0],
                         {{QStringLiteral("FK_POS"), QStringLiteral("FK_POS")},
                          {QStringLiteral("FK_USER"), QStringLiteral("FK_USER")},
                          {QStringLiteral("FK_STORE"), QStringLiteral("FK_STORE")},
                          {QStringLiteral("FK_IP_NUM"), QStringLiteral("IP_NO")},
                          {QStringLiteral("FK_DATABASE"), QStringLiteral("DATABASE")},
                          {QStringLiteral("masa"), QStringLiteral("Masa 99 (Yada kendi Nosu 1 yaz)")}});
    gtf = settingsGrid(QStringLiteral("cxGrid2"), kTables[1],
                       {{QStringLiteral("stok"), QStringLiteral("Stok Path")},
                        {QStringLiteral("cari"), QStringLiteral("Cari Path")},
                        {QStringLiteral("siparis"), QStringLiteral("Siparis Path")},
                        {QStringLiteral("satis"), QStringLiteral("Satıs Path")}});
    sube = settingsGrid(QStringLiteral("cxGrid3"), kTables[2],
                        {{QStringLiteral("sube"), QStringLiteral("Sube Adı / Logo Cari Unvan")},
                         {QStringLiteral("Subekodu"), QStringLiteral("Subekodu / Logo Cari Kod")}});
    logo = settingsGrid(QStringLiteral("cxGrid4"), kTables[3],
                        {{QStringLiteral("IPNO"), QStringLiteral("IPNO")},
                         {QStringLiteral("USR"), QStringLiteral("USR")},
                         {QStringLiteral("PWD"), QStringLiteral("PWD")},
                         {QStringLiteral("DABASE"), QStringLiteral("DABASE")}});

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *boxes = new QGridLayout(page);
    // The Genius3 link and the paths need the width for their captions.
    boxes->addWidget(gridBox(ibmal, QStringLiteral("IBM")), 0, 0, 1, 2);
    boxes->addWidget(gridBox(gtf, QStringLiteral("G.T.F.")), 1, 0, 1, 2);
    // Şube and Logo share the third row of the layout, one column each.
    boxes->addWidget(gridBox(sube, QStringLiteral("Şube")), 2, 0);
    boxes->addWidget(gridBox(logo, QStringLiteral("Logo")), 2, 1);

    rbYeniKurulum = new QRadioButton(QStringLiteral("Stok Kartlarını Al (Yeni Kurulum) "), page);
    rbYeniKurulum->setObjectName(QStringLiteral("rbYeniKurulum"));
    rbGuncelle = new QRadioButton(QStringLiteral("Stok Kartlarını Güncelle"), page);
    rbGuncelle->setObjectName(QStringLiteral("rbGuncelle"));
    // Neither is chosen at start; once one is, one of them stays chosen.
    auto *choice = new QButtonGroup(this);
    for (QRadioButton *r : {rbYeniKurulum, rbGuncelle}) {
        // Each radio button gets the touch buttons' minimum height, so it is as easy to hit as
        // Çalıştır.
        r->setMinimumHeight(TouchButton::kMinimumHeight);
        choice->addButton(r);
    }
    Button1 = commandButton(page, QStringLiteral("Button1"), QStringLiteral("Çalıştır"));
    Button1->setMinimumWidth(140);
    // Button1Click reads which choice is checked at the moment of the click, not when the choice
    // changed.
    connect(Button1, &QPushButton::clicked, this, &Tmerkez_frm::Button1Click);
    auto *import = new QHBoxLayout;
    import->addWidget(rbYeniKurulum);
    import->addWidget(rbGuncelle);
    import->addStretch();
    import->addWidget(Button1);
    boxes->addLayout(import, 3, 0, 1, 2);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(page, QStringLiteral("IBM / G.T.F."));

    btnKapat = commandButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    btnKapat->setMinimumWidth(120);
    // Kapat only accepts the dialog; closing the tables is left to FormClose.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *layout = new QVBoxLayout(this);
    // The tab widget takes the layout's stretch (factor 1), so the close row keeps only its
    // natural height.
    layout->addWidget(cxPageControl1, 1);
    layout->addLayout(bottom);
}

QWidget *Tmerkez_frm::gridBox(DataGrid *grid, const QString &title)
{
    // Rows are added and deleted here too: after a new installation the
    // tables are empty, and the Genius3 link is its first row.
    auto *box = new QGroupBox(title);
    // Button names derive from the grid's object name; for example, cxGrid3 gives cxGrid3Ekle and
    // cxGrid3Sil.
    auto *add = commandButton(box, grid->objectName() + QStringLiteral("Ekle"), QStringLiteral("Yeni Satır"));
    auto *remove = commandButton(box, grid->objectName() + QStringLiteral("Sil"), QStringLiteral("Satır Sil"));
    // Without a session the click does nothing, since the grid's table is only opened by FormShow
    // when a session is set.
    connect(add, &QPushButton::clicked, this, [this, grid] {
        if (m_session)
            guarded(this, m_session->prompts, [grid] { grid->insertRow(); });
    });
    connect(remove, &QPushButton::clicked, this, [this, grid] {
        // With an empty grid currentRow is negative, and the delete click is ignored.
        if (m_session && grid->currentRow() >= 0)
            guarded(this, m_session->prompts, [grid] { grid->deleteCurrentRow(false); });
    });
    // Beside the grid, which keeps the height for its rows.
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return box;
}

void Tmerkez_frm::FormShow()
{
    if (!m_session)
        return;
    // The index i pairs each grid with kTables[i]. The lambda captures i by value, so each call
    // opens its own table.
    for (int i = 0; i < grids().size(); ++i) {
        DataGrid *g = grids().at(i);
        g->setPrompts(m_session->prompts);
        guarded(this, m_session->prompts, [this, g, i] { g->openTable(m_session->db(), QString::fromLatin1(kTables[i])); });
    }
}

void Tmerkez_frm::FormClose()
{
    // Closes every grid whether or not FormShow opened it, and needs no session.
    for (DataGrid *g : grids())
        g->closeTable();
}

void Tmerkez_frm::Button1Click()
{
    if (!m_session)
        return;
    // With neither choice checked the mode is None, and the import only connects the Genius3 link
    // again and reports.
    const StockImport mode = rbYeniKurulum->isChecked() ? StockImport::Full
        : rbGuncelle->isChecked()                        ? StockImport::Update
                                                         : StockImport::None;
    guarded(this, m_session->prompts, [this, mode] { importStockCards(*m_session, mode); });
}

} // namespace jux
