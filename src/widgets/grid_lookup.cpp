/*
 * Holds a drop-down's choices, either given once or read from a statement by reload(), and finds a
 * stored value among them by comparing texts, so a key handed over as a number or as a text is
 * found either way.
 */
#include "widgets/grid_lookup.h"

#include "core/db/query.h"

namespace jux {

namespace {

// Stored values compare as their texts: a driver may hand the same key over
// as a number or as a text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString();
}

} // namespace

std::shared_ptr<GridLookup> GridLookup::fixed(const QStringList &values)
{
    auto list = std::make_shared<GridLookup>();
    for (const QString &v : values)
        list->m_choices.append({v, v});
    return list;
}

std::shared_ptr<GridLookup> GridLookup::query(const QString &sql, const QString &valueField, const QString &textField,
                                              const GridBinds &binds)
{
    auto list = std::make_shared<GridLookup>();
    list->m_sql = sql;
    list->m_valueField = valueField;
    // An empty textField shows the stored value itself.
    list->m_textField = textField.isEmpty() ? valueField : textField;
    list->m_binds = binds;
    return list;
}

void GridLookup::reload(Database &db)
{
    // A fixed list has no statement and keeps its choices.
    if (m_sql.isEmpty())
        return;
    Query q(db, m_sql);
    for (const GridBind &b : std::as_const(m_binds))
        q.bind(b.name, boundValue(b.value));
    q.exec();
    QList<Choice> choices;
    while (q.next())
        choices.append({q.value(m_valueField), q.text(m_textField)});
    // Assigned only after every row is read, so a DbError thrown while reading leaves the previous
    // choices in place.
    m_choices = choices;
}

QString GridLookup::textFor(const QVariant &value) const
{
    const int i = indexOf(value);
    return i < 0 ? value.toString() : m_choices.at(i).text;
}

int GridLookup::indexOf(const QVariant &value) const
{
    // A linear search returning the first match, so with duplicate values the first choice wins.
    for (int i = 0; i < m_choices.size(); ++i) {
        if (sameValue(m_choices.at(i).value, value))
            return i;
    }
    return -1;
}

} // namespace jux
