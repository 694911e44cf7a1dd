/*
 * Shows one day's closed bills in an upper grid and the lines of the current bill in a lower one,
 * each fed by a BoundQueryModel with statements from closedBillsOf and closedBillLinesOf.
 * setSession must run before the window is shown: it creates both models and installs the writer
 * that saves an edit of the payment type column through changePaymentType. Each non-spontaneous
 * showing covers the screen, sets the date to today and reads the list only in modes 11 and 12;
 * each hide clears both models. A change of current row reads the lines again, and a change of
 * date reads the list again. Database work runs through guarded with the session's prompts.
 */
#include "orders/kapaliadisyon_frm.h"

#include "core/session/session.h"
#include "orders/closed_bills.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace jux {

namespace {

// Copies each of the statement's named values into a grid bind, in the order of its values.
GridBinds gridBinds(const ClosedBillsStatement &st)
{
    GridBinds binds;
    for (const auto &[name, value] : st.values)
        binds.append({name, value});
    return binds;
}

// Offers the payment types as choices for editing "islem", taking each choice from the "odemetipi"
// field.
std::shared_ptr<GridLookup> paymentTypes()
{
    const ClosedBillsStatement ode = closedBillPaymentTypes();
    return GridLookup::query(ode.sql, QStringLiteral("odemetipi"), {}, gridBinds(ode));
}

} // namespace

