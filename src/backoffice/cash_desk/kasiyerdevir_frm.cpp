/*
 * Runs the cash box handover window on the shared cash window and its field set f. Before a
 * showing, the caller picks a mode with setNew or setPair. FormShow then reads the lists and
 * either leaves the fields blank for a new entry or fills them from the stored row's pair with
 * saving switched off. Saving checks the typed fields through prepareHandover and writes them in a
 * guarded step. Deleting asks first, then removes the pair by the link held in K_ID.
 */
#include "backoffice/cash_desk/kasiyerdevir_frm.h"

#include "backoffice/cash_desk/cash_handover.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "domain/listed_row.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLineEdit>

namespace jux {

namespace {

// These are the result codes of the yes/no question in btnSilClick. Any result other than kYes,
// such as closing the dialog, counts as no.
constexpr int kYes = 1;
constexpr int kNo = 2;

} // namespace

Tkasiyerdevir_frm::Tkasiyerdevir_frm(QWidget *parent)
    : CashWindow("kasiyerdevir_frm", QStringLiteral("Kasa Devir"), QSize(560, 520), parent)
{
    QGridLayout *fields = f.build(this, QStringLiteral("Kasa ya"), QStringLiteral("Kasa dan"), true);
    f.setMode(QStringLiteral("s"));
    btnKaydet = command("btnKaydet", QStringLiteral("&Kaydet"));
    btnSil = command("btnSil", QStringLiteral("Sil"));
    btnKapat = command("btnKapat", QStringLiteral("Kapat"));
    connect(btnKaydet, &QPushButton::clicked, this, &Tkasiyerdevir_frm::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &Tkasiyerdevir_frm::btnSilClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    lay(fields, nullptr, {btnKaydet, btnSil, btnKapat});
}

void Tkasiyerdevir_frm::setNew()
{
    f.setMode(QStringLiteral("s"));
    m_row = {};
}

void Tkasiyerdevir_frm::setPair(const QString &mode, const CashBookRowValues &row)
{
    f.setMode(mode);
    m_row = row;
}

void Tkasiyerdevir_frm::FormClose()
{
    emit closedWindow();
}

void Tkasiyerdevir_frm::FormShow()
{
    if (!m_session)
        return;
    readLists(true);
    f.clear();
    f.K_ID->clear();
    const QString mode = f.mode();
    // Any mode other than "m" and "t", including "s", is a new entry: the fields stay cleared and
    // saving is allowed.
    if (mode != QLatin1String("m") && mode != QLatin1String("t")) {
        btnKaydet->setEnabled(true);
        return;
    }
    // The bool tells handoverOf whether m_row is a collection row ("m") rather than a payment row
    // ("t"). The source box goes into acari and the target box into kasa.
    const HandoverView v = handoverOf(m_row, mode == QLatin1String("m"));
    CashFields::choose(f.acari, v.kasadan);
    CashFields::choose(f.kasa, v.kasaya);
    CashFields::choose(f.odetip, v.odetip);
    f.setDate(v.tar);
    f.saat->setText(v.saat);
    f.borc->setText(v.borc);
    f.detay->setText(v.detay);
    f.K_ID->setText(QString::number(v.link));
    // A pair on view can only be deleted, so saving is switched off. btnKaydetClick also returns
    // at once while the button is disabled.
    btnKaydet->setEnabled(false);
}

void Tkasiyerdevir_frm::btnKaydetClick()
{
    if (!m_session || !btnKaydet->isEnabled())
        return;
    HandoverFields h = typedHandover();
    Handover out;
    const HandoverCheck check = prepareHandover(h, m_session->clock->now(), &out);
    // The detail text is written back even when the check refuses, showing whatever
    // prepareHandover left in h.
    f.detay->setText(h.detay);
    if (check != HandoverCheck::Ready) {
        tell(handoverRefusalText(check, h.borc));
        return;
    }
    // The normalized date and time go back into the fields only after the check has passed.
    f.setDate(h.tar);
    f.saat->setText(h.saat);
    if (!guarded(this, m_session->prompts, [&] { saveHandover(m_session->db(), out); }))
        return;
    // After a save the fields are cleared and the window stays open for the next handover.
    f.clear();
}

void Tkasiyerdevir_frm::btnSilClick()
{
    // Without a pair on view there is nothing to delete, and nothing to ask.
    const qint64 link = f.K_ID->text().toLongLong();
    // K_ID is cleared at each showing and filled only for a pair on view. Text that does not parse
    // reads as 0, so 0 or less means there is no pair.
    if (!m_session || link <= 0)
        return;
    TaskDialog ask = dikkat(TaskDialog::Icon::Question, QStringLiteral("Kayıt Silinsinmi ?"));
    ask.title = QStringLiteral("D I K K A T !!!");
    ask.buttons = {{QStringLiteral("Evet"), kYes}, {QStringLiteral("Hayır"), kNo}};
    ask.defaultResult = kNo;
    if (m_session->prompts->taskDialog(ask) != kYes)
        return;
    int gone = 0;
    if (!guarded(this, m_session->prompts, [&] { gone = deleteHandover(m_session->db(), link); }))
        return;
    // Zero rows deleted means the pair was already gone. The user is told, and the window closes
    // all the same.
    if (gone == 0)
        tell(listedRowGoneText());
    accept();
}

} // namespace jux
