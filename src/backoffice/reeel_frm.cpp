/*
 * Shows the cashier report dialog. run(mode) stores the mode in Tag and opens the dialog modally.
 * Each show the program asks for resets the range to the cashier defaults and shows "Ekran" and
 * "Yazıcı" only when Tag is 11. "Listele" and "Ekran" preview range reports with different
 * templates and end-time rules through the shared ReportComponent; "Yazıcı" prints a ticket. Every
 * button does nothing until setSession has given the dialog a session.
 */
#include "backoffice/reeel_frm.h"

#include "backoffice/cashier_report.h"
#include "backoffice/cashier_ticket.h"
#include "backoffice/range_report.h"
#include "backoffice/report_range_fields.h"
#include "core/session/session.h"
#include "startup/report_component.h"
#include "startup/screen_placement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

Treeel_frm::Treeel_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("reeel_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Kasiyer Raporu"));
    tarihler = new ReportRangeFields(this);
    report = new ReportComponent(this, QStringLiteral("frxReport1"));

    btnListele = reportCommandButton(this, "btnListele", QStringLiteral("Listele"));
    btnEkran = reportCommandButton(this, "btnEkran", QStringLiteral("Ekran"));
    btnYazici = reportCommandButton(this, "btnYazici", QStringLiteral("Yazıcı"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    connect(btnListele, &QPushButton::clicked, this, &Treeel_frm::btnListeleClick);
    connect(btnEkran, &QPushButton::clicked, this, &Treeel_frm::btnEkranClick);
    connect(btnYazici, &QPushButton::clicked, this, &Treeel_frm::btnYaziciClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnListele, btnEkran, btnYazici})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(tarihler);
    all->addStretch();
    all->addLayout(buttons);
    resize(720, 260);
}

void Treeel_frm::setSession(Session *session)
{
    m_session = session;
    // The report component gets the same session, so its previews use the same database and
    // prompts.
    report->setSession(session);
}

void Treeel_frm::run(int reeel_modu)
{
    // Tag is set before exec(), so FormShow, which runs from showEvent during exec(), already sees
    // the mode.
    Tag = reeel_modu;
    exec();
}

void Treeel_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore. Only shows the program
    // asks for reset the range and recentre the dialog.
    if (!event->spontaneous()) {
        FormShow();
        centreOverParent(this);
    }
}

void Treeel_frm::FormShow()
{
    // Without a session or clock, the system date is used.
    const QDate today = m_session && m_session->clock ? m_session->clock->today() : QDate::currentDate();
    tarihler->reset(ReportDefaults::cashierReport(), today);
    // With any Tag other than 11, both buttons are hidden, leaving only Listele and Kapat.
    const bool admin = Tag == 11;
    btnYazici->setVisible(admin);
    btnEkran->setVisible(admin);
}

void Treeel_frm::btnListeleClick()
{
    if (!m_session)
        return;
    runRangeReport(*m_session, *tarihler, EndTimeRule::MidnightMeansEndOfDay, *report, CashierReport::kListeleTemplate,
                   &CashierReport::listeleData);
}

void Treeel_frm::btnEkranClick()
{
    if (!m_session)
        return;
    // Ekran alone uses EndTimeRule::AsEntered; Listele and Yazıcı use MidnightMeansEndOfDay.
    runRangeReport(*m_session, *tarihler, EndTimeRule::AsEntered, *report, CashierReport::kEkranTemplate,
                   &CashierReport::ekranData);
}

void Treeel_frm::btnYaziciClick()
{
    if (!m_session)
        return;
    ReportRange range;
    // If the range is not accepted, nothing is read or printed.
    if (!tarihler->accept(*m_session->prompts, EndTimeRule::MidnightMeansEndOfDay, &range))
        return;
    DocumentPrint printed;
    // If readReportData returns false, the button stays visible and nothing more is done here.
    if (!readReportData(*m_session, [&] { printed = printCashierReportTicket(*m_session, range); }))
        return;
    if (!printed.printed) {
        // The ticket is in its spool file; "Yazıcı" stays for another try.
        m_session->prompts->message(printerFailedText(printed));
        return;
    }
    // After a printed ticket, Yazıcı stays hidden until the next showing, when FormShow shows it
    // again for Tag 11.
    btnYazici->setVisible(false);
}

} // namespace jux
