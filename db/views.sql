-- JuxPOS views: what the program reads but never writes. Portable SQL for
-- both engines; %ZAMAN(date, time)% is the dialect's date-time built from a
-- date column and a HH:mm:ss text column (a malformed time counts as 00:00:00).

-- Open tables: headers with an amount payable.
CREATE VIEW Q_acikmasa AS
SELECT hall_name, Masa, waiter, subtotal
FROM Q_master_table
WHERE subtotal <> 0;

-- Quick-sale products. A group may be sold in several halls with different
-- departments; min() keeps one row per product so that a typed number adds
-- exactly one product.
CREATE VIEW Q_FAST_SALE AS
SELECT i.ADI, i.GRUP, g.CATEGORY, i.KODU, i.MALIYET, i.SFIYAT, i.SATNO,
       (SELECT min(s.DEPARTMENT) FROM Q_Admin_Second s WHERE s.GRUP = i.GRUP) AS DEPARTMENT
FROM Q_ITEMS i
LEFT JOIN Q_Grups g ON g.Grup = i.GRUP
WHERE i.SATNO > 0;

-- Time of each table's latest order line, as HH:mm:ss text. Text order is time
-- order because sip_time is always written zero-padded.
CREATE VIEW Q_table_time AS
SELECT hall_name, masa, max(sip_time) AS sonsip
FROM Q_master_detay
GROUP BY hall_name, masa;

-- Lines of the non-discount list. A line is listed when Q_ITEMS_IND names
-- either its product (by code) or the name it was sold under: portion
-- suffixes (" D", " 1.5") change ReceteAdi but not the product.
CREATE VIEW Q_master_detay_w_y AS
SELECT d.hall_name, d.masa, d.total, d.QD_ID
FROM Q_master_detay d
LEFT JOIN Q_ITEMS p ON p.KODU = d.ReceteKodu
WHERE EXISTS (SELECT 1 FROM Q_ITEMS_IND x WHERE x.ADI = p.ADI OR x.ADI = d.ReceteAdi);

-- One row per table, listed lines left out. Built from the headers so that a
-- table whose lines are all listed (or that has none) still has its row, with
-- total 0: the discount reads the first row and must not find nothing.
CREATE VIEW Q_master_detay_w_n AS
SELECT t.hall_name, t.Masa AS masa,
       coalesce(sum(CASE WHEN d.QD_ID IS NULL THEN 0
                         WHEN EXISTS (SELECT 1 FROM Q_ITEMS_IND x
                                      WHERE x.ADI = p.ADI OR x.ADI = d.ReceteAdi) THEN 0
                         ELSE d.total END), 0) AS total
FROM Q_master_table t
LEFT JOIN Q_master_detay d ON d.hall_name = t.hall_name AND d.masa = t.Masa
LEFT JOIN Q_ITEMS p ON p.KODU = d.ReceteKodu
GROUP BY t.hall_name, t.Masa;

-- Receipt items for the fiscal register: one row per order line, then the
-- table's cover charge ("KUVER") and service charge ("SERVIS") as items of
-- their own, so that the items less the discount row add up to what is paid.
-- The register department of a line comes from its product's VAT class; NULL
-- when the product has none, which the hand-off refuses. When a department is
-- listed twice, its first row wins so that no line is sent twice. The two
-- charges are part of the restaurant service, not of a product: they take the
-- department of the lowest VAT rate among the table's lines (the food's, not
-- the drinks'). The service row is what the payable holds beyond the lines,
-- the cover charge and the discount, manual service included, so the receipt
-- adds up to the cent. Readers order by sira, QD_ID.
CREATE VIEW Q_YAZARKASA_POS AS
SELECT 0 AS sira, d.QD_ID, d.total AS toplam, d.hall_name, d.masa, p.KDV,
       y.DEPARTMENT, y.KSM, d.ReceteAdi, d.adet, d.bfiyat, d.total, d.Adsno
FROM Q_master_detay d
LEFT JOIN Q_ITEMS p ON p.KODU = d.ReceteKodu
LEFT JOIN Q_yazarkasa_dep y
       ON y.ID_B = (SELECT min(z.ID_B) FROM Q_yazarkasa_dep z WHERE z.DEPARTMENT = p.DEPARTMENT)
