#pragma once

#include <QString>

#include <stdexcept>

// libserialport could not be loaded, or lacks a function the link needs. The message says where it was
// looked for, so that the user can set LIBSERIALPORT_PATH.
class LibraryLoadError : public std::runtime_error
{
public:
    explicit LibraryLoadError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};
