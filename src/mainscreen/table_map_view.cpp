#include "mainscreen/table_map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

namespace jux {

namespace {
const QSize kDefaultCell(120, 84);
// Without a width from the hall's settings, cells share the map's width but
// stay wide enough for a fingertip.
const int kNarrowestCell = 80;
const int kDefaultFont = 11;
const int kDefaultFreeFont = 16;
} // namespace

TableMapView::TableMapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("grid"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TableMapView::setMap(const TableMap &map)
{
    const bool resized = map.columns != m_map.columns || map.rows != m_map.rows
                         || map.cellWidth != m_map.cellWidth || map.cellHeight != m_map.cellHeight;
    m_map = map;
    if (resized)
        updateGeometry();
    update();
}

QSize TableMapView::cellSize() const
{
    const int columns = qMax(1, m_map.columns);
    return QSize(m_map.cellWidth > 0 ? m_map.cellWidth : qMax(kNarrowestCell, width() / columns),
                 m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height());
}

QSize TableMapView::sizeHint() const
{
    const int width = m_map.cellWidth > 0 ? m_map.cellWidth : kDefaultCell.width();
    const int height = m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height();
    return QSize(width * qMax(1, m_map.columns), height * qMax(1, m_map.rows));
}

QSize TableMapView::minimumSizeHint() const
{
    // Without a set width the cells narrow with the map; only rows scroll.
    const int width = m_map.cellWidth > 0 ? m_map.cellWidth : 0;
    const int height = m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height();
    return QSize(width * qMax(1, m_map.columns), height * qMax(1, m_map.rows));
}

QRect TableMapView::cellRect(int index) const
{
    const QSize c = cellSize();
    const int columns = qMax(1, m_map.columns);
    return QRect((index % columns) * c.width(), (index / columns) * c.height(), c.width(), c.height());
}

int TableMapView::cellAt(const QPoint &pos) const
{
    const QSize c = cellSize();
    const int columns = qMax(1, m_map.columns);
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= c.width() * columns)
        return -1;
    const int row = pos.y() / c.height();
    const int column = pos.x() / c.width();
    if (row >= qMax(m_map.rows, 1))
        return -1;
    return row * columns + column;
}

QString TableMapView::codeOf(int index) const
{
    if (index < 0 || index >= m_map.cells.size())
        return {};
    return m_map.cells.at(index).text.left(5).trimmed();
}

void TableMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit cellClicked(codeOf(cellAt(event->position().toPoint())));
}

void TableMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit cellDoubleClicked(codeOf(cellAt(event->position().toPoint())));
}

void TableMapView::drawPicture(QPainter &p, const QRect &r, int picture)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(r).adjusted(2, 2, -2, -2);
    switch (picture) {
    case MapCell::Open: // a plate: the table is being served
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2));
        p.setBrush(QColor(0xc8, 0xe6, 0xc9));
        p.drawEllipse(box);
        p.drawEllipse(box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4));
        break;
    case MapCell::BillPrinted: { // a receipt
        p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 2));
        p.setBrush(Qt::white);
        const QRectF paper = box.adjusted(box.width() / 5, 0, -box.width() / 5, 0);
        p.drawRect(paper);
        for (int i = 1; i <= 3; ++i) {
            const qreal y = paper.top() + paper.height() * i / 4.0;
            p.drawLine(QPointF(paper.left() + 3, y), QPointF(paper.right() - 3, y));
        }
        break;
    }
    case MapCell::Kitchen: { // a bell: lines wait for the kitchen
        p.setPen(QPen(QColor(0xe6, 0x51, 0x00), 2));
        p.setBrush(QColor(0xff, 0xcc, 0x80));
        QPainterPath bell;
        bell.moveTo(box.left(), box.bottom() - box.height() / 5);
        bell.quadTo(box.left() + box.width() / 6, box.top(), box.center().x(), box.top());
        bell.quadTo(box.right() - box.width() / 6, box.top(), box.right(), box.bottom() - box.height() / 5);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(box.center().x(), box.bottom() - box.height() / 10), box.width() / 10, box.height() / 10);
        break;
    }
    case MapCell::NewTable: // a plus: open a new table here
        p.setPen(QPen(QColor(0x42, 0x42, 0x42), 4));
        p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        break;
    case MapCell::Blocked: // no entry
        p.setPen(QPen(QColor(0xb7, 0x1c, 0x1c), 2));
        p.setBrush(QColor(0xe5, 0x39, 0x35));
        p.drawEllipse(box);
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.right() - 4, box.center().y()));
        break;
    default:
        break;
    }
    p.restore();
}

void TableMapView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().window());
    QFont normal = font();
    normal.setPointSize(m_map.fontSize > 0 ? m_map.fontSize : kDefaultFont);
    QFont freeFont = normal;
    freeFont.setBold(true);
    freeFont.setPointSize(m_map.freeFontSize > 0 ? m_map.freeFontSize : kDefaultFreeFont);

    const int count = qMax(m_map.rows, 1) * qMax(m_map.columns, 1);
    for (int i = 0; i < count; ++i) {
        // Only the cells in sight are drawn; a big hall scrolls.
        if (!event->rect().intersects(cellRect(i)))
            continue;
        const QRect r = cellRect(i).adjusted(2, 2, -2, -2);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        if (i >= m_map.cells.size()) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            continue;
        }
        const MapCell &c = m_map.cells.at(i);
        p.setBrush(c.color.isValid() ? c.color : (c.occupied ? QColor(0xff, 0xf8, 0xe1) : QColor(Qt::white)));
        p.drawRoundedRect(r, 6, 6);
        const int pictureSide = qMin(r.height() / 2, 32);
        const QRect picture(r.right() - pictureSide - 4, r.top() + 4, pictureSide, pictureSide);
        drawPicture(p, c.picture == MapCell::NewTable ? r.adjusted(r.width() / 3, r.height() / 4, -r.width() / 3, -r.height() / 4)
                                                      : picture,
                    c.picture);
        if (c.text.isEmpty())
            continue;
        p.setPen(c.color.isValid() && c.color.lightness() < 110 ? Qt::white : Qt::black);
        const QRect textRect = r.adjusted(6, 4, -pictureSide - 8, -4);
        if (c.occupied) {
            p.setFont(normal);
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, c.text.split(u'\r').join(u'\n'));
        } else {
            p.setFont(freeFont);
            p.drawText(textRect, Qt::AlignCenter, c.text.trimmed());
        }
    }
}

} // namespace jux
