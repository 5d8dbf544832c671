/*
 * Runs the headless commands list, read, write and test inside the test process against simulated
 * ports, and checks the exit status, the text or JSON output and what reached the ports. A test
 * calls run() with the arguments a user would type, then compares the Run it returns with the
 * simulator's record, with held() for the settings an altimeter has, and with backups(). init()
 * gives every data row a new folder and a default pair of ports, so files and backups of one row
 * do not reach the next. Files to upload are mostly built from held() and changed in a few fields,
 * so the expected differences are known.
 */
#include "cli/exitStatus.h"
#include "cli/headlessCommand.h"
#include "core/backupStore.h"
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsFile.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sstream>

namespace {

using Port = SimulatorControl::Port;
using Behaviour = SimulatorControl::Behaviour;

// Several expected messages below spell out /dev/ttyUSB0 instead of using this constant, so a new
// name here has to be carried over to them.
const QString altimeterPort = QStringLiteral("/dev/ttyUSB0");
const QString secondAltimeterPort = QStringLiteral("/dev/ttyUSB1");
const QString plainPort = QStringLiteral("/dev/ttyS0");

// The serial number is the part that tells two simulated altimeters apart. The two alarms are
// altitude, tone, volume and duration: 1700 m, tone 3, volume 128, 1500 ms, then 900 m, tone 0,
// volume 255, 2000 ms. Expected texts and altitudes in the upload and difference tests rest on
// these numbers and on climbBeeps being on.
QByteArray altimeterMessage(int serialNumber)
{
    TestMessage::Header header;
    header.serialNumber = serialNumber;
    header.climbBeeps = true;
    return TestMessage::settingsMessage(header, {{1700, 3, 128, 1500}, {900, 0, 255, 2000}});
}

// An AlarmList holds pointers, and comparing two of them would compare addresses. Copying the
// alarms out lets QCOMPARE compare their contents, in order.
QList<Alarm> values(const AlarmList &alarms)
{
    QList<Alarm> list;
    for (const AlarmPtr &alarm : alarms) {
        list.append(*alarm);
    }
    return list;
}

// What a command wrote and answered.
struct Run
{
    int status = -1;
    QString out;
    QString errors;
};

} // namespace

// Qt Test calls the private slots by name: a slot with the suffix _data fills the table for the
// slot of the same name, which then runs once for each row. The fixture supplies setPorts() and
// m_simulator.
class TestHeadlessCommand : public LinkFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void shouldListTheAltimetersWithoutOpeningAnyPort_data();
    void shouldListTheAltimetersWithoutOpeningAnyPort();
    void shouldReadTheSettingsInTheSettingsFileFormat_data();
    void shouldReadTheSettingsInTheSettingsFileFormat();
    void shouldOnlyTalkToTheNamedPort_data();
    void shouldOnlyTalkToTheNamedPort();
    void shouldUploadOnlyWhenAllowed_data();
    void shouldUploadOnlyWhenAllowed();
    void shouldUploadNothingWhenTheAltimeterHoldsTheFile();
    void shouldRefuseABadFileWithoutTouchingTheAltimeter();
    void shouldSayWhenNoAltimeterIsThere_data();
    void shouldSayWhenNoAltimeterIsThere();
    void shouldReportAnUploadTheAltimeterDidNotKeep();
    void shouldPlayOnlyTonesWithinTheEditorsLimits_data();
    void shouldPlayOnlyTonesWithinTheEditorsLimits();
    void shouldRefuseWrongUsage_data();
    void shouldRefuseWrongUsage();
    void shouldShowProgressOnlyOnATerminal_data();
    void shouldShowProgressOnlyOnATerminal();
    void shouldLeaveAPortAnotherProgramHoldsAlone_data();
    void shouldLeaveAPortAnotherProgramHoldsAlone();
    void shouldTellWhetherTheUploadWentOutWhole_data();
    void shouldTellWhetherTheUploadWentOutWhole();
    void shouldAnswerEveryMistakeWithOneJsonObject_data();
    void shouldAnswerEveryMistakeWithOneJsonObject();
    void shouldGiveTheDifferencesAsData();
    void shouldSayAsMuchAsAsked_data();
    void shouldSayAsMuchAsAsked();
    void shouldTakeADashForStandardOutput();

private:
    // The two flags are separate because a shell can redirect the streams separately: terminal
    // decides whether a question can be put to the user, errorsOnATerminal whether progress is
    // shown.
    Run run(const QStringList &arguments, bool terminal = false, const std::string &answer = {},
            bool errorsOnATerminal = false);
    [[nodiscard]] QString writeFile(const SavedSettings &settings);
    [[nodiscard]] static QJsonObject onlyObject(const QString &out);
    // Asks the simulator directly, not the command, so it is an independent view of what the
    // altimeter on that port has stored.
    [[nodiscard]] DeviceSettings held(const QString &port) const;
    [[nodiscard]] QStringList backups() const { return BackupStore().backups(); }

    // Replaced by init() before each row; destroying the old QTemporaryDir deletes its folder with
    // the files in it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestHeadlessCommand::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Classic"));
}

