/*
 * Exercises writing and reading of settings files against real files in a temporary directory that
 * init() makes afresh for each run of a test. Settings start as a built altimeter message decoded
 * by an AlarmProvider, or as goodSettings(), pass through SettingsFile::write and
 * SettingsFile::read, and are compared as values, bytes or outgoing frames. Refusals arrive as
 * SettingsFileError and are compared by their message text. goodFile() and goodSettings() describe
 * the same content and must change together; the helpers after them alter single fields for the
 * table rows. Two tests change process-wide state, the locale and the file size limit, and put it
 * back before checking results.
 */
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsFile.h"
#include "core/settingsFileError.h"
#include "settingsMessage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <clocale>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// QTest::addColumn and QFETCH carry row values through Qt's metatype system, so the types used as
// columns are declared to it here.
Q_DECLARE_METATYPE(SavedSettings)
Q_DECLARE_METATYPE(TestMessage::Header)
Q_DECLARE_METATYPE(QList<TestMessage::Slot>)

namespace {
// What a settings file's name may stand for besides a file.
enum class NotAFile
{
    Pipe,
    PipeWithAWriter,
    Device,
    LinkToADevice,
    LinkToAPipe
};
} // namespace
// The macro specializes a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(NotAFile)

namespace {

using TestMessage::Header;
using TestMessage::key;
using TestMessage::settingsMessage;
using TestMessage::Slot;

// Serial 1234, firmware 01 02 03 04, metric units, climb beeps off, hard deck speed High, 300 jumps.
const Header workedExampleHeader{1234, QByteArray::fromHex("01020304"), true, false, true, 300};
// A Slot lists altitude, tone, volume, duration. The file orders the same values as altitude,
// duration, tone, volume, so Slot{1000, 3, 128, 1500} becomes altitude 1000, duration 1500, tone
// 3, volume 128 in workedExampleFile.
const QList<Slot> workedExampleSlots{Slot{1000, 3, 128, 1500}, Slot{300, 0, 255, 2000}};

// The same altimeter holding other options and other alarms: what Open replaces.
QByteArray otherStateOf(Header header)
{
    // Flipping each option, rather than setting fixed values, makes the result differ from any
    // header passed in. An option that applying a file failed to set would then show up in the
    // frame. Serial number, firmware ID and jump count stay as they were.
    header.metricUnits = !header.metricUnits;
    header.climbBeeps = !header.climbBeeps;
    header.hardDeckSpeedHigh = !header.hardDeckSpeedHigh;
    return settingsMessage(header, {Slot{1234, 5, 6, 789}});
}

// The text may leave out the milliseconds, but needs its offset to name a fixed instant. Text that
// does not parse gives an invalid QDateTime, not an error.
QDateTime moment(const char *iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs);
}

// A valid file, as a hand-edited or older one might look, for the bad-file rows to spoil one field at a time.
QJsonObject goodFile()
{
    // The three alarms are equal, so a textual replace on the JSON changes all three at once, and
    // an error message then names alarm 1 as the first one met.
    QJsonObject alarm{{"altitude", 1000}, {"duration", 1500}, {"tone", 3}, {"volume", 128}};
    return QJsonObject{
        {"format", "corvane-classic-settings"},
        {"version", "1.0"},
        {"savedAt", "2026-05-01T12:30:00+02:00"},
        {"altimeter", QJsonObject{{"serialNumber", 1234}, {"firmwareId", "01020304"}, {"jumpCount", 300}}},
        {"options", QJsonObject{{"metricUnits", true}, {"climbBeeps", false}, {"hardDeckSpeedHigh", true}}},
        {"alarms", QJsonArray{alarm, alarm, alarm}},
    };
}

// The values that reading goodFile() must give, field for field. The true in each Alarm has no
// counterpart in the JSON; it is expected of alarms that come from a file.
SavedSettings goodSettings()
{
    SavedSettings settings;
    settings.metricUnits = true;
    settings.climbBeeps = false;
    settings.hardDeckSpeedHigh = true;
    settings.alarms = {Alarm{1000, 3, 128, true, 1500}, Alarm{1000, 3, 128, true, 1500},
                       Alarm{1000, 3, 128, true, 1500}};
    settings.serialNumber = 1234;
    settings.firmwareId = QByteArray::fromHex("01020304");
    settings.jumpCount = 300;
    settings.savedAt = moment("2026-05-01T12:30:00+02:00");
    return settings;
}

// toJson() indents by default and puts one space after the colon. Rows that replace text such as
// "altitude": 1000 depend on that spacing; with compact output the replace would find nothing and
// the row would test an unchanged file.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// Returns a changed copy, since the object is taken by value. An undefined value removes the key,
// while QJsonValue::Null stays in the file as a null, so the rows can tell a missing field from a
// null one.
QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined()) {
        object.remove(key);
    } else {
        object.insert(key, value);
    }
    return object;
}

// Changes one field inside a top-level object such as "options". The inner object is a copy, so it
// is put back into the file after the change.
QByteArray withMember(const QString &object, const QString &key, const QJsonValue &value)
{
    const QJsonObject file = goodFile();
    return json(with(file, object, with(file.value(object).toObject(), key, value)));
}

