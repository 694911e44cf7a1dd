/*
 * Builds the administration window: an SQL editor, a read-only result grid, a ticking date label
 * and a grid of ten buttons. The buttons run typed SQL, two maintenance statements, a backup,
 * sales deletion, a new installation, an administrator-code change and two repair commands.
 * setSession supplies the session and also sets the engine's own vacuum statement and the editor's
 * engine. The SQL run, both maintenance buttons, sales deletion, new installation and the code
 * change pass administratorConfirms first. Database failures become messages through failureText
 * or guarded.
 */
#include "backoffice/administration/bexo_frm.h"

#include "backoffice/administration/admin_gate.h"
#include "backoffice/administration/data_reset.h"
#include "backoffice/administration/database_backup.h"
#include "backoffice/administration/sql_editor.h"
#include "backoffice/administration/typed_sql.h"
#include "core/db/db_error.h"
#include "core/session/session.h"
#include "core/session/wait_notice.h"
#include "widgets/window_close.h"
#include "domain/admin_code.h"
#include "widgets/report_component.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jux {

namespace {

// The window's fixed size, passed to the base class with Fitted placement.
const QSize kSize(1000, 700);

// The wait cursor for as long as a long run lasts.
class BusyCursor
{
public:
    // Qt stacks override cursors, so the restore in the destructor undoes exactly the one set
    // here, even when the work throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// The extra words the SQL editor offers for completion, given to it when it is built.
QStringList Tbexo_frm::completionWords()
{
    return {QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("between"),
            QStringLiteral("case"),   QStringLiteral("begin"), QStringLiteral("go"),
            QStringLiteral("end"),    QStringLiteral("delete"), QStringLiteral("update")};
}

Tbexo_frm::Tbexo_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("bexo_frm"),
                       {.placement = WindowPlacement::Fitted, .size = kSize, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Admin"));

    mmo1 = new SqlEditor(completionWords(), this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    grdsonuc = new QTableWidget(this);
    grdsonuc->setObjectName(QStringLiteral("grdsonuc"));
    grdsonuc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdsonuc->setWordWrap(false);
    grdsonuc->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdsonuc->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdsonuc->verticalHeader()->setMinimumSectionSize(40);
    grdsonuc->verticalHeader()->setDefaultSectionSize(40);
    grdsonuc->horizontalHeader()->setMinimumHeight(40);
    DateLabel1 = new QLabel(this);
    DateLabel1->setObjectName(QStringLiteral("DateLabel1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // "VACUUM" stays only until setSession replaces it with the engine's own vacuum statement; the
    // field is never shown and only feeds the BAKIM-2 button.
    Edit1->setText(QStringLiteral("VACUUM"));
    Edit1->hide();

    auto *buttons = new QGridLayout;
    int at = 0;
    // Each call creates one button, connects it to its handler and puts it in the next cell of a
    // five-column grid; for example the tenth button, at = 9, lands in row 9/5 = 1, column 9%5 =
    // 4.
    auto button = [this, buttons, &at](QPushButton *&b, const char *name, const QString &caption, void (Tbexo_frm::*run)()) {
        b = new TouchButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b, at / 5, at % 5);
        ++at;
    };
    button(btncalistir, "btncalistir", QStringLiteral("ÇALIŞTI&R "), &Tbexo_frm::btncalistirClick);
    button(btnbakim1, "btnbakim1", QStringLiteral("BAKIM-1"), &Tbexo_frm::btnbakim1Click);
    button(btnbakim2, "btnbakim2", QStringLiteral("BAKIM-2"), &Tbexo_frm::btnbakim2Click);
    button(btnbackup, "btnbackup", QStringLiteral("DATABASE BACKUP"), &Tbexo_frm::btnbackupClick);
    button(btnrapor, "btnrapor", QStringLiteral("Rapor Tasarım "), &Tbexo_frm::btnraporClick);
    button(btnsatissil, "btnsatissil", QStringLiteral("Satışları Sil"), &Tbexo_frm::btnsatissilClick);
    button(btnyenikurulum, "btnyenikurulum", QStringLiteral("Yeni Kurulum"), &Tbexo_frm::btnyenikurulumClick);
    button(btnfixpda, "btnfixpda", QStringLiteral("Fix Pda"), &Tbexo_frm::btnfixpdaClick);
    button(btnsayac, "btnsayac", QStringLiteral("Sayac Sıfırla"), &Tbexo_frm::btnsayacClick);
    button(btnyonetici, "btnyonetici", QStringLiteral("Yönetici Kodu"), &Tbexo_frm::btnyoneticiClick);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(mmo1, 1);
    pageLayout->addWidget(grdsonuc, 1);
    pageLayout->addWidget(DateLabel1);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(Edit1);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(page, QStringLiteral("SQL"));
    auto *all = new QVBoxLayout(this);
    all->addWidget(cxPageControl1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton(this));
    all->addLayout(bottom);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks once a second, but only while the window is shown: FormShow starts the timer and
    // FormClose stops it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tbexo_frm::Timer1Timer);
}

void Tbexo_frm::setSession(Session *session)
{
    m_session = session;
    // Without a session or its data module, the hidden field keeps "VACUUM" and the editor keeps
    // whatever engine it had.
    if (session && session->data) {
        Edit1->setText(maintenanceStatement(session->data->engine(), Maintenance::Vacuum));
        mmo1->setEngine(session->data->engine());
    }
}

void Tbexo_frm::FormShow()
{
    // Filling the label at once keeps it from showing old or empty text during the second before
    // the first tick.
    Timer1Timer();
    Timer1->start();
}

void Tbexo_frm::FormClose()
{
    Timer1->stop();
}

void Tbexo_frm::Timer1Timer()
{
    // Falls back to the system time when no session or clock is set, so the label still works
    // before setSession.
    const QDateTime now = m_session && m_session->clock ? m_session->clock->now() : QDateTime::currentDateTime();
    // The date in the program's own form, its points standing also
    // between date and time and in the time.
    DateLabel1->setText(now.toString(QStringLiteral("dd.MM.yyyy.HH.mm.ss")));
}

void Tbexo_frm::tell(const QString &text)
{
    // Dereferences the session and its prompts directly; each caller in this file reaches it only
    // after checking m_session.
    m_session->prompts->message(text);
}

namespace {

// The server refused the statement because the program's role may not run
// it (PostgreSQL's CHECKPOINT wants a superuser or the pg_checkpoint role;
// the program's role is neither), which no change to the statement mends.
bool refusedForWantOfRights(const DbError &e)
{
    // Matches on the server's detail text, so a refusal worded differently is treated as an
    // ordinary coding failure.
    const QString d = e.detail();
    return d.contains(QLatin1String("must be superuser")) || d.contains(QLatin1String("permission denied"))
        || d.contains(QLatin1String("privileges of pg_"));
}

} // namespace

QString Tbexo_frm::failureText(const DbError &e) const
{
    // The database's own words are in the log.
    qWarning("%s", qPrintable(e.detail()));
    // Only a rights refusal names the database user, taken from the connection's target.
    return refusedForWantOfRights(e)
        ? QStringLiteral("Bu işlem sunucuda daha fazla yetki ister: veritabanı kullanıcısı %1 buna yetkili "
                         "değil. Sunucunun yöneticisi çalıştırabilir.")
              .arg(m_session->db().target().user)
        : QStringLiteral("KODLAMA HATASI");
}

void Tbexo_frm::runConfirmed(const std::function<void()> &work)
{
    // A refusal or cancel at the gate returns silently; "Tamamlandı" is told only when the work
    // ran without a DbError.
    if (!m_session || !administratorConfirms(*m_session))
        return;
    try {
        // The cursor object lives inside the try, so it is restored during unwinding, before the
        // failure message is shown.
        BusyCursor busy;
        work();
    } catch (const DbError &e) {
        tell(failureText(e));
        return;
    }
    tell(QStringLiteral("Tamamlandı"));
}

void Tbexo_frm::showRows(const TypedSqlResult &result)
{
    // clear() drops the items and headers but keeps the counts, so the counts are set afresh; an
    // empty result leaves a grid with no rows or columns.
    grdsonuc->clear();
    grdsonuc->setColumnCount(int(result.columns.size()));
    grdsonuc->setHorizontalHeaderLabels(result.columns);
    grdsonuc->setRowCount(int(result.rows.size()));
    for (int r = 0; r < result.rows.size(); ++r) {
        const QStringList &row = result.rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            grdsonuc->setItem(r, c, new QTableWidgetItem(row.at(c)));
    }
    grdsonuc->resizeColumnsToContents();
    // A long value keeps its column from pushing the others out of sight.
    for (int c = 0; c < grdsonuc->columnCount(); ++c)
        grdsonuc->setColumnWidth(c, qMin(grdsonuc->columnWidth(c), 400));
}

void Tbexo_frm::btncalistirClick()
{
    if (!m_session || !administratorConfirms(*m_session))
        return;
    const QString sql = mmo1->toPlainText();
    TypedSqlResult result;
    try {
        BusyCursor busy;
        // The notice and the cursor both end with the try block, before any message is shown.
        const WaitNotice notice(QStringLiteral("SQL çalışıyor…"));
        result = runTypedSql(m_session->db(), sql, sqlLimits);
    } catch (const TypedSqlStopped &e) {
        // Either failure empties the grid, so rows of an earlier query are not taken for this
        // one's.
        showRows({});
        tell(e.message());
        return;
    } catch (const DbError &e) {
        showRows({});
        tell(failureText(e));
        return;
    }
    showRows(result);
    // result.more means rows were cut off; the count shown is the rows kept, for example a limit
    // of 500 reads "yalnız ilk 500 satır".
    tell(result.more ? QStringLiteral("Tamamlandı\nSorgu daha fazla satır döndürdü; yalnız ilk %1 satır gösteriliyor.")
                           .arg(result.rows.size())
                     : QStringLiteral("Tamamlandı"));
}

void Tbexo_frm::btnbakim1Click()
{
    if (!m_session)
        return;
    // The statement is put in the editor before the gate, so it stays there even when the answer
    // is "Hayır".
    mmo1->setPlainText(maintenanceStatement(m_session->db().engine(), Maintenance::Checkpoint));
    runConfirmed([this] { runMaintenance(m_session->db(), Maintenance::Checkpoint); });
}

void Tbexo_frm::btnbakim2Click()
{
    if (!m_session)
        return;
    // Shows the vacuum statement held in the hidden field; runMaintenance itself is given the
    // Vacuum kind, not this text.
    mmo1->setPlainText(Edit1->text());
    runConfirmed([this] { runMaintenance(m_session->db(), Maintenance::Vacuum); });
}

void Tbexo_frm::btnbackupClick()
{
    if (!m_session)
        return;
    // Copies go to a "yedek" folder under the spool folder, which the start routine sets to the
    // working folder.
    const QString folder = QDir(m_session->devices.spoolDir).filePath(QStringLiteral("yedek"));
    BackupResult result;
    {
        BusyCursor busy;
        const WaitNotice notice(QStringLiteral("Yedekleniyor…"));
        // Success is read from result.ok(); on failure result.error is shown as it stands.
        result = backupDatabase(m_session->db(), folder, m_session->clock->now());
    }
    // Where the copy is: the person has to find it to keep it elsewhere.
    const QFileInfo copy(result.file);
    tell(result.ok() ? QStringLiteral("Yedekleme Tamamlandı\nKlasör: %1\nDosya: %2")
                           .arg(QDir::toNativeSeparators(copy.absolutePath()), copy.fileName())
                     : result.error);
}

void Tbexo_frm::btnraporClick()
{
    if (!m_session)
        return;
    // Only reports the path of the loaded report template; without m_bexo or a loaded template it
    // says that none has been loaded yet.
    if (!m_bexo || !m_bexo->loaded().isLoaded()) {
        tell(QStringLiteral("Henüz bir rapor şablonu yüklenmedi."));
        return;
    }
    tell(QStringLiteral("Rapor şablonu: %1").arg(QDir::toNativeSeparators(m_bexo->loaded().path)));
}

void Tbexo_frm::btnsatissilClick()
{
    if (!m_session || !administratorConfirms(*m_session))
        return;
    int open = 0;
    guarded(this, m_session->prompts, [&] {
        BusyCursor busy;
        open = deleteSales(m_session->db());
    });
    // deleteSales returns a count of open tables; when it is above zero, openTablesRefusal gives
    // the text told for that count, and zero tells nothing here.
    if (open > 0)
        tell(openTablesRefusal(open));
}

void Tbexo_frm::btnyenikurulumClick()
{
    if (!m_session || !administratorConfirms(*m_session))
        return;
    // The one user the installation keeps gets a code chosen now.
    const std::optional<QString> code = askNewCode(*m_session, QStringLiteral("Yeni Kurulum: Yönetici Kullanıcının Kodu"),
                                                   &adminUserCodeRefusal);
    // A cancel, refusal or mismatch in askNewCode stops before the database is touched.
    if (!code)
        return;
    const bool done = guarded(this, m_session->prompts, [this, &code] {
        BusyCursor busy;
        newInstallation(m_session->db(), *code);
    });
    // showUsers is optional and is called only when guarded reports that newInstallation
    // completed.
    if (done && showUsers)
        showUsers();
}

void Tbexo_frm::btnyoneticiClick()
{
    // Behind the current code, like every other change made here.
    if (!m_session || !administratorConfirms(*m_session))
        return;
    const std::optional<QString> code = askNewCode(*m_session, QStringLiteral("Yönetici Kodu"), &adminCodeRefusal);
    // The new code is stored only when askNewCode returned one, and "Tamamlandı" follows only when
    // guarded reports success.
    if (code && guarded(this, m_session->prompts, [this, &code] { setAdminCode(m_session->db(), *code); }))
        tell(QStringLiteral("Tamamlandı"));
}

void Tbexo_frm::btnfixpdaClick()
{
    QString said;
    // Runs without the administrator gate; the text fixPda returns is told only when guarded
    // reports success.
    if (m_session && guarded(this, m_session->prompts, [&] { said = fixPda(m_session->db()); }))
        tell(said);
}

void Tbexo_frm::btnsayacClick()
{
    QString said;
    // Same pattern as btnfixpdaClick, telling resetCounter's text.
    if (m_session && guarded(this, m_session->prompts, [&] { said = resetCounter(m_session->db()); }))
        tell(said);
}

} // namespace jux