// Takes the place of the fixture's init() in Qt Test's eyes, so it has to call that one itself,
// and does so before it touches the ports.
void TestHeadlessCommand::init()
{
    LinkFixture::init();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The backups go into this test's own data folder, never the user's.
    qputenv("XDG_DATA_HOME", m_folder->path().toLocal8Bit());
    // The ordinary port comes first, so a command that simply took the first port it found would
    // fail the tests that keep this default.
    setPorts({SimulatorControl::ordinaryPort(plainPort),
              SimulatorControl::altimeter(altimeterPort, altimeterMessage(2417))});
}

// Plays the part of main(): it puts the program name in front of the arguments, and string streams
// stand in for the standard ones. An empty answer is an input already at its end, as when the user
// closes it without typing.
Run TestHeadlessCommand::run(const QStringList &arguments, bool terminal, const std::string &answer,
                             bool errorsOnATerminal)
{
    std::ostringstream out;
    std::ostringstream errors;
    std::istringstream in(answer);
    const HeadlessConsole console{out, errors, in, terminal, errorsOnATerminal};
    Run result;
    result.status = HeadlessCommand::runArguments(QStringList{QStringLiteral("corvane-classic")} + arguments, console);
    result.out = QString::fromStdString(out.str());
    result.errors = QString::fromStdString(errors.str());
    return result;
}

// Uses one fixed name in the test's folder, so a second call in the same test replaces the first
// file.
QString TestHeadlessCommand::writeFile(const SavedSettings &settings)
{
    const QString path = m_folder->filePath(QStringLiteral("season.json"));
    SettingsFile::write(path, settings);
    return path;
}

// Parses the whole output as one document. Text before or after the object, or a second object, is
// a parse error and gives an empty object, so the comparisons that follow fail on missing values.
QJsonObject TestHeadlessCommand::onlyObject(const QString &out)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {};
    }
    return document.object();
}

DeviceSettings TestHeadlessCommand::held(const QString &port) const
{
    return AlarmProvider::decodeMessage(m_simulator.settings(port));
}

void TestHeadlessCommand::shouldListTheAltimetersWithoutOpeningAnyPort_data()
{
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QStringList>("altimeters");
    QTest::addColumn<int>("status");

    // Finding nothing has an exit status of its own, so a script can tell it from a list with
    // entries without reading the output.
    QTest::newRow("none") << QList<Port>{SimulatorControl::ordinaryPort(plainPort)} << QStringList{}
                          << ExitStatus::noAltimeter;
    QTest::newRow("one") << QList<Port>{SimulatorControl::ordinaryPort(plainPort),
                                        SimulatorControl::altimeter(altimeterPort)}
                         << QStringList{altimeterPort} << ExitStatus::done;
    QTest::newRow("two") << QList<Port>{SimulatorControl::altimeter(altimeterPort),
                                        SimulatorControl::ordinaryPort(plainPort),
                                        SimulatorControl::altimeter(secondAltimeterPort)}
                         << QStringList{altimeterPort, secondAltimeterPort} << ExitStatus::done;
}

void TestHeadlessCommand::shouldListTheAltimetersWithoutOpeningAnyPort()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QStringList, altimeters);
    QFETCH(int, status);
    setPorts(ports);

    const Run plain = run({QStringLiteral("list")});
    QCOMPARE(plain.status, status);
    for (const QString &altimeter : altimeters) {
        QVERIFY2(plain.out.contains(altimeter), qPrintable(plain.out));
    }
    // An ordinary port must not be named at all, not even as one that was passed over.
    QVERIFY2(!plain.out.contains(plainPort), qPrintable(plain.out));
    // Standard error has text exactly when no altimeter was found: with one or two listed it stays
    // empty, with none it must say something.
    QCOMPARE(plain.errors.isEmpty(), !altimeters.isEmpty());

    const Run json = run({QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(json.status, status);
    const QJsonObject object = onlyObject(json.out);
    QCOMPARE(object.value(QStringLiteral("command")).toString(), QStringLiteral("list"));
    QStringList listed;
    for (const QJsonValue &value : object.value(QStringLiteral("altimeters")).toArray()) {
        listed.append(value.toString());
    }
    // Compares the order as well as the names; in the row with two altimeters the ordinary port
    // between them is skipped.
    QCOMPARE(listed, altimeters);
    // The fallback of -1 keeps a missing value from reading as 0, which a plain toInt() would
    // return. The same fallback is used for exit statuses further down.
    QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), status);

    // Read after both runs, so it covers the text form and the JSON form together.
    const SimulatorControl::Record record = m_simulator.record();
    for (auto it = record.ports.cbegin(); it != record.ports.cend(); ++it) {
        QCOMPARE(it.value().opens, 0);
    }
}

void TestHeadlessCommand::shouldReadTheSettingsInTheSettingsFileFormat_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("standard output") << false;
    QTest::newRow("file") << true;
}