// Alarm number counts from 1, as in the messages.
QJsonObject withAlarmField(QJsonObject file, int number, const QString &key, const QJsonValue &value)
{
    // The array is a copy as well: alarm 3 is changed at index 2, and then the whole array
    // replaces the old one. The number must lie between 1 and the count of alarms, which is 3 for
    // goodFile().
    QJsonArray alarms = file.value(QLatin1String("alarms")).toArray();
    alarms[number - 1] = with(alarms[number - 1].toObject(), key, value);
    return with(file, QStringLiteral("alarms"), alarms);
}

QByteArray withAlarm(int number, const QString &key, const QJsonValue &value)
{
    return json(withAlarmField(goodFile(), number, key, value));
}

// A file in which the number marked by 987654321 is spelled as a hand-edited file might spell it.
QByteArray spelled(const QByteArray &marked, const QByteArray &asWritten)
{
    // A QJsonValue holds a number's value and not its spelling, so forms such as 7.0E+4 can only
    // be put in as text afterwards. The marker must occur nowhere else in the file.
    // QByteArray::replace() works in place, hence the copy.
    return QByteArray(marked).replace("987654321", asWritten);
}

// Altitudes rise by 100 from 0, so 20 alarms end at 1900 and 21 at 2000. Being distinct, they also
// show whether the order of the alarms is kept.
QByteArray withAlarmCount(int count)
{
    QJsonArray alarms;
    for (int i = 0; i < count; ++i) {
        alarms.append(QJsonObject{{"altitude", 100 * i}, {"duration", 1000}, {"tone", 0}, {"volume", 1}});
    }
    return json(with(goodFile(), QStringLiteral("alarms"), alarms));
}

// A failing QVERIFY or QCOMPARE returns from this helper only; the failure is recorded, but the
// calling test runs on. The file is flushed and closed when it goes out of scope, before the
// caller reads the path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file, so this suits
// comparisons with contents known not to be empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs an action with the signature of SettingsFile::write and turns its refusal into a value, so
// that a test can restore state before it checks. No error gives nullopt, which stays distinct
// from an error with an empty message. Other exception types pass through.
std::optional<QString> errorOf(void (*action)(const QString &, const SavedSettings &), const QString &path,
                               const SavedSettings &settings)
{
    try {
        action(path, settings);
    } catch (const SettingsFileError &error) {
        return error.message();
    }
    return std::nullopt;
}

// The worked example of the settings message, as a settings file.
const char *const workedExampleFile = R"({
  "format": "corvane-classic-settings",
  "version": "1.0",
  "savedAt": "2026-05-01T12:30:00.000+02:00",
  "altimeter": {
    "serialNumber": 1234,
    "firmwareId": "01020304",
    "jumpCount": 300
  },
  "options": {
    "metricUnits": true,
    "climbBeeps": false,
    "hardDeckSpeedHigh": true
  },
  "alarms": [
    {"altitude": 1000, "duration": 1500, "tone": 3, "volume": 128},
    {"altitude": 300, "duration": 2000, "tone": 0, "volume": 255}
  ]
}
)";

} // namespace

// Each _data slot supplies the rows for the slot of the same name without the suffix, and Qt Test
// pairs them by that name, so the two must be renamed together.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row. The _data
    // functions run ahead of it, so they hold file names and contents but no paths in the
    // directory.
    void init();

    void shouldGiveTheIdenticalFrameAfterSaveOpenAndApply_data();
    void shouldGiveTheIdenticalFrameAfterSaveOpenAndApply();
    void shouldWriteTheFormatAsDescribed();
    void shouldWriteTheSameBytesInACommaLocale();
    void shouldAcceptWhatTheAltimeterAndTheEditorAccept_data();
    void shouldAcceptWhatTheAltimeterAndTheEditorAccept();
    void shouldRefuseABadFileWithItsFirstProblemAndChangeNothing_data();
    void shouldRefuseABadFileWithItsFirstProblemAndChangeNothing();
    void shouldRefuseAFileThatCannotBeRead();
    void shouldRefuseWhatIsNotAFileAtOnce_data();
    void shouldRefuseWhatIsNotAFileAtOnce();
    void shouldReadNoMoreThanTheLargestFile_data();
    void shouldReadNoMoreThanTheLargestFile();
    void shouldRefuseToWriteWhatCouldNotBeOpenedAgain_data();
    void shouldRefuseToWriteWhatCouldNotBeOpenedAgain();
    void shouldLeaveTheOldFileWhenAWriteFails();
    void shouldLeaveTheOldFileWhenTheFolderIsGone();

private:
    // Replaced by init(). Destroying the old QTemporaryDir removes its directory and files, so one
    // row's leftovers cannot affect the next, and directory listings start out empty.
    std::optional<QTemporaryDir> m_dir;
};

