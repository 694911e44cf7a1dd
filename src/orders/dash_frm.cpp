/*
 * Runs the reservation dialog with three tabs: a calendar grid with views, date stepping and
 * resource pages; a filterable list of every reservation; and an editable resource table.
 * setSession creates the EventStore from the session's data, and each showing (FormShow) reads the
 * resources and all events, then fills every tab. A change of view or date reads the events of
 * calendarRange again through reloadCalendar; paging through resources only redraws the cached
 * events through fillCalendar. fillCalendar keeps the grid from layoutCalendar, which
 * double-click, new-event and printing use to map cells back to events. Edits go through
 * EventEditor and the store and are followed by a full reload, while a timer keeps the window
 * title running as a clock.
 */
#include "orders/dash_frm.h"

#include "core/report/report_data.h"
#include "core/session/session.h"
#include "domain/listed_row.h"
#include "orders/event_editor.h"
#include "widgets/report_component.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace jux {

namespace {

// Built once on first use; it gives month and day names and Turkish lowercasing (İ/i, I/ı) for the
// caption, the date label and the list filter.
const QLocale &turkish()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

QString shortTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

TouchButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new TouchButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QTableWidget *touchGrid(const char *name, QWidget *parent)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    // Rows keep a fixed fingertip height in every grid built here.
    t->verticalHeader()->setDefaultSectionSize(TouchButton::kMinimumHeight);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The headers, and the corner button between them, a fingertip high.
    t->horizontalHeader()->setMinimumHeight(TouchButton::kMinimumHeight);
    return t;
}

// Only the editable flag is cleared, so the cell can still be selected.
QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

