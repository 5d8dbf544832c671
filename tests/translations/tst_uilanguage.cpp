/*
 * Runs the program's window, its counted texts and its number formatting in one desktop language
 * per process and compares what they give with fixed texts. initTestCase takes the language code
 * from the environment, installs the translations for the whole application and fixes the default
 * locale, and the later tests depend on both. The window test has the simulator offer an
 * altimeter, then goes from the connect screen to the settings page, looking texts up by language
 * code. The counting test needs no window: it asks Qt's translation lookup directly, row by row,
 * and picks the reading for the current language.
 */
#include "app/uiLanguage.h"
#include "commaLocale.h"
#include "core/units.h"
#include "findChild.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>

using TestMessage::Header;

namespace {

// What the window shows in each language the desktop can ask for. CTest runs this test once per language, with
// LANG set and CORVANE_EXPECTED_LANGUAGE naming the row; "" is English, under LANG=C.UTF-8.
struct Expected
{
    QString connect;
    // Contains the port name, so it has to agree with the port the window test puts in its
    // scenario.
    QString found;
    QString upload;
    // The number in it is the serial number the window test puts into the simulated settings.
    QString serialNumber;
    QString altitudeHeader;
    QString hardDeckHigh;
    QString qtCancel; // a text of Qt's own, from qtbase's translation
};

// Keyed by the code UiLanguage::install() returns, with the empty string for English. The table is
// built on the first call and lives until the process ends, so references to its rows stay valid.
const QHash<QString, Expected> &expectedTexts()
{
    // The values are matched to the fields of Expected by position, and all of them are strings:
    // two swapped texts would still compile. The French serial number has a no-break space before
    // its colon, and an ordinary space there would fail the comparison.
    static const QHash<QString, Expected> texts{
        {QString(),
         {QStringLiteral("Connect"), QStringLiteral("Altimeter found on /dev/ttyUSB0."), QStringLiteral("Upload"),
          QStringLiteral("Serial Number: 4660"), QStringLiteral("Altitude (m)"), QStringLiteral("High"),
          QStringLiteral("Cancel")}},
        {QStringLiteral("de"),
         {QStringLiteral("Verbinden"), QStringLiteral("Höhenmesser an /dev/ttyUSB0 gefunden."),
          QStringLiteral("Übertragen"), QStringLiteral("Seriennummer: 4660"), QStringLiteral("Höhe (m)"),
          QStringLiteral("Hoch"), QStringLiteral("Abbrechen")}},
        {QStringLiteral("fr"),
         {QStringLiteral("Connecter"), QStringLiteral("Altimètre trouvé sur /dev/ttyUSB0."), QStringLiteral("Envoyer"),
          QStringLiteral("Numéro de série\u00a0: 4660"), QStringLiteral("Altitude (m)"), QStringLiteral("Haute"),
          QStringLiteral("Annuler")}},
    };
    return texts;
}

} // namespace

class TestUiLanguage : public LinkFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and runs none of the tests if it fails.
    void initTestCase();
    // Qt Test calls this after each test and each data row. It hides the fixture's cleanup(), so
    // it has to call that one itself.
    void cleanup();

    void shouldOfferTheBuiltInTranslations();
    void shouldPickTheFirstLanguageTheToolSpeaks_data();
    void shouldPickTheFirstLanguageTheToolSpeaks();
    void shouldSpeakTheDesktopsLanguageOnTheConnectScreenAndThePage();
    void shouldKeepThePointInNumbersWhateverTheLanguage();
    void shouldCountInTheDesktopsLanguage_data();
    void shouldCountInTheDesktopsLanguage();

private:
    // Dereferences the lookup without checking it: initTestCase has already made sure that the
    // table has a row for m_language.
    [[nodiscard]] const Expected &expected() const { return *expectedTexts().constFind(m_language); }
    // Searches below m_window, so a test has to create the window before it calls this.
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_window.get(), name);
    }

    // Set once in initTestCase and only read afterwards; empty for English. It selects both the
    // row of expectedTexts() and the reading of a counted text.
    QString m_language;
    // Null except in the test that opens the window. The window is built on references to the
    // fixture's alarms and link, so it must be destroyed before the fixture cleans up.
    std::unique_ptr<MyApp> m_window;
};

