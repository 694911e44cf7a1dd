/*
 * Builds the payment dialog and routes every touch through PaymentModel. The payment tab holds the
 * payments grid, the amount fields and a keypad. The exchange tab holds the currency fields and
 * their own keypad. A row of close commands sits beneath both tabs. Each button, key press, grid
 * edit and currency choice goes through guarded, which runs one model step and then calls
 * syncFromModel; that rewrites the grid, the fields and the hidden carriers, so the widgets keep
 * no amounts of their own. run stores the payable and runs the dialog modally; showEvent then
 * calls FormShow, which hands that payable to the model. Close outcomes pass through afterClose,
 * which accepts only a finished close and otherwise may leave through btnKapatClick.
 */
#include "orders/hesap_frm.h"

#include "core/session/session.h"
#include "core/text/formats.h"
#include "orders/complimentary_close.h"
#include "orders/payment_close.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// Caption shared by the backspace keys of both pages.
const QString kBackspace = QStringLiteral("\u232B");

// Captions here are short; "&Kapat" and "&Fatura" keep their Alt keys.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QSize &minimum)
{
    // Every command and key is built here without auto-default and without focus. Enter therefore
    // never fires a button, and a touch never pulls focus off a field. The expanding size policy
    // lets layouts grow a key beyond `minimum`.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minimum);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = b->font();
    f.setPixelSize(20);
    b->setFont(f);
    return b;
}

// The twelve amount keys, "7" to ".", three to a row; each is named
// `prefix` and its caption (the point `pointName`) and hands its caption
// to `press`.
QGridLayout *amountKeys(QWidget *page, const QString &prefix, const QString &pointName, const QSize &key,
                        const std::function<void(const QString &)> &press)
{
    auto *keys = new QGridLayout;
    keys->setSpacing(6);
    const QStringList captions = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "00", "."};
    for (int i = 0; i < captions.size(); ++i) {
        const QString c = captions.at(i);
        // The point key takes `pointName` rather than prefix plus caption. On the payment page
        // this gives tus7 to tus00 and tusNokta.
        const QString name = c == QLatin1String(".") ? pointName : prefix + c;
        QPushButton *b = button(page, name.toLatin1().constData(), c, key);
        // Index i goes to row i/3, column i%3. For example, index 10 ("00") lands on row 3, column
        // 1, so column 3 stays free for the callers' extra keys.
        keys->addWidget(b, i / 3, i % 3);
        // The caption is captured by value, so each key hands over its own text. `page` is the
        // connection context, so the connection goes away with the page.
        QObject::connect(b, &QPushButton::clicked, page, [press, c] { press(c); });
    }
    return keys;
}

QLineEdit *amountField(QWidget *parent, const char *name)
{
    // A read-only display that starts at "0"; the exchange page makes its quantity field writable
    // afterwards.
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumHeight(44);
    QFont f = e->font();
    f.setPixelSize(24);
    f.setBold(true);
    e->setFont(f);
    return e;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(18);
    l->setFont(f);
    return l;
}

QTableWidgetItem *cell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    // Only the amount column is created editable, because syncFromModel passes true for column 1
    // alone.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    return item;
}

} // namespace