Tdash_frm::Tdash_frm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dash_frm"));
    setWindowTitle(QStringLiteral("Rezervasyon"));
    m_date = QDate::currentDate();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("sayfalar"));

    // "Rezervasyon": the views, the resource pages and the calendar.
    auto *calendarPage = new QWidget;
    calendarPage->setObjectName(QStringLiteral("rezervasyon"));
    m_views = new QButtonGroup(this);
    auto *viewRow = new QHBoxLayout;
    // Each radio's id in the group is the view's enum value, so idClicked converts it back with
    // CalendarView(id) and setView finds the radio with int(view).
    const QList<std::pair<CalendarView, QString>> views{
        {CalendarView::Day, QStringLiteral("Gün")},           {CalendarView::Gantt, QStringLiteral("Gant")},
        {CalendarView::TimeRange, QStringLiteral("Zaman Aralık")}, {CalendarView::Week, QStringLiteral("Hafta")},
        {CalendarView::FullWeek, QStringLiteral("Tüm Hafta")}, {CalendarView::Year, QStringLiteral("Yıl")}};
    for (const auto &[v, text] : views) {
        auto *radio = new QRadioButton(text, calendarPage);
        radio->setObjectName(QStringLiteral("gorunum%1").arg(int(v)));
        // The radio for the initial m_view starts checked.
        radio->setChecked(v == m_view);
        m_views->addButton(radio, int(v));
        viewRow->addWidget(radio);
    }
    connect(m_views, &QButtonGroup::idClicked, this, [this](int id) { setView(CalendarView(id)); });
    viewRow->addStretch();
    viewRow->addWidget(new QLabel(QStringLiteral("Kaynak"), calendarPage));
    m_kaynak = new QSpinBox(calendarPage);
    m_kaynak->setObjectName(QStringLiteral("kaynak"));
    // The spin box allows 1 to 50; setResourcesPerPage also raises anything below 1 to 1.
    m_kaynak->setRange(1, 50);
    m_kaynak->setValue(m_perPage);
    m_kaynak->setMinimumHeight(TouchButton::kMinimumHeight);
    m_kaynak->setMinimumWidth(70);
    connect(m_kaynak, &QSpinBox::valueChanged, this, &Tdash_frm::setResourcesPerPage);
    viewRow->addWidget(m_kaynak);

    auto *navRow = new QHBoxLayout;
    auto *prevDate = button(QStringLiteral("◀"), "onceki", calendarPage);
    auto *today = button(QStringLiteral("Bugün"), "bugun", calendarPage);
    auto *nextDate = button(QStringLiteral("▶"), "sonraki", calendarPage);
    m_dateLabel = new QLabel(calendarPage);
    m_dateLabel->setObjectName(QStringLiteral("tarih"));
    auto *prevPage = button(QStringLiteral("◀ Kaynak"), "onceki_kaynak", calendarPage);
    m_pageLabel = new QLabel(calendarPage);
    m_pageLabel->setObjectName(QStringLiteral("kaynak_sayfa"));
    auto *nextPage = button(QStringLiteral("Kaynak ▶"), "sonraki_kaynak", calendarPage);
    // The step follows the view: a day for Day and TimeRange, a year for Year, and seven days for
    // Gantt, Week and FullWeek. For example, ◀ in Week view moves m_date back by exactly seven
    // days.
    const auto step = [this](int sign) {
        switch (m_view) {
        case CalendarView::Day:
        case CalendarView::TimeRange:
            setDate(m_date.addDays(sign));
            break;
        case CalendarView::Year:
            setDate(m_date.addYears(sign));
            break;
        default:
            setDate(m_date.addDays(7 * sign));
        }
    };
    connect(prevDate, &QPushButton::clicked, this, [step] { step(-1); });
    connect(nextDate, &QPushButton::clicked, this, [step] { step(1); });
    connect(today, &QPushButton::clicked, this, [this] {
        // Uses the session's clock when there is one, otherwise the system date.
        setDate(m_session && m_session->clock ? m_session->clock->today() : QDate::currentDate());
    });
    // These may pass -1 or one past the last page; showResourcePage clamps the value.
    connect(prevPage, &QPushButton::clicked, this, [this] { showResourcePage(m_page - 1); });
    connect(nextPage, &QPushButton::clicked, this, [this] { showResourcePage(m_page + 1); });
    for (QWidget *w : std::initializer_list<QWidget *>{prevDate, today, nextDate, m_dateLabel})
        navRow->addWidget(w);
    navRow->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{prevPage, m_pageLabel, nextPage})
        navRow->addWidget(w);

    m_calendar = touchGrid("takvim", calendarPage);
    m_calendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calendar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_calendar->setWordWrap(true);
    connect(m_calendar, &QTableWidget::cellDoubleClicked, this, &Tdash_frm::editCell);

    auto *commands = new QHBoxLayout;
    auto *yeni = button(QStringLiteral("Yeni"), "yeni", calendarPage);
    auto *liste = button(QStringLiteral("Liste"), "liste_yazdir", calendarPage);
    auto *yazdir = button(QStringLiteral("Yazdır"), "yazdir", calendarPage);
    auto *cikis = button(QStringLiteral("Çıkış"), "cikis", calendarPage);
    connect(yeni, &QPushButton::clicked, this, [this] {
        // With no current cell, -1 becomes 0, so the first cell is used; newEventAt falls back to
        // 19:00 on m_date when the grid has no such cell.
        newEventAt(qMax(0, m_calendar->currentRow()), qMax(0, m_calendar->currentColumn()));
    });
    connect(liste, &QPushButton::clicked, this, &Tdash_frm::previewList);
    connect(yazdir, &QPushButton::clicked, this, &Tdash_frm::previewCalendar);
    connect(cikis, &QPushButton::clicked, this, &QDialog::close);
    commands->addWidget(yeni);
    commands->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{liste, yazdir, cikis})
        commands->addWidget(w);

    auto *calendarLayout = new QVBoxLayout(calendarPage);
    calendarLayout->addLayout(viewRow);
    calendarLayout->addLayout(navRow);
    calendarLayout->addWidget(m_calendar, 1);
    calendarLayout->addLayout(commands);
    m_pages->addTab(calendarPage, QStringLiteral("Rezervasyon"));

    // "Liste": every reservation, filtered by any of its texts.
    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("liste"));
    m_filter = new QLineEdit(listPage);
    m_filter->setObjectName(QStringLiteral("filtre"));
    m_filter->setPlaceholderText(QStringLiteral("Ara"));
    m_filter->setMinimumHeight(TouchButton::kMinimumHeight);
    connect(m_filter, &QLineEdit::textChanged, this, &Tdash_frm::fillList);
    m_list = touchGrid("gorevci", listPage);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnCount(6);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Grup"), QStringLiteral("B.Tarih"), QStringLiteral("F.Tarih"),
                                       QStringLiteral("Detay"), QStringLiteral("Detay"), QStringLiteral("Message")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_count = new QLabel(listPage);
    m_count->setObjectName(QStringLiteral("kayit_sayisi"));
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_filter);
    listLayout->addWidget(m_list, 1);
    listLayout->addWidget(m_count);
    m_pages->addTab(listPage, QStringLiteral("Liste"));

    // "Tablo Ayarları": the resources, renamed in place, added on the last line.
    auto *resourcePage = new QWidget;
    resourcePage->setObjectName(QStringLiteral("tablo_ayarlari"));
    m_rezda = touchGrid("rezda", resourcePage);
    m_rezda->setColumnCount(3);
    m_rezda->setHorizontalHeaderLabels(
        {QStringLiteral("Caption"), QStringLiteral("RecurrenceInfo"), QStringLiteral("ResourceID")});
    m_rezda->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // cellChanged also fires while fillResources writes cells; resourceEdited ignores those
    // through m_filling.
    connect(m_rezda, &QTableWidget::cellChanged, this, &Tdash_frm::resourceEdited);
    auto *newRow = new QHBoxLayout;
    m_newCaption = new QLineEdit(resourcePage);
    m_newCaption->setObjectName(QStringLiteral("yeni_caption"));
    m_newCaption->setPlaceholderText(QStringLiteral("Caption"));
    m_newInfo = new QLineEdit(resourcePage);
    m_newInfo->setObjectName(QStringLiteral("yeni_recurrenceinfo"));
    m_newInfo->setPlaceholderText(QStringLiteral("RecurrenceInfo"));
    m_newId = new QLineEdit(resourcePage);
    m_newId->setObjectName(QStringLiteral("yeni_resourceid"));
    m_newId->setPlaceholderText(QStringLiteral("ResourceID"));
    auto *ekle = button(QStringLiteral("Ekle"), "ekle", resourcePage);
    connect(ekle, &QPushButton::clicked, this, &Tdash_frm::addResource);
    for (QLineEdit *e : {m_newCaption, m_newInfo, m_newId}) {
        e->setMinimumHeight(TouchButton::kMinimumHeight);
        newRow->addWidget(e);
    }
    newRow->addWidget(ekle);
    auto *resourceLayout = new QVBoxLayout(resourcePage);
    resourceLayout->addWidget(m_rezda, 1);
    resourceLayout->addLayout(newRow);
    m_pages->addTab(resourcePage, QStringLiteral("Tablo Ayarları"));

    auto *all = new QVBoxLayout(this);
    all->addWidget(m_pages);
    touchControls(this);

    m_report = new ReportComponent(this, QStringLiteral("rapor"));

    // The caption's clock runs for the whole run, shown or not.
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &Tdash_frm::tick);
    m_clock->start();
    // Called once now so the title shows the time before the first second passes.
    tick();
}

