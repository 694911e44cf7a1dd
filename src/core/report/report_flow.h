#pragma once

// The figures of Qt's text layout a report's pages are planned with: what
// it makes of a document's lines, table rows and cells (margins, paddings,
// borders, line heights), as QTextDocumentLayout works them out from their
// formats on a device, and their lines laid out on pages as it lays them
// out. Used by the report plan (report_plan.cpp) alone.

#include "core/report/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace jux::flow {

// Lengths as Qt's text layout keeps them: 1/64 of a device pixel, so that
// the sums and comparisons below come out as its own.
using F = qint64;

inline F fx(qreal v)
{
    return qRound64(v * 64.0);
}

inline F rounded(F v)
{
    return (v + 32) & ~F(63);
}

inline qreal real(F v)
{
    return qreal(v) / 64.0;
}

// One tall page: laid out on it, a document is one flow without breaks.
constexpr qreal kTallPage = 3.0e7;

// A line of text: what it needs to fit (lineBreak), how far it moves what
// follows (advance) and where its block's bottom is (bottom); `before` the
// margin above its block when it is the block's first line.
struct LineM
{
    F before = 0;
    F lineBreak = 0;
    F advance = 0;
    F bottom = 0;
    bool blockEnd = true;
};

struct CellM
{
    F topPad = 0;      // padding and the border's share above the text
    F bottomPad = 0;
    F topProp = 0;     // the padding alone (what a cell continued on a new page keeps)
    bool middle = false;
    bool bottomAligned = false;
    int column = 0;
    QVector<LineM> lines;
};

struct RowM
{
    QVector<CellM> cells;
    F height = 0;   // on one tall page
};

// The layout's figures for a table, as it works them out from the formats.
struct TableM
{
    QTextTable *table = nullptr;
    F effTop = 0;      // page top to the table's content on a continued page
    F effBottom = 0;
    F spacing = 0;
    F border = 0;
    F borderCell = 0;
    F effTopBorder = 0;
    F effBottomBorder = 0;
    F topMargin = 0;
    F padding = 0;
    F bottomMargin = 0;
    bool collapse = false;
    bool grid = false;
    F cellPadding = 0;
    // The column widths to keep in the documents of a page (in the
    // document's own units), when the table holds row sections.
    QVector<qreal> widths;
    // The small document's rows of sections: (first row, count).
    QVector<QPair<int, int>> sectionRows;

    F firstRowOffset() const { return topMargin + padding + effTopBorder + spacing + border; }
    F tail() const { return padding + border + spacing + bottomMargin + effBottomBorder + padding; }
};

inline QTextFormat::Property borderStyleProperty(int edge)
{
    switch (edge) {
    case 0:
        return QTextFormat::TableCellTopBorderStyle;
    case 1:
        return QTextFormat::TableCellRightBorderStyle;
    case 2:
        return QTextFormat::TableCellBottomBorderStyle;
    default:
        return QTextFormat::TableCellLeftBorderStyle;
    }
}

inline QTextFormat::Property borderProperty(int edge)
{
    switch (edge) {
    case 0:
        return QTextFormat::TableCellTopBorder;
    case 1:
        return QTextFormat::TableCellRightBorder;
    case 2:
        return QTextFormat::TableCellBottomBorder;
    default:
        return QTextFormat::TableCellLeftBorder;
    }
}

// Edges: 0 top, 1 right, 2 bottom, 3 left.
inline QTextTableCell adjacentCell(QTextTable *table, const QTextTableCell &cell, int edge)
{
    int dr = 0, dc = 0;
    switch (edge) {
    case 0:
        dr = -1;
        break;
    case 1:
        dc = cell.columnSpan();
        break;
    case 2:
        dr = cell.rowSpan();
        break;
    default:
        dc = -1;
        break;
    }
    const int row = cell.row() + dr, col = cell.column() + dc;
    if (row < 0 || col < 0 || row >= table->rows() || col >= table->columns())
        return QTextTableCell();
    return table->cellAt(row, col);
}

