/*
 * Builds and drives the touch dialog where a note, priced options, a set menu's sub-item or the
 * complimentary mark are chosen for the product being added. run() keeps the request and a pointer
 * to the caller's OptionsState, fills the widgets through FormShow, runs the dialog modally, then
 * drops the pointer again. Each button handler returns at once while no state is held. The
 * decisions are made by m_model: FormShow loads its option rows and sub-items, Tamam receives the
 * memo, the ticked row positions and the sub-item text, and IkramIsle grants or refuses the mark.
 * After each of these, edttop shows the state's total.
 */
#include "orders/oz_ekle_frm.h"

#include "core/session/session.h"
#include "orders/price_lookup.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// The memo's character limit, enforced after every change by mmo1Changed.
constexpr int kMemoLength = 200;

QPushButton *touchButton(const QString &caption, QWidget *parent, int minWidth = 110)
{
    auto *b = new TouchButton(caption, parent);
    // Without focus or auto-default, a tap never takes focus from the memo, and Enter never
    // presses a button.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minWidth, 48);
    return b;
}

} // namespace

Toz_ekle_frm::Toz_ekle_frm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("oz_ekle_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Ürün Özellikleri"));

    pnldeger = new QFrame(this);
    pnldeger->setObjectName(QStringLiteral("pnldeger"));
    pnldeger->setFrameShape(QFrame::StyledPanel);
    mmo1 = new QPlainTextEdit(pnldeger);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    QFont memoFont = mmo1->font();
    memoFont.setPointSize(16);
    mmo1->setFont(memoFont);
    connect(mmo1, &QPlainTextEdit::textChanged, this, &Toz_ekle_frm::mmo1Changed);
    auto *panelLayout = new QVBoxLayout(pnldeger);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(mmo1);

    edttop = new QLineEdit(QStringLiteral("0"), this);
    edttop->setObjectName(QStringLiteral("edttop"));
    edttop->setReadOnly(true);
    edttop->setFocusPolicy(Qt::NoFocus);

    salonliste = new QTreeWidget(this);
    salonliste->setObjectName(QStringLiteral("salonliste"));
    salonliste->setColumnCount(2);
    salonliste->setHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Fiyat")});
    salonliste->setRootIsDecorated(false);
    // Selecting rows only ever ticks them (see salonlisteSelectionChanged). Deselecting leaves the
    // tick in place.
    salonliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    salonliste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    salonliste->setFocusPolicy(Qt::NoFocus);
    QFont listFont = salonliste->font();
    listFont.setPointSize(14);
    salonliste->setFont(listFont);
    connect(salonliste, &QTreeWidget::itemSelectionChanged, this, &Toz_ekle_frm::salonlisteSelectionChanged);

    altreceteADI = new QComboBox(this);
    altreceteADI->setObjectName(QStringLiteral("altreceteADI"));
    altreceteADI->setEditable(false);
    altreceteADI->setPlaceholderText(ProductOptions::menuSecim());
    altreceteADI->setMinimumHeight(48);
    // After a sub-item is picked, focus goes back to the memo so typing carries on.
    connect(altreceteADI, &QComboBox::activated, this, [this] { mmo1->setFocus(); });

    btnTemizle = touchButton(QStringLiteral("Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnIkram = touchButton(QStringLiteral("Ikram Işle"), this);
    btnIkram->setObjectName(QStringLiteral("btnIkram"));
    btnTamam = touchButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTemizle, &QPushButton::clicked, this, &Toz_ekle_frm::btnTemizleClick);
    connect(btnIkram, &QPushButton::clicked, this, &Toz_ekle_frm::btnIkramClick);
    connect(btnTamam, &QPushButton::clicked, this, &Toz_ekle_frm::btnTamamClick);

    klavye = buildKeyboard();

    auto *left = new QVBoxLayout;
    left->addWidget(pnldeger, 1);
    left->addWidget(altreceteADI);
    auto *sum = new QHBoxLayout;
    sum->addWidget(new QLabel(QStringLiteral("Toplam"), this));
    sum->addWidget(edttop);
    left->addLayout(sum);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(salonliste, 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(btnTemizle);
    commands->addWidget(btnIkram);
    commands->addStretch();
    commands->addWidget(btnTamam);
    auto *all = new QVBoxLayout(this);
    captionStrip = addWindowCaption(this, all);
    all->addLayout(top, 1);
    all->addWidget(klavye);
    all->addLayout(commands);
    resize(1000, 700);
    touchControls(this);
}

void Toz_ekle_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // As large as it is built where the screen allows, centred over order
    // entry.
    if (QScreen *screen = screenFor(this)) {
        const QRect area = screen->availableGeometry();
        // The built size is 1000 by 700, capped at the available area less 24 pixels. On an 800 by
        // 600 area, for example, the dialog becomes 776 by 576.
        resize(qMin(1000, area.width() - 24), qMin(700, area.height() - 24));
    }
    centreOverParent(this);
}

