#pragma once

#include "core/session/session.h"

#include <QList>

namespace jux {

// A row of the table's kitchen queue, as "Son Eklenenler" lists it.
struct QueueRow
{
    qint64 QT_ID = 0;
    QString ReceteKodu;
    QString ReceteAdi;
    QString ozellik;
    double adet = 0;
    double total = 0;
    QString department;
    QString gndr;
    int iade = 0;
    qint64 sil = 0;
};

// The table's queue rows, refund rows included, in the order they were
// written (`eklenenler`).
QList<QueueRow> readQueue(Database &db, const QString &hall, const QString &table);

// Takes a queued line back off the table (a double-click in "Son
// Eklenenler"): the line loses the queue row's quantity, with its cost and
// amount, and the header the amount; a line left at 0 is deleted with its
// queue row and the extra lines that share its id; the daily limit gets the
// quantity back. One transaction. Refund rows are not order lines and
// cannot be taken back, nor can a row that a kitchen send has claimed and
// is printing: the person is told the line is being sent. Returns false
// when nothing was changed (the row was sent, taken back or claimed
// meanwhile, or is a refund row).
bool cxGrid1DBTableView1DblClick(Session &s, qint64 QT_ID);

} // namespace jux
