/*
 * Wraps a ReportDataset as a flat, read-only table model. The fields become column headers and the
 * rows become cells. setDataset swaps the whole dataset inside a model reset, so attached views
 * reload completely.
 */
#include "backoffice/reports/dataset_model.h"

namespace jux {

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(const ReportDataset &dataset)
{
    beginResetModel();
    m_data = dataset;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_data.rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_data.fields.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // QList::value turns a row or column out of range into an empty QVariant instead of a failure.
    return m_data.rows.value(index.row()).value(index.column());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // The field name is given for both display and edit roles. Vertical headers and other roles go
    // to the base class.
    return m_data.fields.value(section);
}

} // namespace jux
