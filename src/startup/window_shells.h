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

JUX_SHELL_WINDOW(Tharcama_frm, "harcama_frm")
JUX_SHELL_WINDOW(Tcariislemdetay_frm, "cariislemdetay_frm")
JUX_SHELL_WINDOW(Tkasagiris_frm, "kasagiris_frm")
JUX_SHELL_WINDOW(Tkoda_sec_frm, "koda_sec_frm")
JUX_SHELL_WINDOW(Tayarlar_frm, "ayarlar_frm")
JUX_SHELL_WINDOW(Tbugs_frm, "bugs_frm")
JUX_SHELL_WINDOW(Tadisyondokum_frm, "adisyondokum_frm")
JUX_SHELL_WINDOW(Tcaritanim_frm, "caritanim_frm")
JUX_SHELL_WINDOW(Tkasaislem_frm, "kasaislem_frm")
JUX_SHELL_WINDOW(Tkasiyerdevir_frm, "kasiyerdevir_frm")
JUX_SHELL_WINDOW(Tkasagiris1_frm, "kasagiris1_frm")
JUX_SHELL_WINDOW(Traporlar_frm, "raporlar_frm")
JUX_SHELL_WINDOW(Turunler_frm, "urunler_frm")
JUX_SHELL_WINDOW(Tsiparis_frm, "siparis_frm")
JUX_SHELL_WINDOW(Tsayim_frm, "sayim_frm")
JUX_SHELL_WINDOW(Tyazarkasa_frm, "yazarkasa_frm")

#undef JUX_SHELL_WINDOW

} // namespace jux
