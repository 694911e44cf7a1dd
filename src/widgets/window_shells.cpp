/*
 * The object name doubles as the window title, with a 640 by 480 starting size.
 */
#include "widgets/window_shells.h"

namespace jux {

ShellWindow::ShellWindow(const char *instanceName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(instanceName));
    setWindowTitle(objectName());
    resize(640, 480);
}

} // namespace jux
