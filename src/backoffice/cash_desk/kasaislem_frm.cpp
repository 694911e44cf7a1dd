/*
 * Runs the cash book: eight tabs of boxes, collections, payments, editable expenses, general and
 * daily state, and two queries with group totals. Construction builds widgets only; setSession
 * makes the models and binds them to the grids, and FormShow starts each showing on today and
 * loads every list. The current box row and the shared day m_day (one day, or none after "Tümü")
 * decide what the collections, payments and expenses lists read. Double-clicking a listed row
 * opens the lent entry or handover window, and refresh reads the box lists again afterwards.
 * m_open is set only between FormShow and FormClose, so signals outside a showing do nothing.
 */
#include "backoffice/cash_desk/kasaislem_frm.h"

#include "backoffice/cash_desk/kasagiris1_frm.h"
#include "backoffice/cash_desk/kasiyerdevir_frm.h"
#include "core/db/query.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_group_totals.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// Restored at each showing; a click on a box replaces it with the box name.
const QString kCaption = QStringLiteral("Kasa Işlemleri Listesi");
// Rows a paged list reads at a time: a few screens full.
constexpr int kPageRows = 200;

// "Kasa Sorgu" totalled per box, "Tarih" per day.
const QStringList kBoxGroup{QStringLiteral("HESADI")};
// Each group and sum list is used twice, by a GroupTotalsModel on the grids and by setGroupTotals
// on the query models, so both group the same fields.
const QStringList kBoxSums{QStringLiteral("Borc"), QStringLiteral("Alacak")};
const QStringList kDayGroup{QStringLiteral("Tarih")};
const QStringList kDaySums{QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")};

// Column helpers taking Latin-1 field names.
GridColumn text(const char *field, const QString &caption)
{
    return GridColumn::text(QString::fromLatin1(field), caption);
}

GridColumn amount(const char *field, const QString &caption)
{
    return GridColumn::number(QString::fromLatin1(field), caption);
}

// The columns of the collections and payments lists; `money` is the amount
// the list is about (Alacak in, Borc out).
QList<GridColumn> movementColumns(const char *money, const QString &caption)
{
    // Tahsilatlar pass Alacak with caption "Tahsilat", Tediyeler pass Borc with "Tutar"; only that
    // money column is summed.
    return {
        GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
        text("Saat", QStringLiteral("Saat")),
        text("Detay", QStringLiteral("Detay")),
        text("Q_odemetipi", QStringLiteral("Ödemetipi")),
        amount(money, caption).sum(),
        text("AHESAP", QStringLiteral("Cari Hesap Kodu")),
        text("AADI", QStringLiteral("Cari Hesap")),
        text("AGRUP", QStringLiteral("Grup")),
    };
}

// Copies each name and value of the statement's binds, in their order.
GridBinds gridBinds(const CashBookStatement &st)
{
    GridBinds binds;
    for (const auto &[name, value] : st.binds)
        binds << GridBind{name, value};
    return binds;
}

GridPanel *panel(const QString &name, QWidget *parent)
{
    return new GridPanel(name, parent);
}

} // namespace

