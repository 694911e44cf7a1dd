/*
 * Gives a QTableWidget touch settings and fits its columns to their content. The first fitColumns
 * call records the table's starting font in a dynamic property and attaches a Refit filter. Every
 * call stores the list of whole columns. fit() then measures every column at that font. It steps
 * the font down one point or pixel at a time until the widths fit the viewport or the floor is
 * reached. It fixes columns 1 onward at the measured widths and lets column 0 stretch. Each later
 * resize runs fit() again, starting from the recorded font.
 */
#include "widgets/touch_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>

namespace jux {

namespace {

// These are floors for point-sized and pixel-sized fonts respectively; smaller() uses whichever
// one the font is set in.
constexpr int kSmallestPoints = 8;
constexpr int kSmallestPixels = 11;
// Kept as properties on the table itself. Each refit therefore restarts from the full-size font,
// so a list that is widened again can grow back.
const char *const kBaseFont = "juxBaseFont";
const char *const kWholeColumns = "juxWholeColumns";

// Word wrap breaks only between words, so a cell needs at least its widest word. Empty or blank
// text gives 0.
int widestWord(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    return widest;
}

// What each column needs in `font`; 0 for a hidden one.
QList<int> neededWidths(const QTableWidget *t, const QFont &font, const QList<int> &whole)
{
    const QFontMetrics fm(font);
    const QStyle *style = t->style();
    // The focus-frame margin plus one on each side, plus four spare pixels. For example, a metric
    // of 2 gives 2 * 3 + 4 = 10.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 4;
    const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t) + 6;
    QList<int> need(t->columnCount(), 0);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        const QTableWidgetItem *head = t->horizontalHeaderItem(c);
        // The header is measured whole, because wrapping is not allowed for for headers. A column
        // without a header item starts from 0.
        int w = head ? fm.horizontalAdvance(head->text()) + headerMargin : 0;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QTableWidgetItem *item = t->item(r, c);
            // A column with no header and no text keeps a need of 0.
            if (!item || item->text().isEmpty())
                continue;
            const int text = whole.contains(c) ? fm.horizontalAdvance(item->text()) : widestWord(fm, item->text());
            w = qMax(w, text + cellMargin);
        }
        need[c] = w;
    }
    return need;
}

// Steps the font down by one; false when it is as small as it may get.
bool smaller(QFont &font)
{
    // A font set in pixels reports a point size of -1, so it falls through to the pixel branch. A
    // 10-point font steps to 9, then 8, then stops.
    if (font.pointSize() > 0) {
        if (font.pointSize() <= kSmallestPoints)
            return false;
        font.setPointSize(font.pointSize() - 1);
        return true;
    }
    if (font.pixelSize() <= kSmallestPixels)
        return false;
    font.setPixelSize(font.pixelSize() - 1);
    return true;
}

void fit(QTableWidget *t)
{
    const QList<int> whole = t->property(kWholeColumns).value<QList<int>>();
    QFont font = t->property(kBaseFont).value<QFont>();
    // The rows may come to need the scroll bar: its room is kept.
    const int room = t->width() - 2 * t->frameWidth() - t->verticalScrollBar()->sizeHint().width();
    QList<int> need;
    // Each pass measures again at the smaller font. The loop ends with `need` measured at the font
    // actually applied. For example, if the room is 600 and the widths sum to 650 at 10 points,
    // the next pass measures at 9 points.
    for (;;) {
        need = neededWidths(t, font, whole);
        int sum = 0;
        for (int w : std::as_const(need))
            sum += w;
        if (sum <= room || !smaller(font))
            break;
    }
    t->setFont(font);
    t->horizontalHeader()->setFont(font);
    // Starts at 1. Column 0's need is measured but not applied: it stretches over whatever the
    // fixed columns leave, which can be less than its need.
    for (int c = 1; c < t->columnCount(); ++c) {
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        t->setColumnWidth(c, need.at(c));
    }
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A new font and new widths change how many lines a wrapped cell takes, so the row heights are
    // redone.
    t->resizeRowsToContents();
}

// Fits the list again whenever its width changes.
class Refit : public QObject
{
public:
    // As a child of the table it is destroyed with the table, and it filters only that table.
    explicit Refit(QTableWidget *t) : QObject(t), m_table(t) { t->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_table && event->type() == QEvent::Resize)
            fit(m_table);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget *m_table;
};

} // namespace

// Every column sizes to its content, and the first one stretches, until fitColumns takes over.
QTableWidget *touchTable(const char *name, const QStringList &headers, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(40);
    t->verticalHeader()->setDefaultSectionSize(40);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

void fitColumns(QTableWidget *table, const QList<int> &whole)
{
    // Only the first call records the font and adds the filter, so a table never gets two Refit
    // objects. The list of whole columns is replaced on every call.
    if (!table->property(kBaseFont).isValid()) {
        table->setProperty(kBaseFont, table->font());
        new Refit(table);
    }
    table->setProperty(kWholeColumns, QVariant::fromValue(whole));
    fit(table);
}

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable the cell can be selected but never edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace jux
