#include "core/report/report_plan.h"

#include "core/report/report_flow.h"
#include "core/report/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QLoggingCategory>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace jux {

using namespace flow;

namespace {

Q_LOGGING_CATEGORY(lcPlan, "jux.report.plan", QtWarningMsg)

// Why a report is not planned, for whoever looks into it.
bool refuse(const char *why)
{
    qCDebug(lcPlan) << "not planned:" << why;
    return false;
}

// What the flow is made of, in order: the lines of the text at the top
// level, the tables, and their rows (a section's rows in place of those
// the small document keeps).
struct Unit
{
    enum Kind : quint8 { Line, TableStart, Row, TableEnd };
    Kind kind = Line;
    int table = -1;      // TableM index
    int block = -1;      // Line: which text block at the top level
    int line = -1;       // Line: which of its lines
    int section = -1;    // Row of a section: which section
    int row = -1;        // Row: position in the section, or the table row
    int model = -1;      // Row: RowM index
    F tallTop = 0;
    F lineBreak = 0;     // Line
};

struct Placed
{
    F top = 0;       // on the whole flow, pages one after the other
    F height = 0;    // a row: its height (down to the page's bottom when the next row went on)
    int page = 0;    // from 0
    int firstLinePage = 0;
};

// Whether a column showing only field `field` of a section has every row
// on one line without looking at each: its values numbers or dates, whose
// texts are the wider the longer (a number's the larger it is, and digits
// are as wide as each other), and the small document, which holds the
// section's largest numbers and longest texts, has the column's cells of
// the section (its rows `first`.. of `rows`) on one line, dates among them
// as long as the longest.
bool surelyOneLine(const ReportDataset &d, const QList<int> &sectionRows, int field, const QVector<RowM> &rows,
                   QTextTable *table, int first, int count, int column)
{
    if (field < 0)
        return false;
    const bool plain = d.plainFields.contains(d.fields.value(field));
    int dateLength = 0;   // the longest date's text: 0 none, 10 a day, 19 with its time
    for (int r : sectionRows) {
        const QVariantList &row = d.rows.at(r);
        if (field >= row.size())
            continue;
        const QVariant &v = row.at(field);
        if (v.isNull())
            continue;
        if (isWholeNumber(v))
            continue;
        if (isFloatingNumber(v)) {
            if (plain && v.toDouble() != std::floor(v.toDouble()))
                return false;
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QDate:
            dateLength = qMax(dateLength, 10);
            continue;
        case QMetaType::QDateTime:
            dateLength = qMax(dateLength, v.toDateTime().time() == QTime(0, 0) ? 10 : 19);
            continue;
        case QMetaType::QString: {
            // A date as SQLite gives it: "yyyy-MM-dd" and a time after it.
            const QString text = v.toString();
            if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-')
                return false;
            dateLength = qMax(dateLength, text.size() > 10 && !text.mid(11).startsWith(QLatin1String("00:00:00")) ? 19 : 10);
            continue;
        }
        default:
            return false;
        }
    }
    qsizetype longest = 0;
    for (int k = 0; k < count; ++k) {
        const RowM &row = rows.at(first + k);
        if (column >= row.cells.size() || row.cells.at(column).lines.size() != 1)
            return false;
        longest = qMax(longest, table->cellAt(first + k, column).firstCursorPosition().block().text().trimmed().size());
    }
    return longest >= dateLength;
}

} // namespace

struct ReportPlan::Impl
{
    explicit Impl(QPagedPaintDevice *metrics, const QSizeF &body) : planner(metrics, body) {}

    Planner planner;
    QList<ReportRowSection> sections;
    QVector<TableM> tables;
    std::vector<RowM> models;
    std::vector<Unit> units;
    std::vector<Placed> placed;
    // Per page: the range of units on it.
    QVector<QPair<int, int>> pages;

    struct PageDocument
    {
        int page = 0;
        std::unique_ptr<QTextDocument> doc;
        QVector<QTextTable *> tables;
        QList<ReportFilledRows> filled;
        QVector<QTextBlock> blocks;   // the text blocks at the top level, as counted
        QVector<QList<int>> keep;     // each section's rows in the document
        int first = 0;                // the page the document's first page is
        int last = 0;                 // the last page it is drawn for
    };
    std::vector<PageDocument> cache;