// Grids have no source until setSession attaches the models.
Tkasaislem_frm::Tkasaislem_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("kasaislem_frm"),
                       {.placement = WindowPlacement::Fitted, .size = {1000, 720}}, parent)
{
    setWindowTitle(kCaption);

    kasalar = panel(QStringLiteral("kasalar"), this);
    kasalar->grid()->setColumns({text("KASAADI", QStringLiteral("Kasa Adı")), text("ACIKLAMA", QStringLiteral("Açıklama"))});
    kasalar->grid()->setKeyField(QStringLiteral("KASA_ID"));
    // A move to another box row reads that box's lists through followBox.
    connect(kasalar->grid(), &DataGrid::currentRowChanged, this, &Tkasaislem_frm::followBox);
    // An empty box name leaves the title as it is.
    connect(kasalar->grid(), &QAbstractItemView::clicked, this, [this] {
        if (!currentBox().isEmpty())
            setWindowTitle(currentBox());
    });

    detay = panel(QStringLiteral("detay"), this);
    detay->grid()->setColumns(movementColumns("Alacak", QStringLiteral("Tahsilat")));
    detay->grid()->setKeyField(QStringLiteral("KAYIT_NO"));
    detay->showFilterRow();
    // A double-click on Tahsilatlar opens the row as a collection, one on Tediyeler (below) as a
    // payment.
    connect(detay->grid(), &QAbstractItemView::doubleClicked, this, [this] { openListed(true); });

    tediye = panel(QStringLiteral("tediye"), this);
    tediye->grid()->setColumns(movementColumns("Borc", QStringLiteral("Tutar")));
    tediye->grid()->setKeyField(QStringLiteral("KAYIT_NO"));
    connect(tediye->grid(), &QAbstractItemView::doubleClicked, this, [this] { openListed(false); });

    masraf = panel(QStringLiteral("masraf"), this);
    // The only editable grid: place and payment type are picked from Q_masraflar and Q_Odemetipi,
    // and Detay takes at most 49 characters.
    masraf->grid()->setColumns({
        GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")).editing(),
        GridColumn::time(QStringLiteral("Saat"), QStringLiteral("Saat")).editing(),
        text("Detay", QStringLiteral("Detay")).editing().limit(49).wide(220),
        text("AADI", QStringLiteral("Masraf Yeri"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT MASRAFYERI FROM Q_masraflar ORDER BY MASRAFYERI, M_ID"),
                                       QStringLiteral("MASRAFYERI")))
            .wide(200),
        text("Q_odemetipi", QStringLiteral("Ödeme Tipi"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT odemetipi FROM Q_Odemetipi ORDER BY SIRA, auto_no"),
                                       QStringLiteral("odemetipi")))
            .wide(160),
        amount("Borc", QStringLiteral("Tutar")).editing().sum(),
    });
    masraf->grid()->setKeyField(QStringLiteral("KAYIT_NO"));
    // New rows start from the "Ekle" line; each row is checked by prepareExpense before it is
    // posted.
    masraf->grid()->setNewRowLine(QStringLiteral("Ekle"));
    masraf->showNavigator(GridNavigator::All);

    genel = panel(QStringLiteral("genel"), this);
    genel->grid()->setColumns({text("HESADI", QStringLiteral("Kasa")), text("Q_odemetipi", QStringLiteral("işlem Tipi")),
                               amount("Borc", QStringLiteral("Borc")), amount("Alacak", QStringLiteral("Alacak")),
                               amount("Bakiye", QStringLiteral("Bakiye"))});

    gunluk = panel(QStringLiteral("gunluk"), this);
    gunluk->grid()->setColumns({text("HESADI", QStringLiteral("Kasa")), text("Q_odemetipi", QStringLiteral("P.Birim")),
                                GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                                amount("Borc", QStringLiteral("Borc")), amount("Alacak", QStringLiteral("Alacak")),
                                amount("Bakiye", QStringLiteral("Bakiye"))});

    sorgu = panel(QStringLiteral("sorgu"), this);
    sorgu->grid()->setColumns({
        // KAYIT_NO is counted, not summed, giving the number of rows.
        GridColumn::number(QStringLiteral("KAYIT_NO"), QStringLiteral("KAYIT_NO"), QStringLiteral("0")).count(),
        text("HESADI", QStringLiteral("Kasa")),
        text("Q_odemetipi", QStringLiteral("Ödemetipi")),
        text("Saat", QStringLiteral("Saat")),
        GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
        text("Detay", QStringLiteral("Detay")),
        amount("Borc", QStringLiteral("Borc")).sum(),
        amount("Alacak", QStringLiteral("Alacak")).sum(),
        text("AADI", QStringLiteral("Dty")),
    });
    sorguGrup = panel(QStringLiteral("sorguGrup"), this);
    sorguGrup->grid()->setColumns({text("HESADI", QStringLiteral("Kasa")),
                                   GridColumn::number(GroupTotalsModel::kCountField, QStringLiteral("Adet"), QStringLiteral("0")),
                                   amount("Borc", QStringLiteral("Borc")), amount("Alacak", QStringLiteral("Alacak"))});
    // sorguGrup derives its rows from what the sorgu grid holds: one row per box with its count,
    // Borc and Alacak.
    sorguGrup->grid()->setSource(new GroupTotalsModel(sorgu->grid(), kBoxGroup, kBoxSums, this));

    tarih = panel(QStringLiteral("tarih"), this);
    tarih->grid()->setColumns({GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                               text("Q_odemetipi", QStringLiteral("Ödeme Tipi")),
                               amount("Borc", QStringLiteral("Borc")).sum(), amount("Alacak", QStringLiteral("Alacak")).sum(),
                               amount("Bakiye", QStringLiteral("Bakiye")).sum()});
    tarihGrup = panel(QStringLiteral("tarihGrup"), this);
    tarihGrup->grid()->setColumns({GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                                   GridColumn::number(GroupTotalsModel::kCountField, QStringLiteral("Adet"), QStringLiteral("0")),
                                   amount("Borc", QStringLiteral("Borc")), amount("Alacak", QStringLiteral("Alacak")),
                                   amount("Bakiye", QStringLiteral("Bakiye"))});
    tarihGrup->grid()->setSource(new GroupTotalsModel(tarih->grid(), kDayGroup, kDaySums, this));

    // The rows take three parts of the page height and the totals one part.
    auto stacked = [this](GridPanel *rows, GridPanel *totals) {
        auto *page = new QWidget(this);
        auto *v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(rows, 3);
        v->addWidget(totals, 1);
        return page;
    };
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(kasalar, QStringLiteral("Kasalar"));
    cxPageControl1->addTab(detay, QStringLiteral("Tahsilatlar"));
    cxPageControl1->addTab(tediye, QStringLiteral("Tediyeler"));
    cxPageControl1->addTab(masraf, QStringLiteral("Masraflar"));
    cxPageControl1->addTab(genel, QStringLiteral("Kasalar Genel Durum"));
    cxPageControl1->addTab(gunluk, QStringLiteral("Günlük Durum"));
    cxPageControl1->addTab(stacked(sorgu, sorguGrup), QStringLiteral("Kasa Sorgu"));
    cxPageControl1->addTab(stacked(tarih, tarihGrup), QStringLiteral("Tarih"));
    // Tall tabs for touch use.
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; padding: 0 12px; }"));

    tah_tar = new QDateEdit(this);
    tah_tar->setObjectName(QStringLiteral("tah_tar"));
    tah_tar->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tah_tar->setCalendarPopup(true);
    tah_tar->setMinimumSize(170, TouchButton::kMinimumHeight);
    // A date change reads the box lists for that day through tah_tarChange.
    connect(tah_tar, &QDateEdit::dateChanged, this, &Tkasaislem_frm::tah_tarChange);

    // autoDefault is off, so Enter does not click these buttons.
    auto button = [this](QPushButton *&b, const char *name, const QString &caption, void (Tkasaislem_frm::*click)()) {
        b = new TouchButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
    };
    button(btnEkle, "btnEkle", QStringLiteral("&Ekle (Tah.Ted.)"), &Tkasaislem_frm::btnEkleClick);
    button(btnRapor, "btnRapor", QStringLiteral("Kasa &Raporları"), &Tkasaislem_frm::btnRaporClick);
    button(btnDevir, "btnDevir", QStringLiteral("&Kasa Devir"), &Tkasaislem_frm::btnDevirClick);
    button(btnTumu, "btnTumu", QStringLiteral("Tümü"), &Tkasaislem_frm::btnTumuClick);
    btnKapat = new TouchButton(QStringLiteral("Ka&pat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(btnEkle);
    top->addWidget(btnRapor);
    top->addWidget(btnDevir);
    top->addSpacing(16);
    top->addWidget(btnTumu);
    top->addWidget(tah_tar);
    top->addStretch();
    top->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(cxPageControl1, 1);
    touchControls(this);
}

// Only a handover window that btnDevirClick made this window's child is detached.
Tkasaislem_frm::~Tkasaislem_frm()
{
    // The handover window is the program's, lent to the cash book while it
    // shows: it is not deleted with it.
    if (m_handover && m_handover->parent() == this)
        m_handover->setParent(nullptr);
}

// Without session data no models are made, and FormShow then returns early because m_kasalar is
// null.
void Tkasaislem_frm::setSession(Session *session)
{
    m_session = session;
    if (!session || !session->data)
        return;
    Database &db = *session->data;
    // Each query model belongs to this window, becomes its grid's source and shares the session
    // prompts.
    auto query = [this, &db](BoundQueryModel *&model, GridPanel *p, const char *name) {
        model = new BoundQueryModel(db, this);
        model->setObjectName(QString::fromLatin1(name));
        p->grid()->setSource(model);
        p->grid()->setPrompts(m_session->prompts);
    };
    query(m_kasalar, kasalar, "Kasalar");
    query(m_detay, detay, "Tahsilat");
    query(m_tediye, tediye, "Tediye");
    // A box's collections and payments over every day run to many rows:
    // shown a page at a time as the person scrolls, their sums read by the
    // database.
    m_detay->setPageRows(kPageRows);
    m_tediye->setPageRows(kPageRows);
    query(m_genel, genel, "KasaGenel");
    query(m_gunluk, gunluk, "KasaGunluk");
    query(m_sorgu, sorgu, "KasaSorgu");
    query(m_tarih, tarih, "KasaTarih");
    // So do every day's rows of "Kasa Sorgu" and the days of "Tarih"; their
    // totals per box and per day are summed by the database too, the groups
    // in the order they first appear in the rows.
    m_sorgu->setPageRows(kPageRows);
    // The third argument orders the groups: boxes by their lowest KAYIT_NO, days by Tarih.
    m_sorgu->setGroupTotals(kBoxGroup, kBoxSums, QStringLiteral("min(KAYIT_NO)"));
    m_tarih->setPageRows(kPageRows);
    m_tarih->setGroupTotals(kDayGroup, kDaySums, QStringLiteral("Tarih"));
    // The expense tab edits table Q_kasa_detay directly, ordered by KAYIT_NO; which rows it holds
    // is set by the condition in loadBoxLists.
    m_masraf = new BoundTableModel(db, QStringLiteral("Q_kasa_detay"), this);
    m_masraf->setObjectName(QStringLiteral("Masraf"));
    m_masraf->setOrder(QStringLiteral("KAYIT_NO"));
    masraf->grid()->setSource(m_masraf);
    // A false result refuses the row.
    masraf->grid()->checkRow = [this](QSqlRecord &row) { return prepareExpense(row); };
    masraf->grid()->setPrompts(session->prompts);
    // Only the Kasalar and general state statements are fixed here; the others are set per day or
    // box later.
    m_kasalar->setStatement(cashBoxes().sql);
    m_genel->setStatement(generalState().sql);
}

// None of these windows is owned; a null one makes its button or double-click do nothing.
void Tkasaislem_frm::setWindows(Tkasagiris1_frm *entry, Tkasiyerdevir_frm *handover, QDialog *reports)
{
    m_entry = entry;
    m_handover = handover;
    m_reports = reports;
    if (m_handover)
        connect(m_handover, &Tkasiyerdevir_frm::closedWindow, this, [this] {
            // The handover window's closing refreshes the box lists only while the cash book is
            // open.
            if (m_open)
                refresh();
        });
}

// The box the per-box lists and new expense rows are for.
QString Tkasaislem_frm::currentBox() const
{
    return kasalar->grid()->currentValue(QStringLiteral("KASAADI")).toString();
}

// Handlers run only with a session, under guarded with its prompts.
void Tkasaislem_frm::run(const std::function<void()> &handler)
{
    if (m_session)
        guarded(this, m_session->prompts, handler);
}

void Tkasaislem_frm::FormShow()
{
    if (!m_session || !m_kasalar)
        return;
    setWindowTitle(kCaption);
    const QDate today = m_session->clock->today();
    // Each showing starts on today, dropping a day or "Tümü" chosen before.
    m_day = today;
    {
        // Blocked, so setting the date does not start a read before the full load below.
        const QSignalBlocker quiet(tah_tar);
        tah_tar->setDate(today);
    }
    // The boxes are read first, so that loadBoxLists finds a current box.
    run([this, today] {
        reloadBoxes();
        loadBoxLists();
        loadKasaSorgu();
        genel->grid()->reload();
        const CashBookStatement daily = dailyState(today);
        m_gunluk->setStatement(daily.sql, gridBinds(daily));
        gunluk->grid()->reload();
        // "Tarih" stays empty until "Tümü".
        m_tarih->clear();
    });
    // Set after the load, so followBox and tah_tarChange stay idle during it.
    m_open = true;
    // Today's collections only, until the filter is cleared in the list's
    // filter row; it outlives "Tümü" and another day.
    detay->grid()->shownModel()->setFilterText(detay->grid()->columnOf(QStringLiteral("Tarih")), Formats::shortDate(today));
}

void Tkasaislem_frm::FormClose()
{
    // From here every handler gated by m_open does nothing.
    m_open = false;
    // Every list is read anew at the next showing, which starts on today.
    // Changes not posted yet are dropped; the expenses are read with the
    // other lists at the next showing.
    if (m_masraf)
        m_masraf->cancel();
    // Each query model is emptied, so the next showing reads anew.
    for (BoundQueryModel *m : {m_kasalar, m_detay, m_tediye, m_genel, m_gunluk, m_sorgu, m_tarih}) {
        if (m)
            m->clear();
    }
    // The handover closes with the cash book; its closing then finds m_open false and refreshes
    // nothing.
    if (m_handover && m_handover->isVisible())
        m_handover->close();
}

void Tkasaislem_frm::followBox()
{
    if (m_open)
        run([this] { loadBoxLists(); });
}

// All three lists use the same box and m_day; with m_day empty, after "Tümü", they cover every
// day.
void Tkasaislem_frm::loadBoxLists()
{
    // No models exist before setSession.
    if (!m_detay)
        return;
    const QString box = currentBox();
    const CashBookStatement in = collectionsListed(box, m_day);
    m_detay->setStatement(in.sql, gridBinds(in));
    detay->grid()->reload();
    detay->grid()->sortBy(QStringLiteral("Tarih"), Qt::AscendingOrder);
    const CashBookStatement out = paymentsListed(box, m_day);
    m_tediye->setStatement(out.sql, gridBinds(out));
    tediye->grid()->reload();
    // Payments are sorted newest first, collections and expenses oldest first.
    tediye->grid()->sortBy(QStringLiteral("Tarih"), Qt::DescendingOrder);
    const CashBookStatement spent = expenseCondition(box, m_day);
    // The expense table is narrowed by a condition rather than given a statement, so its rows stay
    // editable.
    m_masraf->setCondition(spent.sql, gridBinds(spent));
    masraf->grid()->reload();
    masraf->grid()->sortBy(QStringLiteral("Tarih"), Qt::AscendingOrder);
}

void Tkasaislem_frm::loadKasaSorgu()
{
    // Uses m_day too: one day, or every day after "Tümü".
    const CashBookStatement st = kasaSorgu(m_day);
    m_sorgu->setStatement(st.sql, gridBinds(st));
    sorgu->grid()->reload();
}

void Tkasaislem_frm::reloadBoxes()
{
    // The box's lists are read once the box is chosen, not at every step
    // of choosing it.
    const QSignalBlocker quiet(kasalar->grid());
    kasalar->grid()->reload();
    kasalar->grid()->sortBy(QStringLiteral("KASAADI"), Qt::DescendingOrder);
    // When the reload leaves no current row and boxes exist, the first is chosen; signals are
    // blocked, so the caller reads the lists, not followBox.
    if (kasalar->grid()->currentRow() < 0 && kasalar->grid()->rows() > 0)
        kasalar->grid()->setCurrentRow(0);
}

// Called after the entry window closes, and by the handover window's closing.
void Tkasaislem_frm::refresh()
{
    run([this] {
        reloadBoxes();
        loadBoxLists();
    });
}

void Tkasaislem_frm::btnTumuClick()
{
    if (!m_open)
        return;
    // No day: every day's rows, until the next showing or date change sets a day again.
    m_day.reset();
    run([this] {
        loadBoxLists();
        loadKasaSorgu();
        // The "Tarih" tab is filled only here.
        m_tarih->setStatement(byDate().sql);
        tarih->grid()->reload();
    });
}

void Tkasaislem_frm::tah_tarChange()
{
    // An invalid date is ignored and the day stays as it was.
    if (!m_open || !tah_tar->date().isValid())
        return;
    m_day = tah_tar->date();
    run([this] { loadBoxLists(); });
}

// Reads the named fields of one grid row into the values the entry and handover windows take.
CashBookRowValues Tkasaislem_frm::rowOf(DataGrid *grid, int row) const
{
    CashBookRowValues v;
    auto field = [grid, row](const char *name) { return grid->value(row, QString::fromLatin1(name)); };
    v.HESADI = field("HESADI").toString();
    v.AADI = field("AADI").toString();
    v.Q_odemetipi = field("Q_odemetipi").toString();
    v.Tarih = toDate(field("Tarih"));
    v.Saat = field("Saat").toString();
    v.Borc = field("Borc").toDouble();
    v.Alacak = field("Alacak").toDouble();
    v.Detay = field("Detay").toString();
    v.DOVIZ_ID = field("DOVIZ_ID").toLongLong();
    v.KAYIT_NO = field("KAYIT_NO").toLongLong();
    return v;
}

void Tkasaislem_frm::openListed(bool collections)
{
    DataGrid *grid = collections ? detay->grid() : tediye->grid();
    const int row = grid->currentRow();
    if (row < 0 || !m_session)
        return;
    const CashBookRowValues values = rowOf(grid, row);
    // A nonzero DOVIZ_ID marks one half of a handover; its collection half is passed as "m", its
    // payment half as "t".
    if (values.DOVIZ_ID != 0) {
        if (!m_handover)
            return;
        // One half of a handover: its pair is shown, never the entry window.
        if (m_handover->isVisible())
            m_handover->hide();
        m_handover->setPair(collections ? QStringLiteral("m") : QStringLiteral("t"), values);
        m_handover->exec();
        return;
    }
    if (!m_entry)
        return;
    m_entry->setListed(collections ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye"), values);
    m_entry->exec();
    // The lists are read again whether the entry was saved, deleted or closed.
    refresh();
}

void Tkasaislem_frm::btnEkleClick()
{
    if (!m_entry)
        return;
    m_entry->setListed(QStringLiteral("yeni"));
    m_entry->exec();
    refresh();
}

void Tkasaislem_frm::btnRaporClick()
{
    if (m_reports)
        m_reports->exec();
}

void Tkasaislem_frm::btnDevirClick()
{
    if (!m_handover)
        return;
    // Shown without waiting over a modal window, it takes input only as
    // that window's child.
    if (m_handover->parent() != this)
        m_handover->setParent(this, m_handover->windowFlags());
    if (m_handover->isVisible())
        m_handover->hide();
    // The handover window is reset to a new handover before each showing.
    m_handover->setNew();
    m_handover->show();
    m_handover->raise();
}

// Refused while no box is chosen; otherwise prepareExpenseRow fills the row through the getter and
// setter, with the current box and the session clock's now.
bool Tkasaislem_frm::prepareExpense(QSqlRecord &row)
{
    const QString box = currentBox();
    if (box.isEmpty() || !m_session)
        return false;
    return prepareExpenseRow([&row](const QString &field) { return row.value(field); },
                             [&row](const QString &field, const QVariant &value) { row.setValue(field, value); },
                             box, m_session->clock->now());
}

} // namespace jux