void TestSettingsFile::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestSettingsFile::shouldGiveTheIdenticalFrameAfterSaveOpenAndApply_data()
{
    QTest::addColumn<Header>("header");
    QTest::addColumn<QList<Slot>>("alarmSlots");

    QTest::newRow("worked example") << workedExampleHeader << workedExampleSlots;
    QTest::newRow("no alarms, every option off")
        << Header{0, QByteArray::fromHex("00000000"), false, false, false, 0} << QList<Slot>{};
    QTest::newRow("every option on, every field at its top")
        << Header{65535, QByteArray::fromHex("ffffffff"), true, true, true, 65535}
        << QList<Slot>{Slot{65535, 255, 255, 65535}};
    QTest::newRow("altitudes above the editor's")
        << Header{1234, QByteArray::fromHex("01020304"), true, false, false, 300}
        << QList<Slot>{Slot{8001, 3, 128, 1500}, Slot{65535, 0, 255, 2000}};

    // Twenty alarms in no order, with the altitudes and tones an altimeter can hold beyond the editor's.
    QList<Slot> twenty;
    for (int i = 0; i < 20; ++i) {
        // Altitudes climb by 3797 to 64549 at i = 17 and then wrap: 18 * 3797 = 68346, less 65536,
        // gives 2810, a low alarm after the highest ones. That is what makes the list unsorted.
        // Tone, volume and duration stay within their 8 and 16 bits without wrapping.
        twenty.append(Slot{(i * 3797) % 65536, (i * 13) % 256, 255 - i, (i * 3331) % 65536});
    }
    // The first and last slots are overwritten with the extremes, so the limits are tried at both
    // ends of a full list.
    twenty[0] = Slot{0, 12, 0, 0};
    twenty[19] = Slot{65535, 255, 255, 65535};
    QTest::newRow("twenty unsorted alarms at the limits")
        << Header{258, QByteArray::fromHex("a1b2c3d4"), false, true, false, 1} << twenty;
}

// Follows one altimeter state all the way round: message, provider, SavedSettings, file,
// SavedSettings, second provider, frame. Comparing the outgoing frames covers what the altimeter
// would be sent, beyond the equality of the settings in between.
void TestSettingsFile::shouldGiveTheIdenticalFrameAfterSaveOpenAndApply()
{
    QFETCH(Header, header);
    QFETCH(QList<Slot>, alarmSlots);
    AlarmProvider original(key);
    original.updateReceivedMessage(settingsMessage(header, alarmSlots));
    const SavedSettings saved =
        SavedSettings::fromDeviceSettings(*original.deviceSettings(), moment("2026-12-16T02:10:00.123+01:00"));
    const QString path = m_dir->filePath(QStringLiteral("jump.json"));

    SettingsFile::write(path, saved);
    const SavedSettings opened = SettingsFile::read(path);
    AlarmProvider page(key);
    // The second provider starts from the opposite options and one unrelated alarm. Had it started
    // from the same message, an applySavedSettings() that did nothing would pass.
    page.updateReceivedMessage(otherStateOf(header));
    page.applySavedSettings(opened);

    // Compared before the frames, so that a loss in the file is told apart from a loss in applying
    // it. The 123 milliseconds and the +01:00 offset of the save time pass through the file too.
    QCOMPARE(opened, saved);
    QCOMPARE(page.createMessageFromSettings().toHex(), original.createMessageFromSettings().toHex());
}

// Compares the written text as a whole, so key order, indentation, the one-line alarms and the
// final newline are part of the format. The time is passed without milliseconds and still has to
// be written with .000.
void TestSettingsFile::shouldWriteTheFormatAsDescribed()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(settingsMessage(workedExampleHeader, workedExampleSlots));
    const QString path = m_dir->filePath(QStringLiteral("example.json"));

    SettingsFile::write(
        path, SavedSettings::fromDeviceSettings(*provider.deviceSettings(), moment("2026-05-01T12:30:00+02:00")));

    QCOMPARE(QString::fromUtf8(readBytes(path)), QString::fromUtf8(workedExampleFile));
}

void TestSettingsFile::shouldWriteTheSameBytesInACommaLocale()
{
    const QString cPath = m_dir->filePath(QStringLiteral("c.json"));
    const QString commaPath = m_dir->filePath(QStringLiteral("comma.json"));
    SavedSettings settings = goodSettings();
    // Five-digit values are the ones a locale could group: German writes 65535 as 65.535, which
    // JSON would read as a fraction.
    settings.alarms[1] = Alarm{65535, 255, 255, true, 65535};
    SettingsFile::write(cPath, settings);

    // With a null pointer setlocale() only reports the current locale. The text it points to may
    // be overwritten by the next call, so it is copied into a string before the locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const QLocale previousDefault;
    // Where the C library lacks the German locale, Qt's own default still is one with a comma.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // From here until the locales are restored nothing may use QCOMPARE or QVERIFY, because a
    // failing one returns at once and would leave later tests in the German locale. Errors are
    // kept in a variable and checked afterwards.
    std::optional<QString> error = errorOf(&SettingsFile::write, commaPath, settings);
    SavedSettings opened;
    try {
        opened = SettingsFile::read(commaPath);
    } catch (const SettingsFileError &e) {
        error = e.message();
    }
    QLocale::setDefault(previousDefault);
    std::setlocale(LC_ALL, previous.c_str());

    QCOMPARE(error, std::nullopt);
    QCOMPARE(readBytes(commaPath), readBytes(cPath));
    QCOMPARE(opened, settings);
    const QJsonObject alarm = QJsonDocument::fromJson(readBytes(commaPath))["alarms"][1].toObject();
    // Checks with Qt's own parser, apart from SettingsFile::read, that the value is a JSON number
    // and not text. toInteger() gives 0 for a number with a fraction, so a grouped 65.535 would
    // fail the next line.
    QVERIFY(alarm["altitude"].isDouble());
    QCOMPARE(alarm["duration"].toInteger(), 65535);
}

