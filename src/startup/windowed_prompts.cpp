#include "startup/windowed_prompts.h"

#include <QApplication>
#include <QMessageBox>

namespace jux {

void WindowedPrompts::message(const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace jux
