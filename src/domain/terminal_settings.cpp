/*
 * Reads one terminal's Q_admin_c row into a TerminalSettings value and derives the map's column
 * count from it. terminalSettingsAt copies the query's current row column by column. terminalRow
 * moves to the first row, or returns a default value whose found stays false. The two public
 * readers build the query and differ only in whether they filter by clnum. mapColumns works on the
 * text that terminalSettingsAt keeps for kolon.
 */
#include "domain/terminal_settings.h"

#include "core/db/query.h"
#include "core/keypad/typed_number.h"
#include "domain/settings_rows.h"

namespace jux {

int TerminalSettings::mapColumns() const
{
    // The kept text is read against NumberRange{1, 100, 0, true}. When read gives no value, the
    // count falls back to 6. For example, a NULL kolon is stored as empty text and yields 6.
    const TypedNumber n = TypedNumber::read(kolon, NumberRange{1, 100, 0, true});
    return n ? int(n.value()) : 6;
}

TerminalSettings terminalSettingsAt(const Query &q)
{
    TerminalSettings t;
    // Set only here, so only a value built from a real row has found true. The default from
    // terminalRow keeps false.
    t.found = true;
    t.clnum = q.text(QStringLiteral("clnum"));
    t.dpos = q.text(QStringLiteral("dpos"));
    t.pcadi = q.text(QStringLiteral("pcadi"));
    t.abiyer = q.text(QStringLiteral("abiyer"));
    t.grupfont = q.num(QStringLiteral("grupfont"));
    t.urunfont = q.num(QStringLiteral("urunfont"));
    t.odemebutonu = q.text(QStringLiteral("odemebutonu"));
    // Stored as a number; kept as its text so that "6" and "6.0" both read.
    const double kolon = q.num(QStringLiteral("kolon"));
    // A NULL column becomes empty text rather than "0", so mapColumns falls back to 6 instead of
    // reading 0. A stored 6.0 becomes "6" through QString::number.
    t.kolon = q.isNull(QStringLiteral("kolon")) ? QString() : QString::number(kolon);
    t.kritik = q.flag(QStringLiteral("kritik"));
    t.mixedmod = q.flag(QStringLiteral("mixedmod"));
    t.yonetim = q.flag(QStringLiteral("yonetim"));
    t.urunikr = q.flag(QStringLiteral("urunikr"));
    t.iade = q.flag(QStringLiteral("iade"));
    t.ind = q.flag(QStringLiteral("ind"));
    t.cari = q.flag(QStringLiteral("cari"));
    t.transfer = q.flag(QStringLiteral("transfer"));
    t.hizlisatis = q.flag(QStringLiteral("hizlisatis"));
    t.iadenot = q.flag(QStringLiteral("iadenot"));
    t.zayi = q.flag(QStringLiteral("zayi"));
    t.sorusure = q.num(QStringLiteral("sorusure"));
    t.teraziport = q.text(QStringLiteral("teraziport"));
    t.sifreliodeme = q.flag(QStringLiteral("sifreliodeme"));
    t.tektiklama = q.flag(QStringLiteral("tektiklama"));
    t.servisgoster = q.flag(QStringLiteral("servisgoster"));
    t.garsonkodu = q.text(QStringLiteral("garsonkodu"));
    t.ibmaktar = q.flag(QStringLiteral("ibmaktar"));
    return t;
}

namespace {

// The first row `q` gives, or a terminal without a row.
TerminalSettings terminalRow(Query &q)
{
    // No row, or no row left: every flag is false, every text is empty and found is false.
    if (!q.next())
        return {};
    return terminalSettingsAt(q);
}

} // namespace

TerminalSettings readTerminalSettings(Database &db, const QString &clnum)
{
    // An empty clnum returns the default settings without touching the database.
    if (clnum.isEmpty())
        return {};
    // Several rows may share a clnum. terminalRow takes only the first, so the ordering makes the
    // row with the lowest ID_MS win.
    Query q(db, QStringLiteral("SELECT * FROM Q_admin_c WHERE clnum = :sivasl ORDER BY ID_MS"));
    q.bind(QStringLiteral("sivasl"), clnum).exec();
    return terminalRow(q);
}

TerminalSettings readFirstTerminalSettings(Database &db)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_admin_c ORDER BY ID_MS LIMIT 1"));
    q.exec();
    return terminalRow(q);
}

} // namespace jux
