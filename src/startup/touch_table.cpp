/*
 * Makes the program's touch lists: tables with a column per header, zero rows, picked whole row by
 * row and never edited, plus cells to fill them with that can be selected but not edited.
 */
#include "startup/touch_table.h"

#include <QHeaderView>
#include <QTableWidget>

namespace jux {

QTableWidget *touchTable(const char *name, const QStringList &headers, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(true);
    // No keyboard focus, so tapping a row draws no focus frame.
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->hide();
    // Minimum and default set alike, so rows start at 40 pixels and cannot be shrunk below.
    t->verticalHeader()->setMinimumSectionSize(40);
    t->verticalHeader()->setDefaultSectionSize(40);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the general mode, so the first column alone stretches over what the contents-sized
    // columns leave.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Without ItemIsEditable, on top of the table's NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace jux
