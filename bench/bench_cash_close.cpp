// The cash close ("Nakit") of a billed table: statements and median time
// of one close on SQLite and PostgreSQL, for tables of 1, 10 and 100 lines.
#include "bench_closing.h"
#include "mainscreen/cash_close.h"

#include <QCoreApplication>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::timeCloses("Cash close", [](Session &s) { return btn1Click(s, QStringLiteral("NAKIT")); });
    return 0;
}
