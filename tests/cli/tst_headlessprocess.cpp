/*
 * Runs the program as a child process through QProcess and judges it by how it ended, its exit
 * code and what it wrote on its two output channels. Each test row starts with a fresh temporary
 * folder, builds the child's environment on top of the caller's, and, where a settings file is
 * needed, has the program itself read one from the simulated altimeter before changing it. Tests
 * that must act in the middle of a command wait for a marker on standard error first; the others
 * wait for the end. Some data tables hold placeholders such as FILE, which the matching test
 * function swaps for a real path before the start.
 */
#include "cli/exitStatus.h"
#include "core/settingsFile.h"
#include "simulatorControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

// The installed program as a user or a script meets it: no display, the simulated altimeter in the default scenario
// named by the environment, standard output and standard error apart.
class TestHeadlessProcess : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this name and runs it before each test function, and before each row of
    // one that has a data table; it isn't counted as a test itself.
    void init();

    // Qt Test pairs a slot with its table by the suffix _data, so renaming one of the two without
    // the other leaves the test without rows.
    void shouldRunEachCommandWithoutADisplay_data();
    void shouldRunEachCommandWithoutADisplay();
    void shouldKeepStandardOutputForTheSettingsFile();
    void shouldEndByTheSignalThatStoppedIt_data();
    void shouldEndByTheSignalThatStoppedIt();
    void shouldGiveUpAtTheTimeLimit_data();
    void shouldGiveUpAtTheTimeLimit();
    void shouldFailWhenTheOutputCannotBeWritten_data();
    void shouldFailWhenTheOutputCannotBeWritten();
    void shouldNeverAbortWithoutADisplay_data();
    void shouldNeverAbortWithoutADisplay();
    void shouldLetOneProgramAtATimeUseThePort();
    void shouldUploadToTwoAltimetersAtOnce();

private:
    // With no argument the child meets the default altimeter. "unplugged" is handled here and
    // never reaches the simulator by that name; other text is handed on as the altimeter's
    // behaviour, such as "stallsWrites" or "keepsOldSettings".
    [[nodiscard]] QProcessEnvironment environment(const QString &altimeter = {}) const;
    // Returns the path of the saved file, or an empty string if the program didn't finish in time
    // or ended with a code other than 0. Callers check for the empty string before using the path.
    [[nodiscard]] QString readToFile();
    // A settings file that differs from the default scenario's altimeter, so that write has something to upload.
    [[nodiscard]] QString changedFile();
    // Starts the program and waits until it says text on standard error.
    [[nodiscard]] bool startUntil(QProcess &process, const QStringList &arguments, const QString &text);

    // Owns the folder that holds settings files, the program's data, scenario files and locks.
    // Paths taken from it are valid for one row only.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestHeadlessProcess::init()
{
    // Assigning the new folder destroys the one before it, and QTemporaryDir removes its directory
    // with it, so no file or lock of an earlier row is found by a later one.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

QProcessEnvironment TestHeadlessProcess::environment(const QString &altimeter) const
{
    // The caller's environment is the base, so that the child still finds its libraries and the
    // like; what could change a result is taken out or overwritten below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variables left over from a developer's shell would otherwise give the child a display, or
    // another simulated altimeter, delay or scenario than the test names. A new simulator variable
    // that a test sets belongs in this list as well.
    for (const char *name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "CORVANE_SIMULATOR_ALTIMETER", "CORVANE_SIMULATOR_PLUG_FILE",
          "CORVANE_SIMULATOR_PLUG_CYCLE", "CORVANE_SIMULATOR_LOCK_DIR", "CORVANE_SIMULATOR_SCENARIO",
          "CORVANE_SIMULATOR_LISTING_DELAY_MS", "CORVANE_SIMULATOR_LOAD_DELAY_MS"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LIBSERIALPORT_PATH"), QStringLiteral(CORVANE_SIMULATOR_DIR));
    environment.insert(QStringLiteral("CORVANE_DEVICE_KEY"), QString());
    // Data the program keeps under the XDG data folder lands in the temporary folder, not in the
    // home of the person running the tests.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("data")));
    // The expected messages in the tables are English, so the language is fixed; the German help
    // row overwrites this value later.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    if (altimeter == QStringLiteral("unplugged")) {
        // The altimeter is plugged in only while a file that never exists exists.
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_PLUG_FILE"), m_folder->filePath(QStringLiteral("none")));
    } else if (!altimeter.isEmpty()) {
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_ALTIMETER"), altimeter);
    }
    return environment;
}

QString TestHeadlessProcess::readToFile()
{
    const QString path = m_folder->filePath(QStringLiteral("altimeter.json"));
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("read"), QStringLiteral("--output"), path});
    // A program that couldn't be started makes waitForFinished return false too, so that case
    // needs no check of its own. If the wait runs out, the destructor of QProcess kills the child.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return path;
}

