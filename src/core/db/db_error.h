#pragma once

#include <QString>
#include <stdexcept>

namespace jux {

// Raised by every failed statement. It ends the current operation; an open
// Transaction guard rolls back while the exception unwinds.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace jux
