#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace jux {

class DataGrid;

// Totals per group of the rows a grid shows (filtered; the new-row line
// left out): one row per distinct value of the group fields, in the order
// the groups first appear, with the number of rows ("sayac") and the sum of
// each summed field. It follows the grid as its rows are read, filtered or
// edited. When the grid reads its rows page by page and shows every one
// (no filter), the totals are those its BoundQueryModel read from the
// database for the same groups and fields (setGroupTotals), so that they
// cover the rows not read yet. Its horizontal header names its fields, so
// a DataGrid shows it through columns like any source:
//
//   auto *totals = new GroupTotalsModel(cash, {"HESADI", "Q_odemetipi"}, {"Borc", "Alacak"});
//   summary->setColumns({GridColumn::text("HESADI", "Kasa"), GridColumn::number("sayac", "Adet", "0"),
//                        GridColumn::number("Borc", "Borç")});
//   summary->setSource(totals);
class GroupTotalsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static inline const QString kCountField = QStringLiteral("sayac");

    GroupTotalsModel(DataGrid *rows, const QStringList &groupFields, const QStringList &sumFields,
                     QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A group's count or sum by field name; `group` holds the group fields'
    // values as texts, in order.
    QVariant total(const QStringList &group, const QString &field) const;

public slots:
    void recompute();

private:
    // The groups as the database summed them, when the grid's rows are read
    // page by page; false otherwise.
    bool takeFromDatabase();

    struct Group
    {
        QStringList key;
        QList<QVariant> values;   // the group fields' values
        int count = 0;
        QList<double> sums;
    };

    DataGrid *m_rows;
    QStringList m_groupFields;
    QStringList m_sumFields;
    QList<Group> m_groups;
};

} // namespace jux
