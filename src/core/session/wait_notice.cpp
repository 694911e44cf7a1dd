/*
 * Keeps one shared current text and an optional shower. Each notice saves the text it covers when
 * constructed and shows it again when destroyed, so nested notices unwind innermost first, ending
 * on the empty starting text.
 */
#include "core/session/wait_notice.h"

namespace jux {

namespace {

WaitNotice::Shower &shower()
{
    static WaitNotice::Shower s;
    return s;
}

QString &current()
{
    static QString text;
    return text;
}

void show(const QString &text)
{
    current() = text;
    if (shower())
        shower()(text);
}

} // namespace

WaitNotice::WaitNotice(const QString &text) : m_outer(current())
{
    show(text);
}

WaitNotice::~WaitNotice()
{
    show(m_outer);
}

void WaitNotice::setShower(Shower s)
{
    shower() = std::move(s);
}

} // namespace jux
