#pragma once

#include "core/db/database.h"

#include <QObject>

class QPlainTextEdit;

namespace jux {

// The data module: the one connection to the shared database (`data`) and
// the Genius3 link (`ibmdata`), which stays unconnected until a window
// points it at the server of Q_IBM_ENT.
class Tbexo_data_frm : public QObject
{
    Q_OBJECT

public:
    explicit Tbexo_data_frm(QObject *parent = nullptr);

    // Reads the start-up file from the working directory into `mmo1` and
    // connects. On failure returns false with the text to show the person.
    bool DataModuleCreate(const QString &workingDir, QPlainTextEdit *mmo1, QString *failure);

    QString Server() const { return FServer; }
    QString DataBase() const { return FDataBase; }

    Database data;
    Database ibmdata;

private:
    QString FServer;
    QString FDataBase;
};

} // namespace jux