QString TestHeadlessProcess::changedFile()
{
    const QString path = readToFile();
    // Passing the failure on as an empty path keeps SettingsFile::read from being called without a
    // file.
    if (path.isEmpty()) {
        return {};
    }
    SavedSettings settings = SettingsFile::read(path);
    // removeLast needs a list that isn't empty. The default altimeter has four alarms, as
    // shouldKeepStandardOutputForTheSettingsFile checks, so three are left here. The result goes
    // back to the same path.
    settings.alarms.removeLast();
    SettingsFile::write(path, settings);
    return path;
}

// On true the program is still under the caller's control and usually still running. The text read
// while waiting is used up: a later readAllStandardError returns only what came after it. False
// means that the program didn't start, ended without the text, or stayed silent for 60 seconds.
bool TestHeadlessProcess::startUntil(QProcess &process, const QStringList &arguments, const QString &text)
{
    // waitForReadyRead watches the current read channel alone. Left at standard output, the loop
    // below wouldn't wake up for the messages it looks for.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(CORVANE_EXECUTABLE), arguments);
    if (!process.waitForStarted()) {
        return false;
    }
    // The pieces are collected because a message can arrive split over several reads; looking at
    // each piece alone could miss it. The 60 seconds count anew for each piece.
    QByteArray errors;
    while (!errors.contains(text.toUtf8())) {
        if (!process.waitForReadyRead(60000)) {
            return false;
        }
        errors += process.readAllStandardError();
    }
    return true;
}

// FILE, BAD and LANGUAGE=de in the arguments are markers that the test function replaces or
// removes; the program never sees them. A row with no expected text makes no demand on standard
// error, since any string contains the empty one.
void TestHeadlessProcess::shouldRunEachCommandWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("altimeter");
    // Qt Test compares the type of each value in a row with its column while the table is built,
    // so the exit status constants have to be plain int.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saidOnErrors");

    const QStringList tone{QStringLiteral("test"),       QStringLiteral("--tone"), QStringLiteral("3"),
                           QStringLiteral("--duration"), QStringLiteral("1500"),   QStringLiteral("--volume"),
                           QStringLiteral("128")};
    QTest::newRow("list") << QStringList{QStringLiteral("list")} << QString() << ExitStatus::done << QString();
    QTest::newRow("list, nothing plugged in") << QStringList{QStringLiteral("list")} << QStringLiteral("unplugged")
                                              << ExitStatus::noAltimeter << QStringLiteral("No altimeter");
    // The expected line repeats the three numbers of the arguments, 3, 1500 and 128, so a value
    // that is lost or swapped on the way shows up.
    QTest::newRow("test") << tone << QString() << ExitStatus::done
                          << QStringLiteral("altimeter: test tone 3, 1500 ms, volume 128");
    QTest::newRow("test, nothing plugged in")
        << tone << QStringLiteral("unplugged") << ExitStatus::noAltimeter << QStringLiteral("No altimeter");
    QTest::newRow("test, tone out of range")
        << QStringList{QStringLiteral("test"),       QStringLiteral("--tone"), QStringLiteral("8"),
                       QStringLiteral("--duration"), QStringLiteral("1500"),   QStringLiteral("--volume"),
                       QStringLiteral("128")}
        << QString() << ExitStatus::usage << QStringLiteral("--tone");
    // QProcess gives the child a pipe as standard input, so there is no terminal to ask on, even
    // if the tests themselves are started from one.
    QTest::newRow("write, no terminal, no --yes") << QStringList{QStringLiteral("write"), QStringLiteral("FILE")}
                                                  << QString() << ExitStatus::usage << QStringLiteral("--yes");
    QTest::newRow("write, not kept") << QStringList{QStringLiteral("write"), QStringLiteral("FILE"),
                                                    QStringLiteral("--yes")}
                                     << QStringLiteral("keepsOldSettings") << ExitStatus::notConfirmed
                                     << QStringLiteral("did not keep");
    QTest::newRow("write, refused file") << QStringList{QStringLiteral("write"), QStringLiteral("BAD"),
                                                        QStringLiteral("--yes")}
                                         << QString() << ExitStatus::fileRefused << QStringLiteral("Cannot open");
    QTest::newRow("help with a command") << QStringList{QStringLiteral("write"), QStringLiteral("--help")} << QString()
                                         << ExitStatus::done << QString();
    QTest::newRow("help in German") << QStringList{QStringLiteral("--help"), QStringLiteral("LANGUAGE=de")} << QString()
                                    << ExitStatus::done << QString();
}

