#pragma once

#include "core/db/database.h"

namespace jux {

// Rolls back unless commit() was called: rows that belong together are
// written together or not at all, also when a statement throws.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.begin(); }
    ~Transaction()
    {
        if (!m_done)
            m_db.rollback();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        m_done = true;
        m_db.commit();
    }

    // Undoes the writes now rather than at the end of the scope, so that a
    // refusal is told without the rows still held.
    void rollback()
    {
        if (m_done)
            return;
        m_done = true;
        m_db.rollback();
    }

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace jux