void TestHeadlessCommand::shouldReadTheSettingsInTheSettingsFileFormat()
{
    QFETCH(bool, toFile);
    // Both rows end with a file at this path: --output makes the command write it, and otherwise
    // the test saves the captured output there. The checks after that are the same for both.
    const QString path = m_folder->filePath(QStringLiteral("read.json"));
    const Run result =
        toFile ? run({QStringLiteral("read"), QStringLiteral("--output"), path}) : run({QStringLiteral("read")});
    QCOMPARE(result.status, ExitStatus::done);
    if (!toFile) {
        // Standard output is the file itself, so that `read > file` makes one.
        QFile file(path);
        // The file object goes out of scope at the end of this branch, which closes and flushes it
        // before SettingsFile::read() opens the same path.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(result.out.toUtf8());
    } else {
        // With --output, standard output is free for a message, which has to say where the
        // settings went.
        QVERIFY2(result.out.contains(path), qPrintable(result.out));
    }
    const SavedSettings saved = SettingsFile::read(path);
    const DeviceSettings altimeter = held(altimeterPort);
    QCOMPARE(saved.serialNumber, altimeter.serialNumber);
    QCOMPARE(saved.firmwareId, altimeter.firmwareId);
    QCOMPARE(saved.jumpCount, altimeter.jumpCount);
    QCOMPARE(saved.climbBeeps, altimeter.climbBeeps);
    QCOMPARE(saved.alarms, values(*altimeter.alarms));
    // A backup belongs to an upload; reading alone leaves none.
    QVERIFY(backups().isEmpty());
}

void TestHeadlessCommand::shouldOnlyTalkToTheNamedPort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("serialNumber");

    // The second altimeter is tried as well as the first, because a command that ignored --port
    // and took the first one would still pass the other row.
    QTest::newRow("the second altimeter") << secondAltimeterPort << ExitStatus::done << 1234;
    QTest::newRow("the first altimeter") << altimeterPort << ExitStatus::done << 2417;
    // A serial number of -1 marks the rows that expect a refusal. An ordinary port and a missing
    // port get the same exit status.
    QTest::newRow("a port that is no altimeter") << plainPort << ExitStatus::noAltimeter << -1;
    QTest::newRow("a port that is not there") << QStringLiteral("/dev/ttyACM7") << ExitStatus::noAltimeter << -1;
}

void TestHeadlessCommand::shouldOnlyTalkToTheNamedPort()
{
    QFETCH(QString, port);
    QFETCH(int, status);
    QFETCH(int, serialNumber);
    setPorts({SimulatorControl::altimeter(altimeterPort, altimeterMessage(2417)),
              SimulatorControl::ordinaryPort(plainPort),
              SimulatorControl::altimeter(secondAltimeterPort, altimeterMessage(1234))});

    const Run result = run({QStringLiteral("read"), QStringLiteral("--port"), port, QStringLiteral("--json")});
    QCOMPARE(result.status, status);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), status);
    // The serial number shows which altimeter really answered; the port name in the output alone
    // would only repeat the argument.
    if (serialNumber >= 0) {
        QCOMPARE(object.value(QStringLiteral("port")).toString(), port);
        const QJsonObject altimeter =
            object.value(QStringLiteral("settings")).toObject().value(QStringLiteral("altimeter")).toObject();
        QCOMPARE(altimeter.value(QStringLiteral("serialNumber")).toInt(), serialNumber);
    } else {
        QVERIFY2(!result.errors.isEmpty(), "a refusal says why");
    }
    const SimulatorControl::Record record = m_simulator.record();
    // Looks at every port but the named one. What was written to the named port is left out, since
    // reading an altimeter needs a request to it.
    for (auto it = record.ports.cbegin(); it != record.ports.cend(); ++it) {
        if (it.key() != port) {
            QVERIFY2(it.value().written.isEmpty(), qPrintable(it.key() + QLatin1String(" was written to")));
        }
    }
}

void TestHeadlessCommand::shouldUploadOnlyWhenAllowed_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("uploaded");

    // This row has a terminal but no answer to give: a dry run has to finish without asking.
    QTest::newRow("dry run") << QStringList{QStringLiteral("--dry-run")} << true << QString() << ExitStatus::done
                             << false;
    // --yes stands in for the answer, so the upload goes ahead although nobody can be asked.
    QTest::newRow("yes, no terminal") << QStringList{QStringLiteral("--yes")} << false << QString() << ExitStatus::done
                                      << true;
    // A "y" is waiting in the input, yet the command must refuse: without a terminal, input is not
    // taken as consent. The status is that of wrong usage, because --yes was needed.
    QTest::newRow("no terminal, no yes") << QStringList{} << false << QStringLiteral("y\n") << ExitStatus::usage
                                         << false;
    QTest::newRow("terminal, answered y") << QStringList{} << true << QStringLiteral("y\n") << ExitStatus::done << true;
    QTest::newRow("terminal, answered n")
        << QStringList{} << true << QStringLiteral("n\n") << ExitStatus::cancelled << false;
    // The input ends before any answer, which counts as a no and not as the default of going on.
    QTest::newRow("terminal, no answer") << QStringList{} << true << QString() << ExitStatus::cancelled << false;
}