Tdash_frm::~Tdash_frm() = default;

void Tdash_frm::setSession(Session *session)
{
    m_session = session;
    m_report->setSession(session);
    // A store exists only with a session that has data. Without it, FormShow, reloadCalendar,
    // runEditor and addResource return at once.
    m_store = session && session->data ? std::make_unique<EventStore>(*session->data) : nullptr;
    if (session && session->clock)
        m_date = session->clock->today();
    tick();
}

QString Tdash_frm::captionAt(const QDateTime &now)
{
    // Gives " Rezervasyon   ", the Turkish date with month and day names, then the time to the
    // second.
    return QStringLiteral(" Rezervasyon   ") + turkish().toString(now.date(), QStringLiteral("d MMMM yyyy dddd")) +
           QStringLiteral("  ") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void Tdash_frm::tick()
{
    setWindowTitle(captionAt(m_session && m_session->clock ? m_session->clock->now() : QDateTime::currentDateTime()));
}

void Tdash_frm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    coverScreen(this);
    // Everything is read again each time the dialog is shown.
    FormShow();
}

void Tdash_frm::FormShow()
{
    if (!m_store)
        return;
    m_resources = m_store->resources();
    m_allEvents = m_store->allEvents();
    fillResources();
    fillList();
    reloadCalendar();
}

