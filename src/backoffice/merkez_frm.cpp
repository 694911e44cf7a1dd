/*
 * Edits the central system parameters. Four SqlGrids over Q_IBM_ENT, Q_GTF, Q_Sube and Q_logo_ent
 * each sit in a group box with buttons to add and delete rows, and below them a choice and a
 * button start the stock card import. The grids open against the session's database in FormShow
 * and close in FormClose. Every database action runs through guarded with the session's prompts,
 * and each one does nothing while m_session is null.
 */
#include "backoffice/merkez_frm.h"

#include "backoffice/sql_grid.h"
#include "backoffice/stock_import.h"
#include "core/session/session.h"
#include "startup/touch_button.h"
#include "startup/window_guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// With autoDefault off the button is never the dialog's default, so Enter pressed in a grid cell
// does not press it. NoFocus leaves the keyboard focus where it was when the button is touched.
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

    // Each pair is a column of the table and the caption shown for it.
    ibmal = new SqlGrid(QStringLiteral("Q_IBM_ENT"),
                        {{QStringLiteral("FK_POS"), QStringLiteral("FK_POS")},
                         {QStringLiteral("FK_USER"), QStringLiteral("FK_USER")},
                         {QStringLiteral("FK_STORE"), QStringLiteral("FK_STORE")},
                         {QStringLiteral("FK_IP_NUM"), QStringLiteral("IP_NO")},
                         {QStringLiteral("FK_DATABASE"), QStringLiteral("DATABASE")},
                         {QStringLiteral("masa"), QStringLiteral("Masa 99 (Yada kendi Nosu 1 yaz)")}},
                        Qt::Horizontal);
    ibmal->setObjectName(QStringLiteral("cxGrid1"));
    gtf = new SqlGrid(QStringLiteral("Q_GTF"),
                      {{QStringLiteral("stok"), QStringLiteral("Stok Path")},
                       {QStringLiteral("cari"), QStringLiteral("Cari Path")},
                       {QStringLiteral("siparis"), QStringLiteral("Siparis Path")},
                       {QStringLiteral("satis"), QStringLiteral("Satıs Path")}},
                      Qt::Horizontal);
    gtf->setObjectName(QStringLiteral("cxGrid2"));
    sube = new SqlGrid(QStringLiteral("Q_Sube"),
                       {{QStringLiteral("sube"), QStringLiteral("Sube Adı / Logo Cari Unvan")},
                        {QStringLiteral("Subekodu"), QStringLiteral("Subekodu / Logo Cari Kod")}},
                       Qt::Horizontal);
    sube->setObjectName(QStringLiteral("cxGrid3"));
    logo = new SqlGrid(QStringLiteral("Q_logo_ent"),
                       {{QStringLiteral("IPNO"), QStringLiteral("IPNO")},
                        {QStringLiteral("USR"), QStringLiteral("USR")},
                        {QStringLiteral("PWD"), QStringLiteral("PWD")},
                        {QStringLiteral("DABASE"), QStringLiteral("DABASE")}},
                       Qt::Horizontal);
    logo->setObjectName(QStringLiteral("cxGrid4"));
    // Each grid's failures become a message to the person; with no session they are dropped.
    for (SqlGrid *g : grids()) {
        g->failed = [this](const QString &text) {
            if (m_session)
                m_session->prompts->message(text);
        };
    }

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *boxes = new QGridLayout(page);
    // The Genius3 link and the paths need the width for their captions.
    boxes->addWidget(gridBox(ibmal, QStringLiteral("IBM")), 0, 0, 1, 2);
    boxes->addWidget(gridBox(gtf, QStringLiteral("G.T.F.")), 1, 0, 1, 2);
    boxes->addWidget(gridBox(sube, QStringLiteral("Şube")), 2, 0);
    boxes->addWidget(gridBox(logo, QStringLiteral("Logo")), 2, 1);

    rbYeniKurulum = new QRadioButton(QStringLiteral("Stok Kartlarını Al (Yeni Kurulum) "), page);
    rbYeniKurulum->setObjectName(QStringLiteral("rbYeniKurulum"));
    rbGuncelle = new QRadioButton(QStringLiteral("Stok Kartlarını Güncelle"), page);
    rbGuncelle->setObjectName(QStringLiteral("rbGuncelle"));
    // Neither is chosen at start; once one is, one of them stays chosen.
    auto *choice = new QButtonGroup(this);
    for (QRadioButton *r : {rbYeniKurulum, rbGuncelle}) {
        r->setMinimumHeight(TouchButton::kMinimumHeight);
        choice->addButton(r);
    }
    Button1 = commandButton(page, QStringLiteral("Button1"), QStringLiteral("Çalıştır"));
    Button1->setMinimumWidth(140);
    connect(Button1, &QPushButton::clicked, this, &Tmerkez_frm::Button1Click);
    auto *import = new QHBoxLayout;
    import->addWidget(rbYeniKurulum);
    import->addWidget(rbGuncelle);
    import->addStretch();
    import->addWidget(Button1);
    // The import row spans both columns, below the four boxes.
    boxes->addLayout(import, 3, 0, 1, 2);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(page, QStringLiteral("IBM / G.T.F."));

    btnKapat = commandButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    btnKapat->setMinimumWidth(120);
    // Kapat accepts the dialog; it does not reject it.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1, 1);
    layout->addLayout(bottom);
}

QWidget *Tmerkez_frm::gridBox(SqlGrid *grid, const QString &title)
{
    // Rows are added and deleted here too: after a new installation the
    // tables are empty, and the Genius3 link is its first row.
    auto *box = new QGroupBox(title);
    // The buttons take their names from the grid's object name, such as "cxGrid1Ekle" and
    // "cxGrid1Sil", so each grid is named before its gridBox is built.
    auto *add = commandButton(box, grid->objectName() + QStringLiteral("Ekle"), QStringLiteral("Yeni Satır"));
    auto *remove = commandButton(box, grid->objectName() + QStringLiteral("Sil"), QStringLiteral("Satır Sil"));
    connect(add, &QPushButton::clicked, this, [this, grid] {
        if (m_session)
            guarded(this, m_session->prompts, [grid] { grid->appendRecord(); });
    });
    connect(remove, &QPushButton::clicked, this, [this, grid] {
        // With no current row (-1), nothing is deleted and nothing is shown.
        if (m_session && grid->currentRecord() >= 0)
            guarded(this, m_session->prompts, [grid] { grid->deleteRecord(grid->currentRecord()); });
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
    for (SqlGrid *g : grids())
        guarded(this, m_session->prompts, [this, g] { g->open(m_session->db()); });
}

void Tmerkez_frm::FormClose()
{
    // Needs no session; it only closes the grids.
    for (SqlGrid *g : grids())
        g->close();
}

void Tmerkez_frm::Button1Click()
{
    if (!m_session)
        return;
    // With neither radio button checked, StockImport::None is still passed on to importStockCards.
    const StockImport mode = rbYeniKurulum->isChecked() ? StockImport::Full
        : rbGuncelle->isChecked()                        ? StockImport::Update
                                                         : StockImport::None;
    guarded(this, m_session->prompts, [this, mode] { importStockCards(*m_session, mode); });
}

} // namespace jux
