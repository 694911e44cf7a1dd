#pragma once

#include "core/devices/clock.h"
#include "juxpos-fiscal/fiscal_driver.h"

#include <functional>
#include <utility>

namespace jux::test {

// A set clock under which a simulated fiscal register works: every wait, as
// the fiscal hand-off's wait for the driver, lets the register make one
// answering pass over the hand-off table, from the wait `answerAtWait` on.
class FiscalRegisterClock : public SetClock
{
public:
    FiscalRegisterClock(const QDateTime &start, Database &db) : SetClock(start), m_db(db) {}

    void wait(qint64 ms) override
    {
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        SetClock::wait(ms);
        if (answerAtWait > 0 && waits() >= answerAtWait) {
            for (const fiscal::AnsweredReceipt &r : fiscal::answerPending(m_db, hatakodu)) {
                ++answered;
                if (r.printed)
                    printedBills.append(r.adsno);
            }
        }
    }

    QString hatakodu;       // empty: the register prints; else it refuses with this text
    int answerAtWait = 1;   // 0: the register never answers
    int answered = 0;       // receipts answered so far
    QList<qint64> printedBills;   // the bills whose receipts this register printed, in order
    // Runs once, at the next wait, before the register answers: what
    // another terminal does while this one waits for the register.
    std::function<void()> meanwhile;

private:
    Database &m_db;
};

} // namespace jux::test
