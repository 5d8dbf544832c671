/*
 * Runs the built executable as a child process and judges it by its exit status, standard output
 * and standard error. Each test starts with a fresh temporary folder for settings files and,
 * through XDG_DATA_HOME, the program's own data. environment() picks the simulated altimeter for a
 * child, and readToFile() has the program itself produce a settings file, which tests edit through
 * SettingsFile and hand to the write command. A table covers the commands' outcomes; separate
 * tests cover redirected output and an interrupted upload.
 */
#include "cli/exitStatus.h"
#include "core/settingsFile.h"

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
    void init();

    void shouldRunEachCommandWithoutADisplay_data();
    void shouldRunEachCommandWithoutADisplay();
    void shouldKeepStandardOutputForTheSettingsFile();
    void shouldStopAStalledUploadOnCtrlC();

private:
    [[nodiscard]] QProcessEnvironment environment(const QString &altimeter = {}) const;
    [[nodiscard]] QString readToFile();

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestHeadlessProcess::init()
{
    // Qt Test calls init() before each test and each data row. Replacing the folder deletes the
    // previous one, so files and backups of one row cannot reach the next.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

QProcessEnvironment TestHeadlessProcess::environment(const QString &altimeter) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited from the shell that runs the test, these could give the child a display or another
    // altimeter, so they go before the wanted ones are set.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "CORVANE_SIMULATOR_ALTIMETER",
                             "CORVANE_SIMULATOR_PLUG_FILE", "CORVANE_SIMULATOR_PLUG_CYCLE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LIBSERIALPORT_PATH"), QStringLiteral(CORVANE_SIMULATOR_DIR));
    environment.insert(QStringLiteral("CORVANE_DEVICE_KEY"), QString());
    // The Ctrl+C test looks for the program's backups under this same path.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("data")));
    // The messages the tests expect are English, whatever language the desktop is set to.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // This name is handled here and not passed on as a scenario; any other non-empty one goes into
    // the variable unchanged.
    if (altimeter == QStringLiteral("unplugged")) {
        // The altimeter is plugged in only while a file that never exists exists.
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_PLUG_FILE"), m_folder->filePath(QStringLiteral("none")));
    } else if (!altimeter.isEmpty()) {
        environment.insert(QStringLiteral("CORVANE_SIMULATOR_ALTIMETER"), altimeter);
    }
    return environment;
}

// Reads from the default altimeter. Gives an empty path when the program does not finish within a
// minute or exits non-zero; QVERIFY returns no value and so cannot be used here, which leaves the
// check to the callers.
QString TestHeadlessProcess::readToFile()
{
    const QString path = m_folder->filePath(QStringLiteral("altimeter.json"));
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("read"), QStringLiteral("--output"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return path;
}

// Qt Test pairs this table with the test through the _data suffix. FILE and BAD are replaced by
// real paths in the test, since the folder is new for each row. An empty saidOnErrors is contained
// in any text, so those rows check no message.
void TestHeadlessProcess::shouldRunEachCommandWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("altimeter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saidOnErrors");

    const QStringList tone{QStringLiteral("test"),       QStringLiteral("--tone"), QStringLiteral("3"),
                           QStringLiteral("--duration"), QStringLiteral("1500"),   QStringLiteral("--volume"),
                           QStringLiteral("128")};
    QTest::newRow("list") << QStringList{QStringLiteral("list")} << QString() << ExitStatus::done << QString();
    QTest::newRow("list, nothing plugged in") << QStringList{QStringLiteral("list")} << QStringLiteral("unplugged")
                                              << ExitStatus::noAltimeter << QStringLiteral("No altimeter");
    QTest::newRow("test") << tone << QString() << ExitStatus::done
                          << QStringLiteral("altimeter: test tone 3, 1500 ms, volume 128");
    QTest::newRow("test, nothing plugged in")
        << tone << QStringLiteral("unplugged") << ExitStatus::noAltimeter << QStringLiteral("No altimeter");
    QTest::newRow("test, tone out of range")
        << QStringList{QStringLiteral("test"),       QStringLiteral("--tone"), QStringLiteral("8"),
                       QStringLiteral("--duration"), QStringLiteral("1500"),   QStringLiteral("--volume"),
                       QStringLiteral("128")}
        << QString() << ExitStatus::usage << QStringLiteral("--tone");
    // QProcess gives the child a pipe as standard input, not a terminal, so nobody can be asked to
    // confirm. FILE becomes a readable settings file, so the refusal must come from the missing
    // --yes.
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
}