UNION ALL
SELECT c.sira, 0 AS QD_ID, c.tutar AS toplam, c.hall_name, c.Masa AS masa, y.kdv AS KDV,
       y.DEPARTMENT, y.KSM, c.ad AS ReceteAdi, 1 AS adet, c.tutar AS bfiyat, c.tutar AS total, c.Adsno
FROM (SELECT 1 AS sira, 'KUVER' AS ad, t.kuv_tut AS tutar, t.hall_name, t.Masa, t.Adsno
      FROM Q_master_table t
      UNION ALL
      SELECT 2 AS sira, 'SERVIS' AS ad, t.subtotal - t.total - t.kuv_tut + t.indtotal AS tutar,
             t.hall_name, t.Masa, t.Adsno
      FROM Q_master_table t) c
LEFT JOIN Q_yazarkasa_dep y
       ON y.ID_B = (SELECT z.ID_B FROM Q_master_detay d2
                    JOIN Q_ITEMS p2 ON p2.KODU = d2.ReceteKodu
                    JOIN Q_yazarkasa_dep z ON z.DEPARTMENT = p2.DEPARTMENT
                    WHERE d2.hall_name = c.hall_name AND d2.masa = c.Masa
                    ORDER BY z.kdv, z.ID_B LIMIT 1)
WHERE c.tutar >= 0.005 OR c.tutar <= -0.005;

-- Report views: the ledgers with their date and time joined into zaman, for
-- "zaman BETWEEN :Bastar AND :BitTar".
CREATE VIEW Q_Ads AS
SELECT a.*, %ZAMAN(a.tarih, a.saat)% AS zaman
FROM Q_adisyon a;

CREATE VIEW Q_kasa_sorgu AS
SELECT k.*, %ZAMAN(k.Tarih, k.Saat)% AS zaman
FROM Q_kasa_detay k;

CREATE VIEW Q_CUSTOMER_MOVE AS
SELECT c.*, %ZAMAN(c.Tarih, c.Saat)% AS zaman
FROM Q_Customer_details c;

CREATE VIEW Q_ITEMS_MOVE_PRODUCT AS
SELECT m.*, %ZAMAN(m.tarih, m.Saat)% AS zaman
FROM Q_Items_mov m
WHERE m.urun = 1;

-- Cash and cashier reports. Each view offers the date-time zaman that
-- "zaman BETWEEN :Bastar AND :BitTar" selects on, and its row's own date
-- column, on which the reports add a condition by dates that the indexes
-- serve.

-- Cash-book rows of the cash boxes: every row (balances), expenses (rows
-- with a CARIHESAP_ID) and collections (money in that is no expense, as the
-- cash book lists them). KASAADI is the box; ACIKLAMA its description.
CREATE VIEW Q_Kasiyer_bakiye AS
SELECT k.KAYIT_NO, %ZAMAN(k.Tarih, k.Saat)% AS zaman, k.HESADI AS KASAADI,
       (SELECT min(b.ACIKLAMA) FROM Q_Kasa b WHERE b.KASAADI = k.HESADI) AS ACIKLAMA,
       k.HESADI, k.Tarih, k.Saat, k.Detay, k.Islem, k.Q_odemetipi, k.Borc, k.Alacak,
       k.Alacak - k.Borc AS Bakiye, k.CARIHESAP_ID, k.AHESAP, k.AADI, k.AGRUP
FROM Q_kasa_detay k;

CREATE VIEW Q_Kasiyer_islem_MASRAF AS
SELECT * FROM Q_Kasiyer_bakiye WHERE CARIHESAP_ID IS NOT NULL;

CREATE VIEW Q_Kasiyer_islem_TAHSIL AS
SELECT * FROM Q_Kasiyer_bakiye WHERE CARIHESAP_ID IS NULL AND Borc = 0;

