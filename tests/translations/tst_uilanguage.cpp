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
    QString found;
    QString upload;
    QString serialNumber;
    QString altitudeHeader;
    QString hardDeckHigh;
    QString qtCancel; // a text of Qt's own, from qtbase's translation
};

const QHash<QString, Expected> &expectedTexts()
{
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
    void initTestCase();
    void cleanup();

    void shouldOfferTheBuiltInTranslations();
    void shouldPickTheFirstLanguageTheToolSpeaks_data();
    void shouldPickTheFirstLanguageTheToolSpeaks();
    void shouldSpeakTheDesktopsLanguageOnTheConnectScreenAndThePage();
    void shouldKeepThePointInNumbersWhateverTheLanguage();

private:
    [[nodiscard]] const Expected &expected() const { return *expectedTexts().constFind(m_language); }
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_window.get(), name);
    }

    QString m_language;
    std::unique_ptr<MyApp> m_window;
};

void TestUiLanguage::initTestCase()
{
    m_language = qEnvironmentVariable("CORVANE_EXPECTED_LANGUAGE");
    QVERIFY2(expectedTexts().contains(m_language), "CORVANE_EXPECTED_LANGUAGE names no language of this test");
    // As main() does it: the translations from the desktop, then the numbers back to a point.
    QCOMPARE(UiLanguage::install(*qApp), m_language);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The window goes first: it may still hold an exchange on the link.
void TestUiLanguage::cleanup()
{
    m_window.reset();
    LinkFixture::cleanup();
}

void TestUiLanguage::shouldOfferTheBuiltInTranslations()
{
    QCOMPARE(UiLanguage::available(), QStringList({QStringLiteral("de"), QStringLiteral("fr")}));
}

void TestUiLanguage::shouldPickTheFirstLanguageTheToolSpeaks_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("picked");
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
    QCOMPARE(UiLanguage::pick(uiLanguages, {QStringLiteral("de"), QStringLiteral("fr")}), picked);
}

void TestUiLanguage::shouldSpeakTheDesktopsLanguageOnTheConnectScreenAndThePage()
{
    const Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"),
                                                  TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}}))};
    m_simulator.setScenario(scenario);
    m_window = std::make_unique<MyApp>(*m_alarms, *m_link);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QCOMPARE(find<QPushButton>("connectButton")->text(), expected().connect);
    QTRY_COMPARE(find<QLabel>("connectStatus")->text(), expected().found);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected().qtCancel);

    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(find<QPushButton>("uploadButton")->text(), expected().upload);
    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), expected().serialNumber);
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(), expected().altitudeHeader);
    QCOMPARE(find<QComboBox>("hardDeckSpeedCombo")->currentText(), expected().hardDeckHigh);
    // In every language the duration keeps its point.
    QCOMPARE(model->index(0, AlarmTableModel::DurationColumn).data().toString(), QStringLiteral("1.3"));
}

// German numbers are written with a comma, by the C library as by QLocale::system(); the tool's are not.
void TestUiLanguage::shouldKeepThePointInNumbersWhateverTheLanguage()
{
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    QCOMPARE(Units::formatDuration(1250), QStringLiteral("1.3"));
    QCOMPARE(Units::parseRealNumber(QStringLiteral("1.5")), std::optional<double>(1.5));
}

QTEST_MAIN(TestUiLanguage)

#include "tst_uilanguage.moc"