void TestHeadlessProcess::shouldRunEachCommandWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, altimeter);
    QFETCH(int, status);
    QFETCH(QString, saidOnErrors);

    // The settings come from the default altimeter whatever the row's own altimeter is, because
    // readToFile builds its own environment. One alarm more, five instead of four, makes the file
    // differ, so that write has something to upload.
    if (arguments.contains(QStringLiteral("FILE"))) {
        const QString path = readToFile();
        QVERIFY(!path.isEmpty());
        SavedSettings settings = SettingsFile::read(path);
        settings.alarms.append(Alarm{300, 1, 200, true, 2000});
        SettingsFile::write(path, settings);
        arguments.replace(arguments.indexOf(QStringLiteral("FILE")), path);
    }
    // An empty array is valid JSON but not an object, so the refusal has to come from looking at
    // the content and not from a syntax error.
    if (arguments.contains(QStringLiteral("BAD"))) {
        const QString path = m_folder->filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[]");
        file.close();
        arguments.replace(arguments.indexOf(QStringLiteral("BAD")), path);
    }
    // The local variable hides the method of the same name from here on, hence the explicit this.
    QProcessEnvironment environment = this->environment(altimeter);
    // indexOf gives -1 when the marker is absent. The marker has to leave the list before the
    // start, or the program would take it for an argument.
    if (const qsizetype language = arguments.indexOf(QStringLiteral("LANGUAGE=de")); language >= 0) {
        arguments.removeAt(language);
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    }
    // Each row runs twice, first plain and then with --json, and both runs must end with the same
    // status. A new QProcess for each keeps their output apart.
    for (const bool json : {false, true}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CORVANE_EXECUTABLE),
                      json ? arguments + QStringList{QStringLiteral("--json")} : arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // Comes before the exit code: after a crash on Unix, QProcess reports the signal's number
        // as the code, and that could happen to equal the expected status.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // QVERIFY2 is used instead of QCOMPARE so that a failure shows what the program said on
        // standard error.
        QVERIFY2(process.exitCode() == status, qPrintable(errors));
        QVERIFY2(errors.contains(saidOnErrors), qPrintable(errors));
        // The link's own lines belong to standard error in these commands.
        QVERIFY2(!out.contains(QStringLiteral("bytes written")), qPrintable(out));
        // Help is text and not a result, so the break below ends the row after the plain run;
        // --help together with --json isn't tried.
        if (arguments.contains(QStringLiteral("--help"))) {
            // In the desktop's language, the commands' part too.
            const bool german = environment.value(QStringLiteral("LANGUAGE")) == QStringLiteral("de");
            QVERIFY2(out.contains(german ? QStringLiteral("Exit-Status eines Befehls") : QStringLiteral("Exit status")),
                     qPrintable(out));
            QVERIFY2(!german || out.contains(QStringLiteral("Aufruf:")), qPrintable(out));
            break;
        }
        // Wrong usage is left out, so its output with --json isn't checked. Otherwise standard
        // output has to be one JSON object and nothing else: fromJson reports an error for a stray
        // line before or after it.
        if (json && status != ExitStatus::usage) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(out));
            // A missing or non-numeric exitStatus turns into -1, which no exit code can equal, so
            // it can't pass for a real status.
            QCOMPARE(document.object().value(QStringLiteral("exitStatus")).toInt(-1), status);
            QCOMPARE(document.object().value(QStringLiteral("command")).toString(), arguments.constFirst());
        }
    }
}

