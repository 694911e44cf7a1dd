#pragma once

#include <QDateTime>

namespace jux {

// The time as operations see it. Waits go through the clock too, so that
// tests run them without sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Blocks the caller for the given time (the sheet printer's pause, the
    // fiscal register's wait).
    virtual void wait(qint64 ms) = 0;

    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    void wait(qint64 ms) override;
};

// A clock that stands still until told; wait() moves it on and keeps a record.
class SetClock : public Clock
{
public:
    explicit SetClock(const QDateTime &start) : m_now(start) {}
    QDateTime now() const override { return m_now; }
    void wait(qint64 ms) override
    {
        m_waited += ms;
        ++m_waits;
        m_now = m_now.addMSecs(ms);
    }
    void set(const QDateTime &t) { m_now = t; }
    qint64 waitedMs() const { return m_waited; }
    int waits() const { return m_waits; }

private:
    QDateTime m_now;
    qint64 m_waited = 0;
    int m_waits = 0;
};

} // namespace jux