void TestSettingsFile::shouldAcceptWhatTheAltimeterAndTheEditorAccept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SavedSettings>("expected");

    const SavedSettings good = goodSettings();
    SavedSettings lowest = good;
    // The second alarm is index 1 here and number 2 in withAlarmField(). The alarms around it keep
    // their usual values, so a value landing in the wrong alarm shows as well.
    lowest.alarms[1] = Alarm{0, 0, 0, true, 0};
    QJsonObject file = goodFile();
    for (const char *field : {"altitude", "duration", "tone", "volume"}) {
        file = withAlarmField(file, 2, QLatin1String(field), 0);
    }
    QTest::newRow("lowest values") << json(file) << lowest;

    SavedSettings highest = good;
    highest.alarms[1] = Alarm{65535, 255, 255, true, 65535};
    file = withAlarmField(goodFile(), 2, QStringLiteral("altitude"), 65535);
    file = withAlarmField(file, 2, QStringLiteral("duration"), 65535);
    file = withAlarmField(file, 2, QStringLiteral("tone"), 255);
    file = withAlarmField(file, 2, QStringLiteral("volume"), 255);
    QTest::newRow("highest values") << json(file) << highest;
    SavedSettings aboveTheEditor = good;
    aboveTheEditor.alarms[2].altitude = 8001;
    QTest::newRow("altitude above the editor's") << withAlarm(3, QStringLiteral("altitude"), 8001) << aboveTheEditor;

    SavedSettings twenty = good;
    twenty.alarms.clear();
    for (int i = 0; i < 20; ++i) {
        // Must follow the formula in withAlarmCount(), since this is the expected reading of that
        // file: altitude 100 * i, tone 0, volume 1, duration 1000.
        twenty.alarms.append(Alarm{100 * i, 0, 1, true, 1000});
    }
    QTest::newRow("twenty alarms") << withAlarmCount(20) << twenty;
    SavedSettings none = good;
    none.alarms.clear();
    QTest::newRow("no alarms") << withAlarmCount(0) << none;

    // One unknown field stands at the top level and one inside an alarm, because both kinds of
    // object have to tolerate extras.
    file = with(goodFile(), QStringLiteral("comment"), QStringLiteral("wingsuit"));
    file = withAlarmField(file, 1, QStringLiteral("name"), QStringLiteral("break off"));
    QTest::newRow("unknown fields") << json(file) << good;
    // Only the major number decides: 1.9 is accepted like 1.0, while 2.0 and 0.9 are refused in
    // the bad-file rows.
    QTest::newRow("newer minor version") << json(with(goodFile(), QStringLiteral("version"), QStringLiteral("1.9")))
                                         << good;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + json(goodFile()) << good;
    QTest::newRow("upper case firmware ID")
        << withMember(QStringLiteral("altimeter"), QStringLiteral("firmwareId"), QStringLiteral("0A0B0C0D")) << [&] {
               SavedSettings upper = good;
               upper.firmwareId = QByteArray::fromHex("0a0b0c0d");
               return upper;
           }();
    // Replaces the altitude in all three alarms. 1.0e3 is 1000, so a number counts as whole by its
    // value and not by its spelling.
    QTest::newRow("whole number with an exponent")
        << QByteArray(json(goodFile())).replace("\"altitude\": 1000", "\"altitude\": 1.0e3") << good;
}

// Nothing here catches a SettingsFileError, so a file refused by mistake ends the row as an
// unhandled exception.
void TestSettingsFile::shouldAcceptWhatTheAltimeterAndTheEditorAccept()
{
    QFETCH(QByteArray, content);
    QFETCH(SavedSettings, expected);
    const QString path = m_dir->filePath(QStringLiteral("good.json"));
    writeBytes(path, content);

    QCOMPARE(SettingsFile::read(path), expected);
}