inline qreal cellEdgeWidth(const TableM &t, const QTextTableCell &cell, int edge)
{
    if (!cell.isValid())
        return 0;
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    if (f.hasProperty(borderStyleProperty(edge)))
        return f.hasProperty(borderProperty(edge)) ? f.property(borderProperty(edge)).toDouble() : 3;
    if (t.grid) {
        QTextTable *table = t.table;
        const bool outermost = (edge == 3 && cell.column() == 0) || (edge == 0 && cell.row() == 0)
            || (edge == 1 && cell.column() + cell.columnSpan() >= table->columns())
            || (edge == 2 && cell.row() + cell.rowSpan() >= table->rows());
        const qreal border = table->format().border();
        if (outermost && border > 1.0)
            return border;
        return 1.0;
    }
    return 0;
}

inline bool sharesAxis(const QTextTableCell &cell, int edge, const QTextTableCell &other, int otherEdge)
{
    switch (edge) {
    case 0:
        return cell.row() == other.row() + (otherEdge == 2 ? other.rowSpan() : 0);
    case 2:
        return cell.row() + cell.rowSpan() == other.row() + (otherEdge == 0 ? 0 : other.rowSpan());
    case 3:
        return cell.column() == other.column() + (otherEdge == 1 ? other.columnSpan() : 0);
    default:
        return cell.column() + cell.columnSpan() == other.column() + (otherEdge == 3 ? 0 : other.columnSpan());
    }
}

inline qreal axisEdgeWidth(const TableM &t, const QTextTableCell &cell, int edge)
{
    qreal w = cellEdgeWidth(t, cell, edge);
    if (!t.collapse)
        return w;
    const int opposite = (edge + 2) % 4;
    const QTextTableCell ac = adjacentCell(t.table, cell, edge);
    w = qMax(w, cellEdgeWidth(t, ac, opposite));
    if (ac.isValid()) {
        const bool vertical = edge == 1 || edge == 3;
        const bool third = vertical ? !sharesAxis(cell, 0, ac, 0) : !sharesAxis(cell, 3, ac, 3);
        if (third)
            w = qMax(w, cellEdgeWidth(t, adjacentCell(t.table, ac, opposite), edge));
    }
    return w;
}

class Planner
{
public:
    Planner(QPagedPaintDevice *metrics, const QSizeF &body) : m_metrics(metrics), m_body(body)
    {
        m_scale = qreal(metrics->logicalDpiY()) / qreal(qt_defaultDpiY());
        m_lineScaling = metrics->logicalDpiY() != qt_defaultDpiY() ? m_scale : 1;
        m_pageHeight = fx(body.height());
    }

    // The document set up as the pages set theirs, on one tall page.
    void layOutTall(QTextDocument &doc) const
    {
        setUpReportLayout(doc, m_metrics);
        doc.setPageSize(QSizeF(m_body.width(), kTallPage));
        doc.documentLayout()->documentSize();
    }

    F scaled(qreal v) const { return rounded(fx(v * m_scale)); }

    bool readRoot(QTextDocument &doc)
    {
        const QTextFrameFormat root = doc.rootFrame()->frameFormat();
        m_rootTop = scaled(root.topMargin()) + scaled(root.border()) + scaled(root.padding());
        m_rootBottom = scaled(root.bottomMargin()) + scaled(root.border()) + scaled(root.padding());
        return true;
    }