void TestHeadlessCommand::shouldUploadOnlyWhenAllowed()
{
    QFETCH(QStringList, options);
    QFETCH(bool, terminal);
    QFETCH(QString, answer);
    QFETCH(int, status);
    QFETCH(bool, uploaded);

    // Taken before the run, because held() gives the new settings once an upload has been kept.
    const DeviceSettings before = held(altimeterPort);
    SavedSettings file = SavedSettings::fromDeviceSettings(before, QDateTime::currentDateTime());
    // The file comes from another altimeter: its counters must not reach this one.
    file.serialNumber = 99;
    file.jumpCount = 5;
    // The altimeter starts with climb beeps on, so this gives the line "Climb Beeps: On → Off"
    // checked below.
    file.climbBeeps = false;
    file.alarms = {Alarm{1500, 2, 200, true, 1000}, Alarm{600, 5, 90, true, 3000}};
    const QString path = writeFile(file);

    const Run result = run(QStringList{QStringLiteral("write"), path} + options, terminal, answer.toStdString());
    QCOMPARE(result.status, status);
    // The differences in the review's words come first, whatever follows.
    QVERIFY2(result.out.contains(QStringLiteral("Climb Beeps: On → Off")), qPrintable(result.out));
    // Paired as the window's review pairs them: no alarm at another altitude is called the same one, edited.
    QVERIFY2(result.out.contains(QStringLiteral("  Alarm removed: 1700 m, 1.5 s, tone 3, volume 128\n"
                                                "  Alarm added: 1500 m, 1.0 s, tone 2, volume 200\n"
                                                "  Alarm removed: 900 m, 2.0 s, tone 0, volume 255\n"
                                                "  Alarm added: 600 m, 3.0 s, tone 5, volume 90\n")),
             qPrintable(result.out));
    // The question is written to standard error, which keeps standard output free of it. It
    // appears under three conditions at once: a terminal, no --yes and no --dry-run. The row
    // without a terminal therefore must not show it, although it has an answer ready.
    QCOMPARE(result.errors.contains(QStringLiteral("[y/N]")),
             terminal && !options.contains(QStringLiteral("--yes")) && !options.contains(QStringLiteral("--dry-run")));

    const DeviceSettings after = held(altimeterPort);
    if (uploaded) {
        QCOMPARE(values(*after.alarms), file.alarms);
        QCOMPARE(after.climbBeeps, false);
        // The file asked for serial number 99 and 5 jumps; the altimeter's own identity and
        // counters have to survive the upload.
        QCOMPARE(after.serialNumber, before.serialNumber);
        QCOMPARE(after.jumpCount, before.jumpCount);
        QCOMPARE(after.firmwareId, before.firmwareId);
        // The way back: what the altimeter held before, in the backup folder.
        const QStringList kept = backups();
        // Exactly one: a second backup would mean that the settings were saved twice for a single
        // upload.
        QCOMPARE(kept.size(), 1);
        const SavedSettings backup = SettingsFile::read(QDir(BackupStore().folder()).filePath(kept.constFirst()));
        QCOMPARE(backup.alarms, values(*before.alarms));
        QCOMPARE(backup.serialNumber, before.serialNumber);
    } else {
        QCOMPARE(values(*after.alarms), values(*before.alarms));
        QCOMPARE(after.climbBeeps, before.climbBeeps);
        QVERIFY(backups().isEmpty());
        // Equal settings would not reveal an upload that wrote back what was already there, so the
        // bytes sent to the port are searched as well.
        QVERIFY(!m_simulator.record().ports.value(altimeterPort).written.contains(char(0x33)));
    }
}

void TestHeadlessCommand::shouldUploadNothingWhenTheAltimeterHoldsTheFile()
{
    // Re-sorted only: the same alarms in another order are no change to the user.
    const DeviceSettings before = held(altimeterPort);
    SavedSettings file = SavedSettings::fromDeviceSettings(before, QDateTime::currentDateTime());
    // The two alarms now run from 900 m to 1700 m instead of downwards, with nothing else touched.
    std::reverse(file.alarms.begin(), file.alarms.end());
    const Run result =
        run({QStringLiteral("write"), writeFile(file), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(result.status, ExitStatus::done);
    const QJsonObject object = onlyObject(result.out);
    QVERIFY(object.value(QStringLiteral("changes")).toArray().isEmpty());
    // The fallback is the wrong answer, true, so a missing "uploaded" fails the test instead of
    // passing for false.
    QCOMPARE(object.value(QStringLiteral("uploaded")).toBool(true), false);
    QVERIFY(backups().isEmpty());
    // One byte is all the port may have received. It is the request that reads the altimeter,
    // which the command needs before it can tell that there is nothing to change.
    QCOMPARE(m_simulator.record().ports.value(altimeterPort).written, QByteArray(1, char(0x31)));
}

void TestHeadlessCommand::shouldRefuseABadFileWithoutTouchingTheAltimeter()
{
    const QString path = m_folder->filePath(QStringLiteral("wingsuit.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid JSON that names the format but carries no settings, so the refusal has to come from
    // the contents and not from a syntax error.
    file.write(R"({"format": "corvane-classic-settings", "version": "1.0"})");
    // Closing flushes the text to disk; without it the command could read an empty file.
    file.close();

    const Run result = run({QStringLiteral("write"), path, QStringLiteral("--yes")});
    QCOMPARE(result.status, ExitStatus::fileRefused);
    QVERIFY2(result.errors.contains(QStringLiteral("wingsuit.json")), qPrintable(result.errors));
    // No opening at all, not just no writing: the file has to be judged before the command turns
    // to the port.
    QCOMPARE(m_simulator.record().ports.value(altimeterPort).opens, 0);
}

void TestHeadlessCommand::shouldSayWhenNoAltimeterIsThere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("read") << QStringList{QStringLiteral("read")};
    // The file name here is a marker. Qt Test builds the table before it calls init() for a row,
    // so the folder the file will live in does not exist yet; the test puts the real path in its
    // place.
    QTest::newRow("write") << QStringList{QStringLiteral("write"), QStringLiteral("season.json"),
                                          QStringLiteral("--yes")};
    QTest::newRow("test") << QStringList{
        QStringLiteral("test"), QStringLiteral("--tone"),   QStringLiteral("3"),  QStringLiteral("--duration"),
        QStringLiteral("1500"), QStringLiteral("--volume"), QStringLiteral("128")};
}

void TestHeadlessCommand::shouldSayWhenNoAltimeterIsThere()
{
    QFETCH(QStringList, arguments);
    if (arguments.contains(QStringLiteral("season.json"))) {
        // Has to happen before setPorts() takes the altimeter away, since the settings for the
        // file come from it. With a valid file in place, the missing altimeter is the one reason
        // left for a refusal.
        arguments[1] = writeFile(SavedSettings::fromDeviceSettings(held(altimeterPort), QDateTime::currentDateTime()));
    }
    setPorts({SimulatorControl::ordinaryPort(plainPort)});
    const Run result = run(arguments);
    QCOMPARE(result.status, ExitStatus::noAltimeter);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.errors.contains(QStringLiteral("No altimeter is plugged in.")), qPrintable(result.errors));
    QVERIFY(backups().isEmpty());
}

// An altimeter that takes the upload but still has its old settings when read again must not be
// reported as a success.
void TestHeadlessCommand::shouldReportAnUploadTheAltimeterDidNotKeep()
{
    setPorts({SimulatorControl::zelkPort(altimeterPort, SimulatorControl::Behaviour::KeepsOldSettings)});
    const DeviceSettings before = held(altimeterPort);
    SavedSettings file = SavedSettings::fromDeviceSettings(before, QDateTime::currentDateTime());
    // One additional alarm is enough to make the file differ, so that the command really uploads.
    file.alarms.append(Alarm{300, 1, 200, true, 2000});

    const Run result =
        run({QStringLiteral("write"), writeFile(file), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(result.status, ExitStatus::notConfirmed);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("outcome")).toString(), QStringLiteral("notKept"));
    QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), ExitStatus::notConfirmed);
    // The message compares what was sent with what the altimeter has now. The alarm at 300 m was
    // sent and is not there, so it is described as removed.
    QVERIFY2(result.errors.contains(QStringLiteral("Alarm removed: 300 m")), qPrintable(result.errors));
    // The backup is written before the outcome is known, so it exists even though the upload did
    // not last.
    QCOMPARE(backups().size(), 1);
}

