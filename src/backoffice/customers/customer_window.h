#pragma once

#include <functional>

class QTabWidget;
class QWidget;

namespace jux {

struct Session;

// What the customer windows share.

// Their pages, with tabs a fingertip hits.
QTabWidget *customerPages(QWidget *parent);

// Runs a step of a window; a database error is told to the person and ends
// the step (false).
bool customerStep(Session *session, const std::function<void()> &step);

} // namespace jux