    bool readTable(QTextTable *table, TableM *out) const
    {
        const QTextTableFormat fmt = table->format();
        if (fmt.headerRowCount() > 0 || fmt.pageBreakPolicy() != QTextFormat::PageBreak_Auto
            || fmt.position() != QTextFrameFormat::InFlow || !table->childFrames().isEmpty())
            return false;
        TableM &t = *out;
        t.table = table;
        t.topMargin = scaled(fmt.topMargin());
        t.bottomMargin = scaled(fmt.bottomMargin());
        t.border = scaled(fmt.border());
        t.padding = scaled(fmt.padding());
        t.collapse = fmt.borderCollapse();
        t.borderCell = t.collapse ? 0 : t.border;
        t.spacing = scaled(t.collapse ? 0 : fmt.cellSpacing());
        t.grid = t.collapse && fmt.border() >= 1;
        t.effTopBorder = t.effBottomBorder = t.border;
        if (t.collapse) {
            qreal top = 0, bottom = 0;
            for (int c = 0; c < table->columns(); ++c) {
                top = qMax(top, cellEdgeWidth(t, table->cellAt(0, c), 0));
                bottom = qMax(bottom, cellEdgeWidth(t, table->cellAt(table->rows() - 1, c), 2));
            }
            t.effTopBorder = rounded(fx(m_scale * top / 2));
            t.effBottomBorder = rounded(fx(m_scale * bottom / 2));
        }
        t.cellPadding = fx(m_scale * fmt.cellPadding());
        t.effTop = m_rootTop + t.topMargin + t.border + t.padding;
        // As the layout has it: the table's top margin below as well.
        t.effBottom = m_rootBottom + t.topMargin + t.border + t.padding;
        return true;
    }

    F padding(const TableM &t, const QTextTableCell &cell, QTextFormat::Property property) const
    {
        const QVariant v = cell.format().property(property);
        return v.isNull() ? t.cellPadding : fx(v.toReal() * m_scale);
    }

    F borderShare(const TableM &t, const QTextTableCell &cell, int edge) const
    {
        qreal w = axisEdgeWidth(t, cell, edge);
        if (t.collapse)
            w /= 2;
        return fx(w * m_scale);
    }

    QVector<LineM> blockLines(const QTextBlock &block) const
    {
        QVector<LineM> out;
        const QTextLayout *tl = block.layout();
        const QTextBlockFormat fmt = block.blockFormat();
        const bool fixedKind = fmt.lineHeightType() == QTextBlockFormat::FixedHeight
            || fmt.lineHeightType() == QTextBlockFormat::MinimumHeight;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
            LineM m;
            m.advance = fx(fmt.lineHeight(raw, m_lineScaling));
            m.bottom = fx(fmt.lineHeight(line.height(), m_lineScaling));
            m.lineBreak = fixedKind ? m.bottom : fx(line.height());
            m.blockEnd = i == tl->lineCount() - 1;
            out << m;
        }
        return out;
    }

    // The lines of a cell, its blocks one after the other. False for what
    // a cell of a row section never holds (frames in it).
    bool cellLines(const QTextTableCell &cell, QVector<LineM> *out) const
    {
        QTextBlockFormat previous;
        bool first = true;
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
            if (it.currentFrame())
                return false;
            const QTextBlock block = it.currentBlock();
            QVector<LineM> lines = blockLines(block);
            if (!first && !lines.isEmpty()) {
                qreal margin = qMax(block.blockFormat().topMargin(), previous.bottomMargin());
                if (margin > 0)
                    margin *= m_lineScaling == 1 ? 1 : m_scale;
                lines.first().before = fx(margin);
            }
            *out += lines;
            previous = block.blockFormat();
            first = false;
        }
        return true;
    }

    bool cellModel(const TableM &t, const QTextTableCell &cell, CellM *out, bool withLines = true) const
    {
        if (cell.rowSpan() != 1)
            return false;
        out->topProp = padding(t, cell, QTextFormat::TableCellTopPadding);
        out->topPad = out->topProp + borderShare(t, cell, 0);
        out->bottomPad = padding(t, cell, QTextFormat::TableCellBottomPadding) + borderShare(t, cell, 2);
        const auto align = cell.format().verticalAlignment();
        out->column = cell.column();
        out->middle = align == QTextCharFormat::AlignMiddle;
        out->bottomAligned = align == QTextCharFormat::AlignBottom;
        return !withLines || cellLines(cell, &out->lines);
    }

    // A cell's lines laid out from `frameY` (the top of its text on the
    // whole flow) as the layout does with pages: a line that does not fit
    // above the page's bottom goes to the next page. Its content's height
    // and where its first line went (from frameY).
    F layOutCell(const TableM &t, const CellM &cell, F frameY, bool pages, F *firstLine = nullptr) const
    {
        const F height = pages ? m_pageHeight : fx(kTallPage);
        const F topMargin = t.effTop + t.spacing + t.border + cell.topProp;
        const F bottomMargin = t.effBottom + t.spacing + t.effBottomBorder + cell.bottomPad;
        const qint64 page = frameY / height;
        F pageBottom = (page + 1) * height - bottomMargin;
        F y = pages ? qMax(F(0), page * height + topMargin - frameY) : 0;
        const F content = height - bottomMargin - topMargin;
        F bottom = 0;
        bool first = true;
        for (const LineM &l : cell.lines) {
            y += l.before;
            while (pages && frameY + y + l.lineBreak > pageBottom && content >= l.lineBreak) {
                pageBottom += height;
                y = qMax(y, pageBottom - height + bottomMargin + topMargin - frameY);
            }
            if (first && firstLine)
                *firstLine = y;
            first = false;
            bottom = y + l.bottom;
            y += l.advance;
            if (l.blockEnd)
                y = qMax(y, bottom);
        }
        return y;
    }

    F rowHeight(const TableM &t, const RowM &row, F top, bool pages, QVector<F> *firstLines = nullptr) const
    {
        F height = 0;
        if (firstLines)
            firstLines->resize(row.cells.size());
        for (int c = 0; c < row.cells.size(); ++c) {
            const CellM &cell = row.cells.at(c);
            F first = 0;
            const F y = layOutCell(t, cell, top + cell.topPad, pages, &first);
            if (firstLines)
                (*firstLines)[c] = first;
            height = qMax(height, rounded(y + cell.topPad + cell.bottomPad));
        }
        return height;
    }

    // Whether the row, put at `top`, goes whole to the next page: none of
    // its cells' first lines fits above the page's bottom.
    bool rowDrops(const TableM &t, const RowM &row, F top, F pageBottom) const
    {
        for (const CellM &cell : row.cells) {
            F first = 0;
            layOutCell(t, cell, top + cell.topPad, true, &first);
            if (top + cell.topPad + first < pageBottom)
                return false;
        }
        return !row.cells.isEmpty();
    }

    QPagedPaintDevice *m_metrics;
    QSizeF m_body;
    qreal m_scale = 1;
    qreal m_lineScaling = 1;
    F m_pageHeight = 0;
    F m_rootTop = 0;
    F m_rootBottom = 0;
};

