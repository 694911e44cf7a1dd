#pragma once

#include "mainscreen/table_map.h"

#include <QWidget>

namespace jux {

// Draws the table map: one cell per table, row by row, with its text,
// picture and colour. A rebuild only swaps the cells and repaints, so a
// hall of a thousand tables costs no widget per table.
class TableMapView : public QWidget
{
    Q_OBJECT

public:
    explicit TableMapView(QWidget *parent = nullptr);

    void setMap(const TableMap &map);
    const TableMap &map() const { return m_map; }

    // The cell under a point of the widget; -1 outside every cell.
    int cellAt(const QPoint &pos) const;
    QRect cellRect(int index) const;
    // The first five characters of a cell's text: the table code, or empty
    // for an empty cell and the new-table cell.
    QString codeOf(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static void drawPicture(QPainter &p, const QRect &r, int picture);

    // A line of a cell's text where it is drawn, in a font small enough for
    // the line to fit its place: nothing of a code, name or amount is cut.
    // No font gets smaller than kReadablePoints: a name or amount that is
    // still too wide goes on over a second line, and the cells grow taller
    // (the map scrolls down, never sideways: every column stays in sight).
    struct TextLine
    {
        QString text;
        QRect rect;
        QFont font;
        int flags = 0;
    };
    QList<TextLine> cellText(int index) const;
    static constexpr int kReadablePoints = 9;
    QRect pictureRect(int index) const;

signals:
    void cellClicked(const QString &code);
    void cellDoubleClicked(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QSize cellSize() const;
    int cellWidth() const;
    // The height every cell needs at `width` for its texts at the readable
    // size, wrapped where they must be.
    int neededCellHeight(int width) const;
    void updateCellHeight();

    TableMap m_map;
    int m_neededHeight = 0;
};

} // namespace jux
