-- Minimal data set for operation tests: one hall of six free tables, two
-- kitchen departments, a few products, one user of each role, one terminal.
-- Printer paths are empty: a test that prints points them at its own files.
-- No fiscal register row: hand-offs answer "no register" unless a test adds one.

INSERT INTO Q_SETUP (SILME_NO, yuvarla) VALUES (0, 0);

INSERT INTO Q_CONSTANT (CONSTANT, bassat, bitsaat) VALUES (0, '', '');

INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, FIS, POS, bank, kasasira) VALUES
  ('NAKIT', 'PAYMENT_CASH_TL', 1, 0, 1, 0, 0),
  ('KREDI KARTI', 'PAYMENT_CARD', 2, 0, 1, 0, 1),
  ('KREDI', 'PAYMENT_CREDIT', 3, 0, 1, 0, 2);

INSERT INTO Q_Admin (hall_name, hall_pwd, caption1, caption2, caption3, which_port, which_prnt,
                     which_portad, sure, RNK, dcolumn, drow, harfsize, harffontsize, fiyattipi,
                     azyuzde, dubleyuzde, adisyonyaz) VALUES
  ('SALON', '', 'TEST RESTORAN', 'Test Sokak No:1', 'Tesekkurler', '', 1,
   '', 0, '0', 100, 70, 12, 10, 1,
   80, 150, 1);

INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES
  ('SALON', '1', 1),
  ('SALON', '2', 2),
  ('SALON', '3', 3),
  ('SALON', '4', 4),
  ('SALON', '5', 5),
  ('SALON', '6', 6);

INSERT INTO Q_department (Department) VALUES ('MUTFAK'), ('BAR');

INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH, BASLIK) VALUES
  ('SALON', 'MUTFAK', '', 'MUTFAK'),
  ('SALON', 'BAR', '', 'BAR');

INSERT INTO Q_Grups (Grup, CATEGORY, TYPE, STOK, xchol, fatura) VALUES
  ('Çorbalar', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Izgaralar', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('İçecekler', 'İçecek', '', 0, 0, 'KDV20'),
  ('Hammadde', 'Stok', '', 1, 0, 'KDV10');

INSERT INTO Q_Admin_Second (GRUP, DEPARTMENT, hall_name, articel_id) VALUES
  ('Çorbalar', 'MUTFAK', 'SALON', 1),
  ('Izgaralar', 'MUTFAK', 'SALON', 2),
  ('İçecekler', 'BAR', 'SALON', 3);

INSERT INTO Q_yazarkasa_dep (DEPARTMENT, kdv, KSM) VALUES
  ('KDV10', 10, '01'),
  ('KDV20', 20, '02');

INSERT INTO Q_ITEMS (KODU, BARKOD, ADI, BIRIM, GRUP, SFIYAT, sfiyat2, MALIYET, KDV, SIRA, URUN, STOK, SATNO, ENHIT, DEPARTMENT, AMBMIKTAR, BIRIMAGR, BIRIMMIK) VALUES
  ('C001', '', 'Mercimek Çorbası', 'Porsiyon', 'Çorbalar', 60, 70, 15, 10, 1, 1, 0, 0, 1, 'KDV10', '1', 1, 1),
  ('C002', '', 'Ezogelin Çorbası', 'Porsiyon', 'Çorbalar', 60, 70, 14, 10, 2, 1, 0, 0, 0, 'KDV10', '1', 1, 1),
  ('I001', '', 'Adana Kebap', 'Porsiyon', 'Izgaralar', 260, 290, 110, 10, 1, 1, 0, 0, 1, 'KDV10', '1', 1, 1),
  ('I002', '', 'Köfte', 'Porsiyon', 'Izgaralar', 230, 260, 95, 10, 2, 1, 0, 0, 0, 'KDV10', '1', 1, 1),
  ('D001', '8690000000011', 'Ayran', 'Adet', 'İçecekler', 25, 30, 8, 20, 1, 1, 0, 2, 0, 'KDV20', '1', 1, 1),
  ('D002', '', 'Çay', 'Bardak', 'İçecekler', 15, 20, 3, 20, 2, 1, 0, 1, 1, 'KDV20', '1', 1, 1),
  ('D003', '8690000000028', 'Su', 'Adet', 'İçecekler', 10, 12, 3, 20, 3, 1, 0, 3, 0, 'KDV20', '1', 1, 1),
  ('H001', '', 'Kırmızı Mercimek', 'Kg', 'Hammadde', 0, 0, 60, 10, 1, 0, 1, 0, 0, '', 'Kg', 1, 1),
  ('H002', '', 'Kıyma', 'Kg', 'Hammadde', 0, 0, 450, 10, 2, 0, 1, 0, 0, '', 'Kg', 1, 1);

INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Fiyati, Miktar, Tutar, AMBMIKTAR) VALUES
  ('C001', 'H001', 'Kırmızı Mercimek', 60, 0.08, 4.8, 'Kg'),
  ('I001', 'H002', 'Kıyma', 450, 0.2, 90, 'Kg'),
  ('I002', 'H002', 'Kıyma', 450, 0.18, 81, 'Kg');

-- The hall's own cash account, on which walk-in payments are booked.
INSERT INTO Q_Customer (HESNO, HESADI, Grup, ustlimit, aktif) VALUES
  ('SALON', 'SALON', 'Kasa', 0, 1);

INSERT INTO Q_Cust_Grp (CARGRUP) VALUES ('Kasa'), ('Müşteri'), ('Firma');

INSERT INTO Q_Userkontrol (username, pwd, bolum, yonetim, iade, utrans, htrans, uikram, fdegis, ind, servis, hesap, cari, odenmez) VALUES
  ('Kasiyer 1', '1111', 'Kasiyer', 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0),
  ('Garson 1', '2222', 'Garson', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  ('Yönetici', '9999', 'Admin', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES ('Kasiyer 1', '1', 'Kasiyer');

INSERT INTO Q_admin_c (clnum, dpos, pcadi, abiyer, grupfont, urunfont, odemebutonu, kolon,
                       kritik, mixedmod, yonetim, urunikr, iade, ind, cari, transfer, hizlisatis,
                       sorusure) VALUES
  ('TEST-TERMINAL', 'SALON', 'test', '', 3, 4, 'NAKIT', 6,
   0, 1, 1, 1, 1, 1, 1, 1, 1,
   0);
