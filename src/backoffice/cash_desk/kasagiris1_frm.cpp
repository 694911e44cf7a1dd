/*
 * Runs the "Kasa Işlem" dialog for one collection or payment of a customer account. setListed
 * stores a mode and a listed row, and FormShow turns them into fields; K_ID then holds either
 * "yeni" or the record number on view. Kaydet checks the typed entry, then saves it as a new
 * movement or in place of the record in K_ID, and keeps the window open for the next entry. Sil
 * asks first, then deletes the record in K_ID and closes the window with accept.
 */
#include "backoffice/cash_desk/kasagiris1_frm.h"

#include "core/session/session.h"
#include "domain/dikkat.h"
#include "domain/listed_row.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace jux {

namespace {

// K_ID shows this while nothing listed is on view; Kaydet and Sil treat it, like an empty K_ID, as
// "nothing to replace or delete".
const QString kYeni = QStringLiteral("yeni");
// Result codes of the "Evet" and "Hayır" buttons of the delete question; only kYes goes on to
// delete.
constexpr int kYes = 1;
constexpr int kNo = 2;

} // namespace

Tkasagiris1_frm::Tkasagiris1_frm(QWidget *parent)
    : CashWindow("kasagiris1_frm", QStringLiteral("Kasa Işlem"), QSize(560, 560), parent)
{
    QGridLayout *fields = f.build(this, QStringLiteral("Kasa"), QStringLiteral("Cari Hesap"), false);
    f.setMode(kYeni);
    f.K_ID->setText(kYeni);
    QHBoxLayout *kinds = kindButtons(rbTahsilat, rbTediye);
    btnKaydet = command("btnKaydet", QStringLiteral("&Kaydet"));
    btnSil = command("btnSil", QStringLiteral("Sil"));
    btnKapat = command("btnKapat", QStringLiteral("Kapat"));
    connect(btnKaydet, &QPushButton::clicked, this, &Tkasagiris1_frm::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &Tkasagiris1_frm::btnSilClick);
    // Kapat rejects the dialog without saving anything.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    lay(fields, kinds, {btnKaydet, btnSil, btnKapat});
}

// Only stores the mode and row; the fields are filled at the next FormShow.
void Tkasagiris1_frm::setListed(const QString &mode, const CashBookRowValues &row)
{
    f.setMode(mode);
    m_listed = row;
}

void Tkasagiris1_frm::FormShow()
{
    if (!m_session)
        return;
    readLists(false);
    // The form is cleared and K_ID reset to "yeni" first, so a new entry is what remains for any
    // mode that is not a listed one.
    f.clear();
    f.K_ID->setText(kYeni);
    const QString mode = f.mode();
    // "yeni", or any other mode, stops here with the empty form.
    if (mode != QLatin1String("Tahsilat") && mode != QLatin1String("Tediye"))
        return;
    const bool in = mode == QLatin1String("Tahsilat");
    CashFields::choose(f.kasa, m_listed.HESADI);
    CashFields::choose(f.acari, m_listed.AADI);
    CashFields::choose(f.odetip, m_listed.Q_odemetipi);
    f.setDate(m_listed.Tarih);
    f.saat->setText(m_listed.Saat);
    // A collection's amount comes from Alacak and a payment's from Borc, with two decimals: Alacak
    // 150.5 shows "150.50".
    f.borc->setText(QString::number(in ? m_listed.Alacak : m_listed.Borc, 'f', 2));
    f.detay->setText(m_listed.Detay);
    rbTahsilat->setChecked(in);
    rbTediye->setChecked(!in);
    // K_ID now holds the listed record number, which Kaydet replaces and Sil deletes.
    f.K_ID->setText(QString::number(m_listed.KAYIT_NO));
}

void Tkasagiris1_frm::btnKaydetClick()
{
    if (!m_session)
        return;
    CashEntryFields e = typedEntry(rbTahsilat, rbTediye);
    guarded(this, m_session->prompts, [&] {
        CashMovement m;
        const CashEntryCheck check = prepareCashEntry(m_session->db(), e, m_session->clock->now(), &m);
        if (check != CashEntryCheck::Ready) {
            tell(cashEntryRefusalText(check, e.borc));
            return;
        }
        f.setDate(e.tar);
        f.saat->setText(e.saat);
        const QString listed = f.K_ID->text();
        std::optional<qint64> replaces;
        // A number in K_ID, such as "42", makes the save replace record 42; "yeni" or an empty
        // K_ID saves a fresh movement.
        if (listed != kYeni && !listed.isEmpty())
            replaces = listed.toLongLong();
        const std::optional<qint64> saved = saveCashEntry(m_session->db(), m, replaces);
        if (!saved) {
            // Another terminal changed or deleted the listed movement: the
            // window closes and the cash book reads its lists again.
            tell(listedRowGoneText());
            f.clear();
            accept();
            return;
        }
        const qint64 kayit = *saved;
        if (replaces) {
            // The listed rows are gone: what is on view now is the movement
            // just written, which "Sil" then deletes.
            f.K_ID->setText(QString::number(kayit));
            f.setMode(cashKindText(m.kind));
            m_listed.HESADI = m.kasa;
            m_listed.AADI = m.customer.HESADI;
        }
        // After a save the window stays open for another entry; K_ID keeps "yeni" for a new one,
        // or the new record number after a replacement.
        f.kasa->setCurrentIndex(0);
        f.acari->setCurrentIndex(0);
        f.odetip->setCurrentIndex(0);
        f.tar->clear();
        f.detay->clear();
        f.borc->setText(QStringLiteral("0"));
    });
}

void Tkasagiris1_frm::btnSilClick()
{
    if (!m_session)
        return;
    const QString listed = f.K_ID->text();
    // With nothing listed, Sil does nothing.
    if (listed.isEmpty() || listed == kYeni)
        return;
    TaskDialog ask = dikkat(TaskDialog::Icon::Question, QStringLiteral("Seçili Kasa Hareketi Silinsinmi ?"));
    ask.buttons = {{QStringLiteral("Evet"), kYes}, {QStringLiteral("Hayır"), kNo}};
    // Hayır is the default, so the default answer keeps the movement.
    ask.defaultResult = kNo;
    if (m_session->prompts->taskDialog(ask) != kYes)
        return;
    CashEntryDeletion d;
    d.kayitNo = listed.toLongLong();
    // Box and account come from m_listed, as shown or as updated by a replacing save, not from
    // combo choices changed since; the amount goes as typed text.
    d.kasa = m_listed.HESADI;
    d.cari = m_listed.AADI;
    d.kind = f.mode() == QLatin1String("Tediye") ? CashKind::Tediye : CashKind::Tahsilat;
    d.tarih = f.date();
    d.tutar = f.borc->text();
    bool deleted = false;
    // When guarded returns false the window stays open with its fields.
    if (!guarded(this, m_session->prompts, [&] { deleted = deleteCashEntry(*m_session, d); }))
        return;
    // Whether deleted or already gone, the form is cleared and the dialog accepted.
    if (!deleted)
        tell(listedRowGoneText());
    f.clear();
    accept();
}

} // namespace jux