void TestSettingsFile::shouldRefuseABadFileWithItsFirstProblemAndChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Holds only the middle of the message. The test puts the file name before it and the full
    // stop after it.
    QTest::addColumn<QString>("problem");

    const QString alarms = QStringLiteral("alarms");
    const QString options = QStringLiteral("options");
    const QString altimeter = QStringLiteral("altimeter");

    QTest::newRow("empty") << QByteArray() << "it is not JSON (illegal value at character 0)";
    QTest::newRow("not JSON") << QByteArray("altitude=1000\n") << "it is not JSON (illegal value at character 1)";
    // The first 100 bytes end inside the document, so the parser gives up exactly where the text
    // stops, at character 100.
    QTest::newRow("cut short") << json(goodFile()).left(100) << "it is not JSON (unterminated object at character 100)";
    // Valid JSON whose top level is not an object gets the same message as an object with a
    // missing or foreign format name.
    QTest::newRow("a list") << QByteArray("[]") << "it is not a Corvane Classic settings file";
    QTest::newRow("no format name") << json(with(goodFile(), QStringLiteral("format"), QJsonValue::Undefined))
                                    << "it is not a Corvane Classic settings file";
    QTest::newRow("another format name") << json(with(goodFile(), QStringLiteral("format"),
                                                      QStringLiteral("corvane-classic-log")))
                                         << "it is not a Corvane Classic settings file";
    QTest::newRow("newer major version") << json(with(goodFile(), QStringLiteral("version"), QStringLiteral("2.0")))
                                         << "it was saved by a newer version of Corvane Classic (file format 2.0)";
    QTest::newRow("older major version") << json(with(goodFile(), QStringLiteral("version"), QStringLiteral("0.9")))
                                         << "its file format 0.9 is not one this version of Corvane Classic reads";
    QTest::newRow("version as a number") << json(with(goodFile(), QStringLiteral("version"), 1))
                                         << "\"version\" must be a text such as \"1.0\"";
    QTest::newRow("no version") << json(with(goodFile(), QStringLiteral("version"), QJsonValue::Undefined))
                                << "\"version\" is missing";
    QTest::newRow("no time") << json(with(goodFile(), QStringLiteral("savedAt"), QJsonValue::Undefined))
                             << "\"savedAt\" is missing";
    QTest::newRow("time in words") << json(with(goodFile(), QStringLiteral("savedAt"), QStringLiteral("yesterday")))
                                   << "\"savedAt\" must be a date and time";
    QTest::newRow("no altimeter") << json(with(goodFile(), altimeter, QJsonValue::Undefined))
                                  << "\"altimeter\" is missing";
    QTest::newRow("serial number past 16 bits") << withMember(altimeter, QStringLiteral("serialNumber"), 65536)
                                                << "\"altimeter.serialNumber\" must be between 0 and 65535, not 65536";
    QTest::newRow("short firmware ID") << withMember(altimeter, QStringLiteral("firmwareId"), QStringLiteral("010203"))
                                       << "\"altimeter.firmwareId\" must be 8 hexadecimal digits";
    // The text holds eight good digits and then a newline. In a Perl-style regular expression, $
    // also matches before a final newline, so a pattern ending in $ would let this one through.
    QTest::newRow("firmware ID with a line break")
        << withMember(altimeter, QStringLiteral("firmwareId"), QStringLiteral("01020304\n"))
        << "\"altimeter.firmwareId\" must be 8 hexadecimal digits";
    QTest::newRow("jump count as text") << withMember(altimeter, QStringLiteral("jumpCount"), QStringLiteral("300"))
                                        << "\"altimeter.jumpCount\" must be a whole number";
    QTest::newRow("options a list") << json(with(goodFile(), options, QJsonArray())) << "\"options\" must be an object";
    QTest::newRow("metric units as 1") << withMember(options, QStringLiteral("metricUnits"), 1)
                                       << "\"options.metricUnits\" must be true or false";
    QTest::newRow("no hard deck speed") << withMember(options, QStringLiteral("hardDeckSpeedHigh"),
                                                      QJsonValue::Undefined)
                                        << "\"options.hardDeckSpeedHigh\" is missing";
    QTest::newRow("no alarms") << json(with(goodFile(), alarms, QJsonValue::Undefined)) << "\"alarms\" is missing";
    QTest::newRow("alarms an object") << json(with(goodFile(), alarms, QJsonObject())) << "\"alarms\" must be a list";
    QTest::newRow("21 alarms") << withAlarmCount(21) << "there are 21 alarms; the altimeter takes at most 20";
    // The first entry is a good alarm, so the message must give the place of the bad one: index 1,
    // counted as alarm 2.
    QTest::newRow("alarm a number") << json(with(goodFile(), alarms, QJsonArray{goodFile()["alarms"][0], 1000}))
                                    << "alarm 2 must be an object";
    QTest::newRow("no altitude") << withAlarm(2, QStringLiteral("altitude"), QJsonValue::Undefined)
                                 << "alarm 2: \"altitude\" is missing";
    QTest::newRow("altitude past 16 bits") << withAlarm(3, QStringLiteral("altitude"), 65536)
                                           << "alarm 3: \"altitude\" must be between 0 and 65535 meters, not 65536";
    QTest::newRow("altitude below zero") << withAlarm(1, QStringLiteral("altitude"), -1)
                                         << "alarm 1: \"altitude\" must be between 0 and 65535 meters, not -1";
    QTest::newRow("altitude with a fraction")
        << withAlarm(1, QStringLiteral("altitude"), 1000.5) << "alarm 1: \"altitude\" must be a whole number";
    QTest::newRow("altitude as text") << withAlarm(1, QStringLiteral("altitude"), QStringLiteral("1000"))
                                      << "alarm 1: \"altitude\" must be a whole number";
    QTest::newRow("duration past 16 bits")
        << withAlarm(2, QStringLiteral("duration"), 65536)
        << "alarm 2: \"duration\" must be between 0 and 65535 milliseconds, not 65536";
    QTest::newRow("tone past 8 bits") << withAlarm(2, QStringLiteral("tone"), 256)
                                      << "alarm 2: \"tone\" must be between 0 and 255, not 256";
    QTest::newRow("tone below zero") << withAlarm(2, QStringLiteral("tone"), -1)
                                     << "alarm 2: \"tone\" must be between 0 and 255, not -1";
    QTest::newRow("volume past 8 bits") << withAlarm(1, QStringLiteral("volume"), 256)
                                        << "alarm 1: \"volume\" must be between 0 and 255, not 256";
    // A null is a field that is present with the wrong type, so the message differs from the "is
    // missing" one that an undefined value gives.
    QTest::newRow("volume null") << withAlarm(1, QStringLiteral("volume"), QJsonValue::Null)
                                 << "alarm 1: \"volume\" must be a whole number";
    // Far beyond any integer type, so the range has to be checked on the double; converting to an
    // integer first would lose the value the message quotes.
    QTest::newRow("huge altitude") << withAlarm(1, QStringLiteral("altitude"), 1e20)
                                   << "alarm 1: \"altitude\" must be between 0 and 65535 meters, not 1e+20";
    // Numbers are quoted by their value, in the shortest text that reads back as it, whatever the file's spelling.
    const QByteArray markedAltitude = withAlarm(2, QStringLiteral("altitude"), 987654321);
    QTest::newRow("altitude near the largest double")
        << spelled(markedAltitude, "1e308") << "alarm 2: \"altitude\" must be between 0 and 65535 meters, not 1e+308";
    QTest::newRow("altitude with a plus exponent") << spelled(markedAltitude, "7.0E+4")
                                                   << "alarm 2: \"altitude\" must be between 0 and 65535 meters, "
                                                      "not 70000";
    QTest::newRow("altitude of forty digits") << spelled(markedAltitude, "1" + QByteArray(39, '0'))
                                              << "alarm 2: \"altitude\" must be between 0 and 65535 meters, not 1e+39";
    // 1e23 has no exact double. Printed with 17 significant digits it reads
    // 9.9999999999999992e+22, so this row fails unless the shortest text that reads back is
    // chosen.
    QTest::newRow("altitude of twenty-four digits")
        << spelled(markedAltitude, "1" + QByteArray(23, '0'))
        << "alarm 2: \"altitude\" must be between 0 and 65535 meters, not 1e+23";
    // The fraction is 300 zeros long but adds nothing, so the number is the whole 70000. It is
    // refused for its range and not for having a fraction.
    QTest::newRow("jump count with a long fraction of zeros")
        << spelled(withMember(altimeter, QStringLiteral("jumpCount"), 987654321), "70000." + QByteArray(300, '0'))
        << "\"altimeter.jumpCount\" must be between 0 and 65535, not 70000";
    QTest::newRow("serial number below zero, spelled with an exponent")
        << spelled(withMember(altimeter, QStringLiteral("serialNumber"), 987654321), "-1e0")
        << "\"altimeter.serialNumber\" must be between 0 and 65535, not -1";
    // With a repeated key the last value counts: 3e2 is quoted as 300, and the 1e3 before it is
    // dropped. All three alarms get the pair, and alarm 1 is reported as the first.
    QTest::newRow("the later of two volumes")
        << QByteArray(json(goodFile())).replace("\"volume\": 128", "\"volume\": 1e3, \"volume\": 3e2")
        << "alarm 1: \"volume\" must be between 0 and 255, not 300";
    QTest::newRow("tone under an escaped key")
        << QByteArray(json(goodFile())).replace("\"tone\": 3", "\"t\\u006fne\": 3E3")
        << "alarm 1: \"tone\" must be between 0 and 255, not 3000";
    QTest::newRow("volume after a text holding brackets and quotes")
        << spelled(QByteArray(json(withAlarmField(goodFile(), 3, QStringLiteral("volume"), 987654321)))
                       .replace("\"format\"", "\"note\": \"a ] } \\\" , [ {\", \"format\""),
                   "2.56e2")
        << "alarm 3: \"volume\" must be between 0 and 255, not 256";
    // A version text of 102 characters is quoted with its middle replaced by an ellipsis, which
    // keeps the message short whatever the file holds.
    QTest::newRow("newer major version with a long minor")
        << json(with(goodFile(), QStringLiteral("version"), QStringLiteral("2.") + QString(100, QLatin1Char('9'))))
        << QStringLiteral(
               "it was saved by a newer version of Corvane Classic (file format 2.9999999999\u202699999999)");

    // Alarm 3 has a bad altitude and alarm 2 a bad volume. Altitude is checked before volume
    // within an alarm, yet alarm 2 wins, so each alarm is finished before the next is looked at.
    QJsonObject twoProblems = withAlarmField(goodFile(), 3, QStringLiteral("altitude"), 70000);
    twoProblems = withAlarmField(twoProblems, 2, QStringLiteral("volume"), 300);
    QTest::newRow("the earlier alarm first")
        << json(twoProblems) << "alarm 2: \"volume\" must be between 0 and 255, not 300";
    // Now both problems are in alarm 1. The volume is spoiled first in the code, but the missing
    // altitude is reported, so the order of the checks decides.
    twoProblems = withAlarmField(goodFile(), 1, QStringLiteral("volume"), 300);
    twoProblems = withAlarmField(twoProblems, 1, QStringLiteral("altitude"), QJsonValue::Undefined);
    QTest::newRow("the earlier field first") << json(twoProblems) << "alarm 1: \"altitude\" is missing";
    QTest::newRow("the options before the alarms")
        << json(with(with(goodFile(), options, QJsonValue::Undefined), alarms, QJsonObject()))
        << "\"options\" is missing";
}