void TestUiLanguage::initTestCase()
{
    // An unset variable gives a null string, which compares equal to the empty key: a run without
    // it expects English.
    m_language = qEnvironmentVariable("CORVANE_EXPECTED_LANGUAGE");
    QVERIFY2(expectedTexts().contains(m_language), "CORVANE_EXPECTED_LANGUAGE names no language of this test");
    // As main() does it: the translations from the desktop, then the numbers back to a point.
    QCOMPARE(UiLanguage::install(*qApp), m_language);
    // Changes what a default-constructed QLocale does, not QLocale::system(), which goes on
    // following the desktop.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The window goes first: it may still hold an exchange on the link.
void TestUiLanguage::cleanup()
{
    m_window.reset();
    LinkFixture::cleanup();
}

// The comparison covers the order too, German before French. English is not in the list, as it is
// the language of the source texts.
void TestUiLanguage::shouldOfferTheBuiltInTranslations()
{
    QCOMPARE(UiLanguage::available(), QStringList({QStringLiteral("de"), QStringLiteral("fr")}));
}

// The rows spell out the rule: the first entry the tool can speak wins, and the region after the
// dash does not matter, so "fr-CA" gives "fr". English counts as spoken and ends the search, so
// "en-GB" before "de-DE" gives the empty code. "C" does not end it: "C" before "de" gives "de".
void TestUiLanguage::shouldPickTheFirstLanguageTheToolSpeaks_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("picked");
    // The empty code stands for English, chosen or fallen back to, as in expectedTexts().
    const QString english;
    QTest::newRow("German") << QStringList{"de-DE"} << "de";
    QTest::newRow("Swiss German") << QStringList{"de-CH", "de"} << "de";
    QTest::newRow("Canadian French") << QStringList{"fr-CA"} << "fr";
    QTest::newRow("Spanish, then French") << QStringList{"es-ES", "fr-FR"} << "fr";
    QTest::newRow("French before German") << QStringList{"fr-BE", "de-DE"} << "fr";
    QTest::newRow("English before German") << QStringList{"en-GB", "de-DE"} << english;
    QTest::newRow("American English") << QStringList{"en-US"} << english;
    QTest::newRow("Spanish only") << QStringList{"es-ES"} << english;
    QTest::newRow("C locale") << QStringList{"C"} << english;
    QTest::newRow("C, then German") << QStringList{"C", "de"} << "de";
    QTest::newRow("none") << QStringList{} << english;
}

void TestUiLanguage::shouldPickTheFirstLanguageTheToolSpeaks()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, picked);
    // The available codes are passed in by hand and the answers do not depend on m_language, so
    // the rows expect the same in every language run.
    QCOMPARE(UiLanguage::pick(uiLanguages, {QStringLiteral("de"), QStringLiteral("fr")}), picked);
}

// Follows the user's path: the altimeter is found, Connect is clicked, the page opens. Texts that
// appear only after work on the link are awaited with QTRY_COMPARE, which keeps the event loop
// running; the others are compared at once.
void TestUiLanguage::shouldSpeakTheDesktopsLanguageOnTheConnectScreenAndThePage()
{
    // 4660 comes back in the serial number label, so a change here needs the same change in each
    // row of expectedTexts().
    const Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    SimulatorControl::Scenario scenario;
    // The port name comes back in the status text of each language, and the alarm's 1250 is what
    // the duration column shows as 1.3.
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"),
                                                  TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}}))};
    m_simulator.setScenario(scenario);
    m_window = std::make_unique<MyApp>(*m_alarms, *m_link);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QCOMPARE(find<QPushButton>("connectButton")->text(), expected().connect);
    QTRY_COMPARE(find<QLabel>("connectStatus")->text(), expected().found);
    // This text belongs to Qt, not to the tool, so it shows that Qt's own translation was
    // installed as well.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected().qtCancel);

    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    // The page's widgets are looked up only after the window has reached this depth, since the
    // click merely starts the step that leads there.
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(find<QPushButton>("uploadButton")->text(), expected().upload);
    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), expected().serialNumber);
    // Taken from the view rather than built here, so the header and the duration below are those
    // the user sees.
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(), expected().altitudeHeader);
    QCOMPARE(find<QComboBox>("hardDeckSpeedCombo")->currentText(), expected().hardDeckHigh);
    // In every language the duration keeps its point.
    QCOMPARE(model->index(0, AlarmTableModel::DurationColumn).data().toString(), QStringLiteral("1.3"));
}

// German numbers are written with a comma, by the C library as by QLocale::system(); the tool's are not.
void TestUiLanguage::shouldKeepThePointInNumbersWhateverTheLanguage()
{
    // A named local, so that it lasts through all the checks of this test.
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);
    // Uses the default locale set in initTestCase, which the comma locale must not affect.
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    // 1250 is 1.25 in thousandths, exactly halfway between two tenths. The expected result rounds
    // up; cutting off, or rounding half to even, would give 1.2.
    QCOMPARE(Units::formatDuration(1250), QStringLiteral("1.3"));
    // A parser that followed the C library's locale would stop at the point and read 1.
    QCOMPARE(Units::parseRealNumber(QStringLiteral("1.5")), std::optional<double>(1.5));
}