void TestHeadlessProcess::shouldKeepStandardOutputForTheSettingsFile()
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("read")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), ExitStatus::done);
    // Stores the bytes of standard output as a shell redirection would and reads them back with
    // SettingsFile, which shows that the output alone makes a usable settings file.
    const QString path = m_folder->filePath(QStringLiteral("redirected.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(process.readAllStandardOutput());
    file.close();
    const SavedSettings settings = SettingsFile::read(path);
    // The default scenario's altimeter.
    QCOMPARE(settings.serialNumber, 2417);
    QCOMPARE(settings.alarms.size(), 4);
}

void TestHeadlessProcess::shouldEndByTheSignalThatStoppedIt_data()
{
    // The stall column says where the program hangs when the signal arrives: in the upload, while
    // loading the library or while listing the ports. The last column follows from it, since only
    // a stalled upload has a port to close.
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("stall");
    QTest::addColumn<QString>("said");
    for (const int signal : {SIGINT, SIGTERM}) {
        const QByteArray name = signal == SIGINT ? "Ctrl+C" : "SIGTERM";
        QTest::addRow("%s during a stalled upload", name.constData())
            << signal << QStringLiteral("upload") << QStringLiteral("The altimeter's port is closed.");
        QTest::addRow("%s during a stalled library load", name.constData())
            << signal << QStringLiteral("load") << QStringLiteral("Nothing was uploaded.");
    }
    QTest::newRow("Ctrl+C during a listing that hangs")
        << int(SIGINT) << QStringLiteral("listing") << QStringLiteral("Nothing was uploaded.");
    QTest::newRow("SIGHUP during a stalled upload")
        << int(SIGHUP) << QStringLiteral("upload") << QStringLiteral("The altimeter's port is closed.");
}

void TestHeadlessProcess::shouldEndByTheSignalThatStoppedIt()
{
    QFETCH(int, signal);
    QFETCH(QString, stall);
    QFETCH(QString, said);
    const QString path = changedFile();
    QVERIFY(!path.isEmpty());
    // Only the stalled upload is a behaviour of the altimeter. The other two stalls are delays of
    // 600000 ms, ten times the 60 seconds waited below, so a program that sat out the delay before
    // obeying the signal would fail.
    QProcessEnvironment environment =
        this->environment(stall == QStringLiteral("upload") ? QStringLiteral("stallsWrites") : QString());
    if (stall == QStringLiteral("load")) {
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_LOAD_DELAY_MS"), QStringLiteral("600000"));
    } else if (stall == QStringLiteral("listing")) {
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_LISTING_DELAY_MS"), QStringLiteral("600000"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // --verbose says when the upload starts; the library is loaded right after the search begins.
    QVERIFY(startUntil(process, {QStringLiteral("write"), path, QStringLiteral("--yes"), QStringLiteral("--verbose")},
                       stall == QStringLiteral("upload") ? QStringLiteral("Uploading") : QStringLiteral("Looking")));
    // Guards the kill that follows: processId is 0 once the program has ended, and kill with 0
    // would send the signal to the whole process group, this test included.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    // startUntil has already taken the output up to the marker, so this holds what was read after
    // it, which is where the reaction to the signal appears.
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Ended by the signal, as a shell sees it (130 for Ctrl+C): a loop around the command stops.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // On Unix QProcess gives the number of the signal here, for example 2 for SIGINT and 15 for
    // SIGTERM. A program that caught the signal and then returned an ordinary code would fail at
    // the check above.
    QCOMPARE(process.exitCode(), signal);
    QVERIFY2(errors.contains(said), qPrintable(errors));
    // The text is cut after SIG so that it fits both SIGTERM and SIGHUP.
    QVERIFY2(errors.contains(signal == SIGINT ? QStringLiteral("Stopped by Ctrl+C.")
                                              : QStringLiteral("Stopped by the signal SIG")),
             qPrintable(errors));
}

void TestHeadlessProcess::shouldGiveUpAtTheTimeLimit_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Unlike in the signal test, this column holds either the altimeter's behaviour itself or the
    // word "listing", which stands for a delay.
    QTest::addColumn<QString>("stall");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    // The status depends on how far the command got: an upload under way ends as not confirmed, a
    // search that never finished as no altimeter.
    QTest::newRow("a stalled upload") << QStringList{QStringLiteral("write"), QStringLiteral("FILE"),
                                                     QStringLiteral("--yes")}
                                      << QStringLiteral("stallsWrites") << ExitStatus::notConfirmed
                                      << QStringLiteral("The altimeter's port is closed. Nothing was uploaded.");
    QTest::newRow("a listing that hangs, read") << QStringList{QStringLiteral("read")} << QStringLiteral("listing")
                                                << ExitStatus::noAltimeter << QStringLiteral("Nothing was saved.");
    QTest::newRow("a listing that hangs, list") << QStringList{QStringLiteral("list")} << QStringLiteral("listing")
                                                << ExitStatus::noAltimeter << QStringLiteral("(--timeout 0.5)");
}

void TestHeadlessProcess::shouldGiveUpAtTheTimeLimit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, stall);
    QFETCH(int, status);
    QFETCH(QString, said);
    if (arguments.contains(QStringLiteral("FILE"))) {
        const QString path = changedFile();
        QVERIFY(!path.isEmpty());
        arguments.replace(arguments.indexOf(QStringLiteral("FILE")), path);
    }
    // "listing" isn't a behaviour of the altimeter, so it is kept from environment() and becomes
    // the delay variable below.
    QProcessEnvironment environment = this->environment(stall == QStringLiteral("listing") ? QString() : stall);
    if (stall == QStringLiteral("listing")) {
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_LISTING_DELAY_MS"), QStringLiteral("600000"));
    }
    for (const bool json : {false, true}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        // The limit is far below the 600000 ms of the listing delay, so a run that ends within the
        // 60 seconds did so because of the limit.
        process.start(QStringLiteral(CORVANE_EXECUTABLE),
                      arguments + QStringList{QStringLiteral("--timeout"), QStringLiteral("0.5")} +
                          (json ? QStringList{QStringLiteral("--json")} : QStringList{}));
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == status, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("The time limit ran out")), qPrintable(errors));
        QVERIFY2(errors.contains(said), qPrintable(errors));
        if (json) {
            // Output that isn't valid JSON gives an empty object here, and the comparison of
            // outcome then fails, so parsing needs no check of its own.
            const QJsonObject object = QJsonDocument::fromJson(out.toUtf8()).object();
            QCOMPARE(object.value(QStringLiteral("outcome")).toString(), QStringLiteral("timedOut"));
            QCOMPARE(object.value(QStringLiteral("exitStatus")).toInt(-1), status);
        }
    }
}

