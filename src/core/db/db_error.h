#pragma once

#include <QString>
#include <stdexcept>

namespace jux {

// Raised by every failed statement. It ends the current operation; an open
// Transaction guard rolls back while the exception unwinds.
//
// It carries two texts: message() is what a person is shown (Turkish, naming
// the server and the database, never SQL), detail() is the driver's error and
// the statement, for the log.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &detail, const QString &message = QString())
        : std::runtime_error(detail.toStdString()),
          m_detail(detail),
          m_message(message.isEmpty() ? detail : message) {}
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_detail;
    QString m_message;
};

} // namespace jux
