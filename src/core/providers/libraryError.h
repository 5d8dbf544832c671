#pragma once

#include <QString>

#include <stdexcept>

// A libserialport call that failed: the library's last error message and code (an errno value on Linux).
class LibraryError : public std::runtime_error
{
public:
    LibraryError(const QString &message, int code)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};