void TestHeadlessProcess::shouldFailWhenTheOutputCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    // True means that the test connects standard output to /dev/full, as a shell would; false
    // means that the program opens the device itself by the name it was given.
    QTest::addColumn<bool>("redirected");
    QTest::newRow("read > /dev/full") << QStringList{QStringLiteral("read")} << true;
    QTest::newRow("read -o - > /dev/full")
        << QStringList{QStringLiteral("read"), QStringLiteral("-o"), QStringLiteral("-")} << true;
    QTest::newRow("list > /dev/full") << QStringList{QStringLiteral("list")} << true;
    QTest::newRow("read --json > /dev/full") << QStringList{QStringLiteral("read"), QStringLiteral("--json")} << true;
    QTest::newRow("read --output /dev/full")
        << QStringList{QStringLiteral("read"), QStringLiteral("--output"), QStringLiteral("/dev/full")} << false;
}

void TestHeadlessProcess::shouldFailWhenTheOutputCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, redirected);
    QProcess process;
    process.setProcessEnvironment(environment());
    if (redirected) {
        // Has to be set before start, as the child inherits the file when it is launched. On Linux
        // /dev/full can be opened, but each write to it fails with "No space left on device", so
        // the error shows up only once output is written.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    }
    process.start(QStringLiteral(CORVANE_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == ExitStatus::fileRefused, qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("No space left on device")) || errors.contains(QStringLiteral("/dev/full")),
             qPrintable(errors));
    // A success message next to the failing status would mean that the program reported the save
    // before knowing whether the write had worked.
    QVERIFY2(!errors.contains(QStringLiteral("Saved the settings")), qPrintable(errors));
}

void TestHeadlessProcess::shouldNeverAbortWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    // Without a command the program is asked for its window, which can't open here because
    // environment() removed the display variables.
    QTest::newRow("nothing") << QStringList{} << QStringLiteral("The window needs a desktop session");
    QTest::newRow("an option of the window") << QStringList{QStringLiteral("--serial-library"), QStringLiteral("/tmp")}
                                             << QStringLiteral("The window needs a desktop session");
    QTest::newRow("a mistyped command")
        << QStringList{QStringLiteral("lsit")}
        << QStringLiteral("There is no command 'lsit'. Name a command: list, read, write or test.");
    // The mistyped word comes after an option and its value, so it is found as a command only if
    // /dev/ttyUSB0 is taken as belonging to --port.
    QTest::newRow("a mistyped command and an option")
        << QStringList{QStringLiteral("--port"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("raed")}
        << QStringLiteral("Name a command");
    QTest::newRow("a command with a mistake")
        << QStringList{QStringLiteral("read"), QStringLiteral("--force")} << QStringLiteral("Unknown option 'force'");
}

