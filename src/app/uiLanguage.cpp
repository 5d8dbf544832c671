#include "app/uiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>

namespace {

const QString translationsFolder = QStringLiteral(":/i18n");
const QString translationPrefix = QStringLiteral("corvane_");
// The texts are written in English; its file holds only the plural forms, such as "1 change" beside "2 changes".
const QString englishCode = QStringLiteral("en");

QString translationFile(const QString &code)
{
    return QStringLiteral("%1/%2%3.qm").arg(translationsFolder, translationPrefix, code);
}

bool installOwn(QCoreApplication &application, const QString &code)
{
    auto *own = new QTranslator(&application);
    if (!own->load(translationFile(code)) || !QCoreApplication::installTranslator(own)) {
        delete own;
        return false;
    }
    return true;
}

} // namespace

QStringList UiLanguage::available()
{
    // Matched by hand rather than with a regular expression: this runs before the first window, on every start,
    // and the expression engine alone would add its code to the start-up's time and memory.
    static const QString suffix = QStringLiteral(".qm");
    QStringList codes;
    const QStringList files = QDir(translationsFolder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (!file.startsWith(translationPrefix) || !file.endsWith(suffix)) {
            continue;
        }
        const QString code = file.mid(translationPrefix.size(), file.size() - translationPrefix.size() - suffix.size());
        const bool lowerLetters = std::all_of(code.cbegin(), code.cend(), [](QChar letter) {
            return letter >= QLatin1Char('a') && letter <= QLatin1Char('z');
        });
        if (code.size() >= 2 && code.size() <= 3 && lowerLetters && code != englishCode) {
            codes.append(code);
        }
    }
    return codes;
}

QString UiLanguage::pick(const QStringList &uiLanguages, const QStringList &available)
{
    for (const QString &uiLanguage : uiLanguages) {
        const QLocale::Language language = QLocale(uiLanguage).language();
        if (language == QLocale::English) {
            return {};
        }
        // "C" and names QLocale does not know say nothing about the user's language.
        if (language == QLocale::C || language == QLocale::AnyLanguage) {
            continue;
        }
        // The territory is dropped here, so "de-AT" finds "de". A language without a translation
        // passes the turn to the next one: "nl-NL, fr-FR" with only "de" and "fr" available gives
        // "fr".
        const QString code = QLocale::languageToCode(language);
        if (available.contains(code)) {
            return code;
        }
    }
    return {};
}

QString UiLanguage::install(QCoreApplication &application, const QLocale &locale)
{
    const QString code = pick(locale.uiLanguages(), available());
    if (code.isEmpty() || !installOwn(application, code)) {
        installOwn(application, englishCode);
        return {};
    }
    // Without Debian's qt6-translations-l10n the standard dialogs stay English; the tool's own texts do not.
    auto *qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    return code;
}