// read() is evaluated before applySavedSettings() is entered, so its exception leaves the page
// alone. The frame, the selected alarm and the changed signal are each checked to confirm that.
void TestSettingsFile::shouldRefuseABadFileWithItsFirstProblemAndChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString path = m_dir->filePath(QStringLiteral("bad.json"));
    writeBytes(path, content);
    AlarmProvider page(key);
    page.updateReceivedMessage(settingsMessage(Header{1, QByteArray::fromHex("0a0b0c0d"), true, false, false, 16},
                                               {Slot{3000, 1, 2, 3}, Slot{2000, 4, 5, 6}}));
    page.selectAlarm(1);
    const QByteArray frame = page.createMessageFromSettings();
    // Created after the message and the selection are in place, so signals from that preparation
    // are not counted.
    QSignalSpy spy(&page, &AlarmProvider::changed);

    QString shown;
    try {
        page.applySavedSettings(SettingsFile::read(path));
    } catch (const SettingsFileError &error) {
        shown = error.message();
    }

    // The message names the file without its folder, although read() was given the full path.
    QCOMPARE(shown, QStringLiteral("Cannot open \"bad.json\": %1.").arg(problem));
    QCOMPARE(page.createMessageFromSettings(), frame);
    QCOMPARE(page.selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(spy.count(), 0);
}

