/*
 * A touch dialog for picking a customer account or an occupied room, and for cancelling the
 * customer, updating balances or adding a customer. Each showing resets the choice, clears both
 * searches without running them, reads the rooms, reads every account into m_index and computes
 * the search's matches. Only a window of kShownCards matches becomes cards; reaching the bottom of
 * the scroll bar appends the next window, and a letter key moves the window to its first match.
 * Database steps run through guarded, which needs setSession first and reports a DbError instead
 * of passing it on. A chosen account is kept in m_sec only once chooseCustomer accepts it.
 */
#include "orders/carisec_frm.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_keyboard.h"
#include "orders/yenimusteri_frm.h"
#include "widgets/window_caption.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace jux {

namespace {

QListWidget *cardList(const char *name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setViewMode(QListView::IconMode);
    l->setFlow(QListView::LeftToRight);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->setMovement(QListView::Static);
    // Each grid cell is 8 pixels larger than a card's size hint, which leaves room between the
    // bordered cards.
    l->setGridSize(QSize(232, 128));
    l->setUniformItemSizes(true);
    l->setWordWrap(true);
    l->setSpacing(4);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFocusPolicy(Qt::NoFocus);
    l->setStyleSheet(QStringLiteral("QListView::item { border: 1px solid #9aa3ad; border-radius: 6px; padding: 4px; }"
                                    "QListView::item:selected { background: #2f6fb3; color: white; }"));
    return l;
}

// A card's lines are joined into one item text, and the whole card is shown in bold.
QListWidgetItem *card(const QStringList &lines, QListWidget *list)
{
    auto *item = new QListWidgetItem(lines.join(u'\n'), list);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    item->setSizeHint(QSize(224, 120));
    QFont bold = list->font();
    bold.setBold(true);
    item->setFont(bold);
    return item;
}

// Restores the cursor however the step ends.
struct BusyCursor
{
    // Being an object, it also restores the cursor when a DbError unwinds the step.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

Tcarisec_frm::Tcarisec_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("carisec_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Müşteri Seçimi"));

    QFont editFont = font();
    editFont.setPixelSize(20);
    auto search = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumHeight(44);
        e->setFont(editFont);
        // Each search field is filtered so that touching it brings up the on-screen keyboard.
        e->installEventFilter(this);
        return e;
    };
    Edit2 = search("Edit2");
    edt1 = search("edt1");
    connect(Edit2, &QLineEdit::textChanged, this,
            [this](const QString &t) { searchChanged(CustomerSearch::Field::Name, t); });
    connect(edt1, &QLineEdit::textChanged, this,
            [this](const QString &t) { searchChanged(CustomerSearch::Field::Code, t); });
    auto *searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Cari Ünvan"), this));
    searches->addWidget(Edit2, 2);
    searches->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this));
    searches->addWidget(edt1, 1);

    harfler = new QWidget(this);
    harfler->setObjectName(QStringLiteral("harfler"));
    // Two rows of thirteen: one row leaves a 1024 pixel screen no room for
    // keys a fingertip wide.
    auto *letters = new QGridLayout(harfler);
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(2);
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    for (int i = 0; i < alphabet.size(); ++i) {
        const QString letter = alphabet.at(i);
        QPushButton *b = touchButton(harfler, QString(), letter, QSize(44, 44));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, letter] { letterClick(letter); });
        // A letter's index fills the rows: 'n' at index 13 goes to row 1, column 0.
        letters->addWidget(b, i / 13, i % 13);
    }

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    // The page tabs are touched too.
    sayfalar->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 150px; }"));
    kartlar = cardList("kartlar", sayfalar);
    odalar = cardList("odalar", sayfalar);
    connect(odalar, &QListWidget::itemDoubleClicked, this, &Tcarisec_frm::odalarDblClick);
    // Reaching the bottom of the card list loads the next window of matches.
    connect(kartlar->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == kartlar->verticalScrollBar()->maximum())
            showMoreCards();
    });
    sayfalar->addTab(kartlar, QStringLiteral("Cari Kartlar"));
    sayfalar->addTab(odalar, QStringLiteral("Rooms"));

    otom = new TouchKeyboard(this);
    otom->setObjectName(QStringLiteral("otom"));
    // The keyboard types into the two search fields and stays hidden until one of them is touched.
    otom->setTargets({Edit2, edt1});
    otom->hide();

    btnYeniMusteri = touchButton(this, QStringLiteral("btnYeniMusteri"), QStringLiteral("&Yeni Müşteri"), QSize(140, 56));
    btnBAGuncelle = touchButton(this, QStringLiteral("btnBAGuncelle"), QStringLiteral("B/A Güncelle"), QSize(140, 56));
    btnCariIptal = touchButton(this, QStringLiteral("btnCariIptal"), QStringLiteral("Cari Iptal"), QSize(140, 56));
    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("&Kapat"), QSize(140, 56));
    btnSec = touchButton(this, QStringLiteral("btnSec"), QStringLiteral("&Seç"), QSize(140, 56));
    connect(btnYeniMusteri, &QPushButton::clicked, this, &Tcarisec_frm::btnYeniMusteriClick);
    connect(btnBAGuncelle, &QPushButton::clicked, this, &Tcarisec_frm::btnBAGuncelleClick);
    connect(btnCariIptal, &QPushButton::clicked, this, &Tcarisec_frm::btnCariIptalClick);
    // Closing rejects the dialog without choosing, so sec() stays empty.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSec, &QPushButton::clicked, this, &Tcarisec_frm::btnSecClick);
    auto *commands = new QHBoxLayout;
    commands->addWidget(btnYeniMusteri);
    commands->addWidget(btnBAGuncelle);
    commands->addWidget(btnCariIptal);
    commands->addStretch();
    commands->addWidget(btnKapat);
    commands->addWidget(btnSec);

    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addLayout(searches);
    all->addWidget(harfler);
    all->addWidget(sayfalar, 1);
    all->addWidget(otom);
    all->addLayout(commands);
    resize(980, 700);
}

