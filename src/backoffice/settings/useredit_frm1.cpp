/*
 * Builds the users window and connects its form and lists to the user-account functions. Kaydet
 * sends the typed name, code and role to addUser, and Kayıt Sil asks first and then calls
 * deleteUser with the typed name. Both run inside guarded, reload the users list and reset the
 * form. A double-click copies a listed user into the form and switches the buttons to delete or
 * leave. A cell edited in the users list goes through writeUserField to setUserField. Without
 * setSession, the Kaydet, Sil and list-edit handlers return at once.
 */
#include "backoffice/settings/useredit_frm1.h"

#include "backoffice/settings/user_accounts.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "domain/listed_row.h"
#include "widgets/window_close.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/labeled_edit.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// These are the results the delete question's buttons return; btndelClick deletes only on kEvet.
constexpr int kEvet = 6;
constexpr int kHayir = 7;
// This limits what can be typed into the name and code fields.
constexpr int kFieldLength = 50;
const QSize kSize(1000, 720);

QList<GridColumn> userColumns()
{
    return {
        GridColumn::text(QStringLiteral("username"), QStringLiteral("Kullanıcı Adı")),
        GridColumn::text(QStringLiteral("bolum"), QStringLiteral("Görevi")),
        GridColumn::password(QStringLiteral("pwd"), QStringLiteral("Kodu")).editing(),
        GridColumn::flag(QStringLiteral("yonetim"), QStringLiteral("Yonetim")).editing(),
        GridColumn::flag(QStringLiteral("iade"), QStringLiteral("iade")).editing(),
        GridColumn::flag(QStringLiteral("htrans"), QStringLiteral("H.Transfer")).editing(),
        GridColumn::flag(QStringLiteral("uikram"), QStringLiteral("U.Ikram")).editing(),
        GridColumn::flag(QStringLiteral("fdegis"), QStringLiteral("F.Degis")).editing(),
        GridColumn::flag(QStringLiteral("ind"), QStringLiteral("Ind")).editing(),
        GridColumn::flag(QStringLiteral("servis"), QStringLiteral("Servis")).editing(),
        GridColumn::flag(QStringLiteral("hesap"), QStringLiteral("Hesap")).editing(),
        GridColumn::flag(QStringLiteral("cari"), QStringLiteral("Cari Kasa Yetki")).editing(),
    };
}

// Builds one captioned edit with the shared length limit and a touch-sized height, so both form
// fields look and behave alike.
LabeledEdit *field(QWidget *parent, const char *name, const QString &caption)
{
    auto *e = new LabeledEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->EditLabel()->setText(caption);
    e->edit()->setMaxLength(kFieldLength);
    e->edit()->setMinimumHeight(TouchButton::kMinimumHeight);
    return e;
}

} // namespace