// The first line of a block at the top level: its top on the tall page.
inline F lineTop(const QTextBlock &block, int line)
{
    const QTextLayout *tl = block.layout();
    return fx(tl->position().y() + tl->lineAt(line).y());
}

inline bool emptyBlockBeforeTable(const QTextBlock &block, QTextFrame::iterator next)
{
    if (next.atEnd())
        return false;
    auto *table = qobject_cast<QTextTable *>(next.currentFrame());
    const QTextBlockFormat f = block.blockFormat();
    return table && block.length() == 1 && !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
        && !f.hasProperty(QTextFormat::BackgroundBrush) && table->firstPosition() == block.position() + 1;
}

inline bool emptyBlockAfterTable(const QTextBlock &block, QTextFrame *previous)
{
    return qobject_cast<QTextTable *>(previous) && block.length() == 1 && previous->lastPosition() == block.position() - 1;
}

inline bool lineSeparatorAfterTable(const QTextBlock &block, QTextFrame *previous)
{
    return qobject_cast<QTextTable *>(previous) && block.length() > 1 && block.text().at(0) == QChar::LineSeparator
        && previous->lastPosition() == block.position() - 1;
}

// A table row's top on the tall page: its first top-aligned cell's text
// less that cell's padding.
inline bool rowTop(QTextDocument &doc, const RowM &model, QTextTable *table, int row, F *top)
{
    for (const CellM &cell : model.cells) {
        if (cell.middle || cell.bottomAligned)
            continue;
        const QTextTableCell tc = table->cellAt(row, cell.column);
        const QRectF r = doc.documentLayout()->blockBoundingRect(tc.firstCursorPosition().block());
        *top = fx(r.top()) - cell.topPad;
        return true;
    }
    return false;
}

} // namespace jux::flow
