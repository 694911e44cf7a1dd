// Quick payment ("Hızlı Hesap", one touch on "KREDI KARTI") of a billed
// table: statements and median time of one payment on SQLite and
// PostgreSQL, for tables of 1, 10 and 100 lines, closing ticket and footer
// printed.
#include "bench_closing.h"
#include "orders/quick_payment.h"

#include <QCoreApplication>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::timeCloses("Quick payment", [](Session &s) { return quickPay(s, QStringLiteral("KREDI KARTI")); });
    return 0;
}
