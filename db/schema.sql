-- JuxPOS schema: every table, one portable source for SQLite and PostgreSQL.
--
-- Dialect::render replaces %ID% (identity primary key) and %BLOB%; everything
-- else is common SQL. Statements end with ';' at the end of a line.
--
-- Rules the program relies on:
--   * Numeric and flag columns are NOT NULL DEFAULT 0: inserts name only a few
--     columns, and queries test "subtotal <> 0", "iade = 0", "ma_yaz = 0".
--     The few numeric columns whose NULL carries a meaning say so below.
--   * Flags are SMALLINT holding 0 or 1.
--   * Text columns and dates are nullable; NULL reads as empty.
--   * Identifiers are unquoted (PostgreSQL folds them to lower case) except
--     "limit", which is a reserved word.
--   * Device paths are 250 characters wide: on this system
--     they are absolute file names (/var/spool/juxpos/mutfak.prn, /dev/usb/lp0).

-- ---------------------------------------------------------------------------
-- Halls, terminals, users and devices
-- ---------------------------------------------------------------------------

CREATE TABLE Q_Admin (
  hall_id %ID%,
  hall_name VARCHAR(50),
  hall_pwd VARCHAR(50),
  view_table SMALLINT NOT NULL DEFAULT 0,
  caption1 VARCHAR(50),
  caption2 VARCHAR(50),
  caption3 VARCHAR(50),
  auto_print SMALLINT NOT NULL DEFAULT 0,
  ask_del SMALLINT NOT NULL DEFAULT 0,
  ask_back SMALLINT NOT NULL DEFAULT 0,
  ask_disc SMALLINT NOT NULL DEFAULT 0,
  ask_ser SMALLINT NOT NULL DEFAULT 0,
  ask_mrs SMALLINT NOT NULL DEFAULT 0,
  ask_bill_trnsfer SMALLINT NOT NULL DEFAULT 0,
  ask_item_trnsfer SMALLINT NOT NULL DEFAULT 0,
  ask_waiter_pwd SMALLINT NOT NULL DEFAULT 0,
  auto_cust_ind SMALLINT NOT NULL DEFAULT 0,
  which_port VARCHAR(250),
  which_prnt INTEGER NOT NULL DEFAULT 0,
  table_count INTEGER NOT NULL DEFAULT 0,
  waiter_prim_percent DOUBLE PRECISION NOT NULL DEFAULT 0,
  add_service_percent DOUBLE PRECISION NOT NULL DEFAULT 0,
  fiyat_degisim SMALLINT NOT NULL DEFAULT 0,
  fiyat_degisim_askpwd SMALLINT NOT NULL DEFAULT 0,
  odenmez_ikram SMALLINT NOT NULL DEFAULT 0,
  takeaway SMALLINT NOT NULL DEFAULT 0,
  DVZ SMALLINT NOT NULL DEFAULT 0,
  kuversor SMALLINT NOT NULL DEFAULT 0,
  cariadres SMALLINT NOT NULL DEFAULT 0,
  otel SMALLINT NOT NULL DEFAULT 0,
  adisyonyaz SMALLINT NOT NULL DEFAULT 0,
  masaac SMALLINT NOT NULL DEFAULT 0,
  odenmezcari SMALLINT NOT NULL DEFAULT 0,
  urunind SMALLINT NOT NULL DEFAULT 0,
  which_portad VARCHAR(250),
  sure DOUBLE PRECISION NOT NULL DEFAULT 0,
  RNK VARCHAR(50),
  pdahesapkapat SMALLINT NOT NULL DEFAULT 0,
  pdakasa VARCHAR(80),
  kuverfiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  hesapkapanis SMALLINT NOT NULL DEFAULT 0,
  servisac SMALLINT NOT NULL DEFAULT 0,
  serviskota DOUBLE PRECISION NOT NULL DEFAULT 0,
  dcolumn DOUBLE PRECISION NOT NULL DEFAULT 0,
  drow DOUBLE PRECISION NOT NULL DEFAULT 0,
  malifis SMALLINT NOT NULL DEFAULT 0,
  harfsize DOUBLE PRECISION NOT NULL DEFAULT 0,
  onodeme SMALLINT NOT NULL DEFAULT 0,
  harffontsize DOUBLE PRECISION NOT NULL DEFAULT 0,
  aqua SMALLINT NOT NULL DEFAULT 0,
  fiyattipi DOUBLE PRECISION NOT NULL DEFAULT 0,
  azyuzde DOUBLE PRECISION NOT NULL DEFAULT 0,
  dubleyuzde DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_q_admin_hall ON Q_Admin (hall_name);

CREATE TABLE Q_admin_c (
  ID_MS %ID%,
  clnum VARCHAR(80),
  dpos VARCHAR(50),
  pcadi VARCHAR(50),
  abiyer VARCHAR(250),
  grupfont DOUBLE PRECISION NOT NULL DEFAULT 0,
  urunfont DOUBLE PRECISION NOT NULL DEFAULT 0,
  odemebutonu VARCHAR(50),
  kolon DOUBLE PRECISION NOT NULL DEFAULT 0,
  paket VARCHAR(50),
  kritik SMALLINT NOT NULL DEFAULT 0,
  mixedmod SMALLINT NOT NULL DEFAULT 0,
  yonetim SMALLINT NOT NULL DEFAULT 0,
  urunikr SMALLINT NOT NULL DEFAULT 0,
  iade SMALLINT NOT NULL DEFAULT 0,
  ind SMALLINT NOT NULL DEFAULT 0,
  cari SMALLINT NOT NULL DEFAULT 0,
  transfer SMALLINT NOT NULL DEFAULT 0,
  ismemasa SMALLINT NOT NULL DEFAULT 0,
  hizlisatis SMALLINT NOT NULL DEFAULT 0,
  selfservis SMALLINT NOT NULL DEFAULT 0,
  callerid SMALLINT NOT NULL DEFAULT 0,
  sipyazfont DOUBLE PRECISION NOT NULL DEFAULT 0,
  adsyazfont DOUBLE PRECISION NOT NULL DEFAULT 0,
  iadenot SMALLINT NOT NULL DEFAULT 0,
  masayanot SMALLINT NOT NULL DEFAULT 0,
  ortakdepo VARCHAR(50),
  zayi SMALLINT NOT NULL DEFAULT 0,
  sorusure DOUBLE PRECISION NOT NULL DEFAULT 0,
  teraziport VARCHAR(250),
  sifreliodeme SMALLINT NOT NULL DEFAULT 0,
  tektiklama SMALLINT NOT NULL DEFAULT 0,
  servisgoster SMALLINT NOT NULL DEFAULT 0,
  garsonkodu VARCHAR(50),
  ibmaktar SMALLINT NOT NULL DEFAULT 0,
  selfmantik VARCHAR(50)
);
CREATE UNIQUE INDEX ux_q_admin_c_clnum ON Q_admin_c (clnum);

CREATE TABLE Q_Userkontrol (
  username VARCHAR(50),
  pwd VARCHAR(50),
  bolum VARCHAR(50),
  yonetim SMALLINT NOT NULL DEFAULT 0,
  auto_no %ID%,
  sirket VARCHAR(10),
  iade SMALLINT NOT NULL DEFAULT 0,
  utrans SMALLINT NOT NULL DEFAULT 0,
  htrans SMALLINT NOT NULL DEFAULT 0,
  uikram SMALLINT NOT NULL DEFAULT 0,
  fdegis SMALLINT NOT NULL DEFAULT 0,
  ind SMALLINT NOT NULL DEFAULT 0,
  servis SMALLINT NOT NULL DEFAULT 0,
  hesap SMALLINT NOT NULL DEFAULT 0,
  cari SMALLINT NOT NULL DEFAULT 0,
  odenmez SMALLINT NOT NULL DEFAULT 0
);
-- A code names one user: the password pad finds the user by it.
CREATE UNIQUE INDEX ux_q_userkontrol_pwd ON Q_Userkontrol (pwd);

-- This installation's administrator access code (the settings windows and
-- the administration window): one row, never a code itself but its salted
-- hash with the parameters it was made with ("pbkdf2-sha256$ROUNDS$SALT$HASH",
-- salt and hash in base64), the wrong tries in a row, and the moment
-- (milliseconds since 1970, UTC) before which no further try is taken.
CREATE TABLE Q_yonetici_kodu (
  kod_id %ID%,
  ozet VARCHAR(250),
  hatali INTEGER NOT NULL DEFAULT 0,
  bekle_bitis BIGINT NOT NULL DEFAULT 0
);

