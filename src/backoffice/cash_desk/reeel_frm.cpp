/*
 * Sets up the cashier report window on the shared report window, with its range fields above a row
 * of buttons. The caller sets Tag through run, which shows the window modally. FormShow then shows
 * the screen and printer buttons only for Tag 11. "Listele" and "Ekran" preview reports through
 * runReport with different end-time rules. "Yazıcı" reads the range itself and prints the ticket.
 */
#include "backoffice/cash_desk/reeel_frm.h"

#include "backoffice/cash_desk/cashier_report.h"
#include "backoffice/cash_desk/cashier_ticket.h"
#include "backoffice/reports/range_report.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/session/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jux {

Treeel_frm::Treeel_frm(QWidget *parent)
    : ReportWindow(QStringLiteral("reeel_frm"), QStringLiteral("Kasiyer Raporu"), ReportDefaults::cashierReport(), parent)
{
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

void Treeel_frm::run(int reeel_modu)
{
    Tag = reeel_modu;
    exec();
}

void Treeel_frm::FormShow()
{
    ReportWindow::FormShow();
    // Any Tag other than 11 hides both administrator buttons. The printer button is made visible
    // again at each showing for an administrator, because it is hidden after a successful print.
    const bool admin = Tag == 11;
    btnYazici->setVisible(admin);
    btnEkran->setVisible(admin);
}

void Treeel_frm::btnListeleClick()
{
    runReport(EndTimeRule::MidnightMeansEndOfDay, CashierReport::kListeleTemplate, &CashierReport::listeleData);
}

void Treeel_frm::btnEkranClick()
{
    // The screen report takes the end time as entered, while "Listele" and "Yazıcı" treat a
    // midnight end as the end of that day.
    runReport(EndTimeRule::AsEntered, CashierReport::kEkranTemplate, &CashierReport::ekranData);
}

void Treeel_frm::btnYaziciClick()
{
    ReportRange range;
    // A range that is not accepted prints nothing.
    if (!acceptRange(EndTimeRule::MidnightMeansEndOfDay, &range))
        return;
    DocumentPrint printed;
    // The ticket is printed inside readReportData. When that returns false, the method stops and
    // the button stays visible.
    if (!readReportData(*m_session, [&] { printed = printCashierReportTicket(*m_session, range); }))
        return;
    // Problems are shown even when the ticket did print.
    if (const QString problems = printProblemText(printed); !problems.isEmpty())
        m_session->prompts->message(problems);
    // Not printed: "Yazıcı" stays for another try.
    if (!printed.printed)
        return;
    btnYazici->setVisible(false);
}

} // namespace jux