QWidget *Toz_ekle_frm::buildKeyboard()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("klavye"));
    auto *grid = new QGridLayout(w);
    grid->setSpacing(3);
    // Each string is one grid row and each character one key. The space and backspace keys go on
    // the row after the last (row 4), spanning columns 2 to 7 and 8 to 10.
    const QStringList rows = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOPĞÜ"),
                              QStringLiteral("ASDFGHJKLŞİ"), QStringLiteral("ZXCVBNMÖÇ.,")};
    for (int r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < rows.at(r).size(); ++i) {
            const QString key = rows.at(r).at(i);
            QPushButton *b = touchButton(key, w, 56);
            connect(b, &QPushButton::clicked, this, [this, key] { typeKey(key); });
            grid->addWidget(b, r, i);
        }
    }
    QPushButton *space = touchButton(QStringLiteral("Boşluk"), w);
    connect(space, &QPushButton::clicked, this, [this] { typeKey(QStringLiteral(" ")); });
    grid->addWidget(space, rows.size(), 2, 1, 6);
    QPushButton *back = touchButton(QStringLiteral("\u232B"), w);
    // Backspace always removes the last character, wherever the cursor is, and leaves the cursor
    // at the end.
    connect(back, &QPushButton::clicked, this, [this] {
        QString t = mmo1->toPlainText();
        t.chop(1);
        mmo1->setPlainText(t);
        mmo1->moveCursor(QTextCursor::End);
    });
    grid->addWidget(back, rows.size(), 8, 1, 3);
    return w;
}

void Toz_ekle_frm::typeKey(const QString &text)
{
    // On-screen keys always append at the end of the memo, never at the cursor.
    mmo1->moveCursor(QTextCursor::End);
    mmo1->insertPlainText(text);
    mmo1->setFocus();
}

void Toz_ekle_frm::mmo1Changed()
{
    // The memo holds as much as the line's note column.
    const QString t = mmo1->toPlainText();
    // Pasting 210 characters, for example, keeps the first 200. The blocker stops setPlainText
    // from raising textChanged and re-entering this handler.
    if (t.size() > kMemoLength) {
        QSignalBlocker block(mmo1);
        mmo1->setPlainText(t.left(kMemoLength));
        mmo1->moveCursor(QTextCursor::End);
    }
}

void Toz_ekle_frm::run(const OptionsRequest &request, OptionsState &state)
{
    m_request = request;
    m_state = &state;
    // When guarded reports that FormShow failed, the dialog is not executed, and the buttons find
    // no state.
    if (!guarded(this, m_session ? m_session->prompts : nullptr, [this] { FormShow(); })) {
        m_state = nullptr;
        return;
    }
    exec();
    // The state pointer must not outlive the caller's object, so it is cleared once exec returns.
    m_state = nullptr;
}

void Toz_ekle_frm::FormShow()
{
    // The model is filled first, because the list and combo below are built from its rows and
    // sub-items.
    m_model.FormShow(*m_session, m_request, *m_state);
    captionStrip->setDetail(m_request.urun);
    {
        QSignalBlocker block(mmo1);
        mmo1->clear();
    }
    salonliste->clear();
    for (const OptionRow &row : m_model.rows()) {
        auto *item = new QTreeWidgetItem(salonliste, {row.caption, numberText(row.price)});
        // Every row starts unticked on each showing. Unlike the sub-item, earlier ticks are not
        // restored.
        item->setCheckState(0, Qt::Unchecked);
        item->setSizeHint(0, QSize(0, 40));
    }
    altreceteADI->clear();
    for (const SubItem &it : m_model.subItems())
        altreceteADI->addItem(it.ADI);
    // A sub-item picked at an earlier showing for this add is offered again.
    altreceteADI->setCurrentIndex(m_state->subItem ? altreceteADI->findText(m_state->subItem->item.ADI) : -1);
    edttop->setText(numberText(m_state->edttop));
    mmo1->setFocus();
}

QString Toz_ekle_frm::altreceteText() const
{
    // With nothing selected, the model receives the placeholder text rather than an empty string.
    return altreceteADI->currentIndex() < 0 ? ProductOptions::menuSecim() : altreceteADI->currentText();
}

void Toz_ekle_frm::salonlisteSelectionChanged()
{
    for (QTreeWidgetItem *item : salonliste->selectedItems())
        item->setCheckState(0, Qt::Checked);
}

void Toz_ekle_frm::btnTemizleClick()
{
    if (!m_state)
        return;
    // Only the state and the memo are reset. The list's ticks and the combo keep their choices.
    ProductOptions::Temizle(*m_state);
    mmo1->clear();
    edttop->setText(numberText(m_state->edttop));
}

void Toz_ekle_frm::btnTamamClick()
{
    if (!m_state)
        return;
    QList<int> ticked;
    // Positions are collected in list order, which matches m_model.rows() because FormShow adds
    // one item per row in that order.
    for (int i = 0; i < salonliste->topLevelItemCount(); ++i) {
        if (salonliste->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << i;
    }
    // The model fills the state before the total is shown and the dialog accepted.
    m_model.Tamam(mmo1->toPlainText(), ticked, altreceteText(), *m_state);
    edttop->setText(numberText(m_state->edttop));
    accept();
}

void Toz_ekle_frm::btnIkramClick()
{
    if (!m_state || !m_session)
        return;
    bool granted = false;
    // granted stays false when guarded does not run the call or the model refuses. The dialog then
    // stays open and nothing is accepted.
    guarded(this, m_session->prompts, [this, &granted] { granted = m_model.IkramIsle(*m_session, *m_state); });
    if (!granted)
        return;
    edttop->setText(numberText(m_state->edttop));
    accept();
}

} // namespace jux