Tuseredit_frm1::Tuseredit_frm1(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("useredit_frm1"), {.placement = WindowPlacement::Fitted, .size = kSize}, parent)
{
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlama"));

    username = field(this, "username", QStringLiteral("Kullanıcı Adı"));
    pwd = field(this, "pwd", QStringLiteral("Kodu"));
    // A code shows as dots.
    pwd->edit()->setEchoMode(QLineEdit::Password);
    bolum = new QComboBox(this);
    bolum->setObjectName(QStringLiteral("bolum"));
    bolum->addItems({QStringLiteral("Kasiyer"), QStringLiteral("Garson"), QStringLiteral("Admin")});
    bolum->setMinimumHeight(TouchButton::kMinimumHeight);
    auto *bolumLabel = new QLabel(QStringLiteral("Görevi"), this);
    bolumLabel->setObjectName(QStringLiteral("Label3"));
    bolumLabel->setBuddy(bolum);

    // Auto-default is off, so that Enter in a field never presses a button of this dialog;
    // keyPressEvent moves the focus instead.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new TouchButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(140);
        return b;
    };
    btnpost = button("btnpost", QStringLiteral("&Kaydet"));
    btndel = button("btndel", QStringLiteral("Kayıt &Sil"));
    btncancel = button("btncancel", QStringLiteral("Çıkış"));
    // Nothing is loaded yet, so there is nothing to delete.
    btndel->setEnabled(false);
    connect(btnpost, &QPushButton::clicked, this, &Tuseredit_frm1::btnpostClick);
    connect(btndel, &QPushButton::clicked, this, &Tuseredit_frm1::btndelClick);
    connect(btncancel, &QPushButton::clicked, this, &Tuseredit_frm1::btncancelClick);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    users()->setColumns(userColumns());
    // writeUserField reads auto_no from the row to find which user to update.
    users()->setKeyField(QStringLiteral("auto_no"));
    cxGrid1->showFilterRow();
    auto *filterCaption = new QLabel(QStringLiteral("Filtrele"), this);
    filterCaption->setObjectName(QStringLiteral("Filtrele"));
    auto *liste = new QWidget(this);
    liste->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *listeLayout = new QVBoxLayout(liste);
    listeLayout->addWidget(filterCaption);
    listeLayout->addWidget(cxGrid1);
    cxPageControl1->addTab(liste, QStringLiteral("Liste"));
    connect(users(), &QAbstractItemView::doubleClicked, this, &Tuseredit_frm1::cxGrid1DblClick);

    cxGrid2 = new GridPanel(QStringLiteral("cxGrid2"), this);
    staff()->setColumns({GridColumn::text(QStringLiteral("ARACNO"), QStringLiteral("Personel")).editing()});
    staff()->setKeyField(QStringLiteral("Q_UID"));
    // Staff rows are added and saved through the navigator rather than cell by cell.
    cxGrid2->showNavigator(GridNavigator::Moves | GridNavigator::Insert | GridNavigator::Post | GridNavigator::Cancel);
    cxPageControl1->addTab(cxGrid2, QStringLiteral("Servis Personeli"));

    auto *fields = new QHBoxLayout;
    fields->addWidget(username, 2);
    fields->addWidget(pwd, 1);
    auto *role = new QVBoxLayout;
    role->setSpacing(2);
    role->addWidget(bolumLabel);
    role->addWidget(bolum);
    fields->addLayout(role, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnpost);
    buttons->addWidget(btndel);
    buttons->addWidget(btncancel);
    buttons->addStretch();
    // "Çıkış" leaves the loaded user; the window closes with its own button.
    buttons->addWidget(closeButton(this));
    auto *all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(buttons);
    all->addWidget(cxPageControl1, 1);
    // Edits still unsaved in the staff list are dropped when the window closes.
    cancelOnClose({staff()});
}

DataGrid *Tuseredit_frm1::users() const
{
    return cxGrid1->grid();
}

DataGrid *Tuseredit_frm1::staff() const
{
    return cxGrid2->grid();
}

// The session is kept even when it has no data connection; the grids are then left without a
// source, and only the handlers' checks of m_session stand between them and the database.
void Tuseredit_frm1::setSession(Session *session)
{
    m_session = session;
    if (!session || !session->data)
        return;
    m_users = new BoundQueryModel(*session->data, this);
    m_users->setObjectName(QStringLiteral("oku"));
    m_users->setStatement(QStringLiteral("SELECT * FROM Q_Userkontrol ORDER BY username, auto_no"));
    users()->setSource(m_users);
    users()->setPrompts(session->prompts);
    users()->gridModel()->setTextTable(QStringLiteral("Q_Userkontrol"));
    // Each value typed or ticked in the users list is saved through writeUserField; a false return
    // means it was not saved.
    users()->gridModel()->setWriter(
        [this](int row, const QString &field, const QVariant &value) { return writeUserField(row, field, value); });

    m_staff = new BoundTableModel(*session->data, QStringLiteral("Q_U_Arac"), this);
    m_staff->setObjectName(QStringLiteral("arac"));
    staff()->setSource(m_staff);
    staff()->setPrompts(session->prompts);
}

void Tuseredit_frm1::FormClose()
{
    // Closing the window closes the users' query (what the staff list
    // still holds unsaved is dropped with the grids).
    if (m_users)
        m_users->clear();
}

void Tuseredit_frm1::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next field; Esc closes the window (QDialog).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (username->isAncestorOf(focusWidget()) || pwd->isAncestorOf(focusWidget()) || focusWidget() == bolum)) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Clears the form the way resetForm does, but leaves the delete button as it is, then reads both
// lists again.
void Tuseredit_frm1::FormShow()
{
    btnpost->setEnabled(true);
    btncancel->setEnabled(false);
    username->setText(QString());
    pwd->setText(QString());
    bolum->setCurrentIndex(0);
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        users()->reload();
        staff()->reload();
    });
}