// Holds the ids of every resource, not just the page shown; it goes to layoutCalendar with the
// page's resources.
QStringList Tdash_frm::knownResources() const
{
    QStringList ids;
    for (const CalendarResource &r : m_resources)
        ids << r.resourceId;
    return ids;
}

void Tdash_frm::setView(CalendarView view)
{
    m_view = view;
    // Keeps the radio in step when the view is set from code rather than by a click.
    if (QAbstractButton *b = m_views->button(int(view)))
        b->setChecked(true);
    reloadCalendar();
}

void Tdash_frm::setDate(const QDate &date)
{
    m_date = date;
    reloadCalendar();
}

void Tdash_frm::setResourcesPerPage(int n)
{
    m_perPage = qMax(1, n);
    // setValue emits valueChanged, which re-enters once with the same value and stops at this
    // check.
    if (m_kaynak->value() != m_perPage)
        m_kaynak->setValue(m_perPage);
    // The events are not read again, because the page size only changes which resources are shown.
    m_page = 0;
    fillCalendar();
}

void Tdash_frm::showResourcePage(int page)
{
    m_page = qBound(0, page, resourcePageCount(int(m_resources.size()), m_perPage) - 1);
    fillCalendar();
}

void Tdash_frm::reloadCalendar()
{
    if (!m_store)
        return;
    const auto [from, to] = calendarRange(m_view, m_date);
    m_events = m_store->eventsBetween(from, to);
    fillCalendar();
}

void Tdash_frm::fillCalendar()
{
    // Clamped again because the resource list may have changed since m_page was set.
    const int pages = resourcePageCount(int(m_resources.size()), m_perPage);
    m_page = qBound(0, m_page, pages - 1);
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pages));
    const auto [from, to] = calendarRange(m_view, m_date);
    // Shows the long date for Day and TimeRange, the year for Year, and otherwise from's date to
    // the day before to's date.
    m_dateLabel->setText(m_view == CalendarView::Day || m_view == CalendarView::TimeRange
                             ? turkish().toString(m_date, QLocale::LongFormat)
                         : m_view == CalendarView::Year
                             ? QString::number(m_date.year())
                             : from.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                                   to.date().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    // The Gantt view lists every resource down the page; the others a page of them across.
    const QList<CalendarResource> shown =
        m_view == CalendarView::Gantt ? m_resources : jux::resourcePage(m_resources, m_page, m_perPage);
    // m_grid is kept because editCell, newEventAt and calendarData address cells by the same row
    // and column.
    m_grid = layoutCalendar(m_view, m_date, shown, knownResources(), m_events);

    // Maps event ids to pointers into m_events; an id in the grid with no such event is skipped.
    QHash<qint64, const CalendarEvent *> byId;
    for (const CalendarEvent &e : m_events)
        byId.insert(e.id, &e);
    m_calendar->clear();
    m_calendar->setRowCount(m_grid.rowCount());
    m_calendar->setColumnCount(m_grid.columnCount());
    m_calendar->setHorizontalHeaderLabels(m_grid.columnLabels);
    m_calendar->setVerticalHeaderLabels(m_grid.rowLabels);
    const bool year = m_view == CalendarView::Year;
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.columnCount(); ++c) {
            QStringList lines;
            for (qint64 id : m_grid.cells[r][c])
                if (const CalendarEvent *e = byId.value(id))
                    lines << (year ? QString()
                                   : e->start.toString(QStringLiteral("HH:mm")) + QStringLiteral("-") +
                                         e->finish.toString(QStringLiteral("HH:mm")) + QStringLiteral(" ") +
                                         e->caption);
            // The Year view shows only how many events a cell holds, e.g. "3", instead of their
            // times.
            auto *item = new QTableWidgetItem(year ? (lines.isEmpty() ? QString() : QString::number(lines.size()))
                                                   : lines.join(u'\n'));
            if (!lines.isEmpty())
                item->setBackground(QColor(year ? 0xf4b183 : 0xcfe2f3));
            // Grey is applied after the event colour, so a cell without a valid start is grey even
            // when it holds events.
            if (!m_grid.cellStart[r][c].isValid())
                item->setBackground(QColor(0xdddddd));
            m_calendar->setItem(r, c, item);
        }
    m_calendar->horizontalHeader()->setSectionResizeMode(year ? QHeaderView::Stretch : QHeaderView::Stretch);
    // Rows stay fixed for Year, Day and TimeRange; the other views grow each row to fit its lines.
    m_calendar->verticalHeader()->setSectionResizeMode(year || m_view == CalendarView::Day ||
                                                               m_view == CalendarView::TimeRange
                                                           ? QHeaderView::Fixed
                                                           : QHeaderView::ResizeToContents);
    m_calendar->verticalHeader()->setMinimumSectionSize(TouchButton::kMinimumHeight);
}