-- Which forms a user may open: one row per user (PR_INFO, the user name)
-- and form, in a tree by PR_PARENT.
CREATE TABLE Q_frm (
  PR_ID BIGINT NOT NULL DEFAULT 0,
  PR_PARENT BIGINT NOT NULL DEFAULT 0,
  PR_NAME VARCHAR(100),
  PR_INFO VARCHAR(50),
  YAZ SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_frm_pr_info ON Q_frm (PR_INFO);

-- The service staff list.
CREATE TABLE Q_U_Arac (
  Q_UID %ID%,
  ARACNO VARCHAR(50)
);

CREATE TABLE Q_Admin_Details (
  ADMIN_ID %ID%,
  hall_name VARCHAR(50),
  DEPARTMENT VARCHAR(20),
  PRNT_PATH VARCHAR(250),
  BASLIK VARCHAR(30)
);

CREATE TABLE Q_Admin_Second (
  GRUP VARCHAR(30),
  DEPARTMENT VARCHAR(20),
  D_ID %ID%,
  hall_name VARCHAR(50),
  articel_id INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Q_department (
  Department VARCHAR(20),
  DEPO_ID %ID%
);

-- At most one row; any row at all means a fiscal register is configured.
CREATE TABLE Q_Yazarkasa (
  KASA VARCHAR(50),
  "limit" DOUBLE PRECISION NOT NULL DEFAULT 0,
  kasadurumdetay VARCHAR(50),
  kasaaktif SMALLINT NOT NULL DEFAULT 0,
  urunadyaz SMALLINT NOT NULL DEFAULT 0,
  id %ID%,
  zaman TIMESTAMP
);

CREATE TABLE Q_yazarkasa_dep (
  ID_B %ID%,
  DEPARTMENT VARCHAR(20),
  kdv DOUBLE PRECISION NOT NULL DEFAULT 0,
  KSM VARCHAR(10)
);

CREATE TABLE Q_Terazi_par (
  T_ID %ID%,
  Baslama INTEGER NOT NULL DEFAULT 0,
  stokkodu INTEGER NOT NULL DEFAULT 0,
  kilo INTEGER NOT NULL DEFAULT 0,
  gram INTEGER NOT NULL DEFAULT 0,
  barkodsayisi DOUBLE PRECISION NOT NULL DEFAULT 0,
  ikidbarcode SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE Q_oyun (
  oyun VARCHAR(50),
  sure DOUBLE PRECISION NOT NULL DEFAULT 0,
  fiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  ekfiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  herbirsure DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_q_oyun_oyun ON Q_oyun (oyun);

CREATE TABLE Q_Kasa (
  KASAADI VARCHAR(80),
  KASANO VARCHAR(20),
  KASA_ID %ID%,
  SIRKET INTEGER NOT NULL DEFAULT 0,
  DOVIZ_ID BIGINT NOT NULL DEFAULT 0,
  HESAP_ID BIGINT NOT NULL DEFAULT 0,
  KOD BIGINT NOT NULL DEFAULT 0,
  ACIKLAMA VARCHAR(20),
  devirtop DOUBLE PRECISION NOT NULL DEFAULT 0
);

CREATE TABLE Q_masraflar (
  M_ID %ID%,
  MASRAFYERI VARCHAR(50)
);

-- One row; CONSTANT_ID only gives the settings grid a key to post by.
CREATE TABLE Q_CONSTANT (
  CONSTANT_ID %ID%,
  CONSTANT DOUBLE PRECISION NOT NULL DEFAULT 0,
  bassat VARCHAR(8),
  bitsaat VARCHAR(8)
);

-- ---------------------------------------------------------------------------
-- Products, customers, payment types, exchange rates
-- ---------------------------------------------------------------------------

CREATE TABLE Q_ITEMS (
  URUN_ID %ID%,
  KODU VARCHAR(20),
  BARKOD VARCHAR(50),
  ADI VARCHAR(100),
  TANIMI VARCHAR(100),
  BIRIM VARCHAR(20),
  BIRIMAGR DOUBLE PRECISION NOT NULL DEFAULT 0,
  BIRIMMIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  BRMKATSAYI DOUBLE PRECISION NOT NULL DEFAULT 0,
  AMBMIKTAR VARCHAR(10),
  GRUP VARCHAR(30),
  DURUM VARCHAR(1),
  STOKTAKIP VARCHAR(1),
  ADOVIZ_ID BIGINT NOT NULL DEFAULT 0,
  DOVIZ_FIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  AFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  SFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  MINFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  KALITE VARCHAR(15),
  AMBBARKOD VARCHAR(50),
  ACIKLAMA VARCHAR(100),
  SIRA INTEGER NOT NULL DEFAULT 0,
  URUN SMALLINT NOT NULL DEFAULT 0,
  STOK SMALLINT NOT NULL DEFAULT 0,
  MALZ SMALLINT NOT NULL DEFAULT 0,
  YARIMAMUL SMALLINT NOT NULL DEFAULT 0,
  KDV DOUBLE PRECISION NOT NULL DEFAULT 0,
  MIN_MIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  KULL_MIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  URETICI VARCHAR(80),
  MALIYET DOUBLE PRECISION NOT NULL DEFAULT 0,
  receno VARCHAR(20),
  BGNSAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  ENHIT SMALLINT NOT NULL DEFAULT 0,
  SATNO DOUBLE PRECISION NOT NULL DEFAULT 0,
  secenek SMALLINT NOT NULL DEFAULT 0,
  fixmenu SMALLINT NOT NULL DEFAULT 0,
  sfiyat2 DOUBLE PRECISION DEFAULT 0,
  sfiyat3 DOUBLE PRECISION DEFAULT 0,
  sfiyat4 DOUBLE PRECISION DEFAULT 0,
  terazi SMALLINT NOT NULL DEFAULT 0,
  satis_dur SMALLINT NOT NULL DEFAULT 0,
  resim %BLOB%,
  DEPARTMENT VARCHAR(20)
);
CREATE UNIQUE INDEX ux_q_items_kodu ON Q_ITEMS (KODU);
CREATE INDEX ix_q_items_adi ON Q_ITEMS (ADI);

CREATE TABLE Q_ITEMS_DETAY (
  U_ID %ID%,
  ReceteKodu VARCHAR(20),
  StokKodu VARCHAR(20),
  StokAdi VARCHAR(100),
  Fiyati DOUBLE PRECISION NOT NULL DEFAULT 0,
  Miktar DOUBLE PRECISION NOT NULL DEFAULT 0,
  Tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  AMBMIKTAR VARCHAR(10),
  URUN_IDNO BIGINT NOT NULL DEFAULT 0,
  KDV DOUBLE PRECISION NOT NULL DEFAULT 0,
  receno VARCHAR(20),
  afiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  bmiktar DOUBLE PRECISION NOT NULL DEFAULT 0,
  oran DOUBLE PRECISION NOT NULL DEFAULT 0,
  firemik DOUBLE PRECISION NOT NULL DEFAULT 0,
  firetut DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_items_detay_recete ON Q_ITEMS_DETAY (ReceteKodu);

CREATE TABLE Q_ITEMS_DETAYX (
  O_ID %ID%,
  receno VARCHAR(20),
  DETAY VARCHAR(200),
  FIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  KODU VARCHAR(20),
  ADI VARCHAR(100),
  miktar DOUBLE PRECISION NOT NULL DEFAULT 0
);

CREATE TABLE Q_ITEMS_ORTAK (
  O_ID %ID%,
  OZELLIK VARCHAR(50),
  FIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  KODU VARCHAR(20),
  ADI VARCHAR(100),
  AMBMIKTAR VARCHAR(10),
  miktar DOUBLE PRECISION NOT NULL DEFAULT 0
);

CREATE TABLE Q_Items_D_Urun (
  MD_ID %ID%,
  KODU VARCHAR(20),
  ADI VARCHAR(100),
  GRUP VARCHAR(30)
);

-- Categories offered for the sales groups.
CREATE TABLE Q_CATEGORY (
  CATEGORY VARCHAR(20)
);

-- Units offered in the branch order.
CREATE TABLE Q_Birims (
  Olcu VARCHAR(20)
);

-- Stock counts: one row per stock item of a department being counted; the
-- department has an open count as long as it has rows here.
CREATE TABLE Q_ITEMS_INVENTORY2 (
  C_ID %ID%,
  tarih TIMESTAMP,
  Saat VARCHAR(8),
  StokKodu VARCHAR(20),
  StokAdi VARCHAR(80),
  Grup VARCHAR(30),
  department VARCHAR(20),
  AMBMIKTAR VARCHAR(10),
  kalan DOUBLE PRECISION NOT NULL DEFAULT 0,
  Adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  emp VARCHAR(50)
);
CREATE INDEX ix_q_items_inventory2_department ON Q_ITEMS_INVENTORY2 (department);

-- Branch order lines; ORDER_ID keys the editable order list.
CREATE TABLE Q_ORDER_DETAY (
  ORDER_ID %ID%,
  SIPTAR VARCHAR(50),
  KODU VARCHAR(20),
  BARKOD VARCHAR(50),
  ADI VARCHAR(100),
  BIRIM VARCHAR(20),
  BIRIMAGR DOUBLE PRECISION NOT NULL DEFAULT 0,
  BIRIMMIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  BRMKATSAYI DOUBLE PRECISION NOT NULL DEFAULT 0,
  AMBMIKTAR VARCHAR(10),
  GRUP VARCHAR(30),
  AFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
  HESNO VARCHAR(20),
  HESADI VARCHAR(80),
  CariGrup VARCHAR(15),
  SONTAR TIMESTAMP,
  department VARCHAR(20),
  ISTEYEN VARCHAR(50),
  sip_key BIGINT NOT NULL DEFAULT 0,
  SIP_ID1 BIGINT NOT NULL DEFAULT 0,
  JJOIN VARCHAR(50)
);

CREATE TABLE Q_ITEMS_IND (
  U_ID %ID%,
  ADI VARCHAR(100),
  SFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0
);

CREATE TABLE Q_Grups (
  GRUP_ID %ID%,
  Grup VARCHAR(30),
  CATEGORY VARCHAR(20),
  TYPE VARCHAR(10),
  STOK SMALLINT NOT NULL DEFAULT 0,
  xchol SMALLINT NOT NULL DEFAULT 0,
  fatura VARCHAR(20),
  sirket VARCHAR(10),
  resim %BLOB%
);
CREATE UNIQUE INDEX ux_q_grups_grup ON Q_Grups (Grup);

CREATE TABLE Q_Customer (
  CARIHESAP_ID %ID%,
  HESNO VARCHAR(20),
  HESADI VARCHAR(80),
  MUHHESAP_ID BIGINT NOT NULL DEFAULT 0,
  Grup VARCHAR(15),
  auto_ind DOUBLE PRECISION NOT NULL DEFAULT 0,
  tarih TIMESTAMP,
  Telefon VARCHAR(20),
  Fax VARCHAR(20),
  Verda VARCHAR(20),
  Verno VARCHAR(20),
  ustlimit DOUBLE PRECISION NOT NULL DEFAULT 0,
  usedkredi DOUBLE PRECISION NOT NULL DEFAULT 0,
  Borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  Alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  Bakiye DOUBLE PRECISION NOT NULL DEFAULT 0,
  Adres VARCHAR(250),
  garson_primsure VARCHAR(10),
  garson_kota DOUBLE PRECISION NOT NULL DEFAULT 0,
  garson_kotaprim DOUBLE PRECISION NOT NULL DEFAULT 0,
  garson_kotaaltiprim DOUBLE PRECISION NOT NULL DEFAULT 0,
  garson_yuzde DOUBLE PRECISION NOT NULL DEFAULT 0,
  garson_maxodenmez DOUBLE PRECISION NOT NULL DEFAULT 0,
  mail VARCHAR(100),
  garson_maxodenmez1 DOUBLE PRECISION NOT NULL DEFAULT 0,
  fandbind SMALLINT NOT NULL DEFAULT 0,
  ice DOUBLE PRECISION NOT NULL DEFAULT 0,
  yiye DOUBLE PRECISION NOT NULL DEFAULT 0,
  Adres2 VARCHAR(250),
  Adres3 VARCHAR(250),
  Adres4 VARCHAR(250),
  Adres5 VARCHAR(250),
  aktif SMALLINT NOT NULL DEFAULT 0,
  maas DOUBLE PRECISION NOT NULL DEFAULT 0,
  bastar TIMESTAMP,
  borclandirma VARCHAR(1),
  muhasebekodu VARCHAR(20)
);
CREATE UNIQUE INDEX ux_q_customer_hesno ON Q_Customer (HESNO);
CREATE INDEX ix_q_customer_hesadi ON Q_Customer (HESADI);

-- The groups a customer card is filed under (Q_Customer.Grup), as its
-- card's group list offers them.
CREATE TABLE Q_Cust_Grp (
  CARGRUP VARCHAR(15)
);
CREATE UNIQUE INDEX ux_q_cust_grp_cargrup ON Q_Cust_Grp (CARGRUP);

CREATE TABLE Q_Customer_banka (
  ID %ID%,
  HESNO VARCHAR(50),
  banka VARCHAR(50),
  sube VARCHAR(50),
  il VARCHAR(50),
  hesapkodu VARCHAR(50),
  iban VARCHAR(50),
  ack VARCHAR(200)
);

CREATE TABLE Q_Odemetipi (
  auto_no %ID%,
  odemetipi VARCHAR(50),
  ask_pwd VARCHAR(50),
  SIRA INTEGER NOT NULL DEFAULT 0,
  FIS SMALLINT NOT NULL DEFAULT 0,
  POS SMALLINT NOT NULL DEFAULT 0,
  bank SMALLINT NOT NULL DEFAULT 0,
  kasasira INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_q_odemetipi_odemetipi ON Q_Odemetipi (odemetipi);

CREATE TABLE kur (
  auto_no %ID%,
  kurdate TIMESTAMP,
  kisa VARCHAR(10),
  ad VARCHAR(50),
  tlsat DOUBLE PRECISION NOT NULL DEFAULT 0,
  tlal DOUBLE PRECISION NOT NULL DEFAULT 0,
  ex1 VARCHAR(50),
  ex2 VARCHAR(50),
  ex3 VARCHAR(50),
  ex4 VARCHAR(50),
  ex5 VARCHAR(50),
  ex6 VARCHAR(50),
  ex7 VARCHAR(50),
  ex8 VARCHAR(50),
  ex9 VARCHAR(50),
  ex10 VARCHAR(50)
);
CREATE INDEX ix_kur_kurdate ON kur (kurdate, kisa);

-- ---------------------------------------------------------------------------
-- Open tables: headers, order lines, kitchen queue, counters, messages
-- ---------------------------------------------------------------------------

CREATE TABLE Q_master_table (
  Q_ID %ID%,
  hall_name VARCHAR(50),
  Masa VARCHAR(80),
  masaadi VARCHAR(20),
  pax DOUBLE PRECISION NOT NULL DEFAULT 0,
  adisyaz SMALLINT NOT NULL DEFAULT 0,
  Adsno DOUBLE PRECISION NOT NULL DEFAULT 0,
  servpercent DOUBLE PRECISION NOT NULL DEFAULT 0,
  servtotal DOUBLE PRECISION NOT NULL DEFAULT 0,
  waiter VARCHAR(50),
  waipwd VARCHAR(50),
  HESADI VARCHAR(80),
  indpercent DOUBLE PRECISION NOT NULL DEFAULT 0,
  indtotal DOUBLE PRECISION NOT NULL DEFAULT 0,
  gelissaat VARCHAR(8),
  today TIMESTAMP,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  subtotal DOUBLE PRECISION NOT NULL DEFAULT 0,
  payfor DOUBLE PRECISION NOT NULL DEFAULT 0,
  RNK VARCHAR(50),
  ILAVESIP SMALLINT NOT NULL DEFAULT 0,
  manser DOUBLE PRECISION NOT NULL DEFAULT 0,
  manindyuz DOUBLE PRECISION NOT NULL DEFAULT 0,
  sira INTEGER NOT NULL DEFAULT 0,
  kuv_tut DOUBLE PRECISION NOT NULL DEFAULT 0,
  ma_baslik SMALLINT NOT NULL DEFAULT 0,
  on_odeme DOUBLE PRECISION NOT NULL DEFAULT 0,
  harici_kuv_tut DOUBLE PRECISION NOT NULL DEFAULT 0,
  -- The terminal whose close of the table is under way (between its hand-off
  -- to the fiscal register and its booking) and since when, by the server's
  -- clock; empty while no close runs. A mark left by a terminal that stopped
  -- half way counts no longer after a few minutes.
  odeme_clnum VARCHAR(20),
  odeme_zaman TIMESTAMP
);
CREATE UNIQUE INDEX ux_q_master_table_masa ON Q_master_table (hall_name, Masa);

CREATE TABLE Q_master_detay (
  QD_ID %ID%,
  hall_name VARCHAR(50),
  ozellik VARCHAR(200),
  ReceteKodu VARCHAR(20),
  ReceteAdi VARCHAR(100),
  categori VARCHAR(20),
  department VARCHAR(20),
  mal DOUBLE PRECISION NOT NULL DEFAULT 0,
  bfiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  yaz SMALLINT NOT NULL DEFAULT 0,
  payfor SMALLINT NOT NULL DEFAULT 0,
  sip_time VARCHAR(10),
  bit_time VARCHAR(10),
  garson_cagir SMALLINT NOT NULL DEFAULT 0,
  sil DOUBLE PRECISION NOT NULL DEFAULT 0,
  masa VARCHAR(80),
  fatura VARCHAR(20),
  waiter VARCHAR(50),
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  ma_yaz SMALLINT NOT NULL DEFAULT 0,
  Adsno DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_master_detay_masa ON Q_master_detay (hall_name, masa);
CREATE INDEX ix_q_master_detay_sil ON Q_master_detay (sil);

CREATE TABLE Q_master_delete (
  QT_ID %ID%,
  hall_name VARCHAR(50),
  masa VARCHAR(80),
  ozellik VARCHAR(200),
  ReceteKodu VARCHAR(20),
  ReceteAdi VARCHAR(100),
  adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  category VARCHAR(20),
  department VARCHAR(20),
  gndr VARCHAR(10),
  iade INTEGER NOT NULL DEFAULT 0,
  pda SMALLINT NOT NULL DEFAULT 0,
  sil DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  articel_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_master_delete_masa ON Q_master_delete (hall_name, masa);

CREATE TABLE Q_master_detay_MA (
  MD_ID %ID%,
  hall_name VARCHAR(50),
  masa VARCHAR(80),
  ReceteKodu VARCHAR(20),
  ReceteAdi VARCHAR(100),
  categori VARCHAR(20),
  department VARCHAR(20),
  adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  ma_yaz SMALLINT NOT NULL DEFAULT 0
);

-- Exactly one row: the line-id counter is written back without a condition.
CREATE TABLE Q_SETUP (
  SETUP_ID %ID%,
  SILME_NO BIGINT NOT NULL DEFAULT 0,
  yuvarla INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Q_disc_bqo (
  auto_no %ID%,
  waiter VARCHAR(40),
  hall_name VARCHAR(50),
  masa VARCHAR(80)
);

-- Written by outside programs; mesaj_id lets the main screen delete exactly
-- the message it showed.
CREATE TABLE mesaj (
  mesaj_id %ID%,
  kime VARCHAR(50),
  mesaj VARCHAR(500)
);

-- Kitchen-screen queue, read and emptied by the kitchen screens.
CREATE TABLE Q_Pda_screen (
  PDA_ID %ID%,
  ReceteAdi VARCHAR(100),
  hall_name VARCHAR(50),
  masa VARCHAR(80),
  department VARCHAR(20),
  adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  ozellik VARCHAR(200),
  PRNT_PATH VARCHAR(50),
  garson VARCHAR(50)
);

-- Held course items, fired one by one.
CREATE TABLE Q_mars (
  BQO_ID %ID%,
  MADI VARCHAR(80),
  YAZ VARCHAR(50),
  hall_name VARCHAR(50),
  Masa VARCHAR(80),
  adet DOUBLE PRECISION NOT NULL DEFAULT 0
);

-- Filled by the wristband system; only its keys are read.
CREATE TABLE A_Pool (
  C_ID VARCHAR(20) NOT NULL PRIMARY KEY
);

-- Occupied hotel rooms, filled by the hotel program.
CREATE TABLE Q_Pda_Rack (
  odano VARCHAR(50),
  musteriadi VARCHAR(50),
  pansiyon VARCHAR(50),
  uyruk VARCHAR(50)
);

-- ---------------------------------------------------------------------------
-- Journal
-- ---------------------------------------------------------------------------

CREATE TABLE Q_bugs (
  S_ID %ID%,
  GUN TIMESTAMP,
  ZAMAN VARCHAR(8),
  garson VARCHAR(50),
  username VARCHAR(50),
  indirim DOUBLE PRECISION NOT NULL DEFAULT 0,
  ind_geri DOUBLE PRECISION NOT NULL DEFAULT 0,
  servis DOUBLE PRECISION NOT NULL DEFAULT 0,
  servis_geri DOUBLE PRECISION NOT NULL DEFAULT 0,
  hall_name VARCHAR(50),
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  adisyon DOUBLE PRECISION NOT NULL DEFAULT 0,
  sebep VARCHAR(100),
-- a hall name, two blanks and a table code
  item_trans VARCHAR(140),
  bill_trans VARCHAR(140),
  silindi VARCHAR(10),
  iade VARCHAR(10),
  URUN_ADI VARCHAR(100),
  ADET DOUBLE PRECISION NOT NULL DEFAULT 0,
  deta VARCHAR(250),
  masa VARCHAR(80),
  PCNAME VARCHAR(100)
);
CREATE INDEX ix_q_bugs_gun ON Q_bugs (GUN);
-- the highest bill number the journal keeps (numbers are not given twice)
CREATE INDEX ix_q_bugs_adisyon ON Q_bugs (adisyon);

-- ---------------------------------------------------------------------------
-- Fiscal register hand-off
-- ---------------------------------------------------------------------------

CREATE TABLE Q_Yazarkasa_total (
  K_ID %ID%,
  DEPARTMENT VARCHAR(10),
  TUTAR DOUBLE PRECISION NOT NULL DEFAULT 0,
  adsno DOUBLE PRECISION NOT NULL DEFAULT 0,
  Adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  odemetipi VARCHAR(50),
  HESADI VARCHAR(80),
  verda VARCHAR(50),
  verno VARCHAR(50),
  TaksitSayisi INTEGER NOT NULL DEFAULT 0,
  BankaIndex INTEGER NOT NULL DEFAULT 0,
  fistutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  StokAdi VARCHAR(20),
  Fiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  onay SMALLINT NOT NULL DEFAULT 0,
  hatakodu VARCHAR(100),
  -- 1 once a close has booked on this receipt: it is no longer with the
  -- register, and no later attempt of the bill replaces it.
  islendi SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_yazarkasa_total_adsno ON Q_Yazarkasa_total (adsno);

-- Payment scratch rows: one row per payment type while the payment dialog
-- is open on a table, holding the amount taken in that type. odeme_no keys
-- one showing of the dialog and clnum names its terminal: a showing writes
-- and deletes only its own rows, never those of another terminal paying the
-- same table; closing the table deletes them all. pwd and fis are never used.
CREATE TABLE Q_sanal (
  sanal_id %ID%,
  odeme_no BIGINT NOT NULL DEFAULT 0,
  clnum VARCHAR(20),
  odeme VARCHAR(50),
  pwd VARCHAR(50),
  fis SMALLINT NOT NULL DEFAULT 0,
  tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  hall_name VARCHAR(50),
  Masa VARCHAR(80)
);
CREATE INDEX ix_q_sanal_masa ON Q_sanal (hall_name, Masa);
CREATE INDEX ix_q_sanal_odeme_no ON Q_sanal (odeme_no);

-- Payment split of a bill paid in several types.
CREATE TABLE Q_yazarkasa_C (
  ID %ID%,
  TUTAR DOUBLE PRECISION NOT NULL DEFAULT 0,
  adsno DOUBLE PRECISION NOT NULL DEFAULT 0,
  odemetipi VARCHAR(50),
  BankaIndex INTEGER NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------------------
-- Bill register and ledgers
-- ---------------------------------------------------------------------------

CREATE TABLE Q_adisyon (
  ADS_NO %ID%,
  adisyon DOUBLE PRECISION NOT NULL DEFAULT 0,
  islem VARCHAR(50),
  tarih TIMESTAMP,
  saat VARCHAR(10),
  kasiyer VARCHAR(50),
  garson VARCHAR(50),
  cari VARCHAR(80),
  carikod VARCHAR(20),
  detay VARCHAR(100),
  tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  ind DOUBLE PRECISION NOT NULL DEFAULT 0,
  servis DOUBLE PRECISION NOT NULL DEFAULT 0,
  hall_name VARCHAR(50),
  masa VARCHAR(80),
  kuver DOUBLE PRECISION NOT NULL DEFAULT 0,
  pax DOUBLE PRECISION NOT NULL DEFAULT 0,
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI TIMESTAMP
);
CREATE INDEX ix_q_adisyon_adisyon ON Q_adisyon (adisyon);

-- CARIHESAP_ID stays NULL on every row but expenses: a value there, 0
-- included, is what makes a row an expense. DOVIZ_ID is NULL except on the two
-- rows of a cashier handover, which it links.
CREATE TABLE Q_kasa_detay (
  KAYIT_NO %ID%,
  CARIHESAP_ID BIGINT DEFAULT NULL,
  HESNO VARCHAR(250),
  HESADI VARCHAR(80),
  DOVIZ_ID BIGINT DEFAULT NULL,
  Grup VARCHAR(15),
  Saat VARCHAR(8),
  Tarih TIMESTAMP,
  Detay VARCHAR(50),
  Islem VARCHAR(30),
  Q_odemetipi VARCHAR(50),
  Borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  Alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  Bakiye DOUBLE PRECISION NOT NULL DEFAULT 0,
  SIRKET INTEGER NOT NULL DEFAULT 0,
  AHESAP VARCHAR(50),
  AADI VARCHAR(80),
  AGRUP VARCHAR(15),
  FDETAY VARCHAR(50),
  ADEGIS DOUBLE PRECISION NOT NULL DEFAULT 0,
  tfol VARCHAR(150),
  bileklik VARCHAR(56),
  subeonay SMALLINT NOT NULL DEFAULT 0,
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI TIMESTAMP
);
CREATE INDEX ix_q_kasa_detay_tarih ON Q_kasa_detay (Tarih);
-- A box's lists: its rows of a day, or of every day by date.
CREATE INDEX ix_q_kasa_detay_hesadi_tarih ON Q_kasa_detay (HESADI, Tarih);
-- The totals per box and payment type, and per date and payment type, read
-- in their order from the indexes alone, without sorting the rows.
CREATE INDEX ix_q_kasa_detay_hesadi_odemetipi ON Q_kasa_detay (HESADI, Q_odemetipi, Borc, Alacak);
CREATE INDEX ix_q_kasa_detay_tarih_odemetipi ON Q_kasa_detay (Tarih, Q_odemetipi, Borc, Alacak);
-- The expenses of a period (rows with a CARIHESAP_ID), a small part of the
-- cash book, found without reading the rest.
CREATE INDEX ix_q_kasa_detay_masraf ON Q_kasa_detay (Tarih) WHERE CARIHESAP_ID IS NOT NULL;

-- CARIHESAP_ID points at the cash-book row of the same cash-desk entry and is
-- NULL on rows that have none; DOVIZ_ID and mahsup are never written by the
-- program, so NULL is their honest value.
CREATE TABLE Q_Customer_details (
  KAYIT_NO %ID%,
  CARIHESAP_ID BIGINT DEFAULT NULL,
  HESNO VARCHAR(50),
  HESADI VARCHAR(80),
  DOVIZ_ID BIGINT DEFAULT NULL,
  Grup VARCHAR(15),
  irsno VARCHAR(250),
  fno VARCHAR(250),
  Saat VARCHAR(8),
  Tarih TIMESTAMP,
  ads DOUBLE PRECISION NOT NULL DEFAULT 0,
  Detay VARCHAR(150),
  Islem VARCHAR(30),
  Q_odemetipi VARCHAR(50),
  Borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  Alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  Garson VARCHAR(80),
  Salon VARCHAR(50),
  Pax DOUBLE PRECISION NOT NULL DEFAULT 0,
  indirim DOUBLE PRECISION NOT NULL DEFAULT 0,
  mahsup BIGINT DEFAULT NULL,
  toplu SMALLINT NOT NULL DEFAULT 0,
  sirket VARCHAR(10),
  sube VARCHAR(100),
  subeonay SMALLINT NOT NULL DEFAULT 0,
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI TIMESTAMP
);
CREATE INDEX ix_q_customer_details_hesadi ON Q_Customer_details (HESADI);
CREATE INDEX ix_q_customer_details_ads ON Q_Customer_details (ads);
-- An account's rows: its lists, its balance and the check before it is deleted.
CREATE INDEX ix_q_customer_details_hesno ON Q_Customer_details (HESNO);
-- The rows of cash-desk collections and payments (a CARIHESAP_ID), by date.
CREATE INDEX ix_q_customer_details_kasa ON Q_Customer_details (Tarih) WHERE CARIHESAP_ID IS NOT NULL;

CREATE TABLE Q_Items_mov (
  S_ID %ID%,
  tarih TIMESTAMP,
  Saat VARCHAR(8),
  waiter VARCHAR(50),
  ozet VARCHAR(250),
  fno VARCHAR(250),
  irsno VARCHAR(250),
  receno VARCHAR(250),
  Islem VARCHAR(50),
  HESNO VARCHAR(250),
  HESADI VARCHAR(80),
  hesgrup VARCHAR(15),
  StokKodu VARCHAR(250),
  StokAdi VARCHAR(80),
  Grup VARCHAR(30),
  department VARCHAR(250),
  Olcu VARCHAR(10),
  Birim VARCHAR(250),
  BIRIMMIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  AMBMIKTAR VARCHAR(10),
  Adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  Giren DOUBLE PRECISION NOT NULL DEFAULT 0,
  Cikan DOUBLE PRECISION NOT NULL DEFAULT 0,
  Zayi DOUBLE PRECISION NOT NULL DEFAULT 0,
  tuketim DOUBLE PRECISION NOT NULL DEFAULT 0,
  urun SMALLINT NOT NULL DEFAULT 0,
  Maliyet DOUBLE PRECISION NOT NULL DEFAULT 0,
  Fiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  Tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  Kdv DOUBLE PRECISION NOT NULL DEFAULT 0,
  KdvTutari DOUBLE PRECISION NOT NULL DEFAULT 0,
  Vade DOUBLE PRECISION NOT NULL DEFAULT 0,
  afiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  hall_name VARCHAR(50),
  adsno DOUBLE PRECISION NOT NULL DEFAULT 0,
  uretno BIGINT NOT NULL DEFAULT 0,
  ISKONTO1 INTEGER NOT NULL DEFAULT 0,
  ISKONTO2 INTEGER NOT NULL DEFAULT 0,
  ISKTUTAR1 DOUBLE PRECISION NOT NULL DEFAULT 0,
  ISKTUTAR2 DOUBLE PRECISION NOT NULL DEFAULT 0,
  ack VARCHAR(50),
  subeonay SMALLINT NOT NULL DEFAULT 0,
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI TIMESTAMP
);
CREATE INDEX ix_q_items_mov_adsno ON Q_Items_mov (adsno);
CREATE INDEX ix_q_items_mov_tarih ON Q_Items_mov (tarih);
-- The movements of complimentary and non-payable closes, by date: their
-- lists read them without the sales around them.
CREATE INDEX ix_q_items_mov_ikram ON Q_Items_mov (tarih) WHERE Islem IN ('IKRAM', 'ODENMEZ');

CREATE TABLE Q_Items_zayi (
  Z_ID %ID%,
  Saat VARCHAR(8),
  Islem VARCHAR(50),
  tarih TIMESTAMP,
  StokKodu VARCHAR(250),
  StokAdi VARCHAR(80),
  Grup VARCHAR(30),
  department VARCHAR(250),
  Olcu VARCHAR(10),
  Birim VARCHAR(250),
  BIRIMMIK DOUBLE PRECISION NOT NULL DEFAULT 0,
  Adet DOUBLE PRECISION NOT NULL DEFAULT 0,
  Fiyat DOUBLE PRECISION NOT NULL DEFAULT 0,
  Tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  urun SMALLINT NOT NULL DEFAULT 0,
  waiter VARCHAR(50),
  Maliyet DOUBLE PRECISION NOT NULL DEFAULT 0,
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI TIMESTAMP
);

-- ---------------------------------------------------------------------------
-- Branch and integration parameters
-- ---------------------------------------------------------------------------

CREATE TABLE Q_Sube (
  numara %ID%,
  sube VARCHAR(100),
  tarih TIMESTAMP,
  saat VARCHAR(8),
  Subekodu VARCHAR(10)
);

-- The first row is the Genius3 link; an empty FK_IP_NUM means no link.
CREATE TABLE Q_IBM_ENT (
  Q_I %ID%,
  FK_POS BIGINT NOT NULL DEFAULT 0,
  FK_USER BIGINT NOT NULL DEFAULT 0,
  FK_STORE BIGINT NOT NULL DEFAULT 0,
  KASA VARCHAR(80),
  FK_IP_NUM VARCHAR(50),
  FK_DATABASE VARCHAR(50),
  masa VARCHAR(50),
  kasano BIGINT NOT NULL DEFAULT 0
);

CREATE TABLE Q_logo_ent (
  ID %ID%,
  IPNO VARCHAR(50),
  USR VARCHAR(50),
  PWD VARCHAR(50),
  DABASE VARCHAR(50)
);

CREATE TABLE Q_GTF (
  Q_G %ID%,
  stok VARCHAR(250),
  cari VARCHAR(250),
  siparis VARCHAR(250),
  satis VARCHAR(50),
  st_auto SMALLINT NOT NULL DEFAULT 0,
  c_auto SMALLINT NOT NULL DEFAULT 0,
  sp_auto SMALLINT NOT NULL DEFAULT 0,
  sa_auto SMALLINT NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------------------
-- Date-range reports
-- ---------------------------------------------------------------------------

-- The reports select a period of the bill register and the customer ledger
-- by their dates.
CREATE INDEX ix_q_adisyon_tarih ON Q_adisyon (tarih);
CREATE INDEX ix_q_customer_details_tarih ON Q_Customer_details (Tarih);
-- The bills with a discount, by date, for the discount lists.
CREATE INDEX ix_q_adisyon_ind ON Q_adisyon (tarih) WHERE ind <> 0;

-- ---------------------------------------------------------------------------
-- Invoices, as the cash reports read them
-- ---------------------------------------------------------------------------

-- A stand-in that no window writes yet: the invoice window prints invoices
-- without keeping them, so the cash reports' invoice list stays empty until
-- one does. durum "Kapalı" marks a closed invoice; kayit_tar is when it was
-- recorded.
CREATE TABLE Q_invoice (
  FAT_ID %ID%,
  HESNO VARCHAR(50),
  HESADI VARCHAR(80),
  tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  durum VARCHAR(20),
  kayit_tar TIMESTAMP
);

-- ---------------------------------------------------------------------------
-- Hotel folio and currency exchange
-- ---------------------------------------------------------------------------

-- Occupied rooms with their reservation, filled by the hotel program; the
-- program only reads it (room charge). The hotel program may leave its
-- figures empty, so they are nullable.
CREATE TABLE folioex (
  auto_folex INTEGER DEFAULT 0,
  rezno DOUBLE PRECISION DEFAULT 0,
  odano VARCHAR(10),
  musteriadi VARCHAR(50),
  tar TIMESTAMP,
  emp VARCHAR(50),
  aciklama VARCHAR(50),
  borc DOUBLE PRECISION DEFAULT 0,
  alacak DOUBLE PRECISION DEFAULT 0,
  kalan DOUBLE PRECISION DEFAULT 0,
  topboc DOUBLE PRECISION DEFAULT 0,
  topalacak DOUBLE PRECISION DEFAULT 0,
  grup VARCHAR(50),
  ex1 VARCHAR(50),
  ex2 VARCHAR(50),
  ex3 VARCHAR(50),
  ex4 VARCHAR(50),
  ex5 VARCHAR(50),
  PC_NAME VARCHAR(100),
  PC_USER VARCHAR(100),
  PC_TARIHI VARCHAR(100)
);
CREATE INDEX ix_folioex_odano ON folioex (odano);

-- One row per charge to a reservation (room charge); every row of a
-- reservation carries its running totals topborc, topalacak and kalan. The
-- hotel program reads it.
CREATE TABLE folioextra (
  auto_no %ID%,
  rezno DOUBLE PRECISION NOT NULL DEFAULT 0,
  odano VARCHAR(10),
  musteriadi VARCHAR(50),
  tar TIMESTAMP,
  emp VARCHAR(50),
  ack VARCHAR(50),
  borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  kalan DOUBLE PRECISION NOT NULL DEFAULT 0,
  topborc DOUBLE PRECISION NOT NULL DEFAULT 0,
  topalacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  ex1 VARCHAR(50),
  ex2 VARCHAR(50),
  ex3 VARCHAR(50),
  ex4 VARCHAR(50),
  ex5 VARCHAR(50),
  detay VARCHAR(50)
);
CREATE INDEX ix_folioextra_rezno ON folioextra (rezno);

-- The currencies a guest may change at the cash desk; the program only
-- reads it.
CREATE TABLE kurtanim (
  ad VARCHAR(50),
  kisa VARCHAR(10)
);

-- One row per currency exchange at the cash desk: the foreign amount
-- (miktar) in currency kisa changed at rate kur into toplam of kisacevir.
CREATE TABLE exchanget (
  exchange_id %ID%,
  kisa VARCHAR(10),
  kisacevir VARCHAR(10),
  toplam DOUBLE PRECISION NOT NULL DEFAULT 0,
  kur DOUBLE PRECISION NOT NULL DEFAULT 0,
  miktar DOUBLE PRECISION NOT NULL DEFAULT 0,
  istar TIMESTAMP,
  emp VARCHAR(50)
);

-- Split bill: a part of a table settled under a bill number of its own that
-- goes to the fiscal register before it is booked keeps that number reserved
-- to the table (Q_adisyon row with hall_name and masa, islem still NULL), so
-- that the table is held while the receipt is with the register and a
-- retry stands on the same receipt. Only these reservations match.
CREATE INDEX ix_q_adisyon_reserved ON Q_adisyon (hall_name, masa) WHERE islem IS NULL;

-- Reservations: one row per event of the reservation calendar. ResourceID
-- holds the ResourceID text of its resources, several joined by ",".
-- upsize_ts is the row version: every update raises it by one, so that a
-- change made from a stale copy of the row is refused instead of lost.
CREATE TABLE Q_Events (
  ID %ID%,
  ParentID INTEGER NOT NULL DEFAULT 0,
  Type SMALLINT NOT NULL DEFAULT 0,
  Start TIMESTAMP,
  Finish TIMESTAMP,
  Options SMALLINT NOT NULL DEFAULT 0,
  Caption VARCHAR(255),
  RecurrenceIndex SMALLINT NOT NULL DEFAULT 0,
  RecurrenceInfo TEXT,
  ResourceID TEXT,
  Location VARCHAR(255),
  Message TEXT,
  ReminderDate TIMESTAMP,
  ReminderMinutes INTEGER NOT NULL DEFAULT 0,
  State SMALLINT NOT NULL DEFAULT 0,
  LabelColor INTEGER NOT NULL DEFAULT 0,
  ActualStart TIMESTAMP,
  ActualFinish TIMESTAMP,
  SyncID VARCHAR(255),
  SportID SMALLINT NOT NULL DEFAULT 0,
  upsize_ts BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_q_events_start ON Q_Events (Start);

-- The resources (tables, rooms, areas) that reservations are made for.
CREATE TABLE Q_Events2 (
  TD %ID%,
  Caption VARCHAR(255),
  RecurrenceIndex SMALLINT NOT NULL DEFAULT 0,
  RecurrenceInfo TEXT,
  ResourceID TEXT,
  LabelColor INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_q_events2_resourceid ON Q_Events2 (ResourceID);