// The flags add only the title hint to CustomizeWindowHint, so there is no close box. Leaving goes
// through Kapat or reject.
Thesap_frm::Thesap_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("hesap_frm"));
    setWindowTitle(QStringLiteral("Hesap Ödeme"));
    outlineDialog(this);

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    sayfalar->addTab(buildPaymentPage(), QStringLiteral("Hesap Ödeme"));
    sayfalar->addTab(buildExchangePage(), QStringLiteral("Döviz Bozdurma"));
    sayfalar->tabBar()->setMinimumHeight(TouchButton::kMinimumHeight);
    sayfalar->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 160px; }"));

    // Shared minimum size for the command row; the buttons may grow past it.
    const QSize command(120, 60);
    btn1 = button(this, "btn1", QStringLiteral("Hesap Al"), command);
    btnSecKapat = button(this, "btnSecKapat", QStringLiteral("Seç Kapat"), command);
    btn_ikram = button(this, "btn_ikram", QStringLiteral("Ikram"), command);
    btn_odenmez = button(this, "btn_odenmez", QStringLiteral("Ödenmez"), command);
    btn7 = button(this, "btn7", QStringLiteral("Oda Kredi"), command);
    btnFatura = button(this, "btnFatura", QStringLiteral("&Fatura"), command);
    btnKapat = button(this, "btnKapat", QStringLiteral("&Kapat"), command);
    // Shown for hotel halls only.
    btn7->hide();
    connect(btn1, &QPushButton::clicked, this, &Thesap_frm::btn1Click);
    connect(btnSecKapat, &QPushButton::clicked, this, &Thesap_frm::btnSecKapatClick);
    connect(btn_ikram, &QPushButton::clicked, this, &Thesap_frm::btn_ikramClick);
    connect(btn_odenmez, &QPushButton::clicked, this, &Thesap_frm::btn_odenmezClick);
    connect(btn7, &QPushButton::clicked, this, &Thesap_frm::btn7Click);
    connect(btnFatura, &QPushButton::clicked, this, &Thesap_frm::btnFaturaClick);
    connect(btnKapat, &QPushButton::clicked, this, &Thesap_frm::btnKapatClick);

    // The command row follows this list's order, btn7 included, so showing or hiding btn7 shifts
    // the buttons after it.
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {btn1, btnSecKapat, btn_ikram, btn_odenmez, btn7, btnFatura, btnKapat})
        commands->addWidget(b);

    auto *all = new QVBoxLayout(this);
    // The caption strip sits above the tabs; FormShow writes the hall and table into it.
    captionStrip = addWindowCaption(this, all);
    all->addWidget(sayfalar, 1);
    all->addLayout(commands);
    resize(980, 700);
    touchControls(this);
}

// Called from the constructor, before any session is set. It creates dbgrd1 and this page's fields
// and wires them to the model.
QWidget *Thesap_frm::buildPaymentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("odeme"));

    dbgrd1 = new QTableWidget(0, 2, page);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setHorizontalHeaderLabels({QStringLiteral("Ödeme"), QStringLiteral("Tutar")});
    dbgrd1->verticalHeader()->hide();
    dbgrd1->verticalHeader()->setMinimumSectionSize(44);
    dbgrd1->verticalHeader()->setDefaultSectionSize(48);
    dbgrd1->horizontalHeader()->setStretchLastSection(true);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only on a double-click or the edit key, so a single touch stays a row choice
    // through cellClicked.
    dbgrd1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    QFont gridFont = dbgrd1->font();
    gridFont.setPixelSize(20);
    dbgrd1->setFont(gridFont);
    // The column is dropped, so a touch on any cell of a row picks that row in the model.
    connect(dbgrd1, &QTableWidget::cellClicked, this, [this](int row, int) { dbgrd1CellClick(row); });
    // syncFromModel's own setItem calls also emit cellChanged; dbgrd1CellChanged ignores those
    // through m_syncing.
    connect(dbgrd1, &QTableWidget::cellChanged, this, &Thesap_frm::dbgrd1CellChanged);

    tutar_ed = amountField(page, "tutar_ed");
    puzeri = amountField(page, "puzeri");
    // The tendered field is read-only, so its clicks are caught in eventFilter to make the keypad
    // type there.
    puzeri->installEventFilter(this);
    p1 = amountField(page, "p1");
    // Hidden carriers of the dialog's state, found by name.
    nakit_ed = new QLineEdit(QStringLiteral("0"), page);
    nakit_ed->setObjectName(QStringLiteral("nakit_ed"));
    // Starts at "5", the text syncFromModel writes for Target::None.
    bak = new QLineEdit(QStringLiteral("5"), page);
    bak->setObjectName(QStringLiteral("bak"));
    tarih = new QDateEdit(page);
    tarih->setObjectName(QStringLiteral("tarih"));
    // The casts give the braced list one element type, QWidget pointers.
    for (QWidget *w : {static_cast<QWidget *>(nakit_ed), static_cast<QWidget *>(bak), static_cast<QWidget *>(tarih)})
        w->hide();

    auto *amounts = new QFormLayout;
    amounts->addRow(caption(QStringLiteral("Tutar"), page), tutar_ed);
    amounts->addRow(caption(QStringLiteral("Alınan"), page), puzeri);
    amounts->addRow(caption(QStringLiteral("Para Üstü"), page), p1);

    auto *left = new QVBoxLayout;
    left->addWidget(dbgrd1, 1);
    left->addLayout(amounts);

    const QSize key(72, 64);
    // Keys are named tus7 … tusNokta; each press reaches keyClick with its caption.
    QGridLayout *keys = amountKeys(page, QStringLiteral("tus"), QStringLiteral("tusNokta"), key,
                                   [this](const QString &c) { keyClick(c); });
    btnSil = button(page, "btnSil", QStringLiteral("Sil"), key);
    btnGeri = button(page, "btnGeri", kBackspace, key);
    btnTumu = button(page, "btnTumu", QStringLiteral("Tümü"), key);
    btnKalan = button(page, "btnKalan", QStringLiteral("Kalan"), key);
    // The four edit keys fill column 3, beside the digit rows 0 to 3.
    keys->addWidget(btnGeri, 0, 3);
    keys->addWidget(btnSil, 1, 3);
    keys->addWidget(btnTumu, 2, 3);
    keys->addWidget(btnKalan, 3, 3);
    // These keys are also guarded, so a model exception is shown and the fields are resynced.
    connect(btnSil, &QPushButton::clicked, this, [this] { guarded([this] { m_model.sil(); }); });
    connect(btnGeri, &QPushButton::clicked, this, [this] { guarded([this] { m_model.backspace(); }); });
    connect(btnTumu, &QPushButton::clicked, this, [this] { guarded([this] { m_model.tumu(); }); });
    connect(btnKalan, &QPushButton::clicked, this, [this] { guarded([this] { m_model.kalan(); }); });

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 3);
    layout->addLayout(keys, 2);
    return page;
}

