#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the tool speaks: the first of the desktop's languages it has a translation for, or English. Qt's
// own texts (file dialog, message-box buttons) follow the same choice, so that a window never speaks two languages.
class UiLanguage
{
public:
    // The language codes ("de", "fr") of the translations built into the tool.
    [[nodiscard]] static QStringList available();

    // The code of the language to speak, or an empty string for English. A language the user lists before the
    // tool's own, English among them, wins: a desktop set to "en-GB, de-DE" gets English.
    [[nodiscard]] static QString pick(const QStringList &uiLanguages, const QStringList &available);

    // Loads the tool's and Qt's translations into the application for the locale's languages; returns the code
    // picked, empty for English, which still loads its plural forms.
    static QString install(QCoreApplication &application, const QLocale &locale = QLocale::system());
};
