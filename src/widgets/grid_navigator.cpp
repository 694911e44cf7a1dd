/*
 * Builds a row of touch buttons under a DataGrid, each forwarding to one grid action, followed by
 * a label giving the current position. The grid's rowsChanged, currentRowChanged and
 * editingChanged signals all run refresh, which sets every created button's enabled state from the
 * grid's current row, row count, editability and editing state. Buttons left out of the requested
 * set are never created, so lookups for them return null and refresh passes over them.
 */
#include "widgets/grid_navigator.h"

#include "core/db/db_error.h"
#include "core/session/prompts.h"
#include "widgets/data_grid.h"
#include "widgets/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace jux {

GridNavigator::GridNavigator(DataGrid *grid, Buttons buttons, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_shown(buttons)
{
    setObjectName(grid->objectName() + QStringLiteral("Navigator"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setLayout(row);
    // add skips any button not in m_shown; the order of these calls is the left-to-right order of
    // the buttons, with the info label and the stretch placed after them.
    add(First, "nbFirst", QStringLiteral("İlk"), &GridNavigator::first);
    add(Prior, "nbPrior", QStringLiteral("Önceki"), &GridNavigator::prior);
    add(Next, "nbNext", QStringLiteral("Sonraki"), &GridNavigator::next);
    add(Last, "nbLast", QStringLiteral("Son"), &GridNavigator::last);
    add(Insert, "nbInsert", QStringLiteral("Ekle"), &GridNavigator::insert);
    add(Delete, "nbDelete", QStringLiteral("Sil"), &GridNavigator::remove);
    add(Post, "nbPost", QStringLiteral("Kaydet"), &GridNavigator::post);
    add(Cancel, "nbCancel", QStringLiteral("Vazgeç"), &GridNavigator::cancel);
    add(Refresh, "nbRefresh", QStringLiteral("Yenile"), &GridNavigator::refreshRows);
    m_info = new QLabel(this);
    // "out": written at run time, no text for the language file.
    m_info->setObjectName(QStringLiteral("out%1Info").arg(grid->objectName()));
    m_info->setMinimumHeight(TouchButton::kMinimumHeight);
    m_info->setAlignment(Qt::AlignCenter);
    row->addWidget(m_info);
    row->addStretch();

    connect(grid, &DataGrid::rowsChanged, this, &GridNavigator::refresh);
    connect(grid, &DataGrid::currentRowChanged, this, &GridNavigator::refresh);
    connect(grid, &DataGrid::editingChanged, this, &GridNavigator::refresh);
    // Run once here so the button states and the label match the grid before any of its signals
    // arrive.
    refresh();
}

void GridNavigator::add(Button which, const char *name, const QString &caption, void (GridNavigator::*run)())
{
    if (!(m_shown & which))
        return;
    auto *b = new TouchButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, run);
    layout()->addWidget(b);
    m_buttons.insert(which, b);
}

QString GridNavigator::info() const
{
    // currentRow is -1 when no row is current; qMax turns that into 0, so an empty grid reads
    // "Kayıt 0 / 0" and the second of ten rows reads "Kayıt 2 / 10".
    return QStringLiteral("Kayıt %1 / %2").arg(qMax(0, m_grid->currentRow() + 1)).arg(m_grid->rows());
}

void GridNavigator::refresh()
{
    const int row = m_grid->currentRow();
    const int rows = m_grid->rows();
    const bool editable = m_grid->canEdit();
    const bool editing = m_grid->isEditing();
    auto enable = [this](Button which, bool on) {
        // value() gives null for a button that was never added, so buttons left out of the set are
        // skipped.
        if (TouchButton *b = m_buttons.value(which))
            b->setEnabled(on);
    };
    // With 5 rows and no current row (-1), First, Next and Last come out enabled and Prior
    // disabled, since -1 is not 0, is below 4, is not 4, but is not above 0.
    enable(First, rows > 0 && row != 0);
    enable(Prior, rows > 0 && row > 0);
    enable(Next, rows > 0 && row < rows - 1);
    enable(Last, rows > 0 && row != rows - 1);
    enable(Insert, editable);
    enable(Delete, m_grid->canDelete() && row >= 0);
    enable(Post, editing);
    enable(Cancel, editing);
    m_info->setText(info());
}

void GridNavigator::first()
{
    m_grid->first();
}

void GridNavigator::prior()
{
    m_grid->prior();
}

void GridNavigator::next()
{
    m_grid->next();
}

void GridNavigator::last()
{
    m_grid->last();
}

void GridNavigator::insert()
{
    m_grid->insertRow();
    // Gives keyboard focus back to the grid after the button press.
    m_grid->setFocus();
}

void GridNavigator::remove()
{
    m_grid->deleteCurrentRow(true);
}

void GridNavigator::post()
{
    m_grid->post();
}

void GridNavigator::cancel()
{
    m_grid->cancel();
}

void GridNavigator::refreshRows()
{
    // reload can throw DbError; catching it here shows the message through the grid's prompts, and
    // drops it silently when the grid has none.
    try {
        m_grid->reload();
    } catch (const DbError &e) {
        if (m_grid->prompts())
            m_grid->prompts()->message(e.message());
    }
}

} // namespace jux