void Tdash_frm::fillList()
{
    // The filter and each event's joined texts are both lowercased in Turkish, so matching is a
    // case-insensitive substring search; an empty filter lists every event.
    const QString wanted = turkish().toLower(m_filter->text().trimmed());
    QList<const CalendarEvent *> rows;
    // Holds pointers into m_allEvents, which stay valid until the next FormShow replaces it.
    for (const CalendarEvent &e : m_allEvents) {
        const QString all = turkish().toLower(EventStore::joinResources(e.resources) + u' ' + e.caption + u' ' +
                                              e.location + u' ' + e.message);
        if (wanted.isEmpty() || all.contains(wanted))
            rows << &e;
    }
    m_list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const CalendarEvent &e = *rows[r];
        // Six texts in the order of the header labels; the two "Detay" columns hold caption and
        // location.
        const QStringList texts{EventStore::joinResources(e.resources), shortTime(e.start), shortTime(e.finish),
                                e.caption, e.location, e.message};
        for (int c = 0; c < texts.size(); ++c)
            m_list->setItem(r, c, readOnly(texts[c]));
    }
    m_list->resizeColumnsToContents();
    m_count->setText(QStringLiteral("Kayıt Sayısı: %1").arg(rows.size()));
}

void Tdash_frm::fillResources()
{
    // Set while the cells are written, so the cellChanged signals this raises do not rename
    // anything.
    m_filling = true;
    m_rezda->setRowCount(int(m_resources.size()));
    for (int r = 0; r < m_resources.size(); ++r) {
        const CalendarResource &res = m_resources[r];
        m_rezda->setItem(r, 0, new QTableWidgetItem(res.caption));
        m_rezda->setItem(r, 1, readOnly(res.recurrenceInfo));
        // Events carry this text: changing it would strand them.
        m_rezda->setItem(r, 2, readOnly(res.resourceId));
    }
    m_filling = false;
}

void Tdash_frm::resourceEdited(int row, int column)
{
    // Only caption edits made by a person, on a row that still exists and with a store, go
    // further.
    if (m_filling || column != 0 || row >= m_resources.size() || !m_store)
        return;
    const QString caption = m_rezda->item(row, 0)->text();
    // Renames by the resource's td. Stale means the row was changed elsewhere; the message is
    // shown and everything is read again.
    if (m_store->renameResource(m_resources[row].td, caption) == EventOutcome::Stale) {
        tell(listedRowGoneText());
        // Read again once the cell's editor has let go of the list.
        QTimer::singleShot(0, this, [this] {
            m_resources = m_store->resources();
            fillResources();
            reloadCalendar();
        });
        return;
    }
    // On success the local copy is updated instead of re-read, and the calendar is redrawn from
    // the events already held.
    m_resources[row].caption = caption;
    fillCalendar();
}

