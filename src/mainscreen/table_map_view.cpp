#include "mainscreen/table_map_view.h"

#include <QFontMetrics>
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
// Room a cell's text leaves: the margins, and beside the first line the
// picture with its gaps.
const int kTextMargins = 14;
const int kPictureRoom = 32 + 8;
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
    const int readable = readableCellWidth();
    if (resized || readable != m_readableWidth) {
        m_readableWidth = readable;
        updateGeometry();
    }
    update();
}

QSize TableMapView::cellSize() const
{
    // The hall's width where the map has room for it; else the cells share
    // the map's width, down to a fingertip's, and the map scrolls.
    const int columns = qMax(1, m_map.columns);
    const int shared = qMax(kNarrowestCell, width() / columns);
    const int width = m_map.cellWidth > 0 ? qMin(m_map.cellWidth, shared) : shared;
    return QSize(qMax(width, m_readableWidth), m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height());
}

int TableMapView::readableCellWidth() const
{
    QFont normal = font();
    normal.setPointSize(kReadablePoints);
    QFont bold = normal;
    bold.setBold(true);
    const QFontMetrics plain(normal);
    const QFontMetrics strong(bold);
    int widest = 0;
    for (const MapCell &c : m_map.cells) {
        if (c.text.isEmpty())
            continue;
        const QStringList parts = c.text.split(u'\r');
        const int picture = c.picture == MapCell::None ? 0 : kPictureRoom;
        widest = qMax(widest, strong.horizontalAdvance(parts.value(0).trimmed()) + picture);
        for (int i = 1; i < parts.size(); ++i)
            widest = qMax(widest, plain.horizontalAdvance(parts.at(i)));
    }
    return widest > 0 ? widest + kTextMargins : 0;
}

QSize TableMapView::sizeHint() const
{
    const int width = qMax(m_map.cellWidth > 0 ? m_map.cellWidth : kDefaultCell.width(), m_readableWidth);
    const int height = m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height();
    return QSize(width * qMax(1, m_map.columns), height * qMax(1, m_map.rows));
}

QSize TableMapView::minimumSizeHint() const
{
    // Every column stays in reach: as narrow as a fingertip, then scrolled.
    const int narrowest = m_map.cellWidth > 0 ? qMin(m_map.cellWidth, kNarrowestCell) : kNarrowestCell;
    const int width = qMax(narrowest, m_readableWidth);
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
    // Only a cell answers: the blank space around the cells is no empty
    // cell and opens no new table.
    const int index = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        emit cellClicked(codeOf(index));
}

void TableMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        emit cellDoubleClicked(codeOf(index));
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

QRect TableMapView::pictureRect(int index) const
{
    const QRect r = cellRect(index).adjusted(2, 2, -2, -2);
    if (index < 0 || index >= m_map.cells.size() || m_map.cells.at(index).picture == MapCell::None)
        return {};
    if (m_map.cells.at(index).picture == MapCell::NewTable)
        return r.adjusted(r.width() / 3, r.height() / 4, -r.width() / 3, -r.height() / 4);
    const int side = qMin(r.height() / 2, 32);
    return QRect(r.right() - side - 4, r.top() + 4, side, side);
}

namespace {

// The font, from `base` down to the readable size, in which `text` fits
// `width`.
QFont fitting(QFont base, const QString &text, int width)
{
    while (base.pointSize() > TableMapView::kReadablePoints && QFontMetrics(base).horizontalAdvance(text) > width)
        base.setPointSize(base.pointSize() - 1);
    return base;
}

} // namespace

QList<TableMapView::TextLine> TableMapView::cellText(int index) const
{
    QList<TextLine> lines;
    if (index < 0 || index >= m_map.cells.size() || m_map.cells.at(index).text.isEmpty())
        return lines;
    const MapCell &c = m_map.cells.at(index);
    const QRect r = cellRect(index).adjusted(8, 6, -6, -6);
    const QRect picture = pictureRect(index);
    // Beside the picture, the first line; under it, the full width.
    const QRect beside = picture.isNull() ? r : QRect(r.left(), r.top(), picture.left() - 4 - r.left(), picture.height());
    QFont normal = font();
    normal.setPointSize(m_map.fontSize > 0 ? m_map.fontSize : kDefaultFont);
    if (!c.occupied) {
        QFont free = normal;
        free.setBold(true);
        free.setPointSize(m_map.freeFontSize > 0 ? m_map.freeFontSize : kDefaultFreeFont);
        const QString code = c.text.trimmed();
        const QRect place = picture.isNull() ? r : QRect(r.left(), r.top(), beside.width(), r.height());
        // At the top left, where every cell has its code: a window open over
        // the map leaves the top of the cells in sight, and with it which
        // table is which.
        lines.append({code, place, fitting(free, code, place.width()), int(Qt::AlignLeft | Qt::AlignTop)});
        return lines;
    }
    const QStringList parts = c.text.split(u'\r');
    const QString code = parts.value(0).trimmed();
    QFont first = normal;
    first.setBold(true);
    lines.append({code, beside, fitting(first, code, beside.width()), int(Qt::AlignLeft | Qt::AlignVCenter)});
    const int under = picture.isNull() ? r.top() + QFontMetrics(normal).height() + 2 : picture.bottom() + 2;
    const int rest = int(parts.size()) - 1;
    if (rest <= 0)
        return lines;
    const int lineHeight = qMax(1, (r.bottom() - under) / rest);
    for (int i = 1; i < parts.size(); ++i) {
        const QRect place(r.left(), under + (i - 1) * lineHeight, r.width(), lineHeight);
        lines.append({parts.at(i), place, fitting(normal, parts.at(i), place.width()),
                      int(Qt::AlignLeft | Qt::AlignVCenter)});
    }
    return lines;
}

void TableMapView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().window());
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
        drawPicture(p, pictureRect(i), c.picture);
        p.setPen(c.color.isValid() && c.color.lightness() < 110 ? Qt::white : Qt::black);
        for (const TextLine &line : cellText(i)) {
            p.setFont(line.font);
            p.drawText(line.rect, line.flags, line.text);
        }
    }
}

} // namespace jux
