-- Genius3 stand-in: demo stock cards. The restaurant's menu as Genius3 keeps
-- it: most cards carry the demo restaurant's codes at this season's prices,
-- a few are new. Among them a card with two barcodes (sold at the price its
-- second barcode names), one no longer sold, one sold by weight and one
-- without a barcode.

INSERT INTO VAT (NUM, PERCENTAGE) VALUES
  (1, 10),
  (2, 20),
  (3, 1);

INSERT INTO STOCK_CARD (ID, CODE, DESCRIPTION, UNIT_DIVISOR, FK_DEPARTMENT_VAT) VALUES
  (1001, 'C001', 'Mercimek Çorbası', 1, 1),
  (1002, 'C002', 'Ezogelin Çorbası', 1, 1),
  (1003, 'C003', 'İşkembe Çorbası', 1, 1),
  (1004, 'M001', 'Cacık', 1, 1),
  (1005, 'M002', 'Haydari', 1, 1),
  (1006, 'M003', 'Humus', 1, 1),
  (1007, 'A001', 'Karnıyarık', 1, 1),
  (1008, 'A002', 'İmam Bayıldı', 1, 1),
  (1009, 'A004', 'Mantı', 1, 1),
  (1010, 'I001', 'Adana Kebap', 1, 1),
  (1011, 'I002', 'Urfa Kebap', 1, 1),
  (1012, 'I003', 'Köfte', 1, 1),
  (1013, 'I004', 'Tavuk Şiş', 1, 1),
  (1014, 'T001', 'Künefe', 1, 1),
  (1015, 'T002', 'Baklava', 1, 1),
  (1016, 'T003', 'Sütlaç', 1, 1),
  (1017, 'D001', 'Ayran', 1, 2),
  (1018, 'D002', 'Şalgam', 1, 2),
  (1019, 'D003', 'Kola', 1, 2),
  (1020, 'D004', 'Maden Suyu', 1, 2),
  (1021, 'D005', 'Su', 1, 2),
  (1022, 'S001', 'Çay', 1, 1),
  (1023, 'S002', 'Türk Kahvesi', 1, 1),
  (1024, 'S003', 'Salep', 1, 1),
  (1025, 'A006', 'Hünkar Beğendi', 1, 1),
  (1026, 'I007', 'Beyti Sarma', 1, 1),
  (1027, 'T005', 'Antep Fıstıklı Dondurma', 2, 1),
  (1028, 'D007', 'Limonata', 1, 2);

-- Ayran's second barcode is the one on the counter; it sells at price 2.
INSERT INTO STOCK_BARCODE (ID, FK_STOCK_CARD, BARCODE, CK_STOCK_PRICE_NO) VALUES
  (1, 1017, '8690000000011', 1),
  (2, 1017, '8690000000012', 2),
  (3, 1018, '8690000000028', 1),
  (4, 1019, '8690000000035', 1),
  (5, 1020, '8690000000042', 1),
  (6, 1021, '8690000000059', 1),
  (7, 1028, '8690000000073', 1);

INSERT INTO STOCK_PRICE (ID, FK_STOCK_CARD, NUM, UNIT_PRICE) VALUES
  (1, 1001, 1, 70),
  (2, 1002, 1, 70),
  (3, 1003, 1, 100),
  (4, 1004, 1, 55),
  (5, 1005, 1, 60),
  (6, 1006, 1, 65),
  (7, 1007, 1, 195),
  (8, 1008, 1, 175),
  (9, 1009, 1, 220),
  (10, 1010, 1, 285),
  (11, 1011, 1, 285),
  (12, 1012, 1, 250),
  (13, 1013, 1, 230),
  (14, 1014, 1, 165),
  (15, 1015, 1, 155),
  (16, 1016, 1, 90),
  (17, 1017, 1, 30),
  (18, 1017, 2, 27.5),
  (19, 1018, 1, 35),
  (20, 1019, 1, 45),
  (21, 1020, 1, 25),
  (22, 1021, 1, 12.5),
  (23, 1022, 1, 17.5),
  (24, 1023, 1, 50),
  (25, 1024, 1, 60),
  (26, 1025, 1, 295),
  (27, 1026, 1, 310),
  (28, 1027, 1, 600),
  (29, 1028, 1, 55);

-- İşkembe Çorbası is off the menu.
INSERT INTO STOCK_CARD_EXTENSION (FK_STOCK_CARD, ACTIVE) VALUES
  (1001, 1),
  (1003, 0),
  (1010, 1),
  (1017, 1);