void TestSettingsFile::shouldRefuseAFileThatCannotBeRead()
{
    const auto messageOf = [](const QString &path) {
        try {
            (void)SettingsFile::read(path);
        } catch (const SettingsFileError &error) {
            return error.message();
        }
        // An empty text stands for a file that was read without error, which matches none of the
        // expected messages.
        return QString();
    };
    QCOMPARE(messageOf(m_dir->filePath(QStringLiteral("gone.json"))),
             QStringLiteral("Cannot open \"gone.json\": No such file or directory."));

    // A film chosen by mistake is not read into memory whole.
    const QString large = m_dir->filePath(QStringLiteral("jump.mp4"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Resizing lengthens the file with zero bytes without writing them from here. Zeros are not
    // JSON either, but the expected text is the one for a foreign file, so size is judged before
    // parsing.
    QVERIFY(file.resize(SettingsFile::largestFile + 1));
    file.close();
    QCOMPARE(messageOf(large), QStringLiteral("Cannot open \"jump.mp4\": it is not a Corvane Classic settings file."));
}

void TestSettingsFile::shouldRefuseWhatIsNotAFileAtOnce_data()
{
    QTest::addColumn<NotAFile>("kind");
    QTest::addColumn<QString>("name");

    QTest::newRow("a pipe nobody writes to") << NotAFile::Pipe << "pipe.json";
    QTest::newRow("a pipe holding a settings file") << NotAFile::PipeWithAWriter << "pipe.json";
    QTest::newRow("an endless device") << NotAFile::Device << "zero";
    // The message must name the link the user chose and not the target, so the expected name here
    // is the link's own.
    QTest::newRow("a link to an endless device") << NotAFile::LinkToADevice << "zero.json";
    QTest::newRow("a link to a pipe") << NotAFile::LinkToAPipe << "linked.json";
}

void TestSettingsFile::shouldRefuseWhatIsNotAFileAtOnce()
{
    QFETCH(NotAFile, kind);
    QFETCH(QString, name);
    // pipe is where the FIFO is made and path is what gets read. They are the same for the two
    // plain pipe rows and differ for the link to a pipe.
    const QString pipe = m_dir->filePath(QStringLiteral("pipe.json"));
    QString path = m_dir->filePath(name);
    int writer = -1;
    switch (kind) {
    case NotAFile::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        break;
    case NotAFile::PipeWithAWriter: {
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Read and write, so that this end opens without waiting for a reader and keeps the pipe from ending.
        writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
        const QByteArray content = json(goodFile());
        // The pipe holds a complete good file, so a refusal can come only from the kind of file
        // and not from its content. With O_NONBLOCK the write returns instead of waiting if the
        // pipe has no room.
        QCOMPARE(::write(writer, content.constData(), content.size()), content.size());
        break;
    }
    case NotAFile::Device:
        path = QStringLiteral("/dev/zero");
        break;
    case NotAFile::LinkToADevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case NotAFile::LinkToAPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, path));
        break;
    }

    // std::launch::async is needed to get a thread of its own; a deferred call would not start
    // until get(), and the wait could not time out. The path is captured by copy for that thread.
    auto reading = std::async(std::launch::async, [path]() -> QString {
        try {
            (void)SettingsFile::read(path);
        } catch (const SettingsFileError &error) {
            return error.message();
        }
        return QString();
    });
    const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Give a reader stuck on the pipe its end, so that the failure is reported instead of hanging the run.
        const int late = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Without a reader on the pipe, or without a pipe at all, this non-blocking open fails and
        // there is nothing to close.
        if (late >= 0) {
            ::close(late);
        }
    }
    // Closed before get(), because this end keeps the pipe from ending, and a reader stuck on it
    // would never see the end of its input.
    if (writer >= 0) {
        ::close(writer);
    }
    // Waits for the thread to finish, as the future's destructor would do anyway. The timeout is
    // therefore checked only after it.
    const QString shown = reading.get();

    QVERIFY2(answered, "the reader waited on what is not a file");
    QCOMPARE(shown, QStringLiteral("Cannot open \"%1\": it is a device or a pipe, not a file.").arg(name));
}

void TestSettingsFile::shouldReadNoMoreThanTheLargestFile_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");

    // Qt Test compares the type of a streamed value with its column, so largestFile has to be a
    // qint64 to match the one declared here.
    QTest::newRow("at the largest") << SettingsFile::largestFile << true;
    QTest::newRow("one byte more") << SettingsFile::largestFile + 1 << false;
}