// The values are strings because the command line delivers text; that allows rows such as "three"
// and "1500.5", which a numeric column could not hold. The rows sit on the limits and one step
// beyond: tone 0 to 7, duration 1 to 10000 ms, volume up to 255.
void TestHeadlessCommand::shouldPlayOnlyTonesWithinTheEditorsLimits_data()
{
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("sent");

    const QByteArray nothing;
    QTest::newRow("lowest") << "0"
                            << "1"
                            << "0" << ExitStatus::done
                            << QByteArray::fromHex("32000001"
                                                   "00");
    // After the command byte 32 come the tone, the duration as two bytes with the high one first,
    // and the volume: tone 7 is 07, 10000 ms is 0x2710 and so 27 10, volume 255 is ff.
    QTest::newRow("highest") << "7"
                             << "10000"
                             << "255" << ExitStatus::done << QByteArray::fromHex("32072710ff");
    QTest::newRow("tone below") << "-1"
                                << "1500"
                                << "128" << ExitStatus::usage << nothing;
    QTest::newRow("tone above") << "8"
                                << "1500"
                                << "128" << ExitStatus::usage << nothing;
    QTest::newRow("no sound") << "3"
                              << "0"
                              << "128" << ExitStatus::usage << nothing;
    QTest::newRow("duration above") << "3"
                                    << "10001"
                                    << "128" << ExitStatus::usage << nothing;
    QTest::newRow("volume above") << "3"
                                  << "1500"
                                  << "256" << ExitStatus::usage << nothing;
    QTest::newRow("not a number") << "three"
                                  << "1500"
                                  << "128" << ExitStatus::usage << nothing;
    QTest::newRow("a fraction") << "3"
                                << "1500.5"
                                << "128" << ExitStatus::usage << nothing;
}

void TestHeadlessCommand::shouldPlayOnlyTonesWithinTheEditorsLimits()
{
    QFETCH(QString, tone);
    QFETCH(QString, duration);
    QFETCH(QString, volume);
    QFETCH(int, status);
    QFETCH(QByteArray, sent);

    const Run result = run({QStringLiteral("test"), QStringLiteral("--tone"), tone, QStringLiteral("--duration"),
                            duration, QStringLiteral("--volume"), volume});
    QCOMPARE(result.status, status);
    const QByteArray written = m_simulator.record().ports.value(altimeterPort).written;
    // Connect's request, then the test command, or nothing at all for a refused one.
    QCOMPARE(written.mid(1), sent);
    // Needed beside the line above: mid(1) of a single byte is empty too, so a refused tone that
    // still sent Connect's request would go unnoticed there.
    QCOMPARE(written.isEmpty(), sent.isEmpty());
}

void TestHeadlessCommand::shouldRefuseWrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("write without a file") << QStringList{QStringLiteral("write")};
    QTest::newRow("test without a tone") << QStringList{QStringLiteral("test"), QStringLiteral("--duration"),
                                                        QStringLiteral("1500"), QStringLiteral("--volume"),
                                                        QStringLiteral("128")};
    // The option exists, but for other commands; giving it to one that has no use for it is an
    // error and is not ignored.
    QTest::newRow("list with a port") << QStringList{QStringLiteral("list"), QStringLiteral("--port"), altimeterPort};
    QTest::newRow("read with --yes") << QStringList{QStringLiteral("read"), QStringLiteral("--yes")};
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("read"), QStringLiteral("--force")};
    QTest::newRow("one argument too many") << QStringList{QStringLiteral("read"), QStringLiteral("extra")};
}

