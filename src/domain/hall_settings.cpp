/*
 * Reads a hall's Q_Admin row into HallSettings. readHallSettings binds the exact hall name and
 * takes the lowest hall_id when several rows share it. hallSettingsAt then copies every column by
 * name from the query's current row, using text, flag, integer or num to match the field's type,
 * so the struct and this list must change together.
 */
#include "domain/hall_settings.h"

#include "core/db/query.h"
#include "domain/settings_rows.h"

namespace jux {

std::optional<HallSettings> readHallSettings(Database &db, const QString &hallName)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_Admin WHERE hall_name = :posbak ORDER BY hall_id"));
    q.bind(QStringLiteral("posbak"), hallName).exec();
    // A hall with no row gives no settings rather than defaults, so a caller can tell a missing
    // hall from one whose flags are all off.
    if (!q.next())
        return std::nullopt;
    return hallSettingsAt(q);
}

// Precondition: q already stands on a row (its next() returned true). This only reads that row and
// never moves the query, so a caller may loop over several halls with it.
HallSettings hallSettingsAt(const Query &q)
{
    HallSettings h;
    h.hall_name = q.text(QStringLiteral("hall_name"));
    h.hall_pwd = q.text(QStringLiteral("hall_pwd"));
    h.view_table = q.flag(QStringLiteral("view_table"));
    h.caption1 = q.text(QStringLiteral("caption1"));
    h.caption2 = q.text(QStringLiteral("caption2"));
    h.caption3 = q.text(QStringLiteral("caption3"));
    h.auto_print = q.flag(QStringLiteral("auto_print"));
    h.ask_back = q.flag(QStringLiteral("ask_back"));
    h.ask_disc = q.flag(QStringLiteral("ask_disc"));
    h.ask_ser = q.flag(QStringLiteral("ask_ser"));
    h.ask_mrs = q.flag(QStringLiteral("ask_mrs"));
    h.ask_bill_trnsfer = q.flag(QStringLiteral("ask_bill_trnsfer"));
    h.ask_item_trnsfer = q.flag(QStringLiteral("ask_item_trnsfer"));
    h.ask_waiter_pwd = q.flag(QStringLiteral("ask_waiter_pwd"));
    h.auto_cust_ind = q.flag(QStringLiteral("auto_cust_ind"));
    h.which_port = q.text(QStringLiteral("which_port"));
    // which_prnt is the only integer column here; the other numbers go through num as doubles.
    h.which_prnt = q.integer(QStringLiteral("which_prnt"));
    h.add_service_percent = q.num(QStringLiteral("add_service_percent"));
    h.fiyat_degisim = q.flag(QStringLiteral("fiyat_degisim"));
    h.fiyat_degisim_askpwd = q.flag(QStringLiteral("fiyat_degisim_askpwd"));
    h.odenmez_ikram = q.flag(QStringLiteral("odenmez_ikram"));
    h.takeaway = q.flag(QStringLiteral("takeaway"));
    h.DVZ = q.flag(QStringLiteral("DVZ"));
    h.kuversor = q.flag(QStringLiteral("kuversor"));
    h.cariadres = q.flag(QStringLiteral("cariadres"));
    h.otel = q.flag(QStringLiteral("otel"));
    h.adisyonyaz = q.flag(QStringLiteral("adisyonyaz"));
    h.masaac = q.flag(QStringLiteral("masaac"));
    h.odenmezcari = q.flag(QStringLiteral("odenmezcari"));
    h.urunind = q.flag(QStringLiteral("urunind"));
    h.which_portad = q.text(QStringLiteral("which_portad"));
    h.sure = q.num(QStringLiteral("sure"));
    h.RNK = q.text(QStringLiteral("RNK"));
    h.kuverfiyat = q.num(QStringLiteral("kuverfiyat"));
    h.hesapkapanis = q.flag(QStringLiteral("hesapkapanis"));
    h.servisac = q.flag(QStringLiteral("servisac"));
    h.serviskota = q.num(QStringLiteral("serviskota"));
    h.dcolumn = q.num(QStringLiteral("dcolumn"));
    h.drow = q.num(QStringLiteral("drow"));
    h.malifis = q.flag(QStringLiteral("malifis"));
    h.harfsize = q.num(QStringLiteral("harfsize"));
    h.harffontsize = q.num(QStringLiteral("harffontsize"));
    h.aqua = q.flag(QStringLiteral("aqua"));
    h.fiyattipi = q.num(QStringLiteral("fiyattipi"));
    h.azyuzde = q.num(QStringLiteral("azyuzde"));
    return h;
}

} // namespace jux
