#pragma once

#include <QString>

#include <stdexcept>

// A settings file that could not be read or written; the message names the file and the first problem, ready to
// be shown as it is.
class SettingsFileError : public std::runtime_error
{
public:
    explicit SettingsFileError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};
