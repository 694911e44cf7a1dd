#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplashScreen>
#include <QVBoxLayout>

namespace jux {

Tanamenu_frm::Tanamenu_frm(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("anamenu_frm"));
    setWindowTitle(QStringLiteral("\u00AE"));
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmo1);
}

Tanamenu_frm::~Tanamenu_frm()
{
    delete m_splash;
}

void Tanamenu_frm::FormCreate()
{
    QPixmap picture(420, 200);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    {
        QPainter p(&picture);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(48);
        f.setBold(true);
        p.setFont(f);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("JuxPOS"));
    }
    m_splash = new QSplashScreen(picture);
    m_splash->setObjectName(QStringLiteral("AdvSmoothSplashScreen1"));
    m_splash->show();
    QApplication::processEvents();
}

void Tanamenu_frm::finishSplash()
{
    if (m_splash)
        m_splash->close();
}

} // namespace jux