void TestSettingsFile::shouldReadNoMoreThanTheLargestFile()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    // A good file padded with spaces, which JSON allows, up to the size.
    QByteArray content = json(goodFile());
    // Brings the content to exactly the wanted size. Both rows differ by a single trailing space,
    // so nothing but the length can decide between them.
    content.append(size - content.size(), ' ');
    const QString path = m_dir->filePath(QStringLiteral("padded.json"));
    writeBytes(path, content);

    QString shown;
    SavedSettings read;
    try {
        read = SettingsFile::read(path);
    } catch (const SettingsFileError &error) {
        shown = error.message();
    }

    if (accepted) {
        QCOMPARE(shown, QString());
        QCOMPARE(read, goodSettings());
    } else {
        QCOMPARE(shown, QStringLiteral("Cannot open \"padded.json\": it is not a Corvane Classic settings file."));
    }
}

// The expected texts are the ones the reading side gives for the same faults, so both directions
// have to keep to the same limits and wording.
void TestSettingsFile::shouldRefuseToWriteWhatCouldNotBeOpenedAgain_data()
{
    QTest::addColumn<SavedSettings>("settings");
    QTest::addColumn<QString>("problem");

    // No settings message carries these, and a file holding them would be refused when opened.
    SavedSettings settings = goodSettings();
    settings.alarms[1].altitude = 65536;
    QTest::newRow("altitude past 16 bits")
        << settings << "alarm 2: \"altitude\" must be between 0 and 65535 meters, not 65536";
    settings = goodSettings();
    settings.alarms[0].duration = -1;
    QTest::newRow("duration below zero") << settings
                                         << "alarm 1: \"duration\" must be between 0 and 65535 milliseconds, not -1";
    settings = goodSettings();
    settings.alarms[2].tone = 256;
    QTest::newRow("tone past 8 bits") << settings << "alarm 3: \"tone\" must be between 0 and 255, not 256";
    settings = goodSettings();
    settings.jumpCount = 65536;
    QTest::newRow("jump count past 16 bits")
        << settings << "\"altimeter.jumpCount\" must be between 0 and 65535, not 65536";
    settings = goodSettings();
    // Starts from three alarms and adds copies of the first until there are 21, one more than the
    // limit. The copies are valid, so only the count is at fault.
    while (settings.alarms.size() < 21) {
        settings.alarms.append(settings.alarms.first());
    }
    QTest::newRow("21 alarms") << settings << "there are 21 alarms; the altimeter takes at most 20";
    settings = goodSettings();
    // Three bytes remain, which would be written as six hexadecimal digits instead of eight.
    settings.firmwareId.chop(1);
    QTest::newRow("short firmware ID") << settings << "\"altimeter.firmwareId\" must be 8 hexadecimal digits";
    settings = goodSettings();
    settings.savedAt = QDateTime();
    QTest::newRow("no time") << settings << "\"savedAt\" must be a date and time";
}

void TestSettingsFile::shouldRefuseToWriteWhatCouldNotBeOpenedAgain()
{
    QFETCH(SavedSettings, settings);
    QFETCH(QString, problem);
    const QString path = m_dir->filePath(QStringLiteral("wingsuit.json"));
    // Known content in the target shows that the settings are checked before the old file is
    // touched; opening it for writing first would have emptied it.
    writeBytes(path, "old");

    QCOMPARE(errorOf(&SettingsFile::write, path, settings),
             std::optional<QString>(QStringLiteral("Cannot save \"wingsuit.json\": %1.").arg(problem)));
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TestSettingsFile::shouldLeaveTheOldFileWhenAWriteFails()
{
    const QString path = m_dir->filePath(QStringLiteral("belly.json"));
    SettingsFile::write(path, goodSettings());
    const QByteArray old = readBytes(path);
    SavedSettings changed = goodSettings();
    // Makes the new content differ from the old, so a replaced file could not pass the comparison
    // of bytes below.
    changed.alarms[0].altitude = 2000;

    // The file system refuses the new file part of the way through, as a full disk would.
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges. 100 bytes is less than the settings need.
    small.rlim_cur = 100;
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, whose text is the "File too large" expected
    // below.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<QString> error = errorOf(&SettingsFile::write, path, changed);
    // The limit holds for the whole process, test output included, so it is lifted before anything
    // is checked. The signal handler goes back after it, while no write can exceed the small limit
    // any more.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(error.value_or(QString()), QStringLiteral("Cannot save \"belly.json\": File too large."));
    QCOMPARE(readBytes(path), old);
    // Hidden files are listed too, so a partly written temporary file left beside the old one
    // would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("belly.json")});
}

void TestSettingsFile::shouldLeaveTheOldFileWhenTheFolderIsGone()
{
    // The folder "gone" is never created inside the fresh directory, so no file can be made there.
    const QString path = m_dir->filePath(QStringLiteral("gone/tandem.json"));

    const std::optional<QString> error = errorOf(&SettingsFile::write, path, goodSettings());

    QVERIFY(error);
    // Only the beginning is compared, with the file name and without its folder; the reason after
    // the colon is left open.
    QVERIFY2(error->startsWith(QStringLiteral("Cannot save \"tandem.json\": ")), qPrintable(*error));
    QVERIFY(!QFile::exists(path));
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
