#pragma once

#include <QDialog>
#include <QList>
#include <QSize>

namespace jux {

struct Session;
class DataGrid;

// How a back-office window takes the screen each time it opens.
enum class WindowPlacement {
    Centred,   // as big as it is, centred over the window it opens from
    Fitted,    // its size, shrunk where the screen is smaller, then centred
    Covering,  // shown maximised: the whole screen, also without a window manager
};

// How a back-office window starts.
struct WindowStart
{
    WindowPlacement placement = WindowPlacement::Centred;
    // Its size when built; a fitted window takes it again at each opening.
    QSize size;
    // False for the windows whose components the language file does not
    // caption.
    bool langFile = true;
};

// What every back-office window does as it opens and closes, in one place.
//
// Opening (each showing but a window manager's restore): the window takes
// its place on the screen it opens on, 1024x768 touch terminals with or
// without a window manager included, reads what it shows (FormShow), and
// is centred over the window it was opened from. Closing: the unsaved
// changes of its grids are dropped, the window's own FormClose runs, and
// the window gives back its native window and backing store, which the
// next opening makes again. The windows are created when first opened
// (Forms::window) and kept until the program ends.
class BackOfficeWindow : public QDialog
{
    Q_OBJECT

public:
    // The session the window works on; the windows' owner hands it over
    // once, right after creating the window.
    virtual void setSession(Session *session) = 0;
    // Whether the language file captions the window's components.
    bool captionedByLangFile() const { return m_start.langFile; }
    const WindowStart &start() const { return m_start; }

protected:
    // `instanceName` is the window's object name, by which the program and
    // the language file find it.
    BackOfficeWindow(const QString &instanceName, const WindowStart &start, QWidget *parent = nullptr);

    // These grids drop the changes not saved yet at each closing, as
    // leaving a window without saving always did.
    void cancelOnClose(const QList<DataGrid *> &grids);

    // Each opening, once the window has its size: reads what it shows.
    virtual void FormShow() {}
    // Each closing, after the grids' changes were dropped.
    virtual void FormClose() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    WindowStart m_start;
    QList<DataGrid *> m_cancelOnClose;
};

} // namespace jux
