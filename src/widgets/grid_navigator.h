#pragma once

#include <QFlags>
#include <QHash>
#include <QWidget>

class QLabel;

namespace jux {

class DataGrid;
class TouchButton;

// The buttons under a grid that move through its rows and work on them,
// each a fingertip high, with the information panel "Kayıt 3 / 10". A
// button is enabled only where it can do something: "Ekle" and "Sil" on an
// editable grid, "Kaydet" and "Vazgeç" while a row holds changes not saved
// yet. "Sil" asks first. A grid that only shows rows takes the moving
// buttons alone.
class GridNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First = 0x01,
        Prior = 0x02,
        Next = 0x04,
        Last = 0x08,
        Insert = 0x10,
        Delete = 0x20,
        Post = 0x40,
        Cancel = 0x80,
        Refresh = 0x100,   // reads the rows again
        Moves = First | Prior | Next | Last,
        Edits = Insert | Delete | Post | Cancel,
        All = Moves | Edits,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    GridNavigator(DataGrid *grid, Buttons buttons, QWidget *parent = nullptr);

    TouchButton *button(Button which) const { return m_buttons.value(which); }
    // "Kayıt 3 / 10"; "Kayıt 0 / 0" without rows.
    QString info() const;

public slots:
    void refresh();

private:
    void add(Button which, const char *name, const QString &caption, void (GridNavigator::*run)());
    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove();
    void post();
    void cancel();
    void refreshRows();

    DataGrid *m_grid;
    Buttons m_shown;
    QHash<int, TouchButton *> m_buttons;
    QLabel *m_info = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridNavigator::Buttons)

} // namespace jux