-- Sales on credit: the customers' "KREDI" ledger rows, without the hall's
-- own account, which books the same sale paid, and the hotel room charges,
-- whose only row is the hall's, on the room's name. kasiyer is the cashier
-- who closed the bill.
CREATE VIEW Q_Customer_Kredi AS
SELECT c.KAYIT_NO, %ZAMAN(c.Tarih, c.Saat)% AS zaman, c.Tarih, c.Saat, c.HESNO, c.HESADI, c.Grup,
       c.ads, c.Detay, c.Q_odemetipi, c.Borc, c.Alacak, c.indirim, c.Garson, c.Salon,
       (SELECT min(a.kasiyer) FROM Q_adisyon a WHERE a.adisyon = c.ads) AS kasiyer
FROM Q_Customer_details c
WHERE c.Q_odemetipi = 'KREDI'
  AND (coalesce(c.Grup, '') <> 'Kasa'
       -- a room charge: its one row is on the hall's account (code the
       -- hall's first 19 characters) under the room's name; the hall's own
       -- row of a customer's credit sale carries the hall's name
       OR coalesce(c.HESNO, '') <> substr(coalesce(c.HESADI, ''), 1, 19));

-- Collections from and payments to customer accounts at the cash desk: the
-- ledger rows that belong to a cash-book row. cari is the customer, HESADI
-- the cash box.
CREATE VIEW Q_Customer_tahted AS
SELECT c.KAYIT_NO, %ZAMAN(c.Tarih, c.Saat)% AS zaman, c.Tarih, c.Saat, c.HESADI AS cari, c.HESNO,
       k.HESADI, c.Q_odemetipi, c.Borc, c.Alacak, c.Detay
FROM Q_Customer_details c
JOIN Q_kasa_detay k ON k.KAYIT_NO = c.CARIHESAP_ID;

-- Every stock movement, products and components.
CREATE VIEW Q_ITEMS_Move AS
SELECT m.*, %ZAMAN(m.tarih, m.Saat)% AS zaman
FROM Q_Items_mov m;

-- Stock movements of complimentary and non-payable closes.
CREATE VIEW Q_Odenmez AS
SELECT m.*, %ZAMAN(m.tarih, m.Saat)% AS zaman
FROM Q_Items_mov m
WHERE m.Islem IN ('IKRAM', 'ODENMEZ');

-- Cancelled bills, from the journal rows their cancellation wrote. The
-- journal's time column is saat here: zaman is the date-time.
CREATE VIEW Q_ads_iptal AS
SELECT b.S_ID, b.GUN, b.ZAMAN AS saat, %ZAMAN(b.GUN, b.ZAMAN)% AS zaman, b.garson, b.username,
       b.hall_name, b.masa, b.total, b.adisyon, b.sebep, b.URUN_ADI, b.ADET, b.deta
FROM Q_bugs b
WHERE b.sebep = 'Adisyon Iptal';

-- The paid bills, one row each. A bill paid in parts has a register row per
-- part carrying the bill's discount and service each: it counts once, with
-- the sum of its parts. Bills closed as complimentary or non-payable bring
-- in nothing and stay out.
CREATE VIEW Q_ads_odenen AS
SELECT a.adisyon, min(a.tarih) AS tarih, max(a.ind) AS ind, max(a.servis) AS servis, sum(a.tutar) AS tutar
FROM Q_adisyon a
WHERE a.islem IS NOT NULL AND a.tarih IS NOT NULL AND a.islem NOT IN ('IKRAM', 'ODENMEZ')
GROUP BY a.adisyon;

-- Averages of the paid bills by month and by day, for the charts:
-- indirim, servis and tutar per bill; adstop is the number of bills.
CREATE VIEW Q_ADSAY AS
SELECT %YIL(b.tarih)% AS yil, %AY(b.tarih)% AS Gun, avg(b.ind) AS indirim, avg(b.servis) AS servis,
       avg(b.tutar) AS tutar, count(*) AS adstop
FROM Q_ads_odenen b
GROUP BY %YIL(b.tarih)%, %AY(b.tarih)%;

