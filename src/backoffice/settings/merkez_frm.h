#pragma once

#include "widgets/backoffice_window.h"

class QPushButton;
class QRadioButton;
class QTabWidget;

namespace jux {

struct Session;
class DataGrid;

// The central parameters ("Merkezi Sistem Parametreleri"): the Genius3
// link, the file-transfer paths, the branches and the accounting link, each
// in a grid, and the stock import from Genius3 ("Çalıştır").
class Tmerkez_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tmerkez_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override { m_session = session; }

    QTabWidget *cxPageControl1 = nullptr;
    DataGrid *ibmal = nullptr;   // Q_IBM_ENT
    DataGrid *gtf = nullptr;     // Q_GTF
    DataGrid *sube = nullptr;    // Q_Sube
    DataGrid *logo = nullptr;    // Q_logo_ent
    QRadioButton *rbYeniKurulum = nullptr;  // "Stok Kartlarını Al (Yeni Kurulum) "
    QRadioButton *rbGuncelle = nullptr;     // "Stok Kartlarını Güncelle"
    QPushButton *Button1 = nullptr;         // "Çalıştır"
    QPushButton *btnKapat = nullptr;

    // "Çalıştır": the stock import the choice names.
    void Button1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QWidget *gridBox(DataGrid *grid, const QString &title);
    QList<DataGrid *> grids() const { return {ibmal, gtf, sube, logo}; }

    Session *m_session = nullptr;
};

} // namespace jux