    F extra = 0;   // what the sections add to the tall page beyond the small document's rows

    bool plan(const ReportTemplate &report, const ReportData &data, QString *error);
    bool walk(QTextDocument &doc, const QList<ReportFilledRows> &filled);
    void paginate(F tallEnd);
    PageDocument *pageDocument(const ReportTemplate &report, const ReportData &data, int page, int span);
    int anchorOf(int page) const;
    int tableRowOf(const PageDocument &pd, const Unit &u) const;
    static bool collect(QTextDocument &doc, QVector<QTextTable *> *tables, QVector<QTextBlock> *blocks);
};

namespace {

// How many first rows of each section the small document keeps, besides
// its widest: enough to know its usual row.
constexpr int kPlanRows = 3;

} // namespace

// The top-level tables and (visible) text blocks of a document, in order.
bool ReportPlan::Impl::collect(QTextDocument &doc, QVector<QTextTable *> *tables, QVector<QTextBlock> *blocks)
{
    QTextFrame *previous = nullptr;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *f = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(f);
            if (!table)
                return false;
            tables->append(table);
            previous = f;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        if (lineSeparatorAfterTable(block, previous))
            return false;
        if (!emptyBlockBeforeTable(block, next) && !emptyBlockAfterTable(block, previous))
            blocks->append(block);
        previous = nullptr;
    }
    return true;
}

