#include "mainscreen/table_map_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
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
// Room the text leaves in a cell: left, top, right, bottom.
const QMargins kTextRoom(5, 6, 4, 6);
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
    const int before = m_neededHeight;
    updateCellHeight();
    if (resized || before != m_neededHeight)
        updateGeometry();
    update();
}

void TableMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A narrower map wraps more: its cells may need more height.
    const int before = m_neededHeight;
    updateCellHeight();
    if (before != m_neededHeight)
        updateGeometry();
}

int TableMapView::cellWidth() const
{
    // The hall's width where the map has room for it; else the cells share
    // the map's width, down to a fingertip's.
    const int columns = qMax(1, m_map.columns);
    const int shared = qMax(kNarrowestCell, width() / columns);
    return m_map.cellWidth > 0 ? qMin(m_map.cellWidth, shared) : shared;
}

QSize TableMapView::cellSize() const
{
    const int height = m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height();
    return QSize(cellWidth(), qMax(height, m_neededHeight));
}

void TableMapView::updateCellHeight()
{
    m_neededHeight = neededCellHeight(cellWidth());
}

QSize TableMapView::sizeHint() const
{
    const int width = m_map.cellWidth > 0 ? m_map.cellWidth : kDefaultCell.width();
    const int height = qMax(m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height(), m_neededHeight);
    return QSize(width * qMax(1, m_map.columns), height * qMax(1, m_map.rows));
}

QSize TableMapView::minimumSizeHint() const
{
    // Every column stays in sight down to a fingertip's width; what does not
    // fit a cell's width goes on over another line instead.
    const int width = m_map.cellWidth > 0 ? qMin(m_map.cellWidth, kNarrowestCell) : kNarrowestCell;
    const int height = qMax(m_map.cellHeight > 0 ? m_map.cellHeight : kDefaultCell.height(), m_neededHeight);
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
    int side = qMin(r.height() / 2, 32);
    // A narrow cell keeps room beside the picture for the whole table code
    // at the readable size: the picture gets smaller.
    const MapCell &c = m_map.cells.at(index);
    if (c.occupied) {
        QFont bold = font();
        bold.setPointSize(kReadablePoints);
        bold.setBold(true);
        const int code = QFontMetrics(bold).horizontalAdvance(c.text.split(u'\r').value(0).trimmed());
        const int textLeft = cellRect(index).left() + kTextRoom.left();
        side = qMax(12, qMin(side, r.right() - 4 - textLeft - 4 - code));
    }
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

// `text` in pieces that each fit `width` in `fm`: after a blank where
// there is one, else after the last thousands point or comma that leaves
// the first piece fitting ("1.234." and "567,50"), else where the width
// ends.
QStringList wrapped(const QString &text, const QFontMetrics &fm, int width)
{
    QStringList pieces;
    QString rest = text;
    while (!rest.isEmpty() && fm.horizontalAdvance(rest) > width) {
        int cut = 1;
        while (cut < rest.size() && fm.horizontalAdvance(rest.left(cut + 1)) <= width)
            ++cut;
        int at = cut;
        for (const QChar mark : {QChar(u' '), QChar(u'.'), QChar(u',')}) {
            const int found = int(rest.left(cut).lastIndexOf(mark));
            if (found > 0) {
                at = found + 1;
                break;
            }
        }
        pieces << rest.left(at).trimmed();
        rest = rest.mid(at).trimmed();
    }
    if (!rest.isEmpty())
        pieces << rest;
    return pieces;
}

// The texts under an occupied cell's first line, each in its font and cut
// into the pieces that fit `width`.
struct Piece
{
    QString text;
    QFont font;
};

QList<Piece> piecesUnder(const QStringList &parts, const QFont &normal, int width)
{
    QList<Piece> out;
    for (int i = 1; i < parts.size(); ++i) {
        const QFont f = fitting(normal, parts.at(i), width);
        for (const QString &piece : wrapped(parts.at(i), QFontMetrics(f), width))
            out.append({piece, f});
    }
    return out;
}

} // namespace

int TableMapView::neededCellHeight(int width) const
{
    QFont normal = font();
    normal.setPointSize(m_map.fontSize > 0 ? m_map.fontSize : kDefaultFont);
    const int textWidth = width - kTextRoom.left() - kTextRoom.right();
    int needed = 0;
    for (const MapCell &c : m_map.cells) {
        if (!c.occupied || c.text.isEmpty())
            continue;
        const QStringList parts = c.text.split(u'\r');
        // The first line beside the picture (at most 32 high, 4 from the
        // top), the rest under it.
        int height = kTextRoom.top() + (c.picture == MapCell::None ? QFontMetrics(normal).height() + 2 : 32 + 1);
        for (const Piece &p : piecesUnder(parts, normal, textWidth))
            height += QFontMetrics(p.font).height();
        needed = qMax(needed, height + kTextRoom.bottom() + 2);
    }
    return needed;
}

QList<TableMapView::TextLine> TableMapView::cellText(int index) const
{
    QList<TextLine> lines;
    if (index < 0 || index >= m_map.cells.size() || m_map.cells.at(index).text.isEmpty())
        return lines;
    const MapCell &c = m_map.cells.at(index);
    const QRect r = cellRect(index).marginsRemoved(kTextRoom);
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
    const QList<Piece> pieces = piecesUnder(parts, normal, r.width());
    if (pieces.isEmpty())
        return lines;
    // Each piece its font's height, and what room is left shared out.
    int used = 0;
    for (const Piece &p : pieces)
        used += QFontMetrics(p.font).height();
    const int spare = qMax(0, r.bottom() + 1 - under - used) / int(pieces.size());
    int top = under;
    for (const Piece &p : pieces) {
        const int height = QFontMetrics(p.font).height() + spare;
        lines.append({p.text, QRect(r.left(), top, r.width(), height), p.font, int(Qt::AlignLeft | Qt::AlignVCenter)});
        top += height;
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
