/*
 * Runs the new-customer dialog. Five visible edits, each limited to the width of its column, are
 * typed through an on-screen keyboard. A hidden fax field and a hidden group field, which starts
 * as "MUSTERI", go along with them. Each showing clears the edits and checks "Cari Kodu" again.
 * "Ekle" gathers the fields into a NewCustomer for addNewCustomer and closes only when the
 * customer was added; otherwise focus moves to the field the result points at.
 */
#include "orders/yenimusteri_frm.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "orders/customer_choice.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_keyboard.h"
#include "widgets/touch_button.h"
#include "widgets/window_caption.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

Tyenimusteri_frm::Tyenimusteri_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("yenimusteri_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Yeni Müşteri Kaydı"));

    auto *form = new QFormLayout;
    QFont editFont = font();
    editFont.setPixelSize(20);
    // Widths of the account's columns: longer texts would not be stored.
    auto field = [&](const char *name, const QString &caption, int width) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // The limit stops typing at the column's width, so nothing is cut off when it is stored.
        e->setMaxLength(width);
        e->setMinimumHeight(44);
        e->setFont(editFont);
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lbl_") + e->objectName());
        form->addRow(label, e);
        return e;
    };
    unv = field("unv", QStringLiteral("Müsteri Adı"), 80);
    tel = field("tel", QStringLiteral("Telefon"), 20);
    ad1 = field("ad1", QStringLiteral("Adres"), 250);
    verd = field("verd", QStringLiteral("V.Dairesi"), 20);
    vno = field("vno", QStringLiteral("V.Nosu"), 20);
    chk1 = new QCheckBox(QStringLiteral("Cari Kodu"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    // By default the phone is also used as the accounting code.
    chk1->setChecked(true);
    chk1->setMinimumHeight(44);
    form->addRow(QString(), chk1);

    // Fax has no keyboard target and is cleared at each showing.
    fax = new QLineEdit(this);
    fax->setObjectName(QStringLiteral("fax"));
    fax->setMaxLength(20);
    fax->hide();
    // Group is never cleared, so every new customer gets this group unless the field is changed
    // from outside.
    grp = new QLineEdit(QStringLiteral("MUSTERI"), this);
    grp->setObjectName(QStringLiteral("grp"));
    grp->hide();

    klavye = new TouchKeyboard(this);
    klavye->setObjectName(QStringLiteral("klavye"));
    // The on-screen keyboard types only into these five edits.
    klavye->setTargets({unv, tel, ad1, verd, vno});

    btnEkle = touchButton(this, QStringLiteral("btnEkle"), QStringLiteral("Ekle"), QSize(160, 56));
    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"), QSize(160, 56));
    connect(btnEkle, &QPushButton::clicked, this, &Tyenimusteri_frm::btnEkleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    commands->addWidget(btnKapat);
    commands->addStretch();
    commands->addWidget(btnEkle);
    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addLayout(form);
    all->addWidget(klavye);
    all->addLayout(commands);
    resize(sizeHint().expandedTo(QSize(860, 600)));
    touchControls(this);
}

void Tyenimusteri_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show from the window system keeps the fields. Only shows that come from the
    // application clear them.
    if (!event->spontaneous()) {
        centreOverParent(this);
        FormShow();
    }
}

void Tyenimusteri_frm::FormShow()
{
    // A fresh form each time: nothing of the previous customer, the tax
    // office and number included, may slip into the next one.
    for (QLineEdit *e : {unv, tel, ad1, verd, vno, fax})
        e->clear();
    chk1->setChecked(true);
    // Focus starts on the name, which is the first field addNewCustomer checks.
    unv->setFocus();
}

void Tyenimusteri_frm::btnEkleClick()
{
    if (!m_session)
        return;
    NewCustomer c;
    c.unv = unv->text();
    c.tel = tel->text();
    c.fax = fax->text();
    c.ad1 = ad1->text();
    c.verd = verd->text();
    c.vno = vno->text();
    c.cariKodu = chk1->isChecked();
    c.grp = grp->text();
    // This starting value is never acted on: a DbError returns before the switch.
    NewCustomerResult result = NewCustomerResult::NameMissing;
    try {
        result = addNewCustomer(*m_session, c);
    } catch (const DbError &e) {
        // On a database error the dialog stays open with everything that was typed.
        m_session->prompts->message(e.message());
        return;
    }
    switch (result) {
    case NewCustomerResult::Added:
        // Only these three fields are cleared before closing. FormShow clears the rest at the next
        // showing.
        unv->clear();
        fax->clear();
        ad1->clear();
        accept();
        break;
    // Focus goes to the field the refusal is about, so it can be corrected straight away.
    case NewCustomerResult::NameMissing:
    case NewCustomerResult::NameTaken:
        unv->setFocus();
        break;
    case NewCustomerResult::PhoneMissing:
    case NewCustomerResult::PhoneTaken:
        tel->setFocus();
        break;
    }
}

} // namespace jux