void Tdash_frm::addResource()
{
    if (!m_store)
        return;
    // Caption and id are trimmed; the recurrence info is kept as typed.
    CalendarResource r{0, m_newCaption->text().trimmed(), m_newId->text().trimmed(), m_newInfo->text()};
    // An empty caption adds nothing and shows no message.
    if (r.caption.isEmpty())
        return;
    // A duplicate id is refused with a message, and the typed fields are kept.
    if (m_store->addResource(r) == EventOutcome::DuplicateResource) {
        tell(QStringLiteral("Bu ResourceID başka bir kaynakta var."));
        return;
    }
    m_newCaption->clear();
    m_newInfo->clear();
    m_newId->clear();
    // After an add, the resources are read again so the new row shows the values the store holds.
    m_resources = m_store->resources();
    fillResources();
    reloadCalendar();
}

void Tdash_frm::editCell(int row, int column)
{
    // Ignores positions outside the grid as it was last drawn.
    if (row < 0 || column < 0 || row >= m_grid.rowCount() || column >= m_grid.columnCount())
        return;
    // Collects the cell's events by id from m_events, in the grid's order.
    QList<const CalendarEvent *> held;
    for (qint64 id : m_grid.cells[row][column])
        for (const CalendarEvent &e : m_events)
            if (e.id == id)
                held << &e;
    // An empty cell starts a new event there, and a cell with one event opens it directly.
    if (held.isEmpty())
        return newEventAt(row, column);
    if (held.size() == 1)
        return runEditor(*held.first(), false);

    // Several events share the cell: the person picks one, or a new one.
    QDialog pick(this);
    pick.setObjectName(QStringLiteral("olay_sec"));
    pick.setWindowTitle(QStringLiteral("Rezervasyon"));
    auto *layout = new QVBoxLayout(&pick);
    // Stays -1 unless an event's button is pressed; "Yeni" accepts with -1, which leads to a new
    // event, and "Vazgeç" rejects.
    int chosen = -1;
    for (int i = 0; i < held.size(); ++i) {
        const CalendarEvent &e = *held[i];
        auto *b = new TouchButton(e.start.toString(QStringLiteral("dd.MM HH:mm")) + QStringLiteral("-") +
                                      e.finish.toString(QStringLiteral("HH:mm")) + QStringLiteral(" ") + e.caption,
                                  &pick);
        b->setObjectName(QStringLiteral("olay%1").arg(i));
        // The button lambdas write into `chosen` and close `pick` while exec runs.
        connect(b, &QPushButton::clicked, &pick, [&pick, &chosen, i] {
            chosen = i;
            pick.accept();
        });
        layout->addWidget(b);
    }
    auto *fresh = new TouchButton(QStringLiteral("Yeni"), &pick);
    fresh->setObjectName(QStringLiteral("yeni"));
    connect(fresh, &QPushButton::clicked, &pick, &QDialog::accept);
    auto *cancel = new TouchButton(QStringLiteral("Vazgeç"), &pick);
    cancel->setObjectName(QStringLiteral("vazgec"));
    connect(cancel, &QPushButton::clicked, &pick, &QDialog::reject);
    layout->addWidget(fresh);
    layout->addWidget(cancel);
    pick.setMinimumWidth(420);
    // Centring waits until exec has shown the dialog and given it its size.
    QTimer::singleShot(0, &pick, [&pick] { centreOverParent(&pick); });
    if (pick.exec() != QDialog::Accepted)
        return;
    if (chosen < 0)
        return newEventAt(row, column);
    const CalendarEvent event = *held[chosen];
    runEditor(event, false);
}