// German has one form for 1 and one for every other count, 0 included; French says 0 as it says 1.
void TestUiLanguage::shouldCountInTheDesktopsLanguage_data()
{
    // Context and source together are the key of a translation, so both have to match the
    // program's text to the letter. When the lookup finds nothing, Qt returns the source with the
    // count filled in, which in English still reads right for 0, 2 and 5. The rows for 1 are the
    // ones that notice a missing English entry.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("count");
    // The order matters: the test picks a reading by its position.
    QTest::addColumn<QStringList>("readings"); // English, German, French
    // Puts the count into the row name, as in "changes, 0", so that the four rows of one text can
    // be told apart in the test's output.
    const auto add = [](const char *name, const char *context, const char *source, int count,
                        const QStringList &readings) {
        QTest::addRow("%s, %d", name, count) << QByteArray(context) << QByteArray(source) << count << readings;
    };

    // The counts are chosen for the plural rules: 1 is singular in all three languages, 2 and 5
    // are plural in all three, and 0 is where they part, with German "0 Änderungen" but French "0
    // modification".
    const char *changes = "%n changes not on the altimeter yet";
    add("changes", "HomePage", changes, 0,
        {"0 changes not on the altimeter yet", "0 Änderungen noch nicht auf dem Höhenmesser",
         "0 modification pas encore dans l’altimètre"});
    add("changes", "HomePage", changes, 1,
        {"1 change not on the altimeter yet", "1 Änderung noch nicht auf dem Höhenmesser",
         "1 modification pas encore dans l’altimètre"});
    add("changes", "HomePage", changes, 2,
        {"2 changes not on the altimeter yet", "2 Änderungen noch nicht auf dem Höhenmesser",
         "2 modifications pas encore dans l’altimètre"});
    add("changes", "HomePage", changes, 5,
        {"5 changes not on the altimeter yet", "5 Änderungen noch nicht auf dem Höhenmesser",
         "5 modifications pas encore dans l’altimètre"});

    const char *full = "The altimeter holds at most %n alarms.";
    add("alarms held", "HomePage", full, 0,
        {"The altimeter holds at most 0 alarms.", "Der Höhenmesser fasst höchstens 0 Alarme.",
         "L’altimètre contient au plus 0 alarme."});
    add("alarms held", "HomePage", full, 1,
        {"The altimeter holds at most 1 alarm.", "Der Höhenmesser fasst höchstens 1 Alarm.",
         "L’altimètre contient au plus 1 alarme."});
    add("alarms held", "HomePage", full, 2,
        {"The altimeter holds at most 2 alarms.", "Der Höhenmesser fasst höchstens 2 Alarme.",
         "L’altimètre contient au plus 2 alarmes."});
    add("alarms held", "HomePage", full, 5,
        {"The altimeter holds at most 5 alarms.", "Der Höhenmesser fasst höchstens 5 Alarme.",
         "L’altimètre contient au plus 5 alarmes."});

    // The lookup replaces only %n. The %1 is left for the caller to fill in, so it has to be still
    // there in each reading.
    const char *found = "%n altimeters found, on %1. Connect reads the first one that answers.";
    add("altimeters found", "ConnectScreen", found, 0,
        {"0 altimeters found, on %1. Connect reads the first one that answers.",
         "0 Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.",
         "0 altimètre trouvé, sur %1. «\u00a0Connecter\u00a0» lit le premier qui répond."});
    // The German noun is the same in singular and plural, so the German readings of this text
    // differ in the number alone.
    add("altimeters found", "ConnectScreen", found, 1,
        {"1 altimeter found, on %1. Connect reads the first one that answers.",
         "1 Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.",
         "1 altimètre trouvé, sur %1. «\u00a0Connecter\u00a0» lit le premier qui répond."});
    add("altimeters found", "ConnectScreen", found, 2,
        {"2 altimeters found, on %1. Connect reads the first one that answers.",
         "2 Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.",
         "2 altimètres trouvés, sur %1. «\u00a0Connecter\u00a0» lit le premier qui répond."});
    add("altimeters found", "ConnectScreen", found, 5,
        {"5 altimeters found, on %1. Connect reads the first one that answers.",
         "5 Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.",
         "5 altimètres trouvés, sur %1. «\u00a0Connecter\u00a0» lit le premier qui répond."});

    // More than the noun can change with the count: German has "weiterer Unterschied" for 1 and
    // "weitere Unterschiede" otherwise.
    const char *more = "and %n more differences";
    add("more differences", "OutcomeWording", more, 0,
        {"and 0 more differences", "und 0 weitere Unterschiede", "et 0 autre différence"});
    add("more differences", "OutcomeWording", more, 1,
        {"and 1 more difference", "und 1 weiterer Unterschied", "et 1 autre différence"});
    add("more differences", "OutcomeWording", more, 2,
        {"and 2 more differences", "und 2 weitere Unterschiede", "et 2 autres différences"});
    add("more differences", "OutcomeWording", more, 5,
        {"and 5 more differences", "und 5 weitere Unterschiede", "et 5 autres différences"});

    // Here the verb changes too, "there is" against "there are" and "es ist" against "es sind",
    // while the French "il y a" stays as it is.
    const char *inFile = "there are %n alarms; the altimeter takes at most %1";
    add("alarms in a file", "SettingsFile", inFile, 0,
        {"there are 0 alarms; the altimeter takes at most %1", "es sind 0 Alarme; der Höhenmesser fasst höchstens %1",
         "il y a 0 alarme\u00a0; l’altimètre en accepte au plus %1"});
    add("alarms in a file", "SettingsFile", inFile, 1,
        {"there is 1 alarm; the altimeter takes at most %1", "es ist 1 Alarm; der Höhenmesser fasst höchstens %1",
         "il y a 1 alarme\u00a0; l’altimètre en accepte au plus %1"});
    add("alarms in a file", "SettingsFile", inFile, 2,
        {"there are 2 alarms; the altimeter takes at most %1", "es sind 2 Alarme; der Höhenmesser fasst höchstens %1",
         "il y a 2 alarmes\u00a0; l’altimètre en accepte au plus %1"});
    add("alarms in a file", "SettingsFile", inFile, 5,
        {"there are 5 alarms; the altimeter takes at most %1", "es sind 5 Alarme; der Höhenmesser fasst höchstens %1",
         "il y a 5 alarmes\u00a0; l’altimètre en accepte au plus %1"});

    // The sentences after the count read the same for every count.
    const char *sent =
        "The altimeter's port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may "
        "hold its old settings, the new ones or part of them. Read it again before you jump.";
    // Starts at the colon, because everything before it may change with the count. It has to be a
    // QString, since two plain literals cannot be joined with +.
    const QString englishRest = ": the altimeter may hold its old settings, the new ones or part of them. Read it "
                                "again before you jump.";
    const QString germanRest = ": Der Höhenmesser hat jetzt vielleicht seine alten Einstellungen, die neuen oder "
                               "einen Teil davon. Lesen Sie ihn vor dem Sprung erneut aus.";
    // French sets a no-break space before the colon, so it belongs to this shared ending.
    const QString frenchRest = "\u00a0: l’altimètre peut contenir ses anciens réglages, les nouveaux ou une partie "
                               "d’entre eux. Relisez-le avant de sauter.";
    add("bytes sent", "HeadlessCommand", sent, 0,
        {"The altimeter's port is closed. %1 of the 0 bytes of the upload had been sent" + englishRest,
         "Der Anschluss des Höhenmessers ist geschlossen. %1 der 0 Bytes der Übertragung waren gesendet" + germanRest,
         "Le port de l’altimètre est fermé. %1 sur 0 octet de l’envoi était parti" + frenchRest});
    // German changes the wording around the number as well: "von 1 Byte" with "war", but "der 2
    // Bytes" with "waren".
    add("bytes sent", "HeadlessCommand", sent, 1,
        {"The altimeter's port is closed. %1 of the 1 byte of the upload had been sent" + englishRest,
         "Der Anschluss des Höhenmessers ist geschlossen. %1 von 1 Byte der Übertragung war gesendet" + germanRest,
         "Le port de l’altimètre est fermé. %1 sur 1 octet de l’envoi était parti" + frenchRest});
    // From 2 on the French form turns from "sur 1 octet" and "était parti" to "des 2 octets" and
    // "étaient partis".
    add("bytes sent", "HeadlessCommand", sent, 2,
        {"The altimeter's port is closed. %1 of the 2 bytes of the upload had been sent" + englishRest,
         "Der Anschluss des Höhenmessers ist geschlossen. %1 der 2 Bytes der Übertragung waren gesendet" + germanRest,
         "Le port de l’altimètre est fermé. %1 des 2 octets de l’envoi étaient partis" + frenchRest});
    add("bytes sent", "HeadlessCommand", sent, 5,
        {"The altimeter's port is closed. %1 of the 5 bytes of the upload had been sent" + englishRest,
         "Der Anschluss des Höhenmessers ist geschlossen. %1 der 5 Bytes der Übertragung waren gesendet" + germanRest,
         "Le port de l’altimètre est fermé. %1 des 5 octets de l’envoi étaient partis" + frenchRest});

    // The count is the upper limit of the range, and it alone selects the form: German has "1
    // Meter" but "0 Metern" and "2 Metern".
    const char *meters = "Altitude must be between 0 and %n meters";
    add("meters", "AlarmDetails", meters, 0,
        {"Altitude must be between 0 and 0 meters", "Die Höhe muss zwischen 0 und 0 Metern liegen",
         "L’altitude doit être comprise entre 0 et 0 mètre"});
    add("meters", "AlarmDetails", meters, 1,
        {"Altitude must be between 0 and 1 meter", "Die Höhe muss zwischen 0 und 1 Meter liegen",
         "L’altitude doit être comprise entre 0 et 1 mètre"});
    add("meters", "AlarmDetails", meters, 2,
        {"Altitude must be between 0 and 2 meters", "Die Höhe muss zwischen 0 und 2 Metern liegen",
         "L’altitude doit être comprise entre 0 et 2 mètres"});
    add("meters", "AlarmDetails", meters, 5,
        {"Altitude must be between 0 and 5 meters", "Die Höhe muss zwischen 0 und 5 Metern liegen",
         "L’altitude doit être comprise entre 0 et 5 mètres"});

    // "Fuß" does not change after a number, so both German forms read alike, while English goes
    // from "foot" to "feet".
    const char *feet = "Altitude must be between 0 and %n feet";
    add("feet", "AlarmDetails", feet, 0,
        {"Altitude must be between 0 and 0 feet", "Die Höhe muss zwischen 0 und 0 Fuß liegen",
         "L’altitude doit être comprise entre 0 et 0 pied"});
    add("feet", "AlarmDetails", feet, 1,
        {"Altitude must be between 0 and 1 foot", "Die Höhe muss zwischen 0 und 1 Fuß liegen",
         "L’altitude doit être comprise entre 0 et 1 pied"});
    add("feet", "AlarmDetails", feet, 2,
        {"Altitude must be between 0 and 2 feet", "Die Höhe muss zwischen 0 und 2 Fuß liegen",
         "L’altitude doit être comprise entre 0 et 2 pieds"});
    add("feet", "AlarmDetails", feet, 5,
        {"Altitude must be between 0 and 5 feet", "Die Höhe muss zwischen 0 und 5 Fuß liegen",
         "L’altitude doit être comprise entre 0 et 5 pieds"});

    const char *seconds = "Duration must be between 0 and %n seconds";
    add("seconds", "AlarmDetails", seconds, 0,
        {"Duration must be between 0 and 0 seconds", "Die Dauer muss zwischen 0 und 0 Sekunden liegen",
         "La durée doit être comprise entre 0 et 0 seconde"});
    add("seconds", "AlarmDetails", seconds, 1,
        {"Duration must be between 0 and 1 second", "Die Dauer muss zwischen 0 und 1 Sekunde liegen",
         "La durée doit être comprise entre 0 et 1 seconde"});
    add("seconds", "AlarmDetails", seconds, 2,
        {"Duration must be between 0 and 2 seconds", "Die Dauer muss zwischen 0 und 2 Sekunden liegen",
         "La durée doit être comprise entre 0 et 2 secondes"});
    add("seconds", "AlarmDetails", seconds, 5,
        {"Duration must be between 0 and 5 seconds", "Die Dauer muss zwischen 0 und 5 Sekunden liegen",
         "La durée doit être comprise entre 0 et 5 secondes"});
}

// Through the translations main() installs for the desktop's language, English included.
void TestUiLanguage::shouldCountInTheDesktopsLanguage()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(int, count);
    QFETCH(QStringList, readings);
    // This list has to keep the order of the readings column. With "fr" the index is 2, the third
    // reading. A language missing here gives -1, which the check below stops before it is used as
    // an index. A new language needs an entry here, a reading in each row and a row in
    // expectedTexts().
    const qsizetype language = QStringList({QString(), QStringLiteral("de"), QStringLiteral("fr")}).indexOf(m_language);
    QVERIFY(language >= 0);
    // The null argument means that the text has no disambiguating comment. The count does two
    // things: it selects the plural form and replaces %n.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(), nullptr, count),
             readings.at(language));
}

// Creates a QApplication, which the window needs, before any test code runs; initTestCase relies
// on it when it passes *qApp on.
QTEST_MAIN(TestUiLanguage)

#include "tst_uilanguage.moc"
