#pragma once

#include "core/db/database.h"

#include <optional>

namespace jux {

// A hall's settings row (Q_Admin), read when an operation needs it, never
// cached, so that a change in the settings window counts at its next use.
struct HallSettings
{
    QString hall_name;
    QString hall_pwd;
    bool view_table = false;
    QString caption1, caption2, caption3;
    bool auto_print = false;
    bool ask_back = false, ask_disc = false, ask_ser = false, ask_mrs = false;
    bool ask_bill_trnsfer = false, ask_item_trnsfer = false, ask_waiter_pwd = false;
    bool auto_cust_ind = false;
    QString which_port;
    int which_prnt = 0;
    double add_service_percent = 0;
    bool fiyat_degisim = false, fiyat_degisim_askpwd = false;
    bool odenmez_ikram = false;
    bool takeaway = false;
    bool DVZ = false;
    bool kuversor = false;
    bool cariadres = false;
    bool otel = false;
    bool adisyonyaz = false;
    bool masaac = false;
    bool odenmezcari = false;
    bool urunind = false;
    QString which_portad;
    double sure = 0;
    QString RNK;
    double kuverfiyat = 0;
    bool hesapkapanis = false;
    bool servisac = false;
    double serviskota = 0;
    double dcolumn = 0, drow = 0;
    bool malifis = false;
    double harfsize = 0, harffontsize = 0;
    bool aqua = false;
    double fiyattipi = 0;
    double azyuzde = 0;
};

// The row of the hall named exactly `hallName`, if there is one.
std::optional<HallSettings> readHallSettings(Database &db, const QString &hallName);

} // namespace jux
