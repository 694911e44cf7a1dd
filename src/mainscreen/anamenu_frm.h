#pragma once

#include <QDialog>

class QPlainTextEdit;
class QSplashScreen;

namespace jux {

struct Session;

// The main screen: the application's main window and the holder of the
// working context that the other windows read and write.
class Tanamenu_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tanamenu_frm(Session &session, QWidget *parent = nullptr);
    ~Tanamenu_frm() override;

    // Shows the splash while the other windows are created; touches no database.
    void FormCreate();
    // Closes the splash once every window exists.
    void finishSplash();

    Session &session() { return m_session; }

    QPlainTextEdit *mmo1 = nullptr; // hidden: the start-up file's lines, later the print buffer

private:
    Session &m_session;
    QSplashScreen *m_splash = nullptr;
};

} // namespace jux
