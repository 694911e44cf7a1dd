#pragma once

#include "widgets/backoffice_window.h"

#include <functional>

class QPushButton;
class QTabWidget;

class QChartView;

namespace jux {

struct Session;
class BoundTableModel;
class DataGrid;
class GridPanel;
class ReportComponent;

// The customer cards "Cari Kartlar": the accounts with editing, their bank
// details, their point-of-sale settings, a chart of their totals, the
// balance recompute and the monthly run. Each showing reads the lists
// again; closing drops an edit not saved.
class Tcaritanim_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tcaritanim_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QTabWidget *cxPageControl1 = nullptr;
    GridPanel *cxGrid1 = nullptr;   // "Cari Kartlar"
    GridPanel *cxGrid2 = nullptr;   // "Banka Bilgileri"
    GridPanel *cxGrid3 = nullptr;   // "Pos Sistemi"
    QChartView *grafik = nullptr;   // "Grafik"
    QPushButton *btnBAGuncelle = nullptr;
    QPushButton *btnYazdir = nullptr;
    QPushButton *btnAylik = nullptr;
    QPushButton *btnCikis = nullptr;
    // The grid printer the printout is previewed through.
    ReportComponent *dxComponentPrinter1 = nullptr;

    void btnBAGuncelleClick();
    void btnYazdirClick();
    void btnAylikClick();

private:
    void FormShow() override;
    void reload();
    void fillChart();
    // Runs a step; a database error is told and ends the step.
    bool guarded(const std::function<void()> &step);

    Session *m_session = nullptr;
};

} // namespace jux