QWidget *Thesap_frm::buildExchangePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("doviz"));
    dvz = new QComboBox(page);
    dvz->setObjectName(QStringLiteral("dvz"));
    dvz->setMinimumHeight(44);
    QFont comboFont = dvz->font();
    comboFont.setPixelSize(22);
    dvz->setFont(comboFont);
    // Choosing a currency is leaving the field on it: its rate of the day.
    connect(dvz, &QComboBox::activated, this, [this](int index) {
        // activated fires only on a user choice. syncExchange also sets the index under a
        // QSignalBlocker, so a sync never reaches dvzExit.
        guarded([&] { m_model.exchange().dvzExit(dvz->itemText(index)); });
    });
    fiy = amountField(page, "fiy");
    mik = amountField(page, "mik");
    // Typed on the page's keypad or on a keyboard.
    mik->setReadOnly(false);
    // textEdited, unlike textChanged, is not emitted by setText, so syncExchange writing mik back
    // does not loop into the model.
    connect(mik, &QLineEdit::textEdited, this, [this](const QString &text) {
        guarded([&] { m_model.exchange().mikChanged(text); });
    });
    topla = amountField(page, "topla");
    AdvGlassButton1 = button(page, "AdvGlassButton1", QStringLiteral("Kaydet"), QSize(160, 60));
    AdvGlassButton1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(AdvGlassButton1, &QPushButton::clicked, this, &Thesap_frm::AdvGlassButton1Click);
    auto *form = new QFormLayout;
    form->addRow(caption(QStringLiteral("Döviz"), page), dvz);
    form->addRow(caption(QStringLiteral("Günlük Kur"), page), fiy);
    form->addRow(caption(QStringLiteral("Miktar"), page), mik);
    form->addRow(caption(QStringLiteral("Tutar"), page), topla);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(AdvGlassButton1, 0, Qt::AlignRight);
    left->addStretch(1);

    // The quantity's keypad.
    const QSize key(72, 56);
    // The quantity keypad is named dvzTus7 … dvzNokta and feeds the exchange model rather than the
    // payment amounts.
    QGridLayout *keys = amountKeys(page, QStringLiteral("dvzTus"), QStringLiteral("dvzNokta"), key,
                                   [this](const QString &c) { guarded([&] { m_model.exchange().pressKey(c); }); });
    QPushButton *geri = button(page, "dvzGeri", kBackspace, key);
    QPushButton *sil = button(page, "dvzSil", QStringLiteral("Sil"), key);
    keys->addWidget(geri, 0, 3);
    keys->addWidget(sil, 1, 3);
    connect(geri, &QPushButton::clicked, this, [this] { guarded([this] { m_model.exchange().backspace(); }); });
    connect(sil, &QPushButton::clicked, this, [this] { guarded([this] { m_model.exchange().sil(); }); });

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 3);
    layout->addLayout(keys, 2);
    return page;
}

