#pragma once

#include "core/report/report_data.h"

#include <QAbstractTableModel>

namespace jux {

// The rows of a dataset an operation read, for a back-office grid
// (DataGrid finds each column's field by its header's edit role) or a
// chart. Read-only; setDataset() shows new rows.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(QObject *parent = nullptr);

    void setDataset(const ReportDataset &dataset);
    const ReportDataset &dataset() const { return m_data; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportDataset m_data;
};

} // namespace jux