void Tuseredit_frm1::reloadUsers()
{
    // Callers run this only after checking m_session, since it dereferences the session without a
    // check.
    guarded(this, m_session->prompts, [this] { users()->reload(); });
}

void Tuseredit_frm1::resetForm()
{
    btndel->setEnabled(false);
    btnpost->setEnabled(true);
    btncancel->setEnabled(false);
    username->setText(QString());
    pwd->setText(QString());
    bolum->setCurrentIndex(0);
}

void Tuseredit_frm1::tell(const QString &text)
{
    m_session->prompts->message(text);
}

void Tuseredit_frm1::btnpostClick()
{
    // Kaydet is disabled while a listed user is loaded, so this only adds new users.
    if (!m_session || !btnpost->isEnabled())
        return;
    const UserEntry entry{username->text(), pwd->text(), bolum->currentText()};
    UserRefusal refusal;
    // A false from guarded stops here, with no reload and with the form left as typed.
    if (!guarded(this, m_session->prompts, [&] { refusal = addUser(m_session->db(), entry); }))
        return;
    // The list is read again even on a refusal, so that it shows users another terminal may have
    // added.
    reloadUsers();
    if (refusal.refused()) {
        tell(refusal.text);
        if (refusal.field == UserRefusal::Field::Name)
            username->setFocus();
        else if (refusal.field == UserRefusal::Field::Code)
            pwd->setFocus();
        return;
    }
    resetForm();
}

void Tuseredit_frm1::btndelClick()
{
    if (!m_session)
        return;
    // The name is read from the field as it now stands, so a name edited after loading is the one
    // deleted.
    const QString name = username->text();
    TaskDialog ask = dikkat(TaskDialog::Icon::Question,
                            name + QStringLiteral("  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?"));
    ask.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    // The default answer is Hayır, so that Enter alone does not delete.
    ask.defaultResult = kHayir;
    if (m_session->prompts->taskDialog(ask) != kEvet)
        return;
    UserDeletion done;
    if (!guarded(this, m_session->prompts, [&] { done = deleteUser(m_session->db(), name); }))
        return;
    // When no row was removed, the person is told the user was already gone; the list is still
    // reloaded and the form reset.
    if (done.users == 0)
        tell(listedRowGoneText());
    reloadUsers();
    // This warning shows only when form permissions stored under that name were removed too.
    if (done.formRows > 0)
        m_session->prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Kullanıcı Kayıtları Silindi !!!")));
    resetForm();
}

void Tuseredit_frm1::btncancelClick()
{
    resetForm();
}

void Tuseredit_frm1::cxGrid1DblClick()
{
    const int row = users()->currentRow();
    if (row < 0)
        return;
    username->setText(users()->value(row, QStringLiteral("username")).toString());
    pwd->setText(users()->value(row, QStringLiteral("pwd")).toString());
    const int role = bolum->findText(users()->value(row, QStringLiteral("bolum")).toString());
    // A role that is not in the combo box falls back to the first entry, Kasiyer.
    bolum->setCurrentIndex(role < 0 ? 0 : role);
    // This disables Kaydet, so the loaded user cannot be added a second time; Çıkış returns the
    // form to a new user.
    btnpost->setEnabled(false);
    btncancel->setEnabled(true);
    btndel->setEnabled(true);
}

bool Tuseredit_frm1::writeUserField(int row, const QString &field, const QVariant &value)
{
    if (!m_session || !isUserListField(field))
        return false;
    // The id comes from the source model, so the visible row is mapped back to the user it shows.
    const qint64 id = users()->gridModel()->sourceValue(row, QStringLiteral("auto_no")).toLongLong();
    UserRefusal refusal;
    if (!guarded(this, m_session->prompts, [&] { refusal = setUserField(m_session->db(), id, field, value); }))
        return false;
    // A refused code keeps the focus in the list without a reload; the typed value is simply not
    // saved.
    if (refusal.refused()) {
        tell(refusal.text);
        // A user gone meanwhile: the list is read again once the editor
        // that typed the value has closed.
        if (refusal.field == UserRefusal::Field::None)
            QTimer::singleShot(0, this, [this] { reloadUsers(); });
        return false;
    }
    return true;
}

} // namespace jux