void TestHeadlessCommand::shouldRefuseWrongUsage()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.status, ExitStatus::usage);
    QVERIFY(result.out.isEmpty());
    // A usage error points the user to the help text, and it does so on standard error while
    // standard output stays empty.
    QVERIFY2(result.errors.contains(QStringLiteral("--help")), qPrintable(result.errors));
    QVERIFY(m_simulator.record().ports.value(altimeterPort).written.isEmpty());
}

void TestHeadlessCommand::shouldShowProgressOnlyOnATerminal_data()
{
    QTest::addColumn<bool>("errorsOnATerminal");
    QTest::newRow("terminal") << true;
    QTest::newRow("log file") << false;
}

void TestHeadlessCommand::shouldShowProgressOnlyOnATerminal()
{
    QFETCH(bool, errorsOnATerminal);
    SavedSettings file = SavedSettings::fromDeviceSettings(held(altimeterPort), QDateTime::currentDateTime());
    // Flipping one setting gives the command something to upload; an unchanged file would end
    // early, without the progress line about uploading.
    file.hardDeckSpeedHigh = !file.hardDeckSpeedHigh;
    // The third argument stays false in both rows, so progress is shown to depend on where
    // standard error goes and not on whether the command can ask questions.
    const Run result =
        run({QStringLiteral("write"), writeFile(file), QStringLiteral("--yes")}, false, {}, errorsOnATerminal);
    QCOMPARE(result.status, ExitStatus::done);
    QCOMPARE(result.errors.contains(QStringLiteral("Looking for the altimeter")), errorsOnATerminal);
    QCOMPARE(result.errors.contains(QStringLiteral("Uploading to the altimeter on /dev/ttyUSB0")), errorsOnATerminal);
    // Progress never mixes into the output a script reads.
    QVERIFY2(!result.out.contains(QStringLiteral("Looking")), qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("confirmed the new settings")), qPrintable(result.out));
}

void TestHeadlessCommand::shouldLeaveAPortAnotherProgramHoldsAlone_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("anotherAltimeter");
    QTest::addColumn<int>("status");

    const QStringList tone{QStringLiteral("test"),       QStringLiteral("--tone"), QStringLiteral("3"),
                           QStringLiteral("--duration"), QStringLiteral("1500"),   QStringLiteral("--volume"),
                           QStringLiteral("128")};
    QTest::newRow("read") << QStringList{QStringLiteral("read")} << false << ExitStatus::noAltimeter;
    QTest::newRow("write") << QStringList{QStringLiteral("write"), QStringLiteral("FILE"), QStringLiteral("--yes")}
                           << false << ExitStatus::noAltimeter;
    QTest::newRow("test") << tone << false << ExitStatus::noAltimeter;
    // Naming the port rules out a detour: the second altimeter is free, but the command must fail
    // and not talk to it instead.
    QTest::newRow("read, named port") << QStringList{QStringLiteral("read"), QStringLiteral("--port"), altimeterPort}
                                      << true << ExitStatus::noAltimeter;
    // Without a named port the busy altimeter is passed over and the free one is read.
    QTest::newRow("read, another altimeter free") << QStringList{QStringLiteral("read")} << true << ExitStatus::done;
}

void TestHeadlessCommand::shouldLeaveAPortAnotherProgramHoldsAlone()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, anotherAltimeter);
    QFETCH(int, status);
    if (arguments.contains(QStringLiteral("FILE"))) {
        // Built while the ports from init() are still in place. FILE in the table is a marker like
        // season.json earlier, replaced by the real path once the folder exists.
        SavedSettings file = SavedSettings::fromDeviceSettings(held(altimeterPort), QDateTime::currentDateTime());
        // The file has to differ from the altimeter's settings; otherwise an upload that was never
        // tried would prove nothing about the held port.
        file.climbBeeps = !file.climbBeeps;
        arguments.replace(arguments.indexOf(QStringLiteral("FILE")), writeFile(file));
    }
    Port taken = SimulatorControl::altimeter(altimeterPort, altimeterMessage(2417));
    taken.heldByAnotherProgram = true;
    QList<Port> ports{taken};
    if (anotherAltimeter) {
        ports.append(SimulatorControl::altimeter(secondAltimeterPort, altimeterMessage(1234)));
    }
    setPorts(ports);

    const Run result = run(arguments + QStringList{QStringLiteral("--json")});
    QCOMPARE(result.status, status);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), status);
    if (status == ExitStatus::done) {
        QCOMPARE(object.value(QStringLiteral("port")).toString(), secondAltimeterPort);
    } else {
        QVERIFY2(result.errors.contains(QStringLiteral("The altimeter on /dev/ttyUSB0 is in use by another program")),
                 qPrintable(result.errors));
        // That advice suits an altimeter that fails to answer, not one that another program is
        // using.
        QVERIFY2(!result.errors.contains(QStringLiteral("Unplug it")), qPrintable(result.errors));
    }
    // Holds for the row that succeeds as well: while reading the second altimeter, nothing may be
    // written to the busy one.
    QVERIFY(m_simulator.record().ports.value(altimeterPort).written.isEmpty());
    QVERIFY(backups().isEmpty());
}