CREATE VIEW Q_ADSGUN3 AS
SELECT %GUN(b.tarih)% AS Gun, %YIL(b.tarih)% AS yil, avg(b.ind) AS indirim, avg(b.servis) AS servis,
       avg(b.tutar) AS tutar, count(*) AS adstop
FROM Q_ads_odenen b
GROUP BY %GUN(b.tarih)%, %YIL(b.tarih)%;

-- Invoices as the cash reports list them.
CREATE VIEW Q_invoicev AS
SELECT i.*
FROM Q_invoice i;

-- Sales reports and charts. Views over the bill register keep the closed
-- bills only (islem set); views over the stock movements the product rows
-- of sales ("Satış") unless said otherwise. Each offers the date-time
-- zaman and its row's own date, or a date alone where the report selects
-- by dates.

-- Covers and cover charges of each closed bill, with its day and hall. The
-- report adds them up per day and hall after choosing its range by zaman,
-- so that a day's report reads that day's bills, not the whole history.
CREATE VIEW Q_kuver AS
SELECT a.pax, a.kuver, a.adisyon, a.tarih AS zaman, %GUN(a.tarih)% AS Tarih, a.hall_name AS Salon
FROM Q_adisyon a
WHERE a.islem IS NOT NULL;

-- The sale lines of each bill per VAT rate. A bill paid in several
-- payment types splits each payment over the rates as its lines do, so a
-- payment type's rows add up to what it took. A bill whose lines come to
-- nothing has no rates to split by and is left out. The lines are found
-- per bill, so that a day's bills read only their own lines.
CREATE VIEW Q_odemetipleri_kdv AS
SELECT x.ADS_NO, x.adisyon, x.zaman, x.tarih, x.saat, x.islem, x.kasiyer, x.hall_name, x.kdv, x.tutar,
       x.tutar / (1 + x.kdv / 100) AS matrah, x.tutar - x.tutar / (1 + x.kdv / 100) AS kdvtutari
FROM (SELECT a.ADS_NO, a.adisyon, a.zaman, a.tarih, a.saat, a.islem, a.kasiyer, a.hall_name, m.Kdv AS kdv,
             a.tutar * sum(m.Tutar) / (SELECT NULLIF(sum(t.Tutar), 0) FROM Q_Items_mov t
                                      WHERE t.adsno = a.adisyon AND t.urun = 1 AND t.Islem = 'Satış') AS tutar
      FROM Q_Ads a
      JOIN Q_Items_mov m ON m.adsno = a.adisyon AND m.urun = 1 AND m.Islem = 'Satış'
      WHERE a.islem IS NOT NULL
      GROUP BY a.ADS_NO, a.adisyon, a.zaman, a.tarih, a.saat, a.islem, a.kasiyer, a.hall_name, a.tutar, m.Kdv) x
WHERE x.tutar IS NOT NULL;

-- Sold products with the VAT inside their amount taken apart.
CREATE VIEW Q_URUN_SAT_KDV AS
SELECT m.S_ID, m.tarih, m.Saat, m.adsno, m.Grup, g.CATEGORY AS Kategori, m.StokKodu, m.StokAdi AS Urun,
       m.Maliyet, m.Tutar, m.Adet, m.Kdv, m.Tutar / (1 + m.Kdv / 100) AS NETFIYAT,
       m.Tutar - m.Tutar / (1 + m.Kdv / 100) AS KDVSI, %ZAMAN(m.tarih, m.Saat)% AS zaman
FROM Q_Items_mov m
LEFT JOIN Q_Grups g ON g.Grup = m.Grup
WHERE m.urun = 1 AND m.Islem = 'Satış';

-- Products given away by complimentary and non-payable closes, with their
-- worth at the sale price (the movement itself books no amount), the
-- reason typed at the close and its cashier.
CREATE VIEW Q_Odenmez_ikramS AS
SELECT m.S_ID, m.tarih, m.Saat, %ZAMAN(m.tarih, m.Saat)% AS zaman, m.Islem, m.HESNO, m.HESADI, m.adsno,
       m.hall_name, m.StokKodu, m.StokAdi, m.Grup, m.Adet, m.Fiyat, m.Fiyat * m.Adet AS Tutar, m.Maliyet,
       m.ack AS garson,
       (SELECT min(a.detay) FROM Q_adisyon a WHERE a.adisyon = m.adsno AND a.islem = m.Islem) AS sebep,
       (SELECT min(a.kasiyer) FROM Q_adisyon a WHERE a.adisyon = m.adsno AND a.islem = m.Islem) AS kasiyer
