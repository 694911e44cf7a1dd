/*
 * Gives the customer windows a tab control with large tabs and a runner that turns a database
 * error thrown inside a step into a message shown to the person.
 */
#include "backoffice/customers/customer_window.h"

#include "core/db/db_error.h"
#include "core/session/session.h"

#include <QTabWidget>

namespace jux {

QTabWidget *customerPages(QWidget *parent)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    pages->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 120px; }"));
    return pages;
}

bool customerStep(Session *session, const std::function<void()> &step)
{
    // Without a session the step is never run and the caller gets false, the same answer as after
    // a failed step. Only DbError is caught here; any other exception leaves this function.
    if (!session)
        return false;
    try {
        step();
        return true;
    } catch (const DbError &e) {
        session->prompts->message(e.message());
        return false;
    }
}

} // namespace jux
