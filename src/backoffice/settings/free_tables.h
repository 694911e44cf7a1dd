#pragma once

#include "widgets/bound_table_model.h"

namespace jux {

// The free tables of "Masa Tanımları": a table is free while it has no
// waiter, no lines and no bill number. An occupied table is neither listed
// nor changed nor deleted here: its code and hall are its orders' and its
// bill's. A row that became occupied after it was listed is refused when
// the grid saves it (the database's words name why).
class FreeTablesModel : public BoundTableModel
{
public:
    explicit FreeTablesModel(Database &db, QObject *parent = nullptr);

    // The condition on Q_master_table rows (a bound value :sifir = "0").
    static QString freeCondition();
    static QString occupiedText();

protected:
    bool deleteRowFromTable(int row) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;

private:
    bool stillFree(int row, bool remove);
};

} // namespace jux