// Three of the rows share the status notConfirmed, so a script needs "outcome" to tell them apart.
// "uploaded" says something else: whether the data went out whole. It is true even when the
// altimeter fell silent or kept its old settings, and false just for the failed write.
void TestHeadlessCommand::shouldTellWhetherTheUploadWentOutWhole_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("uploaded");

    QTest::newRow("confirmed") << Behaviour::Altimeter << ExitStatus::done << QStringLiteral("confirmed") << true;
    QTest::newRow("no answer after it") << Behaviour::SilentAfterUpload << ExitStatus::notConfirmed
                                        << QStringLiteral("unconfirmed") << true;
    QTest::newRow("not kept") << Behaviour::KeepsOldSettings << ExitStatus::notConfirmed << QStringLiteral("notKept")
                              << true;
    QTest::newRow("the write failed") << Behaviour::FailingWrite << ExitStatus::notConfirmed << QStringLiteral("failed")
                                      << false;
}

void TestHeadlessCommand::shouldTellWhetherTheUploadWentOutWhole()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(int, status);
    QFETCH(QString, outcome);
    QFETCH(bool, uploaded);
    setPorts({SimulatorControl::zelkPort(altimeterPort, behaviour)});
    SavedSettings file = SavedSettings::fromDeviceSettings(held(altimeterPort), QDateTime::currentDateTime());
    file.alarms.append(Alarm{300, 1, 200, true, 2000});

    const Run result =
        run({QStringLiteral("write"), writeFile(file), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(result.status, status);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("outcome")).toString(), outcome);
    // The fallback is the opposite of the expected value, so a missing entry fails in either case.
    QCOMPARE(object.value(QStringLiteral("uploaded")).toBool(!uploaded), uploaded);
    // The full count of 158 has to appear exactly when the upload went out whole. For the failed
    // write any other number passes, and so does a missing one, which reads as -1.
    QCOMPARE(object.value(QStringLiteral("bytesSent")).toInt(-1) == 158, uploaded);
}

void TestHeadlessCommand::shouldAnswerEveryMistakeWithOneJsonObject_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // The test appends --json to each row, so here it is the only argument, and the answer must
    // still be JSON although no command was recognised.
    QTest::newRow("no command") << QStringList{} << ExitStatus::usage;
    QTest::newRow("a mistyped command") << QStringList{QStringLiteral("lsit")} << ExitStatus::usage;
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("read"), QStringLiteral("--force")}
                                       << ExitStatus::usage;
    // Known to the program but not accepted by list, unlike --force in the row above, which no
    // command knows.
    QTest::newRow("an option of another command")
        << QStringList{QStringLiteral("list"), QStringLiteral("--yes")} << ExitStatus::usage;
    QTest::newRow("a time limit of nothing")
        << QStringList{QStringLiteral("read"), QStringLiteral("--timeout"), QStringLiteral("0")} << ExitStatus::usage;
    QTest::newRow("a time limit in words")
        << QStringList{QStringLiteral("read"), QStringLiteral("--timeout=ten")} << ExitStatus::usage;
    QTest::newRow("quiet and verbose") << QStringList{QStringLiteral("read"), QStringLiteral("-q"),
                                                      QStringLiteral("--verbose")}
                                       << ExitStatus::usage;
    // The one row that is not wrong usage: the arguments are fine, but there is no file at that
    // path.
    QTest::newRow("a refused file") << QStringList{QStringLiteral("write"), QStringLiteral("/nonexistent/a.json"),
                                                   QStringLiteral("--yes")}
                                    << ExitStatus::fileRefused;
}

void TestHeadlessCommand::shouldAnswerEveryMistakeWithOneJsonObject()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Run result = run(arguments + QStringList{QStringLiteral("--json")});
    QCOMPARE(result.status, status);
    // A single line break means the object is printed compactly on one line, so a script can read
    // the output line by line.
    QCOMPARE(result.out.count(QLatin1Char('\n')), 1);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("schema")).toInt(-1), HeadlessCommand::jsonSchema);
    QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), status);
    QVERIFY(!object.value(QStringLiteral("messages")).toArray().isEmpty());
    QVERIFY2(!result.errors.isEmpty(), "the reason goes to standard error as well");
    QVERIFY(m_simulator.record().ports.value(altimeterPort).written.isEmpty());
}

