/*
 * Common behaviour of back-office dialogs. The constructor names the window, outlines it unless it
 * covers the screen and applies the starting size. Each showing not caused by the window manager
 * places the window for its placement, then calls FormShow, then centres it unless covering. Each
 * hiding not caused by the window manager cancels the registered grids and then calls FormClose;
 * every hiding, whatever its cause, releases the screen buffer.
 */
#include "widgets/backoffice_window.h"

#include "widgets/data_grid.h"
#include "widgets/screen_placement.h"
#include "widgets/screen_buffer_release.h"

#include <QHideEvent>
#include <QShowEvent>

namespace jux {

BackOfficeWindow::BackOfficeWindow(const QString &instanceName, const WindowStart &start, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_start(start)
{
    setObjectName(instanceName);
    // A maximised window needs no outline: nothing of the window under it
    // shows.
    if (start.placement != WindowPlacement::Covering)
        outlineDialog(this);
    // An invalid size, the default of WindowStart, keeps the size the dialog gives itself.
    if (start.size.isValid())
        resize(start.size);
}

void BackOfficeWindow::cancelOnClose(const QList<DataGrid *> &grids)
{
    // Appends: repeated calls add to the list, and the grids are cancelled in the order
    // registered.
    m_cancelOnClose << grids;
}

void BackOfficeWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window manager restoring the window shows it again as it was.
    if (event->spontaneous())
        return;
    // Placed before FormShow, so that FormShow sees the window at its final size.
    if (m_start.placement == WindowPlacement::Covering)
        coverScreen(this);
    else if (m_start.placement == WindowPlacement::Fitted)
        fitOnScreen(this, m_start.size);
    FormShow();
    if (m_start.placement != WindowPlacement::Covering)
        centreOverParent(this);
}

void BackOfficeWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        for (DataGrid *g : std::as_const(m_cancelOnClose))
            g->cancel();
        // After the grids are cancelled, so FormClose sees their unsaved changes already dropped.
        FormClose();
    }
    // Runs for spontaneous hides too, such as a window manager minimising the window.
    releaseScreenBufferLater(this);
}

} // namespace jux
