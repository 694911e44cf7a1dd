/*
 * Builds an editor over five database grids on three tabs: Q_Grups groups (STOK 0) with their
 * Q_ITEMS_ORTAK options, the Q_Items_D_Urun companion rows, and Q_ITEMS products (URUN 1) with
 * their Q_ITEMS_DETAYX options. setSession creates one BoundTableModel per grid, primes new rows
 * with the values that tie them to their master or mark their kind, and installs checkRow hooks
 * for products and companions. Each detail grid follows its master: a change of current row first
 * posts the detail's pending edit, then rebinds the detail's condition to the master's Grup or
 * KODU and reloads it. FormShow reloads the three masters and then both details.
 */
#include "backoffice/stock/urunler_frm.h"

#include "backoffice/stock/product_rules.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_navigator.h"
#include "widgets/grid_panel.h"
#include "widgets/window_close.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

const QSize kSize(1000, 740);
// All five grids get the same navigator: moving, insert, delete, post and cancel.
constexpr auto kNavigator = GridNavigator::Moves | GridNavigator::Insert | GridNavigator::Delete | GridNavigator::Post
                            | GridNavigator::Cancel;

// A value a new row starts with; only generated fields are written.
void prime(QSqlRecord &record, const QString &field, const QVariant &value)
{
    record.setValue(field, value);
    record.setGenerated(field, true);
}

// Master and detail side by side on one page.
QWidget *masterDetail(GridPanel *master, GridPanel *detail, const QString &name, QWidget *parent)
{
    // The master takes three parts of the page's height and the detail two.
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    auto *l = new QVBoxLayout(page);
    l->addWidget(master, 3);
    l->addWidget(detail, 2);
    return page;
}

} // namespace