FROM Q_Items_mov m
WHERE m.urun = 1 AND m.Islem IN ('IKRAM', 'ODENMEZ');

-- Sales by the groups' category (food, drink), group and department.
CREATE VIEW Q_yiyecek_icecek_grup AS
SELECT m.S_ID, m.tarih, m.Saat, %ZAMAN(m.tarih, m.Saat)% AS zaman, coalesce(g.CATEGORY, '') AS CATEGORY,
       m.Grup AS GRUP, m.department, m.StokKodu, m.StokAdi, m.Adet, m.Tutar, m.Maliyet
FROM Q_Items_mov m
LEFT JOIN Q_Grups g ON g.Grup = m.Grup
WHERE m.urun = 1 AND m.Islem = 'Satış';

-- Refunds from the journal. The journal's time column is saat here.
CREATE VIEW Q_iadeler AS
SELECT b.S_ID, b.GUN, b.ZAMAN AS saat, %ZAMAN(b.GUN, b.ZAMAN)% AS zaman, b.garson, b.username, b.sebep,
       b.URUN_ADI, b.ADET, b.deta, b.total, b.adisyon, b.hall_name, b.masa
FROM Q_bugs b
WHERE b.sebep = 'Iade';

-- Bills per waiter and payment type at each closing time: adstop is the
-- number of bills.
-- adstop counts bills, not payments: a bill paid in several types counts
-- on the row of its first type only.
CREATE VIEW Q_Ads_wai_islem AS
SELECT sum(a.ind) AS indirim, sum(a.servis) AS servis, sum(a.tutar) AS tutar,
       sum(CASE WHEN NOT EXISTS (SELECT 1 FROM Q_adisyon o WHERE o.adisyon = a.adisyon AND o.islem IS NOT NULL
                                 AND o.ADS_NO < a.ADS_NO) THEN 1 ELSE 0 END) AS adstop,
       a.garson, a.zaman, a.islem, a.tarih
FROM Q_Ads a
WHERE a.islem IS NOT NULL
GROUP BY a.garson, a.zaman, a.islem, a.tarih;

-- Quantities and the average price each product sold at, per day.
CREATE VIEW Q_cikan_urun_ort AS
SELECT %GUN(m.tarih)% AS Tarih, m.StokKodu, m.StokAdi, m.Grup, sum(m.Adet) AS Adet, sum(m.Tutar) AS Tutar,
       CASE WHEN sum(m.Adet) <> 0 THEN sum(m.Tutar) / sum(m.Adet) ELSE 0 END AS Ortalama,
       min(m.Fiyat) AS EnDusuk, max(m.Fiyat) AS EnYuksek
FROM Q_Items_mov m
WHERE m.urun = 1 AND m.Islem = 'Satış'
GROUP BY %GUN(m.tarih)%, m.StokKodu, m.StokAdi, m.Grup;

-- Stock movements that waste or consume stock, products and components.
CREATE VIEW Q_zayi_tuketim AS
SELECT m.S_ID, m.tarih, m.Saat, %ZAMAN(m.tarih, m.Saat)% AS zaman, m.Islem, m.StokKodu, m.StokAdi, m.Grup,
       m.department, m.Olcu, m.Birim, m.Zayi, m.tuketim AS Tuketim, m.Fiyat, m.Tutar, m.Maliyet
FROM Q_Items_mov m
WHERE m.Zayi <> 0 OR m.tuketim <> 0;

-- Products wasted, by the staff member whose table they were on.
CREATE VIEW Q_zayipersonel AS
SELECT z.Z_ID, z.tarih, z.Saat, %ZAMAN(z.tarih, z.Saat)% AS zaman, coalesce(z.waiter, '') AS personel,
       z.StokKodu, z.StokAdi, z.Grup, z.department, z.Adet, z.Fiyat, z.Tutar, z.Maliyet
