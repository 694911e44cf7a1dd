#pragma once

#include "core/session/order_line.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace jux {

// The open table's header row (Q_master_table) as last loaded.
struct TableHeader
{
    bool loaded = false;
    qint64 Q_ID = 0;
    QString hall_name;
    QString Masa;
    QString masaadi;
    double pax = 0;
    bool adisyaz = false;
    qint64 Adsno = 0;
    double servpercent = 0;
    double servtotal = 0;
    QString waiter;
    QString waipwd;
    QString HESADI;
    double indpercent = 0;
    double indtotal = 0;
    QString gelissaat;
    QDate today;
    double total = 0;
    double subtotal = 0;
    QString RNK;
    double manser = 0;
    double manindyuz = 0;
    int sira = 0;
    double kuv_tut = 0;
    bool ma_baslik = false;
    double on_odeme = 0;
    double harici_kuv_tut = 0;
};

// Enabled state of the command buttons that follow the current table.
struct TableButtons
{
    bool btnGonder = false; // "Gönder": the table has kitchen-queue rows
    bool btnFis = false;    // "Adisyon": nothing waits for the kitchen
    bool odeme = false;     // "Hesap", "Nakit", "Hızlı Hesap": the bill has been printed
};

// The main screen's working context: what the other windows and the
// operations read and write in place. Field names follow the main screen's
// components and unit variables; numbers are kept as numbers, never read
// back from their display texts.
struct WorkingContext
{
    QString pos_ed;         // current hall
    QString masano;         // current table code (trimmed)
    QString cash_ed;        // logged-in cashier
    QString lblpcadi;       // terminal identifier
    QString islemyapan = QStringLiteral("1"); // last user a password pad accepted; "1" = none yet
    QString aktif_garson;   // waiter accepted for the table being opened
    QString cari_ed;        // customer (account name) or hotel room of the table
    qint64 adi_ed = 0;      // bill number of the table
    double toplam_ed = 0;   // payable total of the table
    TableHeader masahar;    // current table's header
    QList<OrderLine> masadetay;      // current table's lines, in QD_ID order
    QList<OrderLineGroup> detaytop;  // the same lines summed per product name

    // The current table's panel.
    double kuv_ed = 0;      // covers (pax)
    double ind_ed = 0;      // discount amount
    double indoran_ed = 0;  // discount percentage
    double servis_ed = 0;   // service percentage
    double servis_yuz = 0;  // service amount
    double ser_man = 0;     // manual service amount
    double ktp = 0;         // cover charge
    double kuvtut_ed = 0;   // cover charge, hidden twin of ktp
    QString garson;         // waiter of the table
    QString garsoncuk;      // waiter of the table, hidden twin of garson
    QString saat;           // arrival time (a timed game's start on a game table)
    QString zaman;          // elapsed time of a timed game, as a time text
    double onizlebl = 0;    // price of the timed game so far
    int oyunekle = 0;       // minutes the timed game has been played
    QString zaman_bas;      // a timed game's start, current time and elapsed
    QString zaman_bit;      //   time, as time texts
    QString zaman_fark;
    int edtkolon = 6;       // map columns, from the terminal's settings

    // A pending table transfer (source hall and table) and line transfer
    // (source hall, table and line) until the next map click completes it.
    QString edtmasa;
    QString edtsalon;
    QString edtumasa;
    QString edtpos;
    qint64 edturun = 0;     // QD_ID of the line to transfer

    QString edtodemetipi1;  // payment-type text for the closing tickets

    // Button states from the last reload; empty when it named no table, in
    // which case the buttons keep whatever state they had.
    std::optional<TableButtons> butonlar;
    // "Yazdırma" ticked: this terminal prints no kitchen or refund tickets;
    // a send discards the table's kitchen queue instead.
    bool yazdirma = false;

    // Journal inputs, set by the caller right before gunluk(); they keep
    // their values between calls.
    QString gun_sebep;
    QString gun_urun_adi;
    double gun_adet = 0;
    QString gun_deta;
    double gun_servis = 0;
    QString gun_indirim;    // the journal's discount column; no operation sets it
    QDate tarih;            // date of the last journal row or cash close

    // Modes and results of dialogs that a caller sets before showing them.
    int indt_modu = 0;               // number pad mode
    QString indt_pnlSonuc = QStringLiteral("0"); // number pad result, "0" = cancelled
    int kapaliadisyon_modu = 0;      // closed-bills list: 11 administrator, 12 cashier
    int reeel_modu = 0;              // cashier report: 11 administrator, 12 cashier
    // Enter presses the main screen has counted; the cashier report's
    // ticket sets it back to 0.
    int enter_sayac = 0;

    // Fiscal register hand-off.
    QString kasa_sonuc;
    QString kasa_odeme_kodu;
    double kasa_tutar = 0;
    int kasa_banka_sira = 0;

    // Bill printing.
    // The payment window's Genius3 mark (its Tag 99): set before it prints
    // bill layout 1 after handing a bill to Genius3, so that the bill carries
    // the transfer block; every way out of a bill layout sets it back.
    bool genius_aktarim_isareti = false;

    // The row selected in the panel's line list (an index into masadetay),
    // -1 while none is; the commands on "the current line" (price change,
    // complimentary line, the number pad's transfer check) read it.
    int masadetay_row = -1;
};

} // namespace jux
