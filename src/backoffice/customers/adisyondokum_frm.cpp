/*
 * Builds the customer statement window: a customer combo above the shared range fields and the
 * buttons. FormShow reloads the customers at each showing. It then selects either the account
 * passed through showFor or the name chosen before. Both buttons run their report over the range
 * for the chosen customer, through the report component set from outside.
 */
#include "backoffice/customers/adisyondokum_frm.h"

#include "backoffice/customers/customer_lists.h"
#include "backoffice/reports/range_report.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/session/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jux {

Tadisyondokum_frm::Tadisyondokum_frm(QWidget *parent)
    : ReportWindow(QStringLiteral("adisyondokum_frm"), QStringLiteral("Cari Adisyon Detayları"),
                   ReportDefaults::customerStatement(), parent)
{
    cari = new QComboBox(this);
    cari->setObjectName(QStringLiteral("cari"));
    cari->setMinimumHeight(44);
    cari->setMinimumWidth(360);
    QFont f = cari->font();
    f.setPixelSize(18);
    cari->setFont(f);
    auto *label = new QLabel(QStringLiteral("Cari"), this);
    label->setFont(f);

    btnAdisyon = reportCommandButton(this, "btnAdisyon", QStringLiteral("Adisyon"));
    btnExtre = reportCommandButton(this, "btnExtre", QStringLiteral("Extre"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    connect(btnAdisyon, &QPushButton::clicked, this, &Tadisyondokum_frm::btnAdisyonClick);
    connect(btnExtre, &QPushButton::clicked, this, &Tadisyondokum_frm::btnExtreClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *who = new QHBoxLayout;
    who->addWidget(label);
    who->addWidget(cari, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAdisyon);
    buttons->addWidget(btnExtre);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addLayout(who);
    all->addWidget(tarihler);
    all->addStretch();
    all->addLayout(buttons);
    resize(820, 360);
}

void Tadisyondokum_frm::FormShow()
{
    ReportWindow::FormShow();
    if (!m_session)
        return;
    // The name is kept before clearing so that the same customer can be chosen again after the
    // reload.
    const QString before = cari->currentText();
    cari->clear();
    try {
        Query q(m_session->db(), QStringLiteral("SELECT HESNO, HESADI, Grup FROM Q_Customer ORDER BY HESADI, HESNO"));
        q.exec();
        // In Turkish alphabetical order on both engines.
        ReportDataset customers = readDataset(q, QStringLiteral("cari"));
        customers.orderBy({QStringLiteral("HESADI")});
        for (int r = 0; r < customers.rowCount(); ++r)
            cari->addItem(customers.text(r, QStringLiteral("HESADI")), customers.text(r, QStringLiteral("HESNO")));
    } catch (const DbError &e) {
        // After a database error the combo stays empty or partly filled, and the selection below
        // still runs.
        m_session->prompts->message(e.message());
    }
    // An account from showFor takes priority over the previous name. If neither is found, the
    // first customer is chosen, or none when the list is empty.
    const int at = m_account.isEmpty() ? int(cari->findText(before)) : int(cari->findData(m_account));
    cari->setCurrentIndex(at >= 0 ? at : (cari->count() > 0 ? 0 : -1));
}

void Tadisyondokum_frm::showFor(const QString &hesno)
{
    // m_account is set only for this modal showing and cleared after exec returns, so a later
    // plain showing falls back to the previous name.
    m_account = hesno;
    exec();
    m_account.clear();
}

void Tadisyondokum_frm::btnAdisyonClick()
{
    // The name is copied into the lambda, so the report runs for the customer chosen at the click.
    const QString name = cari->currentText();
    runReport(EndTimeRule::MidnightMeansEndOfDay, QStringLiteral("adisyondoksorgu"),
              [name](Database &db, const ReportRange &range) { return CustomerLists::adisyonlar(db, range, name); },
              m_bexo);
}

void Tadisyondokum_frm::btnExtreClick()
{
    // The statement is keyed by HESNO, taken from the item's data rather than its shown name.
    const QString hesno = cari->currentData().toString();
    runReport(EndTimeRule::MidnightMeansEndOfDay, QStringLiteral("carihesapdetay8"),
              [hesno](Database &db, const ReportRange &range) { return CustomerLists::extre(db, range, hesno); },
              m_bexo);
}

} // namespace jux
