#pragma once

// Rows for a grid held in memory, as a statement would give them: one
// value per field, the fields named in the horizontal header.

#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

namespace jux::test {

inline QStandardItemModel *rowsInMemory(const QStringList &fields, const QList<QVariantList> &rows, QObject *parent)
{
    auto *m = new QStandardItemModel(0, int(fields.size()), parent);
    m->setHorizontalHeaderLabels(fields);
    for (const QVariantList &values : rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : values) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        m->appendRow(items);
    }
    return m;
}

} // namespace jux::test