bool ReportPlan::Impl::walk(QTextDocument &doc, const QList<ReportFilledRows> &filled)
{
    Planner &p = planner;
    p.readRoot(doc);
    QHash<QTextTable *, QList<ReportFilledRows>> byTable;
    for (const ReportFilledRows &f : filled)
        byTable[f.table].append(f);

    QTextFrame *previous = nullptr;
    int blockIndex = 0;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *f = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(f);
            TableM t;
            if (!table || !p.readTable(table, &t))
                return refuse("a frame other than a table, or a table of a kind not planned");
            const int ti = int(tables.size());
            QList<ReportFilledRows> runs = byTable.value(table);
            std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.firstRow < b.firstRow; });
            for (const ReportFilledRows &run : std::as_const(runs))
                t.sectionRows.append({run.firstRow, run.count});
            // The rows as the small document has them.
            QVector<RowM> rows(table->rows());
            QVector<F> tops(table->rows());
            for (int r = 0; r < table->rows(); ++r) {
                RowM &row = rows[r];
                row.cells.resize(table->columns());
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.column() != c) {
                        // A spanned column: the spanning cell stands for it once.
                        row.cells[c].lines.clear();
                        continue;
                    }
                    if (!p.cellModel(t, cell, &row.cells[c]))
                        return refuse("a cell spanning rows or holding frames");
                }
                // Spanned columns take no part.
                QVector<CellM> own;
                for (int c = 0; c < table->columns(); ++c)
                    if (table->cellAt(r, c).column() == c)
                        own << row.cells.at(c);
                row.cells = own;
                row.height = p.rowHeight(t, row, 0, false);
                if (!rowTop(doc, row, table, r, &tops[r]))
                    return refuse("a row without a top-aligned cell");
            }
            // The layout's figures match the small document's rows, or the
            // report is not planned: rows one after the other, each as tall
            // as its cells.
            for (int r = 0; r + 1 < table->rows(); ++r)
                if (tops.at(r + 1) - tops.at(r) != rows.at(r).height + 2 * t.borderCell + t.spacing) {
                    qCDebug(lcPlan) << "row" << r << "pitch" << real(tops.at(r + 1) - tops.at(r)) << "measured"
                                    << real(rows.at(r).height + 2 * t.borderCell + t.spacing);
                    for (const CellM &c : rows.at(r).cells) {
                        qCDebug(lcPlan) << " cell" << c.column << real(c.topPad) << real(c.bottomPad) << real(c.topProp);
                        for (const LineM &l : c.lines)
                            qCDebug(lcPlan) << "  line" << real(l.before) << real(l.lineBreak) << real(l.advance) << real(l.bottom);
                    }
                    return refuse("rows not as tall as their cells make them");
                }
            const F tableTop = tops.at(0) - t.firstRowOffset();
            // Column widths, to keep in the documents of the pages (where the
            // table holds other rows, or fewer): each column's from a cell of
            // its own.
            for (int c = 0; c < table->columns(); ++c) {
                qreal width = -1;
                for (int r = 0; r < table->rows() && width < 0; ++r) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.columnSpan() != 1)
                        continue;
                    const QTextBlock block = cell.firstCursorPosition().block();
                    if (block.layout()->lineCount() == 0)
                        continue;
                    const QTextBlockFormat bf = block.blockFormat();
                    const F leftPad = p.padding(t, cell, QTextFormat::TableCellLeftPadding) + p.borderShare(t, cell, 3);
                    const F rightPad = p.padding(t, cell, QTextFormat::TableCellRightPadding) + p.borderShare(t, cell, 1);
                    width = block.layout()->lineAt(0).width() + bf.leftMargin() + bf.rightMargin() + real(leftPad + rightPad)
                        + bf.textIndent();
                }
                if (width < 0) {
                    t.widths.clear();
                    break;
                }
                t.widths << width / p.m_scale;
            }
            tables << t;
            Unit start;
            start.kind = Unit::TableStart;
            start.table = ti;
            start.tallTop = tableTop + extra;
            units.push_back(start);
            int r = 0;
            int runAt = 0;
            while (r < table->rows()) {
                if (runAt < runs.size() && runs.at(runAt).firstRow == r) {
                    const ReportFilledRows &run = runs.at(runAt++);
                    const ReportRowSection &section = sections.at(run.section);
                    // The section's usual row: each column's text on one
                    // line, as the small document's first row has it.
                    RowM usual = rows.at(r);
                    for (CellM &cell : usual.cells) {
                        if (cell.lines.isEmpty())
                            return refuse("a section's cell without lines");
                        cell.lines.resize(1);
                        cell.lines[0].blockEnd = true;
                    }
                    usual.height = p.rowHeight(t, usual, 0, false);
                    const int usualModel = int(models.size());
                    models.push_back(usual);
                    // Each column's font and width: a text no wider stays on one line.
                    struct Column
                    {
                        QFont font;
                        qreal width = 0;
                        std::shared_ptr<QFontMetricsF> metrics;
                        std::vector<qreal> latin;   // advances of the first characters, as they come
                        QHash<QString, int> lines;  // texts seen (by shape): their lines, 0 when to be measured
                        bool evenDigits = false;    // the font's digits all as wide

                        // A text as far as its lines go: with digits as wide
                        // as each other, a number's or a date's lines are those
                        // of any other of its shape ("0.000,00").
                        QString shape(const QString &text) const
                        {
                            if (!evenDigits)
                                return text;
                            QString out = text;
                            for (QChar &ch : out)
                                if (ch >= u'1' && ch <= u'9')
                                    ch = u'0';
                            return out;
                        }
                        QTextBlockFormat blockFormat;
                        QTextCharFormat charFormat;
                        QTextCharFormat blockCharFormat;

                        qreal advance(char16_t u)
                        {
                            qreal &w = latin[u];
                            if (w < 0)
                                w = metrics->horizontalAdvance(QChar(u));
                            return w;
                        }

                        // Whether the text surely stays on one line: the sum of
                        // its characters' advances well inside the width.
                        bool surelyFits(const QString &text)
                        {
                            qreal sum = 0;
                            const qreal most = width * 0.95 - 4;
                            for (const QChar ch : text) {
                                const char16_t u = ch.unicode();
                                if (u >= latin.size())
                                    return false;
                                sum += advance(u);
                                if (sum > most)
                                    return false;
                            }
                            return true;
                        }

                        // The lines the text takes, wrapped at its blanks from
                        // its characters' advances; 0 when that is too close to
                        // call (a line about as wide as the column, a word that
                        // fills it, a character a line may also break after).
                        int estimateLines(const QString &text)
                        {
                            const qreal margin = width * 0.03 + 8;
                            const qreal space = advance(u' ');
                            int count = 1;
                            qreal line = -1;
                            qreal word = 0;
                            bool inWord = false;
                            auto endWord = [&]() {
                                if (!inWord)
                                    return true;
                                inWord = false;
                                if (word > width - margin)
                                    return false;
                                if (line < 0) {
                                    line = word;
                                } else {
                                    const qreal with = line + space + word;
                                    if (qAbs(with - width) < margin)
                                        return false;
                                    if (with < width) {
                                        line = with;
                                    } else {
                                        ++count;
                                        line = word;
                                    }
                                }
                                word = 0;
                                return true;
                            };
                            for (const QChar ch : text) {
                                const char16_t u = ch.unicode();
                                if (u == u' ') {
                                    if (!endWord())
                                        return 0;
                                    continue;
                                }
                                if (u >= latin.size()
                                    || !(ch.isLetterOrNumber() || u == u'.' || u == u',' || u == u':' || u == u'(' || u == u')'
                                         || u == u'\'' || u == u'&' || u == u'#' || u == u'*' || u == u'_'))
                                    return 0;
                                word += advance(u);
                                inWord = true;
                            }
                            return endWord() ? count : 0;
                        }
                    };
                    QVector<Column> columns(table->columns());
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextBlock block = table->cellAt(r, c).firstCursorPosition().block();
                        Column &col = columns[c];
                        col.blockFormat = block.blockFormat();
                        col.blockCharFormat = block.charFormat();
                        col.charFormat = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
                        col.font = col.charFormat.font().resolve(doc.defaultFont());
                        col.width = block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).width() : 0;
                        col.metrics = std::make_shared<QFontMetricsF>(col.font, p.m_metrics);
                        col.latin.assign(0x250, -1);
                        col.evenDigits = true;
                        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
                            col.evenDigits = col.evenDigits && col.advance(digit) == col.advance(u'0');
                    }
                    // Each row's lines in each column: one for a text that
                    // surely fits, as many as its words wrap to when that is
                    // clear, else measured (each text once).
                    const int columnCount = table->columns();
                    const int count = int(section.rows.size());
                    QVector<bool> oneLine(columnCount, false);
                    for (int c = 0; c < columnCount; ++c)
                        oneLine[c] = surelyOneLine(*section.dataset, section.rows, run.soleFields.value(c, -1), rows,
                                                   table, r, run.count, c);
                    std::vector<int> lineCounts(size_t(count) * size_t(columnCount), 1);
                    QVector<QStringList> toMeasure(columnCount);
                    for (int k = 0; k < count; ++k) {
                        const int dataRow = section.rows.at(k);
                        for (int c = 0; c < columnCount; ++c) {
                            if (oneLine.at(c))
                                continue;
                            Column &col = columns[c];
                            const QString text = run.text(dataRow, c);
                            if (col.surelyFits(text))
                                continue;
                            const QString shape = col.shape(text);
                            auto known = col.lines.constFind(shape);
                            if (known == col.lines.constEnd()) {
                                known = col.lines.insert(shape, col.estimateLines(shape));
                                if (*known == 0)
                                    toMeasure[c] << shape;
                            }
                            lineCounts[size_t(k) * columnCount + c] = *known;
                        }
                    }
                    // Those measured: laid out as the cell lays them out, a
                    // block of the cell's formats at the width of its line.
                    QVector<QHash<QString, QVector<LineM>>> measured(columnCount);
                    for (int c = 0; c < columnCount; ++c) {
                        if (toMeasure.at(c).isEmpty())
                            continue;
                        const Column &col = columns.at(c);
                        QTextDocument scratch;
                        scratch.setUndoRedoEnabled(false);
                        scratch.setDefaultFont(doc.defaultFont());
                        scratch.setDocumentMargin(0);
                        scratch.documentLayout()->setPaintDevice(p.m_metrics);
                        QTextCursor cursor(&scratch);
                        bool firstBlock = true;
                        for (const QString &text : toMeasure.at(c)) {
                            if (firstBlock) {
                                cursor.setBlockFormat(col.blockFormat);
                                cursor.setBlockCharFormat(col.blockCharFormat);
                            } else {
                                cursor.insertBlock(col.blockFormat, col.blockCharFormat);
                            }
                            firstBlock = false;
                            cursor.insertText(text, col.charFormat);
                        }
                        scratch.setPageSize(QSizeF(col.width + col.blockFormat.leftMargin() + col.blockFormat.rightMargin()
                                                       + col.blockFormat.textIndent(),
                                                   kTallPage));
                        scratch.documentLayout()->documentSize();
                        QTextBlock block = scratch.begin();
                        for (const QString &text : toMeasure.at(c)) {
                            measured[c].insert(text, p.blockLines(block));
                            block = block.next();
                        }
                    }
                    // A row's model: the usual one, or one of so many lines in
                    // its columns (made once for each), or its own.
                    QHash<QVector<int>, int> byLines;
                    auto modelOf = [&](int k) {
                        const int *at = lineCounts.data() + size_t(k) * columnCount;
                        bool usualRow = true, measuredRow = false;
                        for (int c = 0; c < columnCount; ++c) {
                            usualRow = usualRow && at[c] == 1;
                            measuredRow = measuredRow || at[c] == 0;
                        }
                        if (usualRow)
                            return usualModel;
                        RowM row = usual;
                        for (int c = 0; c < columnCount; ++c) {
                            if (at[c] == 0) {
                                row.cells[c].lines = measured.at(c).value(columns.at(c).shape(run.text(section.rows.at(k), c)));
                            } else if (at[c] > 1) {
                                LineM line = usual.cells.at(c).lines.value(0);
                                line.blockEnd = false;
                                row.cells[c].lines = QVector<LineM>(at[c], line);
                                row.cells[c].lines.last().blockEnd = true;
                            }
                        }
                        row.height = p.rowHeight(t, row, 0, false);
                        if (!measuredRow) {
                            const QVector<int> key(at, at + columnCount);
                            const auto known = byLines.constFind(key);
                            if (known != byLines.constEnd())
                                return *known;
                            byLines.insert(key, int(models.size()));
                        }
                        models.push_back(row);
                        return int(models.size()) - 1;
                    };
                    // The section's rows on the tall page.
                    F top = tops.at(r) + extra;
                    for (int k = 0; k < count; ++k) {
                        Unit u;
                        u.kind = Unit::Row;
                        u.table = ti;
                        u.section = run.section;
                        u.row = k;
                        u.model = modelOf(k);
                        u.tallTop = top;
                        top += models.at(u.model).height + 2 * t.borderCell + t.spacing;
                        units.push_back(u);
                    }
                    // The rows the small document holds of it, as tall as
                    // the same measure makes them.
                    F held = 0;
                    for (int k = 0; k < run.count; ++k)
                        held += rows.at(r + k).height + 2 * t.borderCell + t.spacing;
                    if (r + run.count < table->rows() && tops.at(r + run.count) - tops.at(r) != held)
                        return refuse("a section's rows not as tall as measured");
                    extra += top - (tops.at(r) + extra) - held;
                    r += run.count;
                    continue;
                }
                Unit u;
                u.kind = Unit::Row;
                u.table = ti;
                u.row = r;
                u.model = int(models.size());
                models.push_back(rows.at(r));
                u.tallTop = tops.at(r) + extra;
                units.push_back(u);
                ++r;
            }
            Unit end;
            end.kind = Unit::TableEnd;
            end.table = ti;
            end.tallTop = units.back().tallTop + models.at(units.back().model).height + t.tail();
            units.push_back(end);
            previous = f;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        if (lineSeparatorAfterTable(block, previous) || block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
            return refuse("a page break of its own");
        const bool hidden = emptyBlockBeforeTable(block, next) || emptyBlockAfterTable(block, previous);
        previous = nullptr;
        if (hidden)
            continue;
        const QVector<LineM> lines = p.blockLines(block);
        for (int i = 0; i < lines.size(); ++i) {
            Unit u;
            u.kind = Unit::Line;
            u.block = blockIndex;
            u.line = i;
            u.tallTop = lineTop(block, i) + extra;
            u.lineBreak = lines.at(i).lineBreak;
            units.push_back(u);
        }
        ++blockIndex;
    }
    return true;
}