// The dialog needs the session for the caption and the prompts that guarded hands on. The model
// gets the same session.
void Thesap_frm::setSession(Session *session)
{
    m_session = session;
    m_model.setSession(session);
}

// m_closed is reset so a reused dialog does not report the previous table's close. exec blocks
// until accept or reject, and only afterClose's Closed case sets m_closed.
bool Thesap_frm::run(double tutar_ed)
{
    // Kept for FormShow, which runs from showEvent once exec has shown the window.
    m_payable = tutar_ed;
    m_closed = false;
    exec();
    return m_closed;
}

void Thesap_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as the window system restoring the window, skip placement and
    // FormShow, so the model's amounts are not reset.
    if (event->spontaneous())
        return;
    fitOnScreen(this, QSize(980, 700));
    centreOverParent(this);
    FormShow();
}

void Thesap_frm::FormShow()
{
    sayfalar->setCurrentIndex(0);
    dbgrd1->setColumnWidth(0, 200);
    if (m_session)
        captionStrip->setDetail(tableCaption(m_session->ctx.pos_ed, m_session->ctx.masano));
    // The model loads the payable; guarded then writes it into the fields.
    guarded([this] { m_model.FormShow(m_payable); });
}

bool Thesap_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses on the tendered field are acted on. Every event still goes on to the base
    // filter, and this step is followed directly by a sync rather than going through guarded.
    if (watched == puzeri && event->type() == QEvent::MouseButtonPress) {
        m_model.puzeriClick();
        syncFromModel();
    }
    return QDialog::eventFilter(watched, event);
}

void Thesap_frm::keyClick(const QString &caption)
{
    guarded([&] { m_model.pressKey(caption); });
}

void Thesap_frm::dbgrd1CellClick(int row)
{
    guarded([&] { m_model.gridClick(row); });
}

void Thesap_frm::dbgrd1CellChanged(int row, int column)
{
    // Only the amount column feeds the model. Changes made while syncFromModel rewrites the grid
    // are skipped, otherwise each rewritten cell would hand the model its own value back.
    if (m_syncing || column != 1)
        return;
    // A missing item is passed on as empty text.
    const QString text = dbgrd1->item(row, column) ? dbgrd1->item(row, column)->text() : QString();
    // A text that is no amount is put back as it was.
    guarded([&] { m_model.editAmount(row, text); });
}

void Thesap_frm::btn1Click()
{
    CloseResult r;
    // afterClose runs only when the step returned normally; after a throw, r is never looked at.
    if (guarded([&] { r = m_model.hesapAl(); }))
        afterClose(r);
}

void Thesap_frm::btnSecKapatClick()
{
    CloseResult r;
    if (guarded([&] { r = m_model.secKapat(); }))
        afterClose(r);
}

void Thesap_frm::afterClose(const CloseResult &r)
{
    switch (r.outcome) {
    case CloseOutcome::Closed:
        // Set before accept so that run returns true.
        m_closed = true;
        QDialog::accept();
        break;
    // These outcomes leave through btnKapatClick, which runs the model's kapat and rejects, so run
    // returns false.
    case CloseOutcome::NoTable:
    case CloseOutcome::NotPrinted:
    case CloseOutcome::AlreadyClosed:
    case CloseOutcome::ChangedMeanwhile:
        // The bill is not this payment's any more: the main screen shows
        // the table as it is now.
        btnKapatClick();
        break;
    // Every other outcome keeps the dialog open.
    default:
        // Told why; the amounts stay for another try.
        break;
    }
}

void Thesap_frm::btnKapatClick()
{
    // kapat is guarded so a failure is shown, but the dialog rejects whatever kapat does.
    guarded([this] { m_model.kapat(); });
    QDialog::reject();
}

void Thesap_frm::reject()
{
    // Escape and any other reject go the Kapat way, so kapat runs on every exit except an accepted
    // close.
    btnKapatClick();
}

