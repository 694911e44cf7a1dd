/*
 * Books a waste entry for a product picked by group and name. The typed quantity must be a
 * positive number and a valid quantity reading; then the first matching sale product is looked up
 * and the password pad must be answered with a positive number. The entry takes its department
 * from the group's placement in the hall and its waiter from the current table's header. Database
 * errors are not caught here.
 */
#include "orders/zayi.h"

#include "core/db/query.h"
#include "core/keypad/typed_number.h"
#include "domain/table_load.h"
#include "domain/order_rows.h"
#include "domain/waste_booking.h"
#include "orders/quantity_keypad.h"

namespace jux {

ZayiOutcome zayi(Session &s, const QString &grup, const QString &urun, const QString &quantityText, const QDate &tarih)
{
    Database &db = s.db();
    const std::optional<double> quantity = QuantityKeypad::parse(quantityText);
    // An empty product name, an unreadable quantity, or a quantity of 0 or less books nothing, and
    // no message is shown.
    if (urun.isEmpty() || !quantity || *quantity <= 0)
        return ZayiOutcome::NothingToBook;
    // A scale's reading no line holds is no waste either; it is told.
    const TypedNumber typed = TypedNumber::read(quantityText, NumberKind::Quantity);
    if (!typed) {
        s.prompts->message(typed.refusal());
        return ZayiOutcome::NothingToBook;
    }

    // Only sale items (URUN = 1) match. When several share a group and name, the one with the
    // lowest URUN_ID is taken.
    Query urunler(db, QStringLiteral("SELECT KODU, ADI, MALIYET, GRUP, SFIYAT FROM Q_ITEMS "
                                     "WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi ORDER BY URUN_ID"));
    urunler.bind(QStringLiteral("grup"), grup).bind(QStringLiteral("adi"), urun).exec();
    if (!urunler.next())
        return ZayiOutcome::NothingToBook;
    const QString kodu = urunler.text(QStringLiteral("KODU"));
    const QString adi = urunler.text(QStringLiteral("ADI"));
    const QString urunGrup = urunler.text(QStringLiteral("GRUP"));
    const double sfiyat = urunler.num(QStringLiteral("SFIYAT"));
    const double maliyet = urunler.num(QStringLiteral("MALIYET"));

    const QString answer = s.prompts->passwordPad(9990);
    // Any answer that is not a positive number, an empty one included, refuses the booking.
    const std::optional<double> granted = QuantityKeypad::parse(answer);
    if (!granted || *granted <= 0)
        return ZayiOutcome::Refused;

    const QDateTime now = s.clock->now();
    WasteEntry w;
    w.product = WasteProduct{kodu, adi, urunGrup, sfiyat, maliyet};
    w.department = readGroupPlacement(db, s.ctx.pos_ed, grup).DEPARTMENT;
    w.quantity = *quantity;
    // The unit multiplier is fixed at 1.
    w.BIRIMMIK = 1;
    // The waiter comes from the header of the session's current table, with the table number
    // trimmed.
    w.waiter = readTableHeader(db, s.ctx.pos_ed, s.ctx.masano.trimmed()).waiter;
    // An invalid date falls back to the clock's current date, and the time is always the clock's.
    w.tarih = tarih.isValid() ? tarih : now.date();
    w.saat = now.time();
    bookWaste(db, w);
    return ZayiOutcome::Written;
}

} // namespace jux