// The units onto pages as the layout puts them: on the tall page each
// unit's place is its place on the pages less what the breaks before it
// added (`shift`); each break adds what it moves a unit down by.
void ReportPlan::Impl::paginate(F tallEnd)
{
    const Planner &p = planner;
    const F H = p.m_pageHeight;
    F shift = 0;
    F rootPageBottom = H - p.m_rootBottom;
    F tableTop = 0;
    placed.assign(units.size(), Placed());
    int previousRow = -1;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit &u = units[i];
        Placed &at = placed[i];
        switch (u.kind) {
        case Unit::Line: {
            F c = u.tallTop + shift;
            F y = c;
            const F content = H - p.m_rootBottom - p.m_rootTop;
            while (y + u.lineBreak > rootPageBottom && content >= u.lineBreak) {
                rootPageBottom += H;
                y = qMax(y, rootPageBottom - H + p.m_rootBottom + p.m_rootTop);
            }
            shift += y - c;
            at.top = y;
            at.height = u.lineBreak;
            at.page = at.firstLinePage = int(y / H);
            break;
        }
        case Unit::TableStart:
            tableTop = u.tallTop + shift;
            at.top = tableTop;
            at.page = int(tableTop / H);
            previousRow = -1;
            break;
        case Unit::Row: {
            const TableM &t = tables.at(u.table);
            const RowM &row = models.at(u.model);
            const bool first = previousRow < 0;
            F c = u.tallTop + shift;
            auto place = [&](F top, bool *toNext, F *stretch) {
                const qint64 page = top / H;
                const F pageBottom = (page + 1) * H - t.effBottom - t.spacing - t.border;
                const F pageTop = page * H + t.effTop + t.spacing + t.border;
                *toNext = false;
                *stretch = pageBottom;
                if (top > pageBottom) {
                    *toNext = true;
                    return pageTop + H;
                }
                if (top < pageTop)
                    return pageTop;
                if (p.rowDrops(t, row, top, pageBottom)) {
                    *toNext = true;
                    return pageTop + H;
                }
                return top;
            };
            bool toNext = false;
            F stretch = 0;
            F top = place(c, &toNext, &stretch);
            if (first && toNext) {
                // The table's first row does not fit: the whole table goes on.
                const F moved = qMax(tableTop, rootPageBottom + p.m_rootBottom + p.m_rootTop);
                rootPageBottom += H;
                shift += moved - tableTop;
                placed[i - 1].top = moved;
                placed[i - 1].page = int(moved / H);
                tableTop = moved;
                c = u.tallTop + shift;
                top = place(c, &toNext, &stretch);
            } else if (toNext && previousRow >= 0) {
                Placed &before = placed[size_t(previousRow)];
                before.height = stretch - before.top;
            }
            QVector<F> firstLines;
            const F height = p.rowHeight(t, row, top, true, &firstLines);
            shift += (top - c) + (height - row.height);
            at.top = top;
            at.height = height;
            at.page = int(top / H);
            const CellM &cell0 = row.cells.value(0);
            at.firstLinePage = int((top + cell0.topPad + firstLines.value(0)) / H);
            previousRow = int(i);
            break;
        }
        case Unit::TableEnd: {
            const F end = u.tallTop + shift;
            at.top = end;
            at.page = int(end / H);
            rootPageBottom = (end / H + 1) * H - p.m_rootBottom;
            break;
        }
        }
    }
    // The pages: as many as the flow's end reaches.
    const F end = tallEnd + shift + p.m_rootBottom;
    const int count = qMax(1, int((end + H - 1) / H));
    pages.fill({0, 0}, count);
    QVector<bool> seen(count, false);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].kind == Unit::TableStart || units[i].kind == Unit::TableEnd)
            continue;
        const int page = qBound(0, placed[i].page, count - 1);
        if (!seen[page]) {
            pages[page] = {int(i), int(i) + 1};
            seen[page] = true;
        } else {
            pages[page].second = int(i) + 1;
        }
    }
}

