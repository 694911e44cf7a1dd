#pragma once

#include "widgets/touch_button.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QGridLayout;

namespace jux {

// A tile that also tells a double tap apart from a single one; its text
// breaks between words where the tile is narrow.
class TileButton : public TouchButton
{
    Q_OBJECT

public:
    using TouchButton::TouchButton;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Touch tiles in pages of a fixed number of rows and a configurable number
// of columns, with page keys when they do not fit. A tile carries a text,
// an optional badge under it, a data value and a hint.
class TileList : public QWidget
{
    Q_OBJECT

public:
    struct Tile
    {
        QString text;
        QString badge;
        QString data;
        QString hint;
    };

    TileList(int rows, QWidget *parent = nullptr);

    void setColumns(int columns);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    void setTiles(const QList<Tile> &tiles);
    const QList<Tile> &tiles() const { return m_tiles; }
    void firstPage();
    int page() const { return m_page; }
    int pageCount() const;

    // The buttons of the page on show, in tile order.
    QList<TileButton *> visibleTiles() const { return m_buttons; }

signals:
    void tileClicked(int index);
    void tileDoubleClicked(int index);

private:
    void rebuild();
    int perPage() const { return m_rows * m_columns; }

    int m_rows;
    int m_columns = 4;
    int m_page = 0;
    QList<Tile> m_tiles;
    QList<TileButton *> m_buttons;
    QGridLayout *m_grid = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
};

} // namespace jux