void Thesap_frm::btnFaturaClick()
{
    // Opens the invoice prompt outside the guard; the dialog stays open.
    if (m_session)
        m_session->prompts->invoice();
}

void Thesap_frm::btn_ikramClick()
{
    CloseResult r;
    // The complimentary close uses the free operation on the session rather than the model. The
    // session is dereferenced, so setSession must come first.
    if (guarded([&] { r = jux::btn_ikramClick(*m_session); }))
        afterClose(r);
}

void Thesap_frm::btn_odenmezClick()
{
    CloseResult r;
    if (guarded([&] { r = jux::btn_odenmezClick(*m_session); }))
        afterClose(r);
}

void Thesap_frm::btn7Click()
{
    CloseResult r;
    // btn7 is visible only while the model's odaKredi() is true; syncFromModel sets that.
    if (guarded([&] { r = m_model.odaKrediClick(); }))
        afterClose(r);
}

void Thesap_frm::AdvGlassButton1Click()
{
    // Starts as not recorded, so a throwing step counts as a failure. Focus returns to the
    // currency list only after a recording, ready for the next entry.
    ExchangeOutcome r = ExchangeOutcome::CurrencyMissing;
    if (guarded([&] { r = m_model.exchange().kaydet(); }) && r == ExchangeOutcome::Recorded)
        dvz->setFocus();
}

bool Thesap_frm::guarded(const std::function<void()> &step)
{
    // Syncs even after a failed step, so the fields show the model as it is after a rejected or
    // partial change. Returns the guard's verdict.
    const bool ok = jux::guarded(this, m_session ? m_session->prompts : nullptr, step);
    syncFromModel();
    return ok;
}

void Thesap_frm::syncFromModel()
{
    // Set for the whole rewrite, the exchange page included, so cell and text signals raised by
    // the sync are not taken as user edits.
    m_syncing = true;
    tutar_ed->setText(m_model.tutar_ed());
    const QList<PaymentRow> &rows = m_model.rows();
    // The grid grows or shrinks to the model's rows, and every item is replaced on each sync.
    dbgrd1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        dbgrd1->setItem(r, 0, cell(rows.at(r).odeme, false));
        dbgrd1->setItem(r, 1, cell(Formats::money(rows.at(r).tutar), true));
        dbgrd1->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The model's current row is selected only when there is a row to select.
    if (!rows.isEmpty())
        dbgrd1->selectRow(m_model.current());
    nakit_ed->setText(m_model.nakit_ed());
    puzeri->setText(m_model.puzeri());
    p1->setText(m_model.p1());
    // The keypad target is mirrored into the hidden bak field: Amount gives "1", Tendered "3",
    // None "5".
    switch (m_model.bak()) {
    case PaymentModel::Target::Amount:
        bak->setText(QStringLiteral("1"));
        break;
    case PaymentModel::Target::Tendered:
        bak->setText(QStringLiteral("3"));
        break;
    case PaymentModel::Target::None:
        bak->setText(QStringLiteral("5"));
        break;
    }
    tarih->setDate(m_model.tarih());
    btn7->setVisible(m_model.odaKredi());
    syncExchange();
    m_syncing = false;
}

void Thesap_frm::syncExchange()
{
    const ExchangeModel &e = m_model.exchange();
    QStringList shown;
    for (int i = 0; i < dvz->count(); ++i)
        shown << dvz->itemText(i);
    // The list is rebuilt only when its items differ, with signals blocked. An ordinary sync
    // therefore neither clears the choice nor fires a currency change.
    if (shown != e.currencies()) {
        const QSignalBlocker quiet(dvz);
        dvz->clear();
        dvz->addItems(e.currencies());
    }
    if (dvz->currentText() != e.dvz()) {
        const QSignalBlocker quiet(dvz);
        // indexOf gives -1 for a currency that is not listed, and setCurrentIndex(-1) leaves no
        // item chosen.
        dvz->setCurrentIndex(int(e.currencies().indexOf(e.dvz())));
    }
    fiy->setText(e.fiy());
    // Written only when different, so typing in mik keeps its cursor where it is.
    if (mik->text() != e.mik())
        mik->setText(e.mik());
    topla->setText(e.topla());
}

} // namespace jux
