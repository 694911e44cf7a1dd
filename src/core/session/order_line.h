#pragma once

#include <QString>

namespace jux {

// One order line of a table (Q_master_detay) as the panel and the bill
// operations read it.
struct OrderLine
{
    qint64 QD_ID = 0;
    QString ReceteKodu;
    QString ReceteAdi;      // name as sold, portion suffix included
    QString ozellik;        // options and free-text note
    double adet = 0;
    double bfiyat = 0;
    double total = 0;
    double mal = 0;         // cost amount
    QString sip_time;       // HH:mm:ss
    bool yaz = false;       // sent to the kitchen (or saved without printing)
    QString waiter;
    qint64 sil = 0;         // line id shared with the kitchen-queue row
    QString department;
    QString categori;
    QString fatura;         // VAT group
    qint64 Adsno = 0;
};

// The table's lines that share a product name, summed; the panel's
// "Toplam" page.
struct OrderLineGroup
{
    QString ReceteAdi;
    double adet = 0;
    double total = 0;
    double mal = 0;
};

} // namespace jux
