#pragma once

#include "widgets/bound_read.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace jux {

class Database;

// The values a drop-down column of a grid offers: each a value as stored and
// the text shown for it. Either a fixed list ("B", "A") or the rows of a
// statement on another table, read again by reload() each time the grid is
// loaded, so a value added elsewhere is offered at the next opening.
class GridLookup
{
public:
    struct Choice
    {
        QVariant value;
        QString text;
    };

    // Each value shown as it is stored.
    static std::shared_ptr<GridLookup> fixed(const QStringList &values);
    // The rows of `sql` (values bound by name): `valueField` is stored,
    // `textField` shown; without a textField the value is shown.
    static std::shared_ptr<GridLookup> query(const QString &sql, const QString &valueField,
                                             const QString &textField = {}, const GridBinds &binds = {});

    // Reads a statement's rows again; a fixed list stays. Throws DbError.
    void reload(Database &db);

    const QList<Choice> &choices() const { return m_choices; }
    // The text shown for `value`; a value the list does not hold (a row
    // written before its choice was removed) shows as it is stored.
    QString textFor(const QVariant &value) const;
    // Where `value` stands in the list; -1 when it is not there.
    int indexOf(const QVariant &value) const;

private:
    QString m_sql;
    QString m_valueField;
    QString m_textField;
    GridBinds m_binds;
    QList<Choice> m_choices;
};

} // namespace jux
