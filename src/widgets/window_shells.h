#pragma once

#include <QDialog>

namespace jux {

// A window whose screen is not built yet: an empty dialog that carries the
// window's name, so that the start creates every window in its
// place and callers can already show it.
class ShellWindow : public QDialog
{
    Q_OBJECT

public:
    ShellWindow(const char *instanceName, QWidget *parent = nullptr);
};

#define JUX_SHELL_WINDOW(Class, instance)                                                         \
    class Class : public ShellWindow                                                              \
    {                                                                                             \
    public:                                                                                       \
        explicit Class(QWidget *parent = nullptr) : ShellWindow(instance, parent) {}             \
    };

JUX_SHELL_WINDOW(Tkoda_sec_frm, "koda_sec_frm")

#undef JUX_SHELL_WINDOW

} // namespace jux