FROM Q_Items_zayi z;

-- Products wasted: tarih is the booking's date and time; gun its date.
CREATE VIEW Q_urun_zayi AS
SELECT z.Z_ID, %ZAMAN(z.tarih, z.Saat)% AS tarih, z.tarih AS gun, z.Saat, z.StokKodu, z.StokAdi, z.Grup,
       z.department, z.Adet, z.Fiyat, z.Tutar, z.Maliyet, z.waiter
FROM Q_Items_zayi z;

-- Expenses of the cash boxes (cash-book rows with a CARIHESAP_ID), every
-- cash-book column, with the date-time zaman, the month's Turkish name AYY
-- and the day as yyyy-MM-dd text Gun, for lists and charts by month and day.
CREATE VIEW Q_Masraf_graf AS
SELECT k.*, %ZAMAN(k.Tarih, k.Saat)% AS zaman,
       CAST(CASE %AY(k.Tarih)%
            WHEN 1 THEN 'Ocak' WHEN 2 THEN 'Şubat' WHEN 3 THEN 'Mart' WHEN 4 THEN 'Nisan'
            WHEN 5 THEN 'Mayıs' WHEN 6 THEN 'Haziran' WHEN 7 THEN 'Temmuz' WHEN 8 THEN 'Ağustos'
            WHEN 9 THEN 'Eylül' WHEN 10 THEN 'Ekim' WHEN 11 THEN 'Kasım' WHEN 12 THEN 'Aralık'
            END AS VARCHAR(15)) AS AYY,
       CAST(%GUN(k.Tarih)% AS VARCHAR(10)) AS Gun
FROM Q_kasa_detay k
WHERE k.CARIHESAP_ID IS NOT NULL;

-- A customer's ledger per month: Ay is the month as "01".."12", so that
-- "order by Yil,Ay" lists the months in their order.
CREATE VIEW Q_CUSTOMER_MONTHLY2 AS
SELECT m.HESNO, max(m.HESADI) AS HESADI, m.Yil, m.Ay,
       coalesce(sum(m.Borc), 0) AS Borc, coalesce(sum(m.Alacak), 0) AS Alacak,
       coalesce(sum(m.indirim), 0) AS indirim,
       coalesce(sum(m.Borc), 0) - coalesce(sum(m.Alacak), 0) AS Bakiye
FROM (SELECT c.HESNO, c.HESADI, %YIL(c.Tarih)% AS Yil, %AY2(c.Tarih)% AS Ay, c.Borc, c.Alacak, c.indirim
      FROM Q_Customer_details c) m
GROUP BY m.HESNO, m.Yil, m.Ay;

-- Purchase invoices not yet closed, per supplier account and month of
-- their recording; Borc is what is still owed on them.
CREATE VIEW Q_invoice_open AS
SELECT o.HESNO, max(o.HESADI) AS HESADI, o.Yil, o.Ay, coalesce(sum(o.tutar), 0) AS Borc
FROM (SELECT i.HESNO, i.HESADI, %YIL(i.kayit_tar)% AS Yil, %AY2(i.kayit_tar)% AS Ay, i.tutar
      FROM Q_invoice i
      WHERE i.durum IS NULL OR i.durum <> 'Kapalı') o
GROUP BY o.HESNO, o.Yil, o.Ay;
-- Stock on hand per item and department, from the stock movements.
CREATE VIEW Q_KALANS AS
SELECT m.StokKodu, i.ADI, i.AFIYAT, i.GRUP, i.BIRIM, m.department,
       sum(m.Giren) AS giren, sum(m.Cikan) AS cikan, sum(m.Zayi) AS zayi,
       sum(m.Giren) - sum(m.Cikan) - sum(m.Zayi) AS kalan
FROM Q_Items_mov m
JOIN Q_ITEMS i ON i.KODU = m.StokKodu
GROUP BY m.StokKodu, i.ADI, i.AFIYAT, i.GRUP, i.BIRIM, m.department;