void TestHeadlessProcess::shouldRunEachCommandWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, altimeter);
    QFETCH(int, status);
    QFETCH(QString, saidOnErrors);

    // The file comes from the default altimeter, not the row's, and gains one alarm: the default's
    // 4 become 5, so it differs from what was read.
    if (arguments.contains(QStringLiteral("FILE"))) {
        const QString path = readToFile();
        QVERIFY(!path.isEmpty());
        SavedSettings settings = SettingsFile::read(path);
        settings.alarms.append(Alarm{300, 1, 200, true, 2000});
        SettingsFile::write(path, settings);
        arguments.replace(arguments.indexOf(QStringLiteral("FILE")), path);
    }
    if (arguments.contains(QStringLiteral("BAD"))) {
        const QString path = m_folder->filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Well-formed JSON, but an array and not an object, so the refusal must rest on the
        // content and not on a missing or unparsable file.
        file.write("[]");
        file.close();
        arguments.replace(arguments.indexOf(QStringLiteral("BAD")), path);
    }
    // The plain run comes first, then one with --json added to a copy of the arguments; both must
    // give the same exit status and message.
    for (const bool json : {false, true}) {
        QProcess process;
        process.setProcessEnvironment(environment(altimeter));
        process.start(QStringLiteral(CORVANE_EXECUTABLE),
                      json ? arguments + QStringList{QStringLiteral("--json")} : arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == status, qPrintable(errors));
        QVERIFY2(errors.contains(saidOnErrors), qPrintable(errors));
        // The link's own lines belong to standard error in these commands.
        QVERIFY2(!out.contains(QStringLiteral("bytes written")), qPrintable(out));
        if (arguments.contains(QStringLiteral("--help"))) {
            QVERIFY2(out.contains(QStringLiteral("Exit status")), qPrintable(out));
            break;
        }
        // Usage errors are not required to produce JSON.
        if (json && status != ExitStatus::usage) {
            QJsonParseError error{};
            // The whole of standard output must be one JSON object: a stray line before or after
            // it makes the parse fail.
            const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(out));
            // The default of -1 keeps a missing or non-numeric value from passing as exit code 0.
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
    const QString path = m_folder->filePath(QStringLiteral("redirected.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes go to the file undecoded, as with a shell redirection, so a stray line on standard
    // output would end up in the settings file.
    file.write(process.readAllStandardOutput());
    file.close();
    const SavedSettings settings = SettingsFile::read(path);
    // The default scenario's altimeter.
    QCOMPARE(settings.serialNumber, 2417);
    QCOMPARE(settings.alarms.size(), 4);
}

void TestHeadlessProcess::shouldStopAStalledUploadOnCtrlC()
{
    const QString path = readToFile();
    QVERIFY(!path.isEmpty());
    SavedSettings settings = SettingsFile::read(path);
    settings.alarms.removeLast();
    SettingsFile::write(path, settings);

    QProcess process;
    process.setProcessEnvironment(environment(QStringLiteral("stallsWrites")));
    process.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("write"), path, QStringLiteral("--yes")});
    QVERIFY(process.waitForStarted());
    // The backup is written after Ctrl+C is taken over and before the upload starts: from then on, the upload is
    // on its way or stalled.
    const QDir backups(m_folder->filePath(QStringLiteral("data/Corvane Classic/backups")));
    // A folder that does not exist yet lists as empty, so the polling goes on until the first
    // backup appears.
    QTRY_VERIFY_WITH_TIMEOUT(!backups.entryList(QDir::Files).isEmpty(), 60000);
    // Must come before the signal: processId() is 0 once the program has ended, and kill() with 0
    // signals the test's own process group.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // A program ended by SIGINT's default action would count as CrashExit, so a normal exit shows
    // that it handled the signal.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == ExitStatus::cancelled, qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("port is closed")), qPrintable(errors));
}

// Creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestHeadlessProcess)
#include "tst_headlessprocess.moc"
