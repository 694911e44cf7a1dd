/*
 * The expense entry window has two tabs. On the entry page a place is picked from an icon list,
 * then a detail and an amount are typed on an on-screen keyboard and saved. The list page shows
 * the logged-in cashier's expenses of the day and can delete them. setSession builds the list's
 * query model once, and each FormShow clears the fields and reads both lists for today. The hidden
 * edt1 holds "1" or "2" to remember which field was last touched, which is where the point button
 * types.
 */
#include "backoffice/cash_desk/harcama_frm.h"

#include "backoffice/cash_desk/expenses.h"
#include "core/session/session.h"
#include "domain/listed_row.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/touch_keyboard.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// Upper bounds on typed length, kept by setMaxLength and by the point button.
constexpr int kDetailLength = 50;
constexpr int kAmountLength = 10;

QLineEdit *bigEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    // Tall fields with large text for use by touch.
    e->setMinimumHeight(48);
    QFont f = e->font();
    f.setPixelSize(22);
    e->setFont(f);
    return e;
}

TouchButton *commandButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new TouchButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // NoFocus keeps the focus in the field being typed, so the keyboard and the point button keep
    // their target.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(140, 56);
    return b;
}

GridBinds listBinds(const ExpenseList &l)
{
    // The bind names match the placeholders :gun, :ertesi and :kasi in the expensesOf statement.
    return {{QStringLiteral("gun"), l.day}, {QStringLiteral("ertesi"), l.nextDay}, {QStringLiteral("kasi"), l.cashier}};
}

} // namespace

