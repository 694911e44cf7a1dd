#include "domain/order_rows.h"

#include "core/db/query.h"

namespace jux {

QString fit(const QString &text, int width)
{
    return text.size() > width ? text.left(width) : text;
}

GroupPlacement readGroupPlacement(Database &db, const QString &hall, const QString &grup)
{
    GroupPlacement g;
    Query grupbul(db, QStringLiteral("SELECT DEPARTMENT, articel_id FROM Q_Admin_Second "
                                     "WHERE hall_name = :hall AND GRUP = :grup ORDER BY D_ID"));
    grupbul.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("grup"), grup).exec();
    if (grupbul.next()) {
        g.DEPARTMENT = grupbul.text(QStringLiteral("DEPARTMENT"));
        g.articel_id = grupbul.integer(QStringLiteral("articel_id"));
    }
    Query katebul(db, QStringLiteral("SELECT CATEGORY, fatura FROM Q_Grups WHERE Grup = :grup ORDER BY GRUP_ID"));
    katebul.bind(QStringLiteral("grup"), grup).exec();
    if (katebul.next()) {
        g.CATEGORY = katebul.text(QStringLiteral("CATEGORY"));
        g.fatura = katebul.text(QStringLiteral("fatura"));
    }
    return g;
}

void claimTableHeader(Database &db, const QString &hall, const QString &table)
{
    Query(db, QStringLiteral("UPDATE Q_master_table SET Masa = Masa WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
}

void insertOrderLine(Database &db, const OrderLineRow &l)
{
    Query(db, QStringLiteral(
              "INSERT INTO Q_master_detay (sil, hall_name, masa, ozellik, ReceteKodu, ReceteAdi, categori, "
              "department, mal, bfiyat, adet, total, yaz, sip_time, fatura, waiter) "
              "VALUES (:sil, :hall, :masa, :ozellik, :kodu, :adi, :categori, :department, :mal, :bfiyat, "
              ":adet, :total, 0, :saat, :fatura, :waiter)"))
        .bind(QStringLiteral("sil"), double(l.sil))
        .bind(QStringLiteral("hall"), l.hall)
        .bind(QStringLiteral("masa"), l.masa)
        .bind(QStringLiteral("ozellik"), fit(l.ozellik, 200))
        .bind(QStringLiteral("kodu"), fit(l.ReceteKodu, 20))
        .bind(QStringLiteral("adi"), fit(l.ReceteAdi, 100))
        .bind(QStringLiteral("categori"), fit(l.categori, 20))
        .bind(QStringLiteral("department"), fit(l.department, 20))
        .bind(QStringLiteral("mal"), l.mal)
        .bind(QStringLiteral("bfiyat"), l.bfiyat)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("total"), l.total)
        .bind(QStringLiteral("saat"), l.sip_time)
        .bind(QStringLiteral("fatura"), fit(l.fatura, 20))
        .bind(QStringLiteral("waiter"), fit(l.waiter, 50))
        .exec();
}

void insertQueueRow(Database &db, const QueueRowInsert &r)
{
    Query(db, QStringLiteral(
              "INSERT INTO Q_master_delete (sil, gndr, ozellik, hall_name, masa, ReceteKodu, ReceteAdi, adet, "
              "category, department, articel_id, total) "
              "VALUES (:sil, 'gonder', :ozellik, :hall, :masa, :kodu, :adi, :adet, :category, :department, "
              ":articel, :total)"))
        .bind(QStringLiteral("sil"), double(r.sil))
        .bind(QStringLiteral("ozellik"), fit(r.ozellik, 200))
        .bind(QStringLiteral("hall"), r.hall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("kodu"), fit(r.ReceteKodu, 20))
        .bind(QStringLiteral("adi"), fit(r.ReceteAdi, 100))
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("category"), fit(r.category, 20))
        .bind(QStringLiteral("department"), fit(r.department, 20))
        .bind(QStringLiteral("articel"), r.articel_id)
        .bind(QStringLiteral("total"), r.total)
        .exec();
}

void addToHeader(Database &db, const QString &hall, const QString &table, double lineTotal, bool cover,
                 const EntryHeaderValues &values, const QDate &today)
{
    // Every SET expression reads the row as it was before the statement, so
    // the cover test sees the subtotal before this line.
    const QString sql = cover
        ? QStringLiteral("UPDATE Q_master_table SET ILAVESIP = 1, adisyaz = 0, "
                         "subtotal = subtotal + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                         "total = total + :tutar, waiter = :waiter, waipwd = :waipwd, gelissaat = :gelis, "
                         "today = :today WHERE hall_name = :hall AND Masa = :masa")
        : QStringLiteral("UPDATE Q_master_table SET ILAVESIP = 1, adisyaz = 0, subtotal = subtotal + :tutar, "
                         "total = total + :tutar, waiter = :waiter, waipwd = :waipwd, gelissaat = :gelis, "
                         "today = :today WHERE hall_name = :hall AND Masa = :masa");
    Query(db, sql)
        .bind(QStringLiteral("tutar"), lineTotal)
        .bind(QStringLiteral("waiter"), fit(values.ekle_garson, 50))
        .bind(QStringLiteral("waipwd"), fit(values.ekle_waipwd, 50))
        .bind(QStringLiteral("gelis"), fit(values.ekle_gelissaat, 8))
        .bind(QStringLiteral("today"), today)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
}

void insertAddJournal(Database &db, const AddJournalRow &r)
{
    Query(db, QStringLiteral(
              "INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, username, total, "
              "adisyon, item_trans, bill_trans, deta) "
              "VALUES (:gun, :zaman, :garson, 'Ekle', :urun, :adet, :hall, :masa, :garson, :total, :adisyon, "
              "'', '', 'Ekle')"))
        .bind(QStringLiteral("gun"), r.tarih)
        .bind(QStringLiteral("zaman"), r.zaman)
        .bind(QStringLiteral("garson"), fit(r.waiter, 50))
        .bind(QStringLiteral("urun"), fit(r.urun, 100))
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("hall"), r.hall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("total"), r.total)
        .bind(QStringLiteral("adisyon"), double(r.adisyon))
        .exec();
}

} // namespace jux