void TestHeadlessCommand::shouldGiveTheDifferencesAsData()
{
    const DeviceSettings before = held(altimeterPort);
    SavedSettings file = SavedSettings::fromDeviceSettings(before, QDateTime::currentDateTime());
    file.climbBeeps = false;
    // Drops the alarm at 900 m, the later of the two in altimeterMessage(), while the one at 1700
    // m stays. Together with the new alarm at 300 m this gives one altitude that goes and one that
    // comes.
    file.alarms.removeLast();
    file.alarms.append(Alarm{300, 1, 200, true, 2000});

    const Run result =
        run({QStringLiteral("write"), writeFile(file), QStringLiteral("--dry-run"), QStringLiteral("--json")});
    QCOMPARE(result.status, ExitStatus::done);
    const QJsonObject object = onlyObject(result.out);
    QCOMPARE(object.value(QStringLiteral("schema")).toInt(-1), HeadlessCommand::jsonSchema);
    const QJsonArray differences = object.value(QStringLiteral("differences")).toArray();
    // The shape of a difference outside the alarms: its "alarm" is null, and "before" and "after"
    // are plain values. The match is exact, so an additional key in the output would fail it.
    const QJsonObject beeps{{QStringLiteral("field"), QStringLiteral("climbBeeps")},
                            {QStringLiteral("alarm"), QJsonValue()},
                            {QStringLiteral("before"), true},
                            {QStringLiteral("after"), false}};
    QVERIFY2(differences.contains(beeps), QJsonDocument(differences).toJson().constData());
    // However the review pairs the alarms, the one that went is before and the one that came is after.
    QList<int> befores;
    QList<int> afters;
    for (const QJsonValue &value : differences) {
        const QJsonObject difference = value.toObject();
        if (difference.value(QStringLiteral("field")).toString() != QStringLiteral("alarm")) {
            continue;
        }
        const QJsonObject before = difference.value(QStringLiteral("before")).toObject();
        const QJsonObject after = difference.value(QStringLiteral("after")).toObject();
        // An added alarm has no "before" and a removed one no "after"; toObject() turns such a
        // missing side into an empty object, which is skipped. An edited alarm has both and adds
        // to both lists.
        if (!before.isEmpty()) {
            befores.append(before.value(QStringLiteral("altitude")).toInt());
            // An alarm is identified by the altitude it had before the change, so for the removed
            // one "alarm" is 900.
            QCOMPARE(difference.value(QStringLiteral("alarm")).toInt(), befores.last());
        }
        if (!after.isEmpty()) {
            afters.append(after.value(QStringLiteral("altitude")).toInt());
            if (afters.last() == 300) {
                QCOMPARE(after.value(QStringLiteral("duration")).toInt(), 2000);
            }
        }
    }
    QVERIFY2(befores.contains(900) && afters.contains(300), QJsonDocument(differences).toJson().constData());
    // "changes" and "differences" describe the same things, once in words and once as data, so
    // they need to have the same number of entries.
    QCOMPARE(object.value(QStringLiteral("changes")).toArray().size(), differences.size());
}

void TestHeadlessCommand::shouldSayAsMuchAsAsked_data()
{
    QTest::addColumn<QString>("option");
    // The two columns belong to different streams: sentences are expected on standard output, the
    // lines about the link on standard error.
    QTest::addColumn<bool>("sentences");
    QTest::addColumn<bool>("linkLines");
    QTest::newRow("plain") << QString() << true << false;
    QTest::newRow("quiet") << QStringLiteral("--quiet") << false << false;
    QTest::newRow("verbose") << QStringLiteral("--verbose") << true << true;
}

void TestHeadlessCommand::shouldSayAsMuchAsAsked()
{
    QFETCH(QString, option);
    QFETCH(bool, sentences);
    QFETCH(bool, linkLines);
    SavedSettings file = SavedSettings::fromDeviceSettings(held(altimeterPort), QDateTime::currentDateTime());
    file.hardDeckSpeedHigh = !file.hardDeckSpeedHigh;
    QStringList arguments{QStringLiteral("write"), writeFile(file), QStringLiteral("--yes")};
    if (!option.isEmpty()) {
        arguments.append(option);
    }
    const Run result = run(arguments);
    QCOMPARE(result.status, ExitStatus::done);
    QCOMPARE(result.out.contains(QStringLiteral("confirmed the new settings")), sentences);
    // The line break is part of the search: "bytes written: 1" alone would also be found in "bytes
    // written: 157".
    QCOMPARE(result.errors.contains(QStringLiteral("bytes written: 1\n")), linkLines);
    QCOMPARE(result.errors.contains(QStringLiteral("bytes written: 157\n")), linkLines);
    // run() says that standard error is no terminal, so progress would normally be left out;
    // --verbose brings it back.
    QCOMPARE(result.errors.contains(QStringLiteral("Uploading to the altimeter on /dev/ttyUSB0")), linkLines);
    QVERIFY2(!result.out.contains(QStringLiteral("bytes written")), qPrintable(result.out));

    // A failure is said whatever was asked.
    setPorts({SimulatorControl::ordinaryPort(plainPort)});
    // Uses the same arguments and file again, so the quiet row shows that --quiet leaves error
    // messages alone.
    const Run failed = run(arguments);
    QCOMPARE(failed.status, ExitStatus::noAltimeter);
    QVERIFY2(failed.errors.contains(QStringLiteral("No altimeter is plugged in.")), qPrintable(failed.errors));
}

void TestHeadlessCommand::shouldTakeADashForStandardOutput()
{
    const Run result = run({QStringLiteral("read"), QStringLiteral("-o"), QStringLiteral("-")});
    QCOMPARE(result.status, ExitStatus::done);
    // The dash must not be taken as a file name, which would leave a file called "-" in the
    // working directory.
    QVERIFY(!QFile::exists(QStringLiteral("-")));
    QVERIFY2(result.out.contains(QStringLiteral("\"corvane-classic-settings\"")), qPrintable(result.out));
}

// Creates a QCoreApplication and no GUI application, so these tests, like the commands, run
// without a display.
QTEST_GUILESS_MAIN(TestHeadlessCommand)
#include "tst_headlesscommand.moc"
