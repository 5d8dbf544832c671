#pragma once

#include <QByteArray>

#include <clocale>
#include <cstring>

// Puts the C library under a locale whose decimal mark is a comma, as QApplication does when LANG names one, and
// gives the previous locale back when it goes. The set-up script generates de_DE.UTF-8; a test that finds it
// missing must fail, not skip, or the locale trap would go untested.
class CommaLocale
{
public:
    static constexpr const char *name = "de_DE.UTF-8";

    CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        m_active = std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.constData()); }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    // True when the C library now writes and reads numbers with a comma.
    [[nodiscard]] bool isActive() const { return m_active; }

private:
    const QByteArray m_previous;
    bool m_active = false;
};

#define QVERIFY_COMMA_LOCALE(locale)                                                                                   \
    QVERIFY2((locale).isActive(), "The locale de_DE.UTF-8 is missing; scripts/install-deps.sh generates it")
