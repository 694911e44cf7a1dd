/*
 * Runs the new-table dialog. A read-only code field is filled from an on-screen key grid, a
 * backspace key or a list of codes already used. "Yeni Masa Aç" hands the code to createTable for
 * the session's hall. The outcome is kept in yenimasa_sonucu, which each showing resets to kNone,
 * and run() turns it into the created code or an empty string. Without a session the list stays
 * empty and the create button does nothing.
 */
#include "orders/yenimasa_frm.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "orders/new_table.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/window_caption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

Tyenimasa_frm::Tyenimasa_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("yenimasa_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Yeni Masa"));

    masa = new QLineEdit(this);
    masa->setObjectName(QStringLiteral("masa"));
    masa->setReadOnly(true);
    masa->setAlignment(Qt::AlignCenter);
    masa->setMinimumHeight(56);
    QFont big = masa->font();
    big.setPixelSize(30);
    big.setBold(true);
    masa->setFont(big);

    auto *keys = new QGridLayout;
    keys->setSpacing(4);
    // The captions are ten digits and the 25 letters other than X: 35 keys, which fill 5 rows of
    // 7.
    QString captions;
    for (char c = '0'; c <= '9'; ++c)
        captions += QLatin1Char(c);
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c != 'X')
            captions += QLatin1Char(c);
    }
    constexpr int kColumns = 7;
    for (int i = 0; i < captions.size(); ++i) {
        const QString caption = captions.at(i);
        // Each key is named "tus" plus its caption, for example "tusA".
        QPushButton *b = touchButton(this, QStringLiteral("tus") + caption, caption, QSize(64, 56), 22);
        // All keys share one slot, which tells them apart by the sender's caption.
        connect(b, &QPushButton::clicked, this, &Tyenimasa_frm::tusClick);
        keys->addWidget(b, i / kColumns, i % kColumns);
        tuslar << b;
    }
    btnGeri = touchButton(this, QStringLiteral("btnGeri"), QStringLiteral("\u2190"), QSize(64, 56), 22);
    connect(btnGeri, &QPushButton::clicked, this, &Tyenimasa_frm::btnGeriClick);

    AdvListView1 = new QListWidget(this);
    AdvListView1->setObjectName(QStringLiteral("AdvListView1"));
    AdvListView1->setFocusPolicy(Qt::NoFocus);
    AdvListView1->setMinimumWidth(180);
    QFont listFont = AdvListView1->font();
    listFont.setPixelSize(20);
    AdvListView1->setFont(listFont);
    connect(AdvListView1, &QListWidget::itemClicked, this, &Tyenimasa_frm::AdvListView1Click);

    btnYeniMasaAc = touchButton(this, QStringLiteral("btnYeniMasaAc"), QStringLiteral("Yeni Masa Aç"), QSize(200, 64), 20);
    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"), QSize(140, 64), 20);
    connect(btnYeniMasaAc, &QPushButton::clicked, this, &Tyenimasa_frm::btnYeniMasaAcClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *entry = new QHBoxLayout;
    entry->addWidget(masa, 1);
    entry->addWidget(btnGeri);
    auto *left = new QVBoxLayout;
    left->addLayout(entry);
    left->addLayout(keys);
    left->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addWidget(AdvListView1, 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(btnKapat);
    commands->addStretch();
    commands->addWidget(btnYeniMasaAc);
    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addLayout(top, 1);
    all->addLayout(commands);
    // The window is never smaller than 820x520, even when the layout asks for less.
    resize(sizeHint().expandedTo(QSize(820, 520)));
}

QString Tyenimasa_frm::run()
{
    exec();
    // A code comes back only after a create that succeeded. Closing the window, or a create that
    // failed, gives an empty string.
    return yenimasa_sonucu == kCreated ? masa->text().trimmed() : QString();
}

void Tyenimasa_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that come from the application reset the form. A spontaneous show from the window
    // system, such as a restore, keeps what was typed.
    if (!event->spontaneous()) {
        centreOverParent(this);
        FormShow();
    }
}

void Tyenimasa_frm::FormShow()
{
    masa->clear();
    AdvListView1->clear();
    // The result is reset at every showing, so an earlier success cannot leak into this run.
    yenimasa_sonucu = kNone;
    if (!m_session)
        return;
    try {
        // The codes come from the database. A DbError only costs the list.
        for (const QString &code : usedTableCodes(m_session->db())) {
            auto *item = new QListWidgetItem(code, AdvListView1);
            // Rows are 44 pixels high so a finger can hit them.
            item->setSizeHint(QSize(0, 44));
        }
    } catch (const DbError &e) {
        // The list only helps; the keys still work.
        m_session->prompts->message(e.message());
    }
}

void Tyenimasa_frm::tusClick()
{
    // The rule for how a key changes the code lies in pressTableCodeKey, not here.
    if (auto *b = qobject_cast<QPushButton *>(sender()))
        masa->setText(pressTableCodeKey(masa->text(), b->text()));
}

void Tyenimasa_frm::btnGeriClick()
{
    masa->setText(tableCodeBackspace(masa->text()));
}

void Tyenimasa_frm::AdvListView1Click()
{
    // Taking a code from the list replaces whatever was typed.
    if (QListWidgetItem *item = AdvListView1->currentItem())
        masa->setText(item->text());
}

void Tyenimasa_frm::btnYeniMasaAcClick()
{
    if (!m_session)
        return;
    // This starting value is never acted on: a DbError returns before the switch.
    NewTableResult result = NewTableResult::Refused;
    try {
        result = createTable(*m_session, m_session->ctx.pos_ed, masa->text());
    } catch (const DbError &e) {
        m_session->prompts->message(e.message());
        // On a database error the dialog stays open and the code stays as typed.
        yenimasa_sonucu = kNone;
        return;
    }
    switch (result) {
    case NewTableResult::Created:
        yenimasa_sonucu = kCreated;
        accept();
        break;
    // A code already in use is cleared so that another one can be typed.
    case NewTableResult::InUse:
        masa->clear();
        yenimasa_sonucu = kNone;
        break;
    // A refused or too long code stays in the field to be corrected.
    case NewTableResult::Refused:
    case NewTableResult::TooLong:
        yenimasa_sonucu = kNone;
        break;
    }
}

} // namespace jux