bool ReportPlan::Impl::plan(const ReportTemplate &report, const ReportData &data, QString *error)
{
    QList<ReportFilledRows> filled;
    std::unique_ptr<QTextDocument> doc = reportRowsDocument(report, data, {}, &sections, &filled, error, kPlanRows);
    if (!doc)
        return refuse("not straight into the document");
    planner.layOutTall(*doc);
    if (doc->pageCount() != 1)
        return refuse("too long for one tall page");
    if (!walk(*doc, filled))
        return false;
    const F tallEnd = fx(doc->documentLayout()->documentSize().height()) - planner.m_rootBottom + extra;
    paginate(tallEnd);
    return true;
}

// The unit a page's document starts from: the page's first, or the row
// or block begun on an earlier page that the page goes on with.
int ReportPlan::Impl::anchorOf(int page) const
{
    const int from = pages.at(page).first;
    const Unit &u = units[size_t(from)];
    if (u.kind == Unit::Line && u.line > 0)
        return from - u.line;
    const F pageTop = F(page) * planner.m_pageHeight;
    for (int i = from - 1; i >= 0; --i) {
        const Unit &v = units[size_t(i)];
        if (v.kind == Unit::TableStart || v.kind == Unit::TableEnd)
            continue;
        if (v.kind == Unit::Row && placed[size_t(i)].top < pageTop
            && placed[size_t(i)].top + placed[size_t(i)].height > pageTop)
            return i;
        break;
    }
    return from;
}

