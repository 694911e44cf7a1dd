/*
 * Builds the Qt application and hands it, with the current folder, to the start routine.
 */
#include "app/start_routine.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return jux::runStartRoutine(app, QDir::currentPath());
}
