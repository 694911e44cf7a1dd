/*
 * Turns a DataGrid into an HTML table under an escaped title and wraps it as a report document.
 * Columns are the grid's listed ones that it can find and has not hidden, cells come from the
 * grid's own value and text functions, and number columns are right-aligned through the "sayi"
 * class on both header and cells.
 */
#include "widgets/grid_print.h"

#include "core/report/report_render.h"
#include "widgets/data_grid.h"

#include <QTextDocument>

namespace jux {

QString gridHtml(const DataGrid &grid, const QString &title)
{
    QList<GridColumn> shown;
    for (const GridColumn &c : grid.columns()) {
        // A column is printed only when the grid finds its field (not -1) and does not hide it.
        const int at = grid.columnOf(c.field);
        if (at >= 0 && !grid.isColumnHidden(at))
            shown << c;
    }
    QString html = QStringLiteral("<html><head><style>body { font-family: \"DejaVu Sans\"; font-size: 8pt; } "
                                  "th { background-color: #dde3ea; } td.sayi, th.sayi { text-align: right; }"
                                  "</style></head><body><h1>%1</h1>"
                                  "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse: collapse\"><tr>")
                       .arg(title.toHtmlEscaped());
    auto cellClass = [](const GridColumn &c) {
        return c.kind == GridColumn::Kind::Number ? QStringLiteral(" class=\"sayi\"") : QString();
    };
    for (const GridColumn &c : shown)
        html += QStringLiteral("<th%1>%2</th>").arg(cellClass(c), c.caption.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int r = 0; r < grid.rows(); ++r) {
        html += QStringLiteral("<tr>");
        for (const GridColumn &c : shown) {
            const QVariant v = grid.value(r, c.field);
            // Flag columns print a tick or an empty cell instead of a text form of the value.
            const QString text = c.kind == GridColumn::Kind::Flag ? (gridFlag(v) ? QStringLiteral("✓") : QString())
                                                                  : gridText(c, v);
            html += QStringLiteral("<td%1>%2</td>").arg(cellClass(c), text.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

std::unique_ptr<QTextDocument> gridDocument(const DataGrid &grid, const QString &title)
{
    return reportDocument(gridHtml(grid, title));
}

} // namespace jux
