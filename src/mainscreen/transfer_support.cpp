#include "mainscreen/transfer_support.h"

#include "core/db/query.h"
#include "domain/current_line.h"
#include "domain/dikkat.h"
#include "domain/hall_settings.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_selection.h"

#include <utility>

namespace jux {

namespace {

constexpr int kDevam = 100;
constexpr int kIptal = 101;

// The hall's transfer rules: nothing moves in a prepaid hall, and the
// transfer right is asked where the hall wants it.
bool mayArm(Session &s, bool askPassword(const HallSettings &))
{
    const WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty() || c.masadetay.isEmpty())
        return false;
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    if (hall.aqua)
        return false;
    return !askPassword(hall) || s.prompts->passwordPad(401) != QLatin1String("0");
}

} // namespace

bool btn_hes_transClick(Session &s)
{
    if (!mayArm(s, [](const HallSettings &h) { return h.ask_bill_trnsfer; }))
        return false;
    s.ctx.edtmasa = s.ctx.masano.trimmed();
    s.ctx.edtsalon = s.ctx.pos_ed;
    return true;
}

bool btn_transClick(Session &s)
{
    if (!mayArm(s, [](const HallSettings &h) { return h.ask_item_trnsfer; }))
        return false;
    WorkingContext &c = s.ctx;
    c.edturun = currentLine(c)->QD_ID;
    c.edtumasa = c.masano.trimmed();
    c.edtpos = c.pos_ed;
    return true;
}

bool claimBothHeaders(Database &db, const QString &sourceHall, const QString &sourceTable, const QString &targetHall,
                      const QString &targetTable)
{
    std::pair<QString, QString> first{sourceHall, sourceTable};
    std::pair<QString, QString> second{targetHall, targetTable};
    if (second < first)
        std::swap(first, second);
    const bool a = claimTableForChange(db, first.first, first.second);
    const bool b = claimTableForChange(db, second.first, second.second);
    return a && b;
}

int takeQueueRows(Database &db, const QString &hall, const QString &table, std::optional<qint64> sil)
{
    // Written first: a send that claims these rows at this moment waits for
    // this transaction and then finds them moved; one that claimed them
    // before is seen here by its marks. A claimed order row no longer reads
    // "gonder"; a refund row carries no gndr until a send marks it "@...".
    const QString which = sil ? QStringLiteral(" AND sil = :sil AND iade = 0") : QString();
    Query take(db, QStringLiteral("UPDATE Q_master_delete SET gndr = gndr WHERE hall_name = :hall AND masa = :masa")
                       + which);
    take.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table);
    if (sil)
        take.bind(QStringLiteral("sil"), double(*sil));
    take.exec();
    Query claimed(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa "
                                     "AND ((iade = 0 AND (gndr IS NULL OR gndr <> :gonder)) "
                                     "OR (iade <> 0 AND substr(gndr, 1, 1) = :claim))")
                          + which);
    claimed.bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
        .bind(QStringLiteral("claim"), QStringLiteral("@"));
    if (sil)
        claimed.bind(QStringLiteral("sil"), double(*sil));
    claimed.exec().next();
    return claimed.integer(QStringLiteral("n"));
}

std::optional<TableHeader> transferTarget(Session &s)
{
    const TableHeader target = readTableHeader(s.db(), s.ctx.pos_ed, s.ctx.masano);
    if (!isBlocked(target.waiter))
        return target;
    s.ctx.masahar = target;
    showBlockedTable(s);
    return std::nullopt;
}

bool confirmTransfer(Session &s, const QString &title, const QString &source, const QString &content)
{
    TaskDialog d;
    d.title = title;
    d.instruction = s.ctx.masano + QStringLiteral("  Nolu Masaya  ") + source + QStringLiteral("   Nolu Masadan");
    d.content = content;
    d.expandedText = QStringLiteral("Devam Etmek İçin Onaylayınız");
    d.buttons = {{QStringLiteral("Devam Et Onaylıyorum"), kDevam}, {QStringLiteral("İşlemi İptal Et"), kIptal}};
    // Moving a bill is no question to answer by waiting, by Escape or by
    // closing the dialog: only a touch on "Devam Et Onaylıyorum" moves it.
    d.defaultResult = kIptal;
    d.timeoutMs = 0;
    return s.prompts->taskDialog(d) == kDevam;
}

void transferWarning(Session &s, const QString &instruction, const QString &content, const QString &expandedText)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Warning, instruction, content, expandedText);
    d.timeoutMs = questionTimeoutMs(s);
    s.prompts->taskDialog(d);
}

QString queueBeingSentText(const QString &hall, const QString &table)
{
    return QStringLiteral("%1 salonu %2 masasının mutfak satırları şu anda başka bir terminalden yazdırılıyor; "
                          "transfer yapılmadı. Birkaç saniye sonra hedef masaya yeniden dokununuz.")
        .arg(hall, table);
}

QString targetGoneText(const QString &hall, const QString &table)
{
    return QStringLiteral("%1 salonunda %2 masası bulunamadı; transfer yapılmadı.").arg(hall, table);
}

void clearTableTransfer(WorkingContext &c)
{
    c.edtmasa.clear();
    c.edtsalon.clear();
}

void clearLineTransfer(WorkingContext &c)
{
    c.edtumasa.clear();
    c.edtpos.clear();
    c.edturun = 0;
}

} // namespace jux
