#pragma once

#include "core/db/database.h"

namespace jux {

// This terminal's settings and rights (Q_admin_c). A terminal without a row
// reads every flag as false and every text as empty.
struct TerminalSettings
{
    bool found = false;
    QString clnum;
    QString dpos;
    QString pcadi;
    QString abiyer;
    double grupfont = 0, urunfont = 0;
    QString odemebutonu;
    QString kolon;   // the map's column count as typed in the settings
    bool kritik = false;
    bool mixedmod = false;
    bool yonetim = false;
    bool urunikr = false;
    bool iade = false;
    bool ind = false;
    bool cari = false;
    bool transfer = false;
    bool hizlisatis = false;
    bool iadenot = false;
    bool zayi = false;
    double sorusure = 0;
    QString teraziport;
    bool sifreliodeme = false;
    bool tektiklama = false;
    bool servisgoster = false;
    QString garsonkodu;
    bool ibmaktar = false;

    // The map's column count: a whole number above 0, else the built 6.
    int mapColumns() const;
};

TerminalSettings readTerminalSettings(Database &db, const QString &clnum);

// The first terminal row (the lowest ID_MS), whichever terminal asks: where
// the Genius3 link flag `ibmaktar` counts for the whole restaurant, as for
// the check export and bill layout 9's transfer block.
TerminalSettings readFirstTerminalSettings(Database &db);

} // namespace jux