Tkapaliadisyon_frm::Tkapaliadisyon_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("kapaliadisyon_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Kapalı Adisyonlar"));

    tar = new QDateEdit(this);
    tar->setObjectName(QStringLiteral("tar"));
    tar->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tar->setCalendarPopup(true);
    tar->setMinimumSize(180, TouchButton::kMinimumHeight);
    // Fires on any change of date, typed or picked; FormShow blocks it while it sets today.
    connect(tar, &QDateEdit::dateChanged, this, &Tkapaliadisyon_frm::tarPropertiesCloseUp);

    Genel = new GridPanel(QStringLiteral("Genel"), this);
    // "islem" is the only editable column; tutar, ind and servis are summed and adisyon is counted
    // in the footer.
    list()->setColumns({
        GridColumn::date(QStringLiteral("tarih"), QStringLiteral("Tarih")),
        GridColumn::text(QStringLiteral("saat"), QStringLiteral("Saat")),
        GridColumn::text(QStringLiteral("hall_name"), QStringLiteral("P.O.S")),
        GridColumn::text(QStringLiteral("masa"), QStringLiteral("Masa")),
        GridColumn::text(QStringLiteral("islem"), QStringLiteral("Ödeme Tipi")).editing().choices(paymentTypes()).wide(150),
        GridColumn::text(QStringLiteral("kasiyer"), QStringLiteral("Kasiyer")),
        GridColumn::number(QStringLiteral("tutar"), QStringLiteral("Tutar")).sum(),
        GridColumn::text(QStringLiteral("garson"), QStringLiteral("Garson")),
        GridColumn::text(QStringLiteral("cari"), QStringLiteral("Cari Hesap")),
        GridColumn::text(QStringLiteral("detay"), QStringLiteral("Detay")),
        GridColumn::number(QStringLiteral("ind"), QStringLiteral("indirim")).sum(),
        GridColumn::number(QStringLiteral("servis"), QStringLiteral("Servis")).sum(),
        GridColumn::number(QStringLiteral("adisyon"), QStringLiteral("ID"), QStringLiteral("0")).count(),
    });
    // Rows are keyed by ADS_NO; the payment type writer, reprinting and the lines read it from the
    // row.
    list()->setKeyField(QStringLiteral("ADS_NO"));
    connect(list(), &DataGrid::currentRowChanged, this, &Tkapaliadisyon_frm::followCurrentBill);

    Detay = new GridPanel(QStringLiteral("Detay"), this);
    lines()->setColumns({
        GridColumn::text(QStringLiteral("StokAdi"), QStringLiteral("StokAdi")),
        GridColumn::text(QStringLiteral("Grup"), QStringLiteral("Grup")),
        GridColumn::text(QStringLiteral("department"), QStringLiteral("Department")),
        GridColumn::number(QStringLiteral("Adet"), QStringLiteral("Adet"), QStringLiteral("#,##0.##")),
        GridColumn::number(QStringLiteral("Maliyet"), QStringLiteral("Maliyet")),
        GridColumn::number(QStringLiteral("Fiyat"), QStringLiteral("Fiyat")),
        GridColumn::number(QStringLiteral("Tutar"), QStringLiteral("Tutar")),
    });

    SpeedButton1 = new TouchButton(QStringLiteral("Adisyon Yaz"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    btn2 = new TouchButton(QStringLiteral("Adisyon İptal"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn1 = new TouchButton(QStringLiteral("Kapat"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    for (TouchButton *b : {SpeedButton1, btn2, btn1})
        b->setMinimumSize(150, 48);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tkapaliadisyon_frm::SpeedButton1Click);
    connect(btn2, &QPushButton::clicked, this, &Tkapaliadisyon_frm::btn2Click);
    connect(btn1, &QPushButton::clicked, this, &Tkapaliadisyon_frm::btn1Click);

    auto *day = new QHBoxLayout;
    day->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    day->addWidget(tar);
    day->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addWidget(SpeedButton1);
    commands->addWidget(btn2);
    commands->addStretch();
    commands->addWidget(btn1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(day);
    all->addWidget(Genel, 3);
    all->addWidget(Detay, 2);
    all->addLayout(commands);
    resize(1000, 700);
}

DataGrid *Tkapaliadisyon_frm::list() const
{
    return Genel->grid();
}

DataGrid *Tkapaliadisyon_frm::lines() const
{
    return Detay->grid();
}

void Tkapaliadisyon_frm::setSession(Session *session)
{
    m_session = session;
    // Without a session or its data, no models are made and both grids stay unbound.
    if (!session || !session->data)
        return;
    m_oku = new BoundQueryModel(*session->data, this);
    m_oku->setObjectName(QStringLiteral("oku"));
    // Only the statement text is set here; openList binds it to the chosen day.
    m_oku->setStatement(closedBillsOf(QDate()).sql);
    list()->setSource(m_oku);
    list()->setPrompts(session->prompts);
    list()->gridModel()->setWriter(
        [this](int row, const QString &field, const QVariant &value) { return writePaymentType(row, field, value); });
    m_detay = new BoundQueryModel(*session->data, this);
    m_detay->setObjectName(QStringLiteral("detay"));
    // followCurrentBill replaces this with the statement and binds for the current bill.
    m_detay->setStatement(closedBillLinesOf(0).sql);
    lines()->setSource(m_detay);
}

int Tkapaliadisyon_frm::run(int mode)
{
    setTag(mode);
    return exec();
}

void Tkapaliadisyon_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        // The window covers the screen before the list is read.
        coverScreen(this);
        FormShow();
    }
}

void Tkapaliadisyon_frm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Every hide clears the rows, modal runs and other hides alike.
    FormClose();
}

void Tkapaliadisyon_frm::FormShow()
{
    // Hidden first, so the cancel button appears only when the mode below is kAdmin.
    btn2->hide();
    if (!m_session)
        return;
    {
        // Today, without the picker's own reading of the day.
        const QSignalBlocker quiet(tar);
        // Unblocked, setting the date would fire tarPropertiesCloseUp and read the list once more,
        // just before openList reads it below.
        tar->setDate(m_session->clock->now().date());
    }
    // Any other mode sees only today's date and a list that is not read.
    if (m_tag != kAdmin && m_tag != kCashier)
        return;
    btn2->setVisible(m_tag == kAdmin);
    guarded(this, m_session->prompts, [this] { openList(); });
}

void Tkapaliadisyon_frm::FormClose()
{
    // The rows are read anew at the next showing.
    if (m_detay)
        m_detay->clear();
    if (m_oku)
        m_oku->clear();
}

void Tkapaliadisyon_frm::openList()
{
    m_oku->setBinds(gridBinds(closedBillsOf(tar->date())));
    // The current bill's lines follow through currentRowChanged.
    list()->reload();
}

void Tkapaliadisyon_frm::followCurrentBill()
{
    if (!m_detay)
        return;
    const int row = list()->currentRow();
    if (row < 0) {
        m_detay->clear();
        return;
    }
    // The number is read as a double and rounded, so 1234.0 becomes 1234.
    const qint64 adisyon = qRound64(list()->value(row, QStringLiteral("adisyon")).toDouble());
    const ClosedBillsStatement st = closedBillLinesOf(adisyon);
    m_detay->setStatement(st.sql, gridBinds(st));
    // The new statement is in place even if the read fails; the failure is told through the
    // prompts.
    guarded(this, m_session->prompts, [this] { lines()->reload(); });
}

bool Tkapaliadisyon_frm::writePaymentType(int row, const QString &field, const QVariant &value)
{
    // Only "islem" is written, compared without regard to case; any other field, or no session,
    // gives false.
    if (!m_session || field.compare(QStringLiteral("islem"), Qt::CaseInsensitive) != 0)
        return false;
    // ADS_NO comes from the source row, so the list's sorting or filtering does not change which
    // bill is written.
    const qint64 adsNo = list()->gridModel()->sourceValue(row, QStringLiteral("ADS_NO")).toLongLong();
    PaymentTypeChange change = PaymentTypeChange::NotSaved;
    guarded(this, m_session->prompts,
            [&] { change = changePaymentType(m_session->db(), adsNo, value.toString()); });
    if (change == PaymentTypeChange::Gone) {
        // Nothing was written: the person is told, and the list is read
        // again without the bill.
        const qint64 adisyon = qRound64(list()->gridModel()->sourceValue(row, QStringLiteral("adisyon")).toDouble());
        m_session->prompts->message(
            QStringLiteral("%1 Nolu adisyon başka bir terminalde iptal edilmiş  !").arg(adisyon));
        // Not from inside the editor's commit, whose row reading the list
        // again would take away.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                guarded(this, m_session->prompts, [this] { openList(); });
        });
        return false;
    }
    // A Genius outcome is told to the person, and the edit is reported as not saved.
    if (change == PaymentTypeChange::Genius)
        m_session->prompts->message(geniusTypeChangeText());
    // True only when the change was saved; every other outcome, a guarded failure included, gives
    // false.
    return change == PaymentTypeChange::Changed;
}

void Tkapaliadisyon_frm::tarPropertiesCloseUp()
{
    // The same mode check as FormShow, so only kAdmin and kCashier read the list on a date change.
    if (m_session && isVisible() && (m_tag == kAdmin || m_tag == kCashier))
        guarded(this, m_session->prompts, [this] { openList(); });
}

void Tkapaliadisyon_frm::SpeedButton1Click()
{
    const int row = list()->currentRow();
    // With no current bill there is nothing to print.
    if (!m_session || row < 0)
        return;
    const qint64 adsNo = list()->value(row, QStringLiteral("ADS_NO")).toLongLong();
    guarded(this, m_session->prompts, [&] { reprintBill(*m_session, adsNo); });
}

void Tkapaliadisyon_frm::btn2Click()
{
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        const BillCancellation done = cancelBill(*m_session);
        // The list is read again only when the bill was cancelled or was already gone; any other
        // outcome leaves it as it is.
        if (done.outcome == CancelOutcome::Cancelled || done.outcome == CancelOutcome::Gone)
            openList();
    });
}

void Tkapaliadisyon_frm::btn1Click()
{
    // Leaves through reject, so run returns QDialog::Rejected.
    reject();
}

} // namespace jux