void Tdash_frm::newEventAt(int row, int column)
{
    CalendarEvent e;
    // The default is 19:00 on m_date, used when the cell has no valid start.
    QDateTime start = QDateTime(m_date, QTime(19, 0));
    if (row < m_grid.rowCount() && column < m_grid.columnCount() && m_grid.cellStart[row][column].isValid()) {
        start = m_grid.cellStart[row][column];
        // A whole day's cell starts a new event in the evening, the usual reservation.
        if (m_grid.cellSeconds >= 86400)
            start.setTime(QTime(19, 0));
        // The column's resource, if any, is filled in for the new event.
        if (const QString res = m_grid.cellResource[row][column]; !res.isEmpty())
            e.resources << res;
    }
    e.start = start;
    // New events last two hours, e.g. 19:00 to 21:00.
    e.finish = start.addSecs(2 * 3600);
    runEditor(e, true);
}

void Tdash_frm::runEditor(CalendarEvent event, bool isNew)
{
    if (!m_store)
        return;
    // The editor works on a copy; cancelling leaves the store untouched.
    EventEditor editor(event, m_resources, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    CalendarEvent edited = editor.event();
    // Creates a new event or updates an existing one. After a Stale outcome the message is shown,
    // and FormShow below still loads the current state.
    const EventOutcome out = isNew ? m_store->create(edited) : m_store->update(edited);
    if (out == EventOutcome::Stale)
        tell(QStringLiteral("Rezervasyon başka bir terminalde değiştirilmiş. Güncel hali gösteriliyor."));
    FormShow();
}

void Tdash_frm::tell(const QString &text)
{
    if (m_session && m_session->prompts)
        m_session->prompts->message(text);
}

ReportData Tdash_frm::listData() const
{
    ReportData data;
    // Holds every event, whatever the list tab's filter shows.
    ReportDataset set(QStringLiteral("gorevci"), {QStringLiteral("resourceid"), QStringLiteral("start"),
                                                  QStringLiteral("finish"), QStringLiteral("caption"),
                                                  QStringLiteral("location"), QStringLiteral("message")});
    for (const CalendarEvent &e : m_allEvents)
        set.appendRow({EventStore::joinResources(e.resources), e.start, e.finish, e.caption, e.location, e.message});
    data.add(set);
    return data;
}

ReportData Tdash_frm::calendarData() const
{
    ReportData data;
    ReportDataset head(QStringLiteral("baslik"), {QStringLiteral("gorunum"), QStringLiteral("aralik")});
    QString view;
    // The view's name comes from its radio text, and the range from the date label as last drawn.
    if (QAbstractButton *b = m_views->button(int(m_view)))
        view = b->text();
    head.appendRow({view, m_dateLabel->text()});
    data.add(head);
    QHash<qint64, const CalendarEvent *> byId;
    for (const CalendarEvent &e : m_events)
        byId.insert(e.id, &e);
    ReportDataset cells(QStringLiteral("takvim"), {QStringLiteral("satir"), QStringLiteral("sutun"),
                                                   QStringLiteral("saat"), QStringLiteral("detay")});
    cells.groupBy = {QStringLiteral("satir")};
    // An event adds one row for each cell that holds it, so an event spanning several cells is
    // listed in each.
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.columnCount(); ++c)
            for (qint64 id : m_grid.cells[r][c])
                if (const CalendarEvent *e = byId.value(id))
                    cells.appendRow({m_grid.rowLabels[r], m_grid.columnLabels[c],
                                     shortTime(e->start) + QStringLiteral(" - ") + shortTime(e->finish),
                                     e->caption});
    data.add(cells);
    return data;
}

void Tdash_frm::previewList()
{
    // The preview opens only when the report layout loads.
    if (m_report->LoadFromFile(QStringLiteral("rezervasyon_liste")))
        m_report->ShowReport(listData());
}

void Tdash_frm::previewCalendar()
{
    if (m_report->LoadFromFile(QStringLiteral("rezervasyon_takvim")))
        m_report->ShowReport(calendarData());
}

} // namespace jux