Turunler_frm::Turunler_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("urunler_frm"), {.placement = WindowPlacement::Fitted, .size = kSize}, parent)
{
    setWindowTitle(QStringLiteral("Ürün - Grup Listesi"));

    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    groups()->setColumns({
        GridColumn::text(QStringLiteral("Grup"), QStringLiteral("Grup")).editing(),
        GridColumn::text(QStringLiteral("CATEGORY"), QStringLiteral("Kategori"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT CATEGORY FROM Q_CATEGORY ORDER BY CATEGORY"), QStringLiteral("CATEGORY"))),
        GridColumn::flag(QStringLiteral("xchol"), QStringLiteral("Alkol")).editing(),
        GridColumn::text(QStringLiteral("fatura"), QStringLiteral("Fatura/Kasa")).editing(),
    });
    // Rows are identified by GRUP_ID, which setSession also uses to break ties in the Grup order.
    groups()->setKeyField(QStringLiteral("GRUP_ID"));
    cxGrid1->showNavigator(kNavigator);

    cxGrid2 = new GridPanel(QStringLiteral("cxGrid2"), this);
    groupOptions()->setColumns({
        GridColumn::text(QStringLiteral("OZELLIK"), QStringLiteral("Özellik")).editing(),
        GridColumn::number(QStringLiteral("FIYAT"), QStringLiteral("Fiyat")).editing(),
    });
    groupOptions()->setKeyField(QStringLiteral("O_ID"));
    cxGrid2->showNavigator(kNavigator);

    cxGrid3 = new GridPanel(QStringLiteral("cxGrid3"), this);
    companions()->setColumns({
        // Both group lookups offer only STOK = 0 groups, the same rows m_groups shows; the ADI
        // lookup offers only sold products, whose name companionBeforePost turns into KODU.
        GridColumn::text(QStringLiteral("GRUP"), QStringLiteral("Grup"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT Grup FROM Q_Grups WHERE STOK = 0 ORDER BY Grup"), QStringLiteral("Grup"))),
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT ADI FROM Q_ITEMS WHERE URUN = 1 ORDER BY ADI"), QStringLiteral("ADI"))),
    });
    companions()->setKeyField(QStringLiteral("MD_ID"));
    cxGrid3->showNavigator(kNavigator);

    cxGrid4 = new GridPanel(QStringLiteral("cxGrid4"), this);
    // The department lookup stores DEPARTMENT but shows it as "DEPARTMENT / KSM" from
    // Q_yazarkasa_dep.
    products()->setColumns({
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı")).editing(),
        GridColumn::text(QStringLiteral("GRUP"), QStringLiteral("Grup"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT Grup FROM Q_Grups WHERE STOK = 0 ORDER BY Grup"), QStringLiteral("Grup"))),
        GridColumn::number(QStringLiteral("SFIYAT"), QStringLiteral("Fiyat1")).editing(),
        GridColumn::number(QStringLiteral("KDV"), QStringLiteral("Kdv"), QStringLiteral("#0.##")).editing(),
        GridColumn::text(QStringLiteral("DEPARTMENT"), QStringLiteral("Departman Y.Kasa"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT DEPARTMENT, DEPARTMENT || ' / ' || KSM AS gosterim "
                                                      "FROM Q_yazarkasa_dep ORDER BY DEPARTMENT"),
                                       QStringLiteral("DEPARTMENT"), QStringLiteral("gosterim"))),
        GridColumn::text(QStringLiteral("BIRIM"), QStringLiteral("Birim")).editing(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")).editing(),
        GridColumn::number(QStringLiteral("BGNSAT"), QStringLiteral("Günlük Satış Miktarı"), QStringLiteral("#,##0.###")).editing(),
        GridColumn::number(QStringLiteral("SATNO"), QStringLiteral("Hızlı Satış Nosu"), QStringLiteral("0")).editing(),
        GridColumn::flag(QStringLiteral("terazi"), QStringLiteral("Terazi Entg.")).editing(),
        GridColumn::flag(QStringLiteral("secenek"), QStringLiteral("Secenek Zorunlu")).editing(),
        GridColumn::number(QStringLiteral("sfiyat2"), QStringLiteral("Fiyat2")).editing(),
        GridColumn::number(QStringLiteral("sfiyat3"), QStringLiteral("Fiyat3")).editing(),
        GridColumn::number(QStringLiteral("sfiyat4"), QStringLiteral("Fiyat4")).editing(),
        GridColumn::text(QStringLiteral("BARKOD"), QStringLiteral("Barkod")).editing(),
        GridColumn::flag(QStringLiteral("satis_dur"), QStringLiteral("Satışı Durdur")).editing(),
        GridColumn::flag(QStringLiteral("fixmenu"), QStringLiteral("Fix Menu / Bedelsiz")).editing(),
    });
    // productBeforePost reads URUN_ID to tell an unsaved row (zero or less) from a saved one.
    products()->setKeyField(QStringLiteral("URUN_ID"));
    cxGrid4->showNavigator(kNavigator);

    cxGrid5 = new GridPanel(QStringLiteral("cxGrid5"), this);
    productOptions()->setColumns({
        GridColumn::text(QStringLiteral("DETAY"), QStringLiteral("Detay")).editing(),
        GridColumn::number(QStringLiteral("FIYAT"), QStringLiteral("Fiyat")).editing(),
    });
    productOptions()->setKeyField(QStringLiteral("O_ID"));
    cxGrid5->showNavigator(kNavigator);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // The first and third tabs pair a master with its detail; the companion grid has a tab of its
    // own.
    cxPageControl1->addTab(masterDetail(cxGrid1, cxGrid2, QStringLiteral("cxTabSheet1"), this), QStringLiteral("Gruplar"));
    cxPageControl1->addTab(cxGrid3, QStringLiteral("Grup Menu Ayarları"));
    cxPageControl1->addTab(masterDetail(cxGrid4, cxGrid5, QStringLiteral("cxTabSheet3"), this), QStringLiteral("Ürünler"));

    QPushButton *btnKapat = closeButton(this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(cxPageControl1, 1);
    all->addLayout(bottom);
    cancelOnClose({groups(), groupOptions(), companions(), products(), productOptions()});
}

// Each accessor returns the grid inside its panel, so all five are valid once the constructor has
// run.
DataGrid *Turunler_frm::groups() const { return cxGrid1->grid(); }
DataGrid *Turunler_frm::groupOptions() const { return cxGrid2->grid(); }
DataGrid *Turunler_frm::companions() const { return cxGrid3->grid(); }
DataGrid *Turunler_frm::products() const { return cxGrid4->grid(); }
DataGrid *Turunler_frm::productOptions() const { return cxGrid5->grid(); }

void Turunler_frm::setSession(Session *session)
{
    m_session = session;
    // Without a data connection no model, primer, hook or row-change link is made, and the show
    // handlers stop at their null model check.
    if (!session || !session->data)
        return;
    // The model is parented to the window, stored through the reference into the member and
    // attached to the grid with the session's prompts.
    auto table = [this, session](DataGrid *grid, BoundTableModel *&model, const QString &name) {
        model = new BoundTableModel(*session->data, name, this);
        grid->setSource(model);
        grid->setPrompts(session->prompts);
    };
    table(groups(), m_groups, QStringLiteral("Q_Grups"));
    // New groups are primed with STOK 0, so an added group still meets this condition.
    m_groups->setCondition(QStringLiteral("STOK = 0"));
    m_groups->setOrder(QStringLiteral("Grup, GRUP_ID"));
    table(groupOptions(), m_groupOptions, QStringLiteral("Q_ITEMS_ORTAK"));
    // Q_ITEMS_ORTAK.ADI holds a group name; the empty bind is replaced by showGroupOptions.
    m_groupOptions->setCondition(QStringLiteral("ADI = :grup"), {{QStringLiteral("grup"), QString()}});
    table(companions(), m_companions, QStringLiteral("Q_Items_D_Urun"));
    table(products(), m_products, QStringLiteral("Q_ITEMS"));
    // New products are primed with URUN 1, so an added product stays within this condition.
    m_products->setCondition(QStringLiteral("URUN = 1"));
    m_products->setOrder(QStringLiteral("ADI, URUN_ID"));
    table(productOptions(), m_productOptions, QStringLiteral("Q_ITEMS_DETAYX"));
    // The empty bind is replaced by showProductOptions with the current product's KODU.
    m_productOptions->setCondition(QStringLiteral("KODU = :kodu"), {{QStringLiteral("kodu"), QString()}});

    // A new product is a sold product whose code, and receno, is the moment
    // it was added.
    connect(m_products, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &record) {
        // The code is taken when the row is started, not when it is posted, which is why
        // productBeforePost checks again that it is still free; KODU and receno get the same
        // value.
        const QString code = newProductCode(m_session->db(), m_session->clock->now());
        prime(record, QStringLiteral("KODU"), code);
        prime(record, QStringLiteral("receno"), code);
        prime(record, QStringLiteral("URUN"), 1);
    });
    connect(m_groups, &QSqlTableModel::primeInsert, this,
            [](int, QSqlRecord &record) { prime(record, QStringLiteral("STOK"), 0); });
    connect(m_groupOptions, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &record) {
        // A new option row takes the current group's name, the value showGroupOptions binds to
        // :grup, so it shows under that group after a reload.
        prime(record, QStringLiteral("ADI"), groups()->currentValue(QStringLiteral("Grup")));
    });
    connect(m_productOptions, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &record) {
        // A new product option takes the current product's KODU, matching the :kodu bind.
        prime(record, QStringLiteral("KODU"), products()->currentValue(QStringLiteral("KODU")));
    });
    // Both hooks return false whenever the row must not be posted: after a failed read or, for
    // products, a VAT mismatch.
    products()->checkRow = [this](QSqlRecord &row) { return productBeforePost(row); };
    companions()->checkRow = [this](QSqlRecord &row) { return companionBeforePost(row); };

    // Moving in a master grid moves its detail with it.
    connect(groups(), &DataGrid::currentRowChanged, this, [this] { showGroupOptions(); });
    connect(products(), &DataGrid::currentRowChanged, this, [this] { showProductOptions(); });
}

bool Turunler_frm::productBeforePost(QSqlRecord &row)
{
    const QString department = row.value(QStringLiteral("DEPARTMENT")).toString();
    const double kdv = row.value(QStringLiteral("KDV")).toDouble();
    // A row not saved yet has no key (identity keys start at 1).
    const bool added = row.value(QStringLiteral("URUN_ID")).toLongLong() <= 0;
    const QString kodu = row.value(QStringLiteral("KODU")).toString();
    // Both results are filled by reference inside the guarded call; if that call fails, read is
    // false and the row is refused.
    bool differs = false;
    QString freeCode = kodu;
    const bool read = guarded(this, m_session->prompts, [&] {
        differs = vatDiffers(m_session->db(), department, kdv);
        // Another terminal may have added a product under this code since
        // the row was started: the next one of that second is taken.
        if (!differs && added && productCodeTaken(m_session->db(), kodu)) {
            // The first 14 characters are parsed as yyyyMMddHHmmss; if they do not parse, the
            // clock's current moment seeds the new code instead.
            const QDateTime started = QDateTime::fromString(kodu.left(14), QStringLiteral("yyyyMMddHHmmss"));
            freeCode = newProductCode(m_session->db(), started.isValid() ? started : m_session->clock->now());
        }
    });
    if (!read)
        return false;
    // The code check is skipped when the VAT differs, since the row is refused anyway.
    if (differs) {
        m_session->prompts->message(vatDiffersText());
        return false;
    }
    // Only a new code that differs is written back, to both KODU and receno, keeping them equal as
    // the primer left them.
    if (freeCode != kodu) {
        row.setValue(QStringLiteral("KODU"), freeCode);
        row.setValue(QStringLiteral("receno"), freeCode);
    }
    return true;
}

bool Turunler_frm::companionBeforePost(QSqlRecord &row)
{
    const QString adi = row.value(QStringLiteral("ADI")).toString();
    QString kodu;
    // A failed lookup refuses the row; otherwise KODU is set from the chosen product name.
    if (!guarded(this, m_session->prompts, [&] { kodu = soldProductCode(m_session->db(), adi); }))
        return false;
    row.setValue(QStringLiteral("KODU"), kodu);
    return true;
}

void Turunler_frm::showGroupOptions()
{
    // The detail's pending edit is posted first; if that post fails, the detail keeps its rows and
    // bind.
    if (!m_groupOptions || !groupOptions()->post())
        return;
    // The group comes from the master's row that is current now.
    const QString grup = groups()->currentValue(QStringLiteral("Grup")).toString();
    guarded(this, m_session->prompts, [this, grup] {
        m_groupOptions->setBinds({{QStringLiteral("grup"), grup}});
        groupOptions()->reload();
    });
}

void Turunler_frm::showProductOptions()
{
    // As for groups: an unposted option edit keeps the detail on its old product.
    if (!m_productOptions || !productOptions()->post())
        return;
    const QString kodu = products()->currentValue(QStringLiteral("KODU")).toString();
    guarded(this, m_session->prompts, [this, kodu] {
        m_productOptions->setBinds({{QStringLiteral("kodu"), kodu}});
        productOptions()->reload();
    });
}

void Turunler_frm::FormShow()
{
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        // The masters reload before the details are rebound, so each detail follows the row that
        // is current after the reload.
        for (DataGrid *g : {groups(), companions(), products()})
            g->reload();
        showGroupOptions();
        showProductOptions();
    });
}

} // namespace jux