// Which row of the page document's table a row unit is.
int ReportPlan::Impl::tableRowOf(const PageDocument &pd, const Unit &u) const
{
    QTextTable *table = pd.tables.value(u.table);
    if (!table)
        return -1;
    QList<ReportFilledRows> runs;
    for (const ReportFilledRows &f : pd.filled)
        if (f.table == table)
            runs << f;
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.firstRow < b.firstRow; });
    if (u.section >= 0) {
        for (const ReportFilledRows &f : std::as_const(runs))
            if (f.section == u.section)
                return f.firstRow + int(pd.keep.value(u.section).indexOf(u.row));
        return -1;
    }
    // A row of the template: as many of them come before it here as in the
    // small document, the sections' rows between them as many as the page
    // keeps (one, empty, when none).
    int fixedBefore = u.row;
    for (const auto &[firstRow, count] : tables.at(u.table).sectionRows)
        if (firstRow < u.row)
            fixedBefore -= count;
    int r = 0, fixed = 0, runAt = 0;
    while (r < table->rows()) {
        if (runAt < runs.size() && runs.at(runAt).firstRow == r) {
            r += qMax(1, runs.at(runAt++).count);
            continue;
        }
        if (fixed++ == fixedBefore)
            return r;
        ++r;
    }
    return -1;
}

