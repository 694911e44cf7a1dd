#pragma once

#include <QStyledItemDelegate>

namespace jux {

struct GridColumn;
class GridModel;

// The editors of a grid's cells, a fingertip high: a text edit that takes
// no more characters than the column holds, a password edit, a number edit
// ("12,5" or "12.5"), a date picker, a time edit and, for a column with
// choices, a list that saves the choice at the touch that picks it. A flag
// has no editor: a touch anywhere in its cell ticks or clears it.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    GridDelegate(GridModel *columns, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    const GridColumn &columnOf(const QModelIndex &index) const;

    GridModel *m_columns;
};

} // namespace jux