void Tcarisec_frm::run()
{
    // Only the name field is cleared here; FormShow clears both fields again when the dialog
    // appears.
    Edit2->clear();
    exec();
}

void Tcarisec_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as the window system showing the dialog again, neither move it
    // nor reload the data.
    if (!event->spontaneous()) {
        centreOverParent(this);
        FormShow();
    }
}

void Tcarisec_frm::hideEvent(QHideEvent *event)
{
    // Hiding the keyboard here means it does not reappear on the next showing until a field is
    // touched.
    otom->hide();
    QDialog::hideEvent(event);
}

void Tcarisec_frm::FormShow()
{
    // A choice from an earlier showing does not survive into this one.
    m_sec.reset();
    {
        // Emptied fields list every account; the search, once made, stays
        // a search, so the cash accounts stay on the list.
        const QSignalBlocker a(Edit2);
        const QSignalBlocker b(edt1);
        Edit2->clear();
        edt1->clear();
        m_search.text.clear();
    }
    sayfalar->setCurrentIndex(0);
    // A database error while reading the rooms leaves the rooms list empty, but the accounts are
    // still read.
    guarded([this] {
        m_rooms = readRooms(m_session->db());
        odalar->clear();
        for (const Room &r : std::as_const(m_rooms))
            card({r.odano, r.musteriadi, r.pansiyon, r.uyruk}, odalar);
    });
    reload();
    Edit2->setFocus();
}

bool Tcarisec_frm::guarded(const std::function<void()> &step)
{
    // Without a session no step runs and the result is false. Only DbError is caught; any other
    // exception passes on to the caller.
    if (!m_session)
        return false;
    try {
        step();
        return true;
    } catch (const DbError &e) {
        m_session->prompts->message(e.message());
        return false;
    }
}

void Tcarisec_frm::reload()
{
    // On a database error the index keeps what it held and the cards are rebuilt from that.
    guarded([this] { m_index.reset(readCustomers(m_session->db())); });
    fillCards();
}

void Tcarisec_frm::fillCards()
{
    // The search is matched against every account; matches are positions in m_index.all() and are
    // later turned into cards window by window.
    m_matches = m_index.matching(m_search);
    showCardsFrom(0);
}

namespace {

void addCard(const CustomerAccount &c, QListWidget *list)
{
    card({c.HESADI, QStringLiteral("Grup: ") + c.Grup, QStringLiteral("A.İnd.: ") + Formats::money(c.auto_ind),
          QStringLiteral("Üst Limit: ") + Formats::money(c.ustlimit),
          QStringLiteral("Bakiye: ") + Formats::money(c.Bakiye)},
         list);
}

} // namespace