// A page drawn as Qt draws it: a document of the report holding what the
// page shows from where it starts (what comes before cut away), the rows of
// its sections those on the page and the next one (so that the page ends as
// the whole document's does), laid out on pages by Qt. A page that goes on
// with a row or block begun on the page before starts its document there,
// put as far down its first page as on the page before, and is its second.
ReportPlan::Impl::PageDocument *ReportPlan::Impl::pageDocument(const ReportTemplate &report, const ReportData &data,
                                                               int page, int span)
{
    for (PageDocument &d : cache)
        if (d.page <= page && page <= d.last)
            return &d;
    const Planner &p = planner;
    const F H = p.m_pageHeight;
    const int anchor = anchorOf(page);
    const int last = qMin(page + qMax(1, span) - 1, int(pages.size()) - 1);
    int to = pages.at(page).second;
    for (int q = page + 1; q <= last; ++q)
        to = qMax(to, pages.at(q).second);
    while (to < int(units.size()) && (units[size_t(to)].kind == Unit::TableStart || units[size_t(to)].kind == Unit::TableEnd))
        ++to;
    const int through = qMin(to, int(units.size()) - 1);
    QVector<QList<int>> keep(sections.size());
    for (int i = anchor; i <= through; ++i)
        if (units[size_t(i)].kind == Unit::Row && units[size_t(i)].section >= 0)
            keep[units[size_t(i)].section] << units[size_t(i)].row;
    PageDocument made;
    made.page = page;
    made.last = last;
    made.keep = keep;
    QString error;
    made.doc = reportRowsDocument(report, data, [&keep](int section, const QList<int> &) { return keep.value(section); },
                                  nullptr, &made.filled, &error);
    if (!made.doc || !collect(*made.doc, &made.tables, &made.blocks) || made.tables.size() != tables.size())
        return nullptr;
    for (int t = 0; t < tables.size(); ++t) {
        if (tables.at(t).widths.isEmpty())
            continue;
        QTextTableFormat fmt = made.tables.at(t)->format();
        QVector<QTextLength> widths;
        for (qreal w : tables.at(t).widths)
            widths << QTextLength(QTextLength::FixedLength, w);
        fmt.setColumnWidthConstraints(widths);
        made.tables.at(t)->setFormat(fmt);
    }
    // What comes before the anchor, away.
    const Unit &a = units[size_t(anchor)];
    QTextDocument &doc = *made.doc;
    F margin = 0;
    F offset = 0;
    if (a.kind == Unit::Row) {
        QTextTable *table = made.tables.value(a.table);
        const int row = tableRowOf(made, a);
        if (!table || row < 0)
            return nullptr;
        if (row > 0)
            table->removeRows(0, row);
        QTextCursor cut(&doc);
        cut.setPosition(table->firstPosition() - 1, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor(doc.begin()).setBlockFormat(QTextBlockFormat());
        offset = tables.at(a.table).firstRowOffset();
    } else {
        const QTextBlock block = made.blocks.value(a.block);
        if (!block.isValid())
            return nullptr;
        const QTextBlockFormat format = block.blockFormat();
        QTextCursor cut(&doc);
        cut.setPosition(block.position(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor(doc.begin()).setBlockFormat(format);
        margin = format.topMargin() > 0 ? fx(format.topMargin() * p.m_scale) : 0;
    }
    // Begun on an earlier page: as far down the document's first page.
    const Placed &at = placed[size_t(anchor)];
    made.first = int(at.top / H);
    if (made.first < page) {
        const F space = at.top - F(made.first) * H - p.m_rootTop - offset - margin;
        if (space > 0) {
            QTextCursor spacer(doc.begin());
            spacer.insertBlock();
            QTextBlockFormat fmt;
            fmt.setLineHeight(real(space) / p.m_lineScaling, QTextBlockFormat::FixedHeight);
            QTextCursor first(doc.begin());
            first.setBlockFormat(fmt);
            first.insertText(QString(QChar(0x200B)));
        } else {
            made.first = page;
        }
    }
    setUpReportLayout(doc, p.m_metrics);
    doc.setPageSize(p.m_body);
    if (cache.size() >= 4)
        cache.erase(cache.begin());
    cache.push_back(std::move(made));
    return &cache.back();
}

ReportPlan::~ReportPlan() = default;

std::unique_ptr<ReportPlan> ReportPlan::make(const ReportTemplate &report, const ReportData &data,
                                             QPagedPaintDevice *metrics, const QSizeF &body, QString *error)
{
    std::unique_ptr<ReportPlan> plan(new ReportPlan);
    plan->m_report = report;
    plan->m_data = data;
    plan->d = std::make_unique<Impl>(metrics, body);
    error->clear();
    if (!plan->d->plan(plan->m_report, plan->m_data, error))
        return nullptr;
    plan->m_pageCount = int(plan->d->pages.size());
    return plan;
}

QList<ReportPlan::RowPlace> ReportPlan::rowPlaces() const
{
    QList<RowPlace> out;
    const F H = d->planner.m_pageHeight;
    for (size_t i = 0; i < d->units.size(); ++i) {
        const Unit &u = d->units[i];
        if (u.kind != Unit::Row || u.section < 0)
            continue;
        const Placed &at = d->placed[i];
        const F pageTop = F(at.page) * H;
        out.append({u.section, u.row, at.firstLinePage + 1, real(at.top - pageTop), real(at.top + at.height - pageTop)});
    }
    return out;
}

void ReportPlan::paintPage(QPainter &painter, int page, int ahead)
{
    const int index = page - 1;
    if (index < 0 || index >= d->pages.size())
        return;
    const auto [from, to] = d->pages.at(index);
    if (from >= to)
        return;
    Impl::PageDocument *pd = d->pageDocument(m_report, m_data, index, ahead);
    if (!pd) {
        qCWarning(lcPlan) << "page" << page << "of" << m_report.name << "could not be made";
        return;
    }
    const qreal height = d->planner.m_body.height();
    const qreal at = (index - pd->first) * height;
    const QRectF view(0, at, d->planner.m_body.width(), height);
    painter.save();
    painter.translate(0, -at);
    painter.setClipRect(view, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    pd->doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

} // namespace jux
