#pragma once

#include "orders/calendar_layout.h"
#include "orders/event_store.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace jux {

class ReportComponent;
class ReportData;
struct Session;

// The reservation calendar: the calendar of Q_Events by the resources of
// Q_Events2 ("Rezervasyon"), the list of every reservation ("Liste") and
// the resources' table ("Tablo Ayarları"). Everything is read anew at every
// showing, so that what other terminals wrote shows on reopening.
class Tdash_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tdash_frm(QWidget *parent = nullptr);
    ~Tdash_frm() override;

    void setSession(Session *session);

    // The view, date and resource page the calendar shows.
    void setView(CalendarView view);
    CalendarView view() const { return m_view; }
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    void setResourcesPerPage(int n);
    void showResourcePage(int page);
    int resourcePage() const { return m_page; }
    const CalendarGrid &grid() const { return m_grid; }

    // Opens the editor on a cell of the calendar: the cell's first event,
    // or a new event at the cell's time and resource.
    void editCell(int row, int column);
    void newEventAt(int row, int column);

    // The previews' datasets, as "Liste" and "Yazdır" print them.
    ReportData listData() const;
    ReportData calendarData() const;
    ReportComponent *report() const { return m_report; }

    static QString captionAt(const QDateTime &now);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    void tick();
    void reloadCalendar();
    void fillCalendar();
    void fillList();
    void fillResources();
    void addResource();
    void resourceEdited(int row, int column);
    void runEditor(CalendarEvent event, bool isNew);
    void tell(const QString &text);
    void previewList();
    void previewCalendar();
    QStringList knownResources() const;

    Session *m_session = nullptr;
    std::unique_ptr<EventStore> m_store;
    QList<CalendarResource> m_resources;
    QList<CalendarEvent> m_events;
    QList<CalendarEvent> m_allEvents;
    CalendarGrid m_grid;
    CalendarView m_view = CalendarView::Week;
    QDate m_date;
    int m_perPage = 7;
    int m_page = 0;
    bool m_filling = false;

    QTabWidget *m_pages;
    QButtonGroup *m_views;
    QSpinBox *m_kaynak;
    QLabel *m_pageLabel;
    QLabel *m_dateLabel;
    QTableWidget *m_calendar;
    QLineEdit *m_filter;
    QTableWidget *m_list;
    QLabel *m_count;
    QTableWidget *m_rezda;
    QLineEdit *m_newCaption;
    QLineEdit *m_newInfo;
    QLineEdit *m_newId;
    QTimer *m_clock;
    ReportComponent *m_report;
};

} // namespace jux
