#pragma once

#include "backoffice/administration/typed_sql.h"
#include "widgets/backoffice_window.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace jux {

struct Session;
class ReportComponent;
class SqlEditor;

// The administration window ("Admin"): SQL typed by an administrator, the
// two maintenance runs, a backup of the database, the resets of the sales
// and of the whole installation, and the hand-terminal and counter clean-ups.
class Tbexo_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tbexo_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;
    // The main screen's report component, whose last template "Rapor
    // Tasarım " names.
    void setReportComponent(ReportComponent *bexo) { m_bexo = bexo; }
    // Shows the users window, after "Yeni Kurulum".
    std::function<void()> showUsers;

    // The words the editor offers as they are typed.
    static QStringList completionWords();

    QTabWidget *cxPageControl1 = nullptr;
    SqlEditor *mmo1 = nullptr;
    // The rows of the typed SQL's last statement that answered with rows.
    QTableWidget *grdsonuc = nullptr;
    QLabel *DateLabel1 = nullptr;
    QLineEdit *Edit1 = nullptr;            // hidden: the shrink statement of "BAKIM-2"
    QPushButton *btncalistir = nullptr;    // "ÇALIŞTI&R "
    QPushButton *btnbakim1 = nullptr;      // "BAKIM-1"
    QPushButton *btnbakim2 = nullptr;      // "BAKIM-2"
    QPushButton *btnbackup = nullptr;      // "DATABASE BACKUP"
    QPushButton *btnrapor = nullptr;       // "Rapor Tasarım "
    QPushButton *btnsatissil = nullptr;    // "Satışları Sil"
    QPushButton *btnyenikurulum = nullptr; // "Yeni Kurulum"
    QPushButton *btnfixpda = nullptr;      // "Fix Pda"
    QPushButton *btnsayac = nullptr;       // "Sayac Sıfırla"
    QPushButton *btnyonetici = nullptr;    // "Yönetici Kodu": a new administrator access code
    QTimer *Timer1 = nullptr;
    // How long a typed statement may run and how many rows are shown.
    TypedSqlLimits sqlLimits;

    void btncalistirClick();
    void btnbakim1Click();
    void btnbakim2Click();
    void btnbackupClick();
    void btnraporClick();
    void btnsatissilClick();
    void btnyenikurulumClick();
    void btnfixpdaClick();
    void btnsayacClick();
    void btnyoneticiClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Timer1Timer();
    // Runs `work` behind the confirmation and the administrator code, and
    // tells "Tamamlandı", or "KODLAMA HATASI" when the database refused.
    void runConfirmed(const std::function<void()> &work);
    void tell(const QString &text);
    // What the person is told of a statement the database refused.
    QString failureText(const DbError &e) const;
    void showRows(const TypedSqlResult &result);

    Session *m_session = nullptr;
    ReportComponent *m_bexo = nullptr;
};

} // namespace jux