Tharcama_frm::Tharcama_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("harcama_frm"),
                       {.placement = WindowPlacement::Covering, .size = {1000, 720}}, parent)
{
    setWindowTitle(QStringLiteral("Harcama Giriş"));

    // The entry page: the places on the left, the fields and the keyboard
    // on the right.
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("cxTabSheet1"));
    lst = new QListWidget(entry);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setViewMode(QListView::IconMode);
    lst->setIconSize(QSize(48, 48));
    lst->setGridSize(QSize(150, 96));
    lst->setResizeMode(QListView::Adjust);
    lst->setMovement(QListView::Static);
    lst->setWordWrap(true);
    lst->setMinimumWidth(330);
    connect(lst, &QListWidget::itemClicked, this, &Tharcama_frm::lstClick);

    msr = bigEdit(entry, QStringLiteral("msr"), 80);
    // Filled only by choosing a place.
    msr->setReadOnly(true);
    msr->setFocusPolicy(Qt::NoFocus);
    ddd = bigEdit(entry, QStringLiteral("ddd"), kDetailLength);
    tut = bigEdit(entry, QStringLiteral("tut"), kAmountLength);
    // Digits and points only, whichever keyboard types them.
    tut->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), tut));
    for (QLineEdit *e : {ddd, tut})
        e->installEventFilter(this);
    edt1 = new QLineEdit(QStringLiteral("1"), entry);
    edt1->setObjectName(QStringLiteral("edt1"));
    // edt1 and tarih are hidden state: the active field and the list's day.
    edt1->hide();
    tarih = new QDateEdit(entry);
    tarih->setObjectName(QStringLiteral("tarih"));
    tarih->hide();

    klavye = new TouchKeyboard(entry);
    klavye->setObjectName(QStringLiteral("klavye"));
    klavye->setTargets({ddd, tut});
    btnNokta = commandButton(entry, QStringLiteral("btnNokta"), QStringLiteral("."));
    btnNokta->setMinimumSize(96, 56);
    QFont big = btnNokta->font();
    big.setPixelSize(28);
    big.setBold(true);
    btnNokta->setFont(big);
    connect(btnNokta, &QPushButton::clicked, this, &Tharcama_frm::btnNoktaClick);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Masraf Yeri"), msr);
    fields->addRow(QStringLiteral("Açıklama"), ddd);
    auto *amount = new QHBoxLayout;
    amount->addWidget(tut, 1);
    amount->addWidget(btnNokta);
    fields->addRow(QStringLiteral("Tutar"), amount);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(klavye);
    right->addStretch(1);
    auto *entryLayout = new QHBoxLayout(entry);
    entryLayout->addWidget(lst, 2);
    entryLayout->addLayout(right, 3);

    // Today's list: read-only; a row is deleted by its cash-book key.
    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("cxTabSheet2"));
    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), listPage);
    list()->setColumns({
        GridColumn::time(QStringLiteral("Saat"), QStringLiteral("Saat")),
        GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
        GridColumn::text(QStringLiteral("Detay"), QStringLiteral("Detay")).wide(260),
        GridColumn::text(QStringLiteral("Q_odemetipi"), QStringLiteral("Çıkış")),
        GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Tutar")).sum(),
        GridColumn::text(QStringLiteral("AADI"), QStringLiteral("Masraf")).wide(200),
    });
    list()->gridModel()->setReadOnly(true);
    // KAYIT_NO is the value the remover hands to deleteExpense.
    list()->setKeyField(QStringLiteral("KAYIT_NO"));
    cxGrid1->showNavigator(GridNavigator::Moves | GridNavigator::Delete | GridNavigator::Cancel
                           | GridNavigator::Refresh);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(cxGrid1);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(entry, QStringLiteral("Masraf Giriş"));
    cxPageControl1->addTab(listPage, QStringLiteral("Masraflar Listesi"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 200px; }"));

    btnKaydet = commandButton(this, QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"));
    btnKapat = commandButton(this, QStringLiteral("btnKapat"), QStringLiteral("Ka&pat"));
    connect(btnKaydet, &QPushButton::clicked, this, &Tharcama_frm::btnKaydetClick);
    connect(btnKapat, &QPushButton::clicked, this, &Tharcama_frm::btnKapatClick);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(btnKaydet);
    commands->addWidget(btnKapat);

    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addWidget(cxPageControl1, 1);
    all->addLayout(commands);
    touchControls(this);
}

DataGrid *Tharcama_frm::list() const
{
    return cxGrid1->grid();
}

void Tharcama_frm::setSession(Session *session)
{
    m_session = session;
    // Without a session or its data connection no model is made and no remover is set.
    if (!session || !session->data)
        return;
    m_masraf = new BoundQueryModel(*session->data, this);
    m_masraf->setObjectName(QStringLiteral("masraf"));
    // The statement is set once with an empty day and cashier; openList binds the real ones before
    // each read.
    const ExpenseList l = expensesOf(QDate(), QString());
    m_masraf->setStatement(l.sql, listBinds(l));
    list()->setSource(m_masraf);
    list()->setPrompts(session->prompts);
    // A false result means the row was already gone, for instance removed from another terminal.
    list()->setRemover([this](int row) {
        // The list is read again after this, also when the row was gone.
        if (!deleteExpense(m_session->db(), list()->value(row, QStringLiteral("KAYIT_NO")).toLongLong()))
            m_session->prompts->message(listedRowGoneText());
    });
}

void Tharcama_frm::FormClose()
{
    // Both lists are read anew at the next showing.
    lst->clear();
    if (m_masraf)
        m_masraf->clear();
}

void Tharcama_frm::FormShow()
{
    // Each showing starts on the entry page with empty fields and the detail field marked active.
    cxPageControl1->setCurrentIndex(0);
    tut->clear();
    ddd->clear();
    msr->clear();
    edt1->setText(QStringLiteral("1"));
    klavye->setTargets({ddd, tut});
    if (!m_session)
        return;
    // The list's day comes from the session clock, not from the date edit's own default.
    tarih->setDate(m_session->clock->now().date());
    // Both reads share one guarded call, so if openList throws, fillPlaces does not run.
    guarded(this, m_session->prompts, [this] {
        openList();
        fillPlaces();
    });
    ddd->setFocus();
}

void Tharcama_frm::openList()
{
    const ExpenseList l = expensesOf(tarih->date(), m_session->ctx.cash_ed);
    m_masraf->setBinds(listBinds(l));
    list()->reload();
}

void Tharcama_frm::fillPlaces()
{
    // A wait cursor is shown during the read; the catch restores it before rethrowing so a failure
    // does not leave it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lst->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    try {
        for (const QString &place : expensePlaces(m_session->db()))
            new QListWidgetItem(icon, place, lst);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void Tharcama_frm::lstClick()
{
    if (QListWidgetItem *item = lst->currentItem())
        msr->setText(item->text());
}

bool Tharcama_frm::eventFilter(QObject *watched, QEvent *event)
{
    // A click and a focus change both count, so tabbing into a field also marks it.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        if (watched == ddd)
            edt1->setText(QStringLiteral("1"));
        else if (watched == tut)
            edt1->setText(QStringLiteral("2"));
    }
    // The event is never consumed here; it goes on to QDialog's filter.
    return QDialog::eventFilter(watched, event);
}

QLineEdit *Tharcama_frm::activeField() const
{
    // Any value other than "2" means the detail field.
    return edt1->text() == QLatin1String("2") ? tut : ddd;
}

void Tharcama_frm::btnNoktaClick()
{
    QLineEdit *field = activeField();
    // The point is appended at the end, and only below maxLength: with 10 characters in `tut`
    // nothing is added.
    if (field->text().size() < field->maxLength())
        field->setText(field->text() + u'.');
    field->setFocus();
}

void Tharcama_frm::btnKaydetClick()
{
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        // The date is refreshed before saving, so a window left open past midnight lists the new
        // day.
        tarih->setDate(m_session->clock->now().date());
        if (!saveExpense(*m_session, {msr->text(), ddd->text(), tut->text()}))
            return;
        // The place stays chosen for the next expense.
        tut->clear();
        ddd->clear();
        openList();
    });
}

void Tharcama_frm::btnKapatClick()
{
    // accept closes the dialog with an accepted result.
    accept();
}

} // namespace jux
