#include "backoffice/cash_desk/kasagiris_frm.h"

#include "core/session/session.h"
#include "widgets/window_guard.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace jux {

namespace {

const QString kYeni = QStringLiteral("yeni");

} // namespace

Tkasagiris_frm::Tkasagiris_frm(QWidget *parent)
    : CashWindow("kasagiris_frm", QStringLiteral("Kasa Işlem"), QSize(560, 560), parent)
{
    QGridLayout *fields = f.build(this, QStringLiteral("Kasa"), QStringLiteral("Cari Hesap"), false);
    f.setMode(kYeni);
    f.K_ID->setText(kYeni);
    QHBoxLayout *kinds = kindButtons(rbTahsilat, rbTediye);
    btnKaydet = command("btnKaydet", QStringLiteral("Kaydet"));
    btnKapat = command("btnKapat", QStringLiteral("Kapat"));
    connect(btnKaydet, &QPushButton::clicked, this, &Tkasagiris_frm::btnKaydetClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    lay(fields, kinds, {btnKaydet, btnKapat});
}

void Tkasagiris_frm::FormShow()
{
    if (!m_session)
        return;
    // Read at every showing, so that accounts and boxes added since are
    // offered.
    readLists(false);
    f.clear();
    f.K_ID->setText(kYeni);
    if (!m_session->ctx.cash_ed.isEmpty())
        CashFields::choose(f.kasa, m_session->ctx.cash_ed);
}

void Tkasagiris_frm::btnKaydetClick()
{
    if (!m_session)
        return;
    CashEntryFields e = typedEntry(rbTahsilat, rbTediye);
    bool saved = false;
    guarded(this, m_session->prompts, [&] {
        CashMovement m;
        const CashEntryCheck check = prepareCashEntry(m_session->db(), e, m_session->clock->now(), &m);
        // Empty fields are passed over in silence here; an amount that is
        // no amount and a date or time that is none are told, as everywhere
        // a number or a date is typed.
        if (check == CashEntryCheck::BadAmount || check == CashEntryCheck::BadDate
            || check == CashEntryCheck::BadTime)
            tell(cashEntryRefusalText(check, e.borc));
        if (check != CashEntryCheck::Ready)
            return;
        saveCashEntry(m_session->db(), m);
        saved = true;
    });
    if (!saved)
        return;
    f.clear();
    accept();
}

} // namespace jux
