-- Demo data set: a Turkish restaurant with an indoor hall and a garden.
--
-- Printer paths are bare file names; juxpos-db --printer-dir DIR turns them
-- into absolute paths of files under DIR. A fiscal register is configured:
-- every payment waits for its answer, which the register simulator
-- juxpos-fiscal gives (scripts/demo.sh starts it beside the program).
-- Staff codes: Ayşe Kasiyer 1111 (cashier), Mehmet Garson 2222 and Zeynep
-- Garson 3333 (waiters), Yönetici 9999 (administrator).

INSERT INTO Q_SETUP (SILME_NO, yuvarla) VALUES (0, 0);

INSERT INTO Q_CONSTANT (CONSTANT, bassat, bitsaat) VALUES (0, '', '');

INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, FIS, POS, bank, kasasira) VALUES
  ('NAKIT', 'PAYMENT_CASH_TL', 1, 0, 1, 0, 0),
  ('KREDI KARTI', 'PAYMENT_CARD', 2, 0, 1, 0, 1),
  ('KREDI', 'PAYMENT_CREDIT', 3, 0, 1, 0, 2);

INSERT INTO Q_Admin (hall_name, hall_pwd, view_table, caption1, caption2, caption3, auto_print,
    ask_back, ask_disc, ask_ser, ask_mrs, ask_bill_trnsfer, ask_item_trnsfer, ask_waiter_pwd,
    auto_cust_ind, which_port, which_prnt, table_count, add_service_percent, fiyat_degisim,
    fiyat_degisim_askpwd, odenmez_ikram, DVZ, kuversor, cariadres, adisyonyaz, masaac, urunind,
    which_portad, sure, RNK, kuverfiyat, hesapkapanis, servisac, serviskota, dcolumn, drow, malifis,
    harfsize, harffontsize, fiyattipi, azyuzde, dubleyuzde) VALUES
  ('SALON', '', 0, 'LEZZET SOFRASI', 'Bağdat Cad. No:112 Kadıköy/İstanbul',
   'Afiyet olsun, yine bekleriz', 0, 1, 1, 1, 1, 1, 1, 0, 1, 'adisyon.prn', 1, 16, 10, 1, 1, 1, 0,
   1, 1, 1, 0, 1, 'fatura.prn', 30, '255', 15, 1, 0, 0, 110, 80, 1, 14, 10, 1, 80, 150),
  ('BAHÇE', '', 1, 'LEZZET SOFRASI', 'Bahçe', 'Afiyet olsun, yine bekleriz', 0, 1, 1, 1, 1, 1, 1, 0,
   1, 'adisyon.prn', 1, 12, 10, 1, 1, 1, 0, 0, 1, 1, 0, 1, 'fatura.prn', 45, '255', 0, 1, 0, 0, 110,
   80, 1, 14, 10, 1, 80, 150);

-- Every table starts free: only hall, code and map position are written.
INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES
  ('SALON', '1', 1),
  ('SALON', '2', 2),
  ('SALON', '3', 3),
  ('SALON', '4', 4),
  ('SALON', '5', 5),
  ('SALON', '6', 6),
  ('SALON', '7', 7),
  ('SALON', '8', 8),
  ('SALON', '9', 9),
  ('SALON', '10', 10),
  ('SALON', '11', 11),
  ('SALON', '12', 12),
  ('SALON', '13', 13),
  ('SALON', '14', 14),
  ('SALON', '15', 15),
  ('SALON', '16', 16),
  ('BAHÇE', 'B1', 1),
  ('BAHÇE', 'B2', 2),
  ('BAHÇE', 'B3', 3),
  ('BAHÇE', 'B4', 4),
  ('BAHÇE', 'B5', 5),
  ('BAHÇE', 'B6', 6),
  ('BAHÇE', 'B7', 7),
  ('BAHÇE', 'B8', 8),
  ('BAHÇE', 'B9', 9),
  ('BAHÇE', 'B10', 10),
  ('BAHÇE', 'B11', 11),
  ('BAHÇE', 'B12', 12);

INSERT INTO Q_department (Department) VALUES
  ('MUTFAK'),
  ('BAR'),
  ('TATLI');

INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH, BASLIK) VALUES
  ('SALON', 'MUTFAK', 'mutfak.prn', 'MUTFAK'),
  ('SALON', 'BAR', 'bar.prn', 'BAR'),
  ('SALON', 'TATLI', 'tatli.prn', 'TATLI'),
  ('BAHÇE', 'MUTFAK', 'mutfak.prn', 'MUTFAK'),
  ('BAHÇE', 'BAR', 'bar.prn', 'BAR'),
  ('BAHÇE', 'TATLI', 'tatli.prn', 'TATLI');

-- The categories offered for groups and the units offered in branch orders.
INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek'), ('İçecek'), ('Stok');
INSERT INTO Q_Birims (Olcu) VALUES ('Adet'), ('Kg'), ('Lt'), ('Koli'), ('Paket');

INSERT INTO Q_Grups (Grup, CATEGORY, TYPE, STOK, xchol, fatura) VALUES
  ('Çorbalar', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Mezeler', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Ana Yemekler', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Izgaralar', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Garnitürler', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('Tatlılar', 'Yiyecek', '', 0, 0, 'KDV10'),
  ('İçecekler', 'İçecek', '', 0, 0, 'KDV20'),
  ('Sıcak İçecekler', 'İçecek', '', 0, 0, 'KDV10'),
  ('Hammadde', 'Stok', '', 1, 0, 'KDV10');

-- Every sales group is on the menu of both halls.
INSERT INTO Q_Admin_Second (GRUP, DEPARTMENT, hall_name, articel_id) VALUES
  ('Çorbalar', 'MUTFAK', 'SALON', 1),
  ('Mezeler', 'MUTFAK', 'SALON', 2),
  ('Ana Yemekler', 'MUTFAK', 'SALON', 3),
  ('Izgaralar', 'MUTFAK', 'SALON', 4),
  ('Garnitürler', 'MUTFAK', 'SALON', 5),
  ('Tatlılar', 'TATLI', 'SALON', 6),
  ('İçecekler', 'BAR', 'SALON', 7),
  ('Sıcak İçecekler', 'BAR', 'SALON', 8),
  ('Çorbalar', 'MUTFAK', 'BAHÇE', 1),
  ('Mezeler', 'MUTFAK', 'BAHÇE', 2),
  ('Ana Yemekler', 'MUTFAK', 'BAHÇE', 3),
  ('Izgaralar', 'MUTFAK', 'BAHÇE', 4),
  ('Garnitürler', 'MUTFAK', 'BAHÇE', 5),
  ('Tatlılar', 'TATLI', 'BAHÇE', 6),
  ('İçecekler', 'BAR', 'BAHÇE', 7),
  ('Sıcak İçecekler', 'BAR', 'BAHÇE', 8);

INSERT INTO Q_yazarkasa_dep (DEPARTMENT, kdv, KSM) VALUES
  ('KDV10', 10, '01'),
  ('KDV20', 20, '02');

-- The fiscal register. Every sold product's VAT class (Q_ITEMS.DEPARTMENT)
-- has its register department above; receipts from 5000 TL name the buyer.
INSERT INTO Q_Yazarkasa (KASA, "limit", kasadurumdetay, kasaaktif, urunadyaz) VALUES
  ('Profilo', 5000, '', 1, 1);

-- Products (URUN 1) and the stock items (STOK 1) their recipes consume.
INSERT INTO Q_ITEMS (KODU, BARKOD, ADI, TANIMI, BIRIM, BIRIMAGR, BIRIMMIK, AMBMIKTAR, GRUP, SFIYAT,
    sfiyat2, sfiyat3, sfiyat4, AFIYAT, MALIYET, KDV, SIRA, URUN, STOK, MALZ, receno, BGNSAT, ENHIT,
    SATNO, secenek, DEPARTMENT) VALUES
  ('C001', '', 'Mercimek Çorbası', '', 'Porsiyon', 1, 1, '1', 'Çorbalar', 60, 69, 78, 54, 15, 15,
   10, 1, 1, 0, 0, '', 0, 1, 0, 0, 'KDV10'),
  ('C002', '', 'Ezogelin Çorbası', '', 'Porsiyon', 1, 1, '1', 'Çorbalar', 60, 69, 78, 54, 14, 14,
   10, 2, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('C003', '', 'İşkembe Çorbası', '', 'Porsiyon', 1, 1, '1', 'Çorbalar', 90, 103, 117, 81, 30, 30,
   10, 3, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('C004', '', 'Yayla Çorbası', '', 'Porsiyon', 1, 1, '1', 'Çorbalar', 60, 69, 78, 54, 13, 13, 10,
   4, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('M001', '', 'Cacık', '', 'Porsiyon', 1, 1, '1', 'Mezeler', 50, 57, 65, 45, 12, 12, 10, 1, 1, 0,
   0, '', 0, 0, 0, 0, 'KDV10'),
  ('M002', '', 'Haydari', '', 'Porsiyon', 1, 1, '1', 'Mezeler', 55, 63, 72, 50, 14, 14, 10, 2, 1, 0,
   0, '', 0, 0, 0, 0, 'KDV10'),
  ('M003', '', 'Humus', '', 'Porsiyon', 1, 1, '1', 'Mezeler', 60, 69, 78, 54, 15, 15, 10, 3, 1, 0,
   0, '', 0, 0, 0, 0, 'KDV10'),
  ('M004', '', 'Acılı Ezme', '', 'Porsiyon', 1, 1, '1', 'Mezeler', 50, 57, 65, 45, 11, 11, 10, 4, 1,
   0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('A001', '', 'Karnıyarık', '', 'Porsiyon', 1, 1, '1', 'Ana Yemekler', 180, 207, 234, 162, 60, 60,
   10, 1, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('A002', '', 'İmam Bayıldı', '', 'Porsiyon', 1, 1, '1', 'Ana Yemekler', 160, 184, 208, 144, 50,
   50, 10, 2, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('A003', '', 'Hünkar Beğendi', '', 'Porsiyon', 1, 1, '1', 'Ana Yemekler', 280, 322, 364, 252, 110,
   110, 10, 3, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('A004', '', 'Mantı', '', 'Porsiyon', 1, 1, '1', 'Ana Yemekler', 200, 230, 260, 180, 60, 60, 10,
   4, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('A005', '', 'Etli Kuru Fasulye', '', 'Porsiyon', 1, 1, '1', 'Ana Yemekler', 170, 195, 221, 153,
   55, 55, 10, 5, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('I001', '', 'Adana Kebap', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 260, 299, 338, 234, 110, 110,
   10, 1, 1, 0, 0, 'I001', 0, 1, 0, 0, 'KDV10'),
  ('I002', '', 'Urfa Kebap', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 260, 299, 338, 234, 110, 110,
   10, 2, 1, 0, 0, 'I002', 0, 0, 0, 0, 'KDV10'),
  ('I003', '', 'Köfte', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 230, 264, 299, 207, 95, 95, 10, 3,
   1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('I004', '', 'Tavuk Şiş', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 210, 241, 273, 189, 80, 80, 10,
   4, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('I005', '', 'Kuzu Pirzola', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 420, 483, 546, 378, 210, 210,
   10, 5, 1, 0, 0, 'I005', 11, 0, 0, 0, 'KDV10'),
  ('I006', '', 'Karışık Izgara', '', 'Porsiyon', 1, 1, '1', 'Izgaralar', 450, 518, 585, 405, 220,
   220, 10, 6, 1, 0, 0, 'I006', 0, 0, 0, 0, 'KDV10'),
  ('G001', '', 'Pirinç Pilavı', '', 'Porsiyon', 1, 1, '1', 'Garnitürler', 0, 0, 0, 0, 8, 8, 10, 1,
   1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('G002', '', 'Bulgur Pilavı', '', 'Porsiyon', 1, 1, '1', 'Garnitürler', 0, 0, 0, 0, 7, 7, 10, 2,
   1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('G003', '', 'Patates Kızartması', '', 'Porsiyon', 1, 1, '1', 'Garnitürler', 0, 0, 0, 0, 10, 10,
   10, 3, 1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('T001', '', 'Künefe', '', 'Porsiyon', 1, 1, '1', 'Tatlılar', 150, 172, 195, 135, 55, 55, 10, 1,
   1, 0, 0, 'T001', 0, 1, 0, 0, 'KDV10'),
  ('T002', '', 'Baklava', '', 'Porsiyon', 1, 1, '1', 'Tatlılar', 140, 161, 182, 126, 60, 60, 10, 2,
   1, 0, 0, 'T002', 0, 0, 0, 0, 'KDV10'),
  ('T003', '', 'Sütlaç', '', 'Porsiyon', 1, 1, '1', 'Tatlılar', 80, 92, 104, 72, 20, 20, 10, 3, 1,
   0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('T004', '', 'Kazandibi', '', 'Porsiyon', 1, 1, '1', 'Tatlılar', 85, 98, 110, 76, 22, 22, 10, 4,
   1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('D001', '8690000000011', 'Ayran', '', 'Adet', 1, 1, '1', 'İçecekler', 25, 29, 32, 22, 8, 8, 20,
   1, 1, 0, 0, '', 0, 0, 2, 0, 'KDV20'),
  ('D002', '8690000000028', 'Şalgam', '', 'Adet', 1, 1, '1', 'İçecekler', 30, 34, 39, 27, 9, 9, 20,
   2, 1, 0, 0, '', 0, 0, 0, 0, 'KDV20'),
  ('D003', '8690000000035', 'Kola', '', 'Adet', 1, 1, '1', 'İçecekler', 40, 46, 52, 36, 15, 15, 20,
   3, 1, 0, 0, '', 0, 0, 0, 0, 'KDV20'),
  ('D004', '8690000000042', 'Maden Suyu', '', 'Adet', 1, 1, '1', 'İçecekler', 20, 23, 26, 18, 6, 6,
   20, 4, 1, 0, 0, '', 0, 0, 5, 0, 'KDV20'),
  ('D005', '8690000000059', 'Su', '', 'Adet', 1, 1, '1', 'İçecekler', 10, 12, 13, 9, 3, 3, 20, 5, 1,
   0, 0, '', 0, 0, 3, 0, 'KDV20'),
  ('D006', '', 'Taze Portakal Suyu', '', 'Bardak', 1, 1, '1', 'İçecekler', 60, 69, 78, 54, 20, 20,
   20, 6, 1, 0, 0, '', 0, 0, 0, 0, 'KDV20'),
  ('S001', '', 'Çay', '', 'Bardak', 1, 1, '1', 'Sıcak İçecekler', 15, 17, 20, 14, 3, 3, 10, 1, 1, 0,
   0, '', 0, 1, 1, 0, 'KDV10'),
  ('S002', '', 'Türk Kahvesi', '', 'Fincan', 1, 1, '1', 'Sıcak İçecekler', 45, 52, 58, 40, 10, 10,
   10, 2, 1, 0, 0, 'S002', 0, 0, 4, 1, 'KDV10'),
  ('S003', '', 'Salep', '', 'Fincan', 1, 1, '1', 'Sıcak İçecekler', 55, 63, 72, 50, 15, 15, 10, 3,
   1, 0, 0, '', 0, 0, 0, 0, 'KDV10'),
  ('H001', '', 'Kırmızı Mercimek', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 60, 60, 10, 1, 0,
   1, 1, '', 0, 0, 0, 0, ''),
  ('H002', '', 'Kıyma', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 450, 450, 10, 2, 0, 1, 1, '',
   0, 0, 0, 0, ''),
  ('H003', '', 'Kuzu Eti', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 650, 650, 10, 3, 0, 1, 1,
   '', 0, 0, 0, 0, ''),
  ('H004', '', 'Tavuk Göğsü', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 220, 220, 10, 4, 0, 1,
   1, '', 0, 0, 0, 0, ''),
  ('H005', '', 'Soğan', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 20, 20, 10, 5, 0, 1, 1, '', 0,
   0, 0, 0, ''),
  ('H006', '', 'Domates', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 30, 30, 10, 6, 0, 1, 1, '',
   0, 0, 0, 0, ''),
  ('H007', '', 'Yoğurt', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 70, 70, 10, 7, 0, 1, 1, '',
   0, 0, 0, 0, ''),
  ('H008', '', 'Süt', '', 'Lt', 1, 1, 'Lt', 'Hammadde', 0, 0, 0, 0, 35, 35, 10, 8, 0, 1, 1, '', 0,
   0, 0, 0, ''),
  ('H009', '', 'Şeker', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 40, 40, 10, 9, 0, 1, 1, '', 0,
   0, 0, 0, ''),
  ('H010', '', 'Patlıcan', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 35, 35, 10, 10, 0, 1, 1,
   '', 0, 0, 0, 0, ''),
  ('H011', '', 'Pirinç', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 60, 60, 10, 11, 0, 1, 1, '',
   0, 0, 0, 0, ''),
  ('H012', '', 'Kadayıf', '', 'Kg', 1, 1, 'Kg', 'Hammadde', 0, 0, 0, 0, 150, 150, 10, 12, 0, 1, 1,
   '', 0, 0, 0, 0, '');

-- Recipes: stock consumed per portion sold.
INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Fiyati, Miktar, Tutar, AMBMIKTAR, KDV,
    afiyat) VALUES
  ('C001', 'H001', 'Kırmızı Mercimek', 60, 0.08, 4.8, 'Kg', 10, 60),
  ('C001', 'H005', 'Soğan', 20, 0.02, 0.4, 'Kg', 10, 20),
  ('C004', 'H007', 'Yoğurt', 70, 0.15, 10.5, 'Kg', 10, 70),
  ('C004', 'H011', 'Pirinç', 60, 0.02, 1.2, 'Kg', 10, 60),
  ('M001', 'H007', 'Yoğurt', 70, 0.15, 10.5, 'Kg', 10, 70),
  ('A001', 'H010', 'Patlıcan', 35, 0.3, 10.5, 'Kg', 10, 35),
  ('A001', 'H002', 'Kıyma', 450, 0.1, 45.0, 'Kg', 10, 450),
  ('A001', 'H006', 'Domates', 30, 0.05, 1.5, 'Kg', 10, 30),
  ('A002', 'H010', 'Patlıcan', 35, 0.3, 10.5, 'Kg', 10, 35),
  ('A002', 'H006', 'Domates', 30, 0.08, 2.4, 'Kg', 10, 30),
  ('A002', 'H005', 'Soğan', 20, 0.05, 1.0, 'Kg', 10, 20),
  ('I001', 'H002', 'Kıyma', 450, 0.2, 90.0, 'Kg', 10, 450),
  ('I001', 'H005', 'Soğan', 20, 0.03, 0.6, 'Kg', 10, 20),
  ('I002', 'H002', 'Kıyma', 450, 0.2, 90.0, 'Kg', 10, 450),
  ('I003', 'H002', 'Kıyma', 450, 0.18, 81.0, 'Kg', 10, 450),
  ('I003', 'H005', 'Soğan', 20, 0.03, 0.6, 'Kg', 10, 20),
  ('I004', 'H004', 'Tavuk Göğsü', 220, 0.22, 48.4, 'Kg', 10, 220),
  ('I005', 'H003', 'Kuzu Eti', 650, 0.35, 227.5, 'Kg', 10, 650),
  ('I006', 'H003', 'Kuzu Eti', 650, 0.15, 97.5, 'Kg', 10, 650),
  ('I006', 'H002', 'Kıyma', 450, 0.1, 45.0, 'Kg', 10, 450),
  ('I006', 'H004', 'Tavuk Göğsü', 220, 0.1, 22.0, 'Kg', 10, 220),
  ('G001', 'H011', 'Pirinç', 60, 0.08, 4.8, 'Kg', 10, 60),
  ('T001', 'H012', 'Kadayıf', 150, 0.12, 18.0, 'Kg', 10, 150),
  ('T001', 'H009', 'Şeker', 40, 0.05, 2.0, 'Kg', 10, 40),
  ('T003', 'H008', 'Süt', 35, 0.2, 7.0, 'Lt', 10, 35),
  ('T003', 'H011', 'Pirinç', 60, 0.02, 1.2, 'Kg', 10, 60),
  ('T003', 'H009', 'Şeker', 40, 0.04, 1.6, 'Kg', 10, 40),
  ('D001', 'H007', 'Yoğurt', 70, 0.1, 7.0, 'Kg', 10, 70);

-- Option lists. A product's option group (Q_ITEMS.receno) is its own code,
-- as the stock import writes it, so order entry finds the list by either.
INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT, KODU, ADI, miktar) VALUES
  ('I001', 'Acılı', 0, '', '', 0),
  ('I001', 'Acısız', 0, '', '', 0),
  ('I001', 'Az Acılı', 0, '', '', 0),
  ('I002', 'Acılı', 0, '', '', 0),
  ('I002', 'Acısız', 0, '', '', 0),
  ('I002', 'Az Acılı', 0, '', '', 0),
  ('I005', 'Az Pişmiş', 0, '', '', 0),
  ('I005', 'Orta Pişmiş', 0, '', '', 0),
  ('I005', 'İyi Pişmiş', 0, '', '', 0),
  ('I006', 'Az Pişmiş', 0, '', '', 0),
  ('I006', 'Orta Pişmiş', 0, '', '', 0),
  ('I006', 'İyi Pişmiş', 0, '', '', 0),
  ('T001', 'Dondurmalı', 25, '', '', 0),
  ('T001', 'Kaymaklı', 30, '', '', 0),
  ('T002', 'Dondurmalı', 25, '', '', 0),
  ('T002', 'Kaymaklı', 30, '', '', 0),
  ('S002', 'Sade', 0, '', '', 0),
  ('S002', 'Az Şekerli', 0, '', '', 0),
  ('S002', 'Orta', 0, '', '', 0),
  ('S002', 'Şekerli', 0, '', '', 0);

-- Options common to a product name, and to every product of a group (order
-- entry offers the rows named after the product's group).
INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, KODU, ADI, AMBMIKTAR, miktar) VALUES
  ('Ekmeksiz', 0, '', 'Izgaralar', '', 0),
  ('Bol Salatalı', 0, '', 'Izgaralar', '', 0),
  ('Limonlu', 0, '', 'Çorbalar', '', 0),
  ('Soğansız', 0, 'I001', 'Adana Kebap', '', 0),
  ('Ekstra Lavaş', 10, 'I001', 'Adana Kebap', '', 0),
  ('Soğansız', 0, 'I002', 'Urfa Kebap', '', 0),
  ('Yoğurtsuz', 0, 'A004', 'Mantı', '', 0),
  ('Bol Sarımsaklı', 0, 'A004', 'Mantı', '', 0),
  ('Limonlu', 0, 'C001', 'Mercimek Çorbası', '', 0);

-- Companion items offered with every grill.
INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES
  ('G001', 'Pirinç Pilavı', 'Izgaralar'),
  ('G002', 'Bulgur Pilavı', 'Izgaralar'),
  ('G003', 'Patates Kızartması', 'Izgaralar');

-- Left out of percentage discounts.
INSERT INTO Q_ITEMS_IND (ADI, SFIYAT) VALUES
  ('Su', 10),
  ('Maden Suyu', 20);

-- Customers; the halls' own cash accounts (group Kasa) carry walk-in payments.
INSERT INTO Q_Cust_Grp (CARGRUP) VALUES ('Kasa'), ('Müşteri'), ('Firma');
INSERT INTO Q_Customer (HESNO, HESADI, Grup, auto_ind, Telefon, Verda, Verno, ustlimit, usedkredi,
    Adres, aktif, muhasebekodu, bastar) VALUES
  ('C0001', 'Ahmet Yılmaz', 'Müşteri', 0, '0532 111 22 33', '', '', -1, 0,
   'Moda Cad. No:5 Kadıköy/İstanbul', 1, '120.01.001', '2024-01-15'),
  ('C0002', 'Deniz Turizm Ltd. Şti.', 'Firma', 10, '0216 444 55 66', 'Kadıköy', '1234567890', 5000,
   0, 'Rıhtım Cad. No:20 Kadıköy/İstanbul', 1, '120.01.002', '2024-02-01'),
  ('C0003', 'Elif Kaya', 'Müşteri', 0, '0533 777 88 99', '', '', 1000, 0,
   'Bahariye Cad. No:12 Kadıköy/İstanbul', 1, '120.01.003', '2024-03-10'),
  ('SALON', 'SALON', 'Kasa', 0, '', '', '', 0, 0, '', 1, '', NULL),
  ('BAHÇE', 'BAHÇE', 'Kasa', 0, '', '', '', 0, 0, '', 1, '', NULL);

-- A guest of the wristband system: charged there, never on a table.
INSERT INTO Q_Customer (HESNO, HESADI, Grup, auto_ind, Telefon, Verda, Verno, ustlimit, usedkredi,
    Adres, aktif, muhasebekodu, bastar) VALUES
  ('B0001', 'Bileklik Misafiri', 'Müşteri', 0, '', '', '', 0, 0, '', 1, '120.01.004', '2024-06-01');
INSERT INTO A_Pool (C_ID) VALUES ('B0001');

-- Occupied hotel rooms, as the hotel program lists them.
INSERT INTO Q_Pda_Rack (odano, musteriadi, pansiyon, uyruk) VALUES
  ('101', 'John Smith', 'HB', 'İngiltere'),
  ('204', 'Hans Müller', 'AI', 'Almanya');

INSERT INTO Q_Userkontrol (username, pwd, bolum, yonetim, iade, utrans, htrans, uikram, fdegis, ind,
    servis, hesap, cari, odenmez) VALUES
  ('Ayşe Kasiyer', '1111', 'Kasiyer', 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  ('Mehmet Garson', '2222', 'Garson', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  ('Zeynep Garson', '3333', 'Garson', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  ('Yönetici', '9999', 'Admin', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES
  ('Ayşe Kasiyer', '1', 'Kasiyer');

INSERT INTO Q_frm (PR_ID, PR_PARENT, PR_NAME, PR_INFO, YAZ) VALUES
  (1, 0, 'Kasa İşlemleri', 'Ayşe Kasiyer', 1),
  (2, 1, 'Kasa Raporu', 'Ayşe Kasiyer', 1),
  (1, 0, 'Kasa İşlemleri', 'Yönetici', 1);

INSERT INTO Q_U_Arac (ARACNO) VALUES
  ('Ali Komi'),
  ('Fatma Bulaşık');

INSERT INTO Q_masraflar (MASRAFYERI) VALUES
  ('Mutfak Alışverişi'),
  ('Temizlik'),
  ('Elektrik'),
  ('Su'),
  ('Kira');

INSERT INTO Q_Terazi_par (Baslama, stokkodu, kilo, gram, barkodsayisi, ikidbarcode) VALUES
  (3, 5, 2, 3, 0, 0);

-- The Genius3 link is off: no server.
INSERT INTO Q_IBM_ENT (FK_POS, FK_USER, FK_STORE, KASA, FK_IP_NUM, FK_DATABASE, masa, kasano) VALUES
  (1, 1, 1, '', '', 'GENIUS3', '99', 0);

-- The demo terminal; juxpos-db --terminal ID gives it this machine's identifier.
INSERT INTO Q_admin_c (clnum, dpos, pcadi, abiyer, grupfont, urunfont, odemebutonu, kolon, kritik,
    mixedmod, yonetim, urunikr, iade, ind, cari, transfer, hizlisatis, iadenot, zayi, sorusure,
    teraziport, sifreliodeme, tektiklama, servisgoster, garsonkodu, ibmaktar) VALUES
  ('DEMO-TERMINAL', 'SALON', 'demo', '', 3, 4, 'NAKIT', 6, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, '',
   0, 0, 1, '', 0);

-- Hotel folios of the rooms above, as the hotel program keeps them: the
-- reservation, the guest and what the guest has paid so far.
INSERT INTO folioex (auto_folex, rezno, odano, musteriadi, tar, emp, aciklama, borc, alacak, kalan,
    topboc, topalacak, grup) VALUES
  (1, 24101, '101', 'John Smith', '2026-12-10 14:00:00', 'Resepsiyon', 'Konaklama', 0, 0, 0, 0, 0,
   'Bireysel'),
  (2, 24204, '204', 'Hans Müller', '2026-12-11 16:30:00', 'Resepsiyon', 'Konaklama', 0, 500, 0, 0,
   500, 'Acenta');

-- Currencies changed at the cash desk.
INSERT INTO kurtanim (ad, kisa) VALUES
  ('Amerikan Doları', 'USD'),
  ('Euro', 'EUR'),
  ('İngiliz Sterlini', 'GBP');

-- Trying the payment dialog's further ways: the garden is a hotel's
-- garden, where a room guest's table goes on the room ("Oda Kredi"), and
-- the payment type GENIUS hands a bill to Genius3 (juxpos-db --demo-day
-- switches the hand-over on once the demo is linked to its stand-in).
UPDATE Q_Admin SET otel = 1 WHERE hall_name = 'BAHÇE';
INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, FIS, POS, bank, kasasira) VALUES
  ('GENIUS', 'PAYMENT_GENIUS', 4, 0, 1, 0, 3);

-- Reservation resources and a few reservations of the week of 14.12.2026.
INSERT INTO Q_Events2 (Caption, ResourceID) VALUES
  ('Salon Masa 1', '1'), ('Salon Masa 2', '2'), ('Bahçe', '3'), ('Teras', '4');
INSERT INTO Q_Events (Type, Start, Finish, Caption, ResourceID, Location, Message) VALUES
  (0, '2026-12-14 19:00:00', '2026-12-14 21:00:00', 'Yılmaz 4 kişi', '1', 'Cam kenarı', ''),
  (0, '2026-12-15 20:00:00', '2026-12-15 23:00:00', 'Doğum günü 12 kişi', '2,3', 'Bahçe', 'Pasta getirecekler'),
  (0, '2026-12-19 13:00:00', '2026-12-19 15:00:00', 'Kaya 2 kişi', '4', '', '');