void Tcarisec_frm::showCardsFrom(qsizetype first)
{
    // Only the cards on show are built: a letter typed over a hundred
    // thousand accounts builds a page of them, not every one.
    m_first = std::clamp<qsizetype>(first, 0, m_matches.size());
    m_cards.clear();
    {
        // Clearing sets the scroll bar to 0, which equals its maximum on an empty list; with
        // signals blocked that cannot load the same window a second time.
        const QSignalBlocker quiet(kartlar->verticalScrollBar());
        kartlar->clear();
    }
    showMoreCards();
}

void Tcarisec_frm::showMoreCards()
{
    // The next window starts after the cards on show. For example, m_first 0 with 200 cards and
    // 450 matches gives from = 200 and to = 400.
    const qsizetype from = m_first + m_cards.size();
    const qsizetype to = std::min<qsizetype>(from + kShownCards, m_matches.size());
    if (from >= to)
        return;
    // Adding items moves the scroll bar's maximum; blocking it keeps showMoreCards from calling
    // itself while the items are added.
    const QSignalBlocker quiet(kartlar->verticalScrollBar());
    // Repainting is held off until every card of the window is in.
    kartlar->setUpdatesEnabled(false);
    for (qsizetype i = from; i < to; ++i) {
        const CustomerAccount &c = m_index.all().at(m_matches.at(i));
        m_cards.append(c);
        addCard(c, kartlar);
    }
    kartlar->setUpdatesEnabled(true);
}

void Tcarisec_frm::searchChanged(CustomerSearch::Field field, const QString &text)
{
    // Each keystroke restarts the list at the first match and returns to the account tab.
    m_search.typed(field, text);
    fillCards();
    sayfalar->setCurrentIndex(0);
}

void Tcarisec_frm::letterClick(const QString &letter)
{
    // Searches only the current matches; a negative answer means no match starts with the letter,
    // and nothing changes.
    qsizetype at = m_index.firstWithInitial(m_matches, letter);
    if (at < 0)
        return;
    // A letter whose first card is not on show yet shows the cards from it.
    if (at < m_first || at >= m_first + m_cards.size())
        showCardsFrom(at);
    // The match position becomes a row of the window. For example, a first 'm' at match 530 with
    // cards 0 to 199 on show reloads from 530, giving row 0; at match 120 it stays row 120.
    at -= m_first;
    sayfalar->setCurrentIndex(0);
    kartlar->setCurrentRow(int(at));
    kartlar->scrollToItem(kartlar->item(int(at)), QAbstractItemView::PositionAtTop);
}

bool Tcarisec_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Touching a search field brings up the keyboard.
    if ((watched == Edit2 || watched == edt1) && event->type() == QEvent::MouseButtonPress)
        otom->show();
    // The press still goes to the field, so the cursor lands where it was touched.
    return QDialog::eventFilter(watched, event);
}

void Tcarisec_frm::btnSecClick()
{
    // On the rooms tab the button chooses the room, just as a double-click does.
    if (sayfalar->currentWidget() == odalar) {
        odalarDblClick();
        return;
    }
    const int row = kartlar->currentRow();
    if (row < 0 || row >= m_cards.size())
        return;
    // The account is copied before chooseCustomer runs.
    const CustomerAccount chosen = m_cards.at(row);
    bool taken = false;
    guarded([&] { taken = chooseCustomer(*m_session, chosen); });
    // A refusal or a database error keeps the dialog open and leaves m_sec unset.
    if (!taken)
        return;
    m_sec = chosen;
    accept();
}

void Tcarisec_frm::odalarDblClick()
{
    const int row = odalar->currentRow();
    // Needs a session and a current room row, and does nothing otherwise; the room is not kept in
    // m_sec.
    if (!m_session || row < 0 || row >= m_rooms.size())
        return;
    chooseRoom(*m_session, m_rooms.at(row));
    accept();
}

void Tcarisec_frm::btnCariIptalClick()
{
    // The dialog closes only if the cancellation ran without a database error.
    if (guarded([this] { cariIptal(*m_session); }))
        accept();
}

void Tcarisec_frm::btnBAGuncelleClick()
{
    // A declined question ends the step before anything is written.
    guarded([this] {
        if (!askBalanceUpdate(*m_session))
            return;
        const BusyCursor busy;
        updateBalances(m_session->db());
        m_index.reset(readCustomers(m_session->db()));
    });
    // Runs whatever the step's outcome, so the cards show the index as it now stands.
    fillCards();
}

void Tcarisec_frm::btnYeniMusteriClick()
{
    // Nothing happens until setNewCustomerWindow has given a window.
    if (!m_newCustomer)
        return;
    m_newCustomer->exec();
    // The new account is on the cards at once.
    reload();
}

} // namespace jux