void TestHeadlessProcess::shouldNeverAbortWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(CORVANE_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Qt aborts the process when it can't load a platform plugin, which would show up here as a
    // crash. The last check below also rules out Qt's own message about it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == ExitStatus::usage, qPrintable(errors));
    QVERIFY2(errors.contains(said), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("platform plugin")), qPrintable(errors));
}

void TestHeadlessProcess::shouldLetOneProgramAtATimeUseThePort()
{
    const QString path = changedFile();
    QVERIFY(!path.isEmpty());
    QProcessEnvironment environment = this->environment(QStringLiteral("stallsWrites"));
    // The simulator keeps its locks in this folder. The three programs share it, which is how one
    // of them learns that another has the port.
    environment.insert(QStringLiteral("CORVANE_SIMULATOR_LOCK_DIR"), m_folder->path());
    // If a check below fails and the test returns early, the destructor of this object kills the
    // stalled program, so it isn't left behind.
    QProcess first;
    first.setProcessEnvironment(environment);
    QVERIFY(startUntil(first, {QStringLiteral("write"), path, QStringLiteral("--yes"), QStringLiteral("--verbose")},
                       QStringLiteral("Uploading")));

    // Reading is refused as well as writing: the port belongs to one program at a time, whatever
    // the second one wants to do with it.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("read")}, QStringList{QStringLiteral("write"), path, QStringLiteral("--yes")}}) {
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(CORVANE_EXECUTABLE), arguments);
        QVERIFY(second.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
        QVERIFY2(second.exitCode() == ExitStatus::noAltimeter, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("The altimeter on /dev/ttyUSB0 is in use by another program")),
                 qPrintable(errors));
    }

    ::kill(pid_t(first.processId()), SIGTERM);
    // The wait has to come before the third program starts, or that one could still find the port
    // taken.
    QVERIFY(first.waitForFinished(60000));
    // The port is free again once the first program has ended.
    environment.remove(QStringLiteral("CORVANE_SIMULATOR_ALTIMETER"));
    // Runs with the same lock folder as the others, so its success shows that the lock is gone and
    // not merely ignored. Only the stalling behaviour has been taken out of the environment.
    QProcess third;
    third.setProcessEnvironment(environment);
    third.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("read"), QStringLiteral("-q")});
    QVERIFY(third.waitForFinished(60000));
    QCOMPARE(third.exitCode(), ExitStatus::done);
}

void TestHeadlessProcess::shouldUploadToTwoAltimetersAtOnce()
{
    // Made before the scenario is set, so the file comes from the default altimeter, and both
    // programs upload this one file.
    const QString path = changedFile();
    QVERIFY(!path.isEmpty());
    SimulatorControl::Scenario scenario;
    scenario.realTime = true;
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0")),
                      SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB1"))};
    const QString scenarioFile = m_folder->filePath(QStringLiteral("two-altimeters.json"));
    QFile file(scenarioFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(scenario.toJson());
    file.close();
    QProcessEnvironment environment = this->environment();
    environment.insert(QStringLiteral("CORVANE_SIMULATOR_SCENARIO"), scenarioFile);
    // A shared lock folder lets the two programs see each other's locks, so the test also shows
    // that a lock covers one port and not the whole simulator.
    environment.insert(QStringLiteral("CORVANE_SIMULATOR_LOCK_DIR"), m_folder->path());

    QProcess first;
    QProcess second;
    // Both are started before either is waited for; waiting inside this loop would run the uploads
    // one after the other and test nothing new.
    for (QProcess *process : {&first, &second}) {
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(CORVANE_EXECUTABLE),
                       {QStringLiteral("write"), path, QStringLiteral("--yes"), QStringLiteral("--port"),
                        process == &first ? QStringLiteral("/dev/ttyUSB0") : QStringLiteral("/dev/ttyUSB1")});
    }
    // The order of waiting doesn't matter, since the second program carries on while the first is
    // waited for.
    for (QProcess *process : {&first, &second}) {
        QVERIFY(process->waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process->readAllStandardOutput());
        QVERIFY2(process->exitCode() == ExitStatus::done, qPrintable(process->readAllStandardError()));
        QVERIFY2(out.contains(QStringLiteral("confirmed the new settings")), qPrintable(out));
    }
}

// Creates a QCoreApplication without any GUI part, so the test program needs no display either.
// The moc file is included after it because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestHeadlessProcess)
#include "tst_headlessprocess.moc"
