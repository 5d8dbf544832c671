/*
 * Exercises SerialPortLibrary, SerialPort and PortListing against a simulated libserialport,
 * checking both what they return and which library calls they made. A test describes the
 * plugged-in ports through useScenario(), runs the code, then reads the simulator's record of
 * calls, applied configurations, written bytes and handles still alive. The environment variable
 * and the path given to setPath() decide which file is loaded, and both outlive a test, so init()
 * puts them back and unloads the library before the simulator is reset. cleanup() then requires
 * that every handle the record counts as live has been released.
 */
#include "closedPortCalls.h"
#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"
#include "core/providers/portListing.h"
#include "core/providers/serialPort.h"
#include "core/providers/serialPortLibrary.h"
#include "simulatorControl.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <libserialport.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using Platform = SerialPortLibrary::Platform;
using PathKind = SerialPortLibrary::PathKind;
using Behaviour = SimulatorControl::Behaviour;
using Ports = QList<SimulatorControl::Port>;

// QtTest runs the private slots in the order they are declared, and pairs a test with the slot of
// the same name ending in _data, which supplies its rows. init() and cleanup() run around each
// row, not just around each function, so no row can build on the one before it. A new test must be
// declared among these slots, or it is not run.
class TestSerialPortLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldNameTheLibraryFileByThePlatformsRules_data();
    void shouldNameTheLibraryFileByThePlatformsRules();
    void shouldDecodeUtf8AndFallBackToLatin1_data();
    void shouldDecodeUtf8AndFallBackToLatin1();

    void shouldLoadThePlatformFileInsideADirectory();
    void shouldLoadAFileNamedWithoutADirectoryFromTheWorkingDirectory();
    void shouldReportWhereItLookedAndRetryAFailedLoad();
    void shouldReportAFunctionTheLibraryLacks();
    void shouldLoadOnlyARegularFile_data();
    void shouldLoadOnlyARegularFile();
    void shouldTakeAGivenPathBeforeTheVariableUnderTheSameRules();

    void shouldListPortNamesInOrderWithoutNullNames();
    void shouldTurnAFailedListingIntoALibraryError();
    void shouldGiveAnEmptyListForAFailedListingWithErrorCodeZero();
    void shouldTurnAFailedLookupIntoALibraryError();
    void shouldReadTheUsbManufacturer_data();
    void shouldReadTheUsbManufacturer();
    void shouldReadTheConfigurationOnlyOnceAndHoldIt();
    void shouldReportThePortThatCouldNotBeOpenedAtTheNextCall_data();
    void shouldReportThePortThatCouldNotBeOpenedAtTheNextCall();
    void shouldRefuseANegativeReadEvenWithErrorCodeZero();
    void shouldReadExactlyTheBytesThatArrivedWithinTheTimeLimit_data();
    void shouldReadExactlyTheBytesThatArrivedWithinTheTimeLimit();
    void shouldEmptyOnlyTheInputThatHasArrived_data();
    void shouldEmptyOnlyTheInputThatHasArrived();
    void shouldReleaseAndCloseWhatAPortObjectHolds();

    void shouldStartAPortAsAnotherProgramLeftIt();
    void shouldAnswerOnlyOnA57600_8N1Line_data();
    void shouldAnswerOnlyOnA57600_8N1Line();
    void shouldSwallowFlowControlBytesOnlyWhileIxonIsOn_data();
    void shouldSwallowFlowControlBytesOnlyWhileIxonIsOn();
    void shouldShowAPortFreedWithoutClosingAsLeftOpen();
    void shouldRefuseCallsOnAPortThatIsNotOpen_data();
    void shouldRefuseCallsOnAPortThatIsNotOpen();

    void shouldListTheAltimetersWithoutOpeningOrWritingAnything_data();
    void shouldListTheAltimetersWithoutOpeningOrWritingAnything();
    void shouldTurnAFailedListingOfThePortsIntoALibraryError();
    void shouldFollowAPortPulledOutAndPluggedInAgain();
    void shouldKeepAHandleFromBeforeTheReplugDead();

private:
    // CORVANE_SIMULATOR_DIR has to be defined as a string literal by the build, because it is
    // joined to the file name by literal concatenation.
    [[nodiscard]] static QString simulatorFile() { return QStringLiteral(CORVANE_SIMULATOR_DIR "/libserialport.so"); }
    // A listingError of std::nullopt lets the listing succeed. Zero is not the same: it makes the
    // listing fail while the error code reads 0.
    void useScenario(const QList<SimulatorControl::Port> &ports, std::optional<int> listingError = std::nullopt);

    // Built once in initTestCase() and shared by all tests, so whatever a test sets up in it lasts
    // until the reset() in init().
    std::unique_ptr<SimulatorControl> m_simulator;
};

void TestSerialPortLibrary::initTestCase()
{
    m_simulator = std::make_unique<SimulatorControl>();
}

void TestSerialPortLibrary::init()
{
    // The directory, not the file, is named here, so an ordinary test also goes through the search
    // for the platform's file name.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    SerialPortLibrary::setPath(std::nullopt);
    // A library that is already loaded would go on answering whatever the variable says. Unloading
    // makes the next call look for the file again.
    SerialPortLibrary::unload();
    m_simulator->reset();
}

void TestSerialPortLibrary::cleanup()
{
    // The record is taken after the test function has returned, so its local SerialPort objects
    // are already destroyed. Whatever is still counted here was really left behind.
    const SimulatorControl::Record record = m_simulator->record();
    // A mismatch here fails the row that has just run, even when all its own comparisons held.
    // Tests that call the library's functions directly must therefore free what they obtained.
    QCOMPARE(record.livePorts, 0);
    QCOMPARE(record.liveConfigs, 0);
    QCOMPARE(record.livePortLists, 0);
    QCOMPARE(record.liveErrorMessages, 0);
}

void TestSerialPortLibrary::useScenario(const QList<SimulatorControl::Port> &ports, std::optional<int> listingError)
{
    // A new Scenario is filled each time, so nothing from an earlier scenario carries over into
    // this one.
    SimulatorControl::Scenario scenario;
    scenario.ports = ports;
    scenario.listingError = listingError;
    m_simulator->setScenario(scenario);
}

// Platform and path kind are passed in as plain values, so the rules of all three platforms can be
// checked on one machine and none of the paths below has to exist.
void TestSerialPortLibrary::shouldNameTheLibraryFileByThePlatformsRules_data()
{
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QString>("value");
    QTest::addColumn<PathKind>("kind");
    QTest::addColumn<QStringList>("expected");

    // The expected order matters: the plain name is tried first and the versioned one second.
    const QStringList linux{"libserialport.so", "libserialport.so.0"};
    const QStringList macos{"libserialport.dylib", "libserialport.0.dylib"};
    const QStringList windows{"libserialport.dll", "libserialport-0.dll"};

    QTest::newRow("linux unset") << Platform::Linux << "" << PathKind::Other << linux;
    QTest::newRow("linux plain name") << Platform::Linux << "serialport" << PathKind::Other << linux;
    QTest::newRow("linux name with prefix") << Platform::Linux << "libserialport" << PathKind::Other << linux;
    // A name that already carries its extension only gains the "lib" prefix. With
    // "serialport.so.0" there is one candidate, "libserialport.so.0", and no plain name is tried
    // beside it.
    QTest::newRow("linux versioned name")
        << Platform::Linux << "serialport.so.0" << PathKind::Other << QStringList{"libserialport.so.0"};
    // The versioned second candidate belongs to serialport alone, so any other name yields a
    // single file.
    QTest::newRow("linux other name") << Platform::Linux << "altimeterlink" << PathKind::Other
                                      << QStringList{"libaltimeterlink.so"};
    // For a path that is neither a file nor a directory, the naming rules apply to its last part
    // and the directory stays: "/opt/missing/serialport" becomes "/opt/missing/libserialport.so",
    // then the same with ".0".
    QTest::newRow("linux missing path") << Platform::Linux << "/opt/missing/serialport" << PathKind::Other
                                        << QStringList{"/opt/missing/libserialport.so",
                                                       "/opt/missing/libserialport.so.0"};
    // An existing file is taken exactly as written, without prefix, extension or second candidate.
    QTest::newRow("linux file") << Platform::Linux << "/opt/sp/custom.so.3" << PathKind::File
                                << QStringList{"/opt/sp/custom.so.3"};
    QTest::newRow("linux directory") << Platform::Linux << "/usr/lib/x86_64-linux-gnu" << PathKind::Directory
                                     << QStringList{"/usr/lib/x86_64-linux-gnu/libserialport.so",
                                                    "/usr/lib/x86_64-linux-gnu/libserialport.so.0"};
    // The trailing slash must not be doubled when the file name is added.
    QTest::newRow("linux directory with slash")
        << Platform::Linux << "/opt/sp/" << PathKind::Directory
        << QStringList{"/opt/sp/libserialport.so", "/opt/sp/libserialport.so.0"};

    QTest::newRow("macos unset") << Platform::MacOS << "" << PathKind::Other << macos;
    QTest::newRow("macos plain name") << Platform::MacOS << "serialport" << PathKind::Other << macos;
    QTest::newRow("macos other name") << Platform::MacOS << "altimeterlink" << PathKind::Other
                                      << QStringList{"libaltimeterlink.dylib"};
    // The extension is kept even though it is not the usual one on this platform; ".dylib" is not
    // appended after ".so".
    QTest::newRow("macos name with extension")
        << Platform::MacOS << "serialport.so" << PathKind::Other << QStringList{"libserialport.so"};
    QTest::newRow("macos directory") << Platform::MacOS << "/opt/homebrew/lib" << PathKind::Directory
                                     << QStringList{"/opt/homebrew/lib/libserialport.dylib",
                                                    "/opt/homebrew/lib/libserialport.0.dylib"};
    QTest::newRow("macos file") << Platform::MacOS << "/opt/lib/libserialport.0.dylib" << PathKind::File
                                << QStringList{"/opt/lib/libserialport.0.dylib"};

    QTest::newRow("windows unset") << Platform::Windows << "" << PathKind::Other << windows;
    QTest::newRow("windows plain name") << Platform::Windows << "serialport" << PathKind::Other << windows;
    // Unlike "serialport.so.0" on Linux, this name still gives both candidates, since with the
    // prefix added it equals the platform's plain name.
    QTest::newRow("windows name with extension") << Platform::Windows << "serialport.dll" << PathKind::Other << windows;
    // The backslash counts as a separator on Windows, so only "serialport" is rewritten and
    // "C:\Tools\" is kept.
    QTest::newRow("windows missing path")
        << Platform::Windows << "C:\\Tools\\serialport" << PathKind::Other
        << QStringList{"C:\\Tools\\libserialport.dll", "C:\\Tools\\libserialport-0.dll"};
    // A directory is joined to the file name with a forward slash, which Windows accepts too, so
    // the expected paths mix both kinds.
    QTest::newRow("windows directory") << Platform::Windows << "C:\\Tools" << PathKind::Directory
                                       << QStringList{"C:\\Tools/libserialport.dll", "C:\\Tools/libserialport-0.dll"};
    QTest::newRow("windows file") << Platform::Windows << "C:\\Tools\\sp.dll" << PathKind::File
                                  << QStringList{"C:\\Tools\\sp.dll"};
}

void TestSerialPortLibrary::shouldNameTheLibraryFileByThePlatformsRules()
{
    // QFETCH finds a column by the variable's name and checks its type at run time. Renaming a
    // variable or changing its type means changing the matching addColumn() as well.
    QFETCH(Platform, platform);
    QFETCH(QString, value);
    QFETCH(PathKind, kind);
    QFETCH(QStringList, expected);
    QCOMPARE(SerialPortLibrary::fileNames(value, kind, platform), expected);
}

void TestSerialPortLibrary::shouldDecodeUtf8AndFallBackToLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << QByteArray("ZELK") << QStringLiteral("ZELK");
    // The bytes C3 BC are the UTF-8 form of "ü", so they must become one character and not two.
    QTest::newRow("utf-8") << QByteArray("Z\xC3\xBCrich Instruments") << QStringLiteral("Zürich Instruments");
    // A lone FC is not valid UTF-8, so the text is read as Latin-1, where FC is "ü". Both rows end
    // in the same string.
    QTest::newRow("latin-1") << QByteArray("Z\xFCrich Instruments") << QStringLiteral("Zürich Instruments");
    // C3 opens a two-byte sequence that never finishes. The text then falls back to Latin-1 as a
    // whole, where C3 is "Ã", rather than losing the byte or gaining a replacement character.
    QTest::newRow("truncated utf-8") << QByteArray("ZELK\xC3") << QStringLiteral("ZELKÃ");
    QTest::newRow("empty") << QByteArray() << QString();
    // EF BB BF decodes to U+FEFF and stays in the text, so a decoder that strips a leading mark
    // would fail this row.
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBFZELK") << QStringLiteral("\uFEFFZELK");
}

void TestSerialPortLibrary::shouldDecodeUtf8AndFallBackToLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(SerialPortLibrary::decodeText(bytes), expected);
}

void TestSerialPortLibrary::shouldLoadThePlatformFileInsideADirectory()
{
    // No scenario is set here: these two ports are what the simulator offers after reset(). Other
    // loading tests rely on the same default when they expect a list of size 2.
    QCOMPARE(SerialPortLibrary::listPortNames(), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));
    QCOMPARE(SerialPortLibrary::loadedFile(), QFileInfo(simulatorFile()).absoluteFilePath());
}

void TestSerialPortLibrary::shouldLoadAFileNamedWithoutADirectoryFromTheWorkingDirectory()
{
    // The system's search path holds a real libserialport.so too: a bare file name must not reach it.
    const QString previous = QDir::currentPath();
    // The working directory belongs to the whole process, so it is changed only for the one call
    // that loads the library.
    QVERIFY(QDir::setCurrent(QStringLiteral(CORVANE_SIMULATOR_DIR)));
    qputenv(SerialPortLibrary::environmentVariable, "libserialport.so");
    const QStringList names = SerialPortLibrary::listPortNames();
    // Restored before the comparisons, because a failed QCOMPARE returns from the function at once
    // and would leave later tests in the simulator's directory.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(names, (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));
    // The file was named without a directory, yet it is reported by its absolute path, which shows
    // which copy was loaded.
    QCOMPARE(SerialPortLibrary::loadedFile(), QFileInfo(simulatorFile()).absoluteFilePath());
}

void TestSerialPortLibrary::shouldReportWhereItLookedAndRetryAFailedLoad()
{
    // Neither the directory nor the file exists, so the name goes through the naming rules and the
    // error must show the result, "libserialport.so", and not just the value given.
    qputenv(SerialPortLibrary::environmentVariable, "/nonexistent/corvane/serialport");
    try {
        (void)SerialPortLibrary::listPortNames();
        // QFAIL records the failure and returns; it does not throw, so the handler below cannot
        // catch it by mistake.
        QFAIL("the load did not fail");
    } catch (const LibraryLoadError &error) {
        QVERIFY2(error.message().contains(QLatin1String("/nonexistent/corvane/libserialport.so")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(QLatin1String("LIBSERIALPORT_PATH")), qPrintable(error.message()));
    }
    // A failed load must leave nothing behind that looks like a loaded file.
    QVERIFY(SerialPortLibrary::loadedFile().isEmpty());

    // Only the variable changes and unload() is not called, so the second listing succeeds only if
    // the failed attempt was not remembered.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    QCOMPARE(SerialPortLibrary::listPortNames().size(), 2);
}

void TestSerialPortLibrary::shouldTakeAGivenPathBeforeTheVariableUnderTheSameRules()
{
    qputenv(SerialPortLibrary::environmentVariable, "/nonexistent/corvane/serialport");
    // The second argument is the name under which error messages mention this path, as the second
    // half of the test shows.
    SerialPortLibrary::setPath(QStringLiteral(CORVANE_SIMULATOR_DIR), QStringLiteral("--serial-library"));
    QCOMPARE(SerialPortLibrary::listPortNames().size(), 2);
    QCOMPARE(SerialPortLibrary::loadedFile(), QFileInfo(simulatorFile()).absoluteFilePath());

    // Without this, the library loaded in the first half would answer the next listing and the new
    // path would not be tried.
    SerialPortLibrary::unload();
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    // The roles are now swapped: the variable would work and the given path does not. The load has
    // to fail, since falling back to the variable would hide a mistyped path from the user.
    SerialPortLibrary::setPath(QStringLiteral("/nonexistent/corvane/serialport"), QStringLiteral("--serial-library"));
    try {
        (void)SerialPortLibrary::listPortNames();
        QFAIL("the variable was loaded instead of the given path");
    } catch (const LibraryLoadError &error) {
        QVERIFY2(error.message().contains(QLatin1String("/nonexistent/corvane/libserialport.so")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(QLatin1String("--serial-library is \"/nonexistent/corvane/serialport\"")),
                 qPrintable(error.message()));
        // The variable had no part in this load, so naming it would send the reader to the wrong
        // setting.
        QVERIFY2(!error.message().contains(QLatin1String("LIBSERIALPORT_PATH")), qPrintable(error.message()));
    }

    // Clearing the given path hands the choice back to the variable, and after a failed load this
    // takes effect without unload().
    SerialPortLibrary::setPath(std::nullopt);
    QCOMPARE(SerialPortLibrary::listPortNames().size(), 2);
}

void TestSerialPortLibrary::shouldReportAFunctionTheLibraryLacks()
{
    try {
        (void)SerialPortLibrary::function("sp_no_such_function");
        QFAIL("an unknown function was found");
    } catch (const LibraryLoadError &error) {
        QVERIFY2(error.message().contains(QLatin1String("sp_no_such_function")), qPrintable(error.message()));
    }
    // Each name the class lists must resolve, so a function added to that list but absent from the
    // simulator is reported here by its name.
    for (const QString &name : SerialPortLibrary::functionNames()) {
        QVERIFY2(SerialPortLibrary::function(name.toLatin1().constData()) != nullptr, qPrintable(name));
    }
}

void TestSerialPortLibrary::shouldLoadOnlyARegularFile_data()
{
    // What the folder holds under the platform's two names: "fifo", "folder", "library" (the simulator, through a
    // link), or nothing. The variable names the folder, or with `named` a path of its own.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("versioned");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("refused"); // empty: the simulator is loaded
    // With only a path of its own named, that path is the one refused, and no other file is looked
    // for in its place.
    QTest::newRow("a FIFO named") << ""
                                  << ""
                                  << "fifo"
                                  << "fifo";
    QTest::newRow("a device named") << ""
                                    << ""
                                    << "/dev/zero"
                                    << "/dev/zero";
    QTest::newRow("a FIFO in the folder") << "fifo"
                                          << ""
                                          << ""
                                          << "libserialport.so";
    QTest::newRow("a folder in the folder") << "folder"
                                            << ""
                                            << ""
                                            << "libserialport.so";
    // The first candidate exists but is not a regular file. It is passed over, and the load goes
    // on to the versioned name instead of stopping with an error.
    QTest::newRow("a FIFO before the versioned library") << "fifo"
                                                         << "library"
                                                         << ""
                                                         << "";
    // The plain name is absent here, so the error has to point at the second candidate, the one
    // that exists and was refused.
    QTest::newRow("a FIFO as the versioned name") << ""
                                                  << "fifo"
                                                  << ""
                                                  << "libserialport.so.0";
}

void TestSerialPortLibrary::shouldLoadOnlyARegularFile()
{
    QFETCH(QString, plain);
    QFETCH(QString, versioned);
    QFETCH(QString, named);
    QFETCH(QString, refused);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Returns whether the entry could be made, so that a failed setup stops the test at the
    // QVERIFY. An empty kind creates nothing and counts as success.
    const auto place = [&folder](const QString &what, const QString &name) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (what == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally blocks until a writer appears, so code that
            // opened the candidate before checking its type could hang on this row.
            return ::mkfifo(path.constData(), 0600) == 0;
        }
        if (what == QLatin1String("folder")) {
            return QDir(folder.path()).mkdir(name);
        }
        if (what == QLatin1String("library")) {
            // The link leads to a regular file, so the check must follow links. Versioned library
            // names are commonly links on Linux.
            return QFile::link(simulatorFile(), folder.filePath(name));
        }
        return true;
    };
    QVERIFY(place(plain, QStringLiteral("libserialport.so")));
    QVERIFY(place(versioned, QStringLiteral("libserialport.so.0")));
    // An absolute name such as "/dev/zero" already exists on the system; only a relative one is
    // created in the temporary folder.
    if (!named.startsWith(QLatin1Char('/'))) {
        QVERIFY(place(named, named));
    }
    // Three cases: with no name the folder itself is given, an absolute name is used unchanged,
    // and a relative one such as "fifo" becomes a path inside the folder.
    const QString value = named.isEmpty()                      ? folder.path()
                          : named.startsWith(QLatin1Char('/')) ? named
                                                               : folder.filePath(named);
    qputenv(SerialPortLibrary::environmentVariable, QFile::encodeName(value));
    const QString refusedPath = refused.startsWith(QLatin1Char('/')) ? refused : folder.filePath(refused);

    if (refused.isEmpty()) {
        QCOMPARE(SerialPortLibrary::listPortNames().size(), 2);
        // The path reported is that of the link in the folder, not of the simulator file it leads
        // to.
        QCOMPARE(SerialPortLibrary::loadedFile(), folder.filePath(QStringLiteral("libserialport.so.0")));
        return;
    }
    try {
        (void)SerialPortLibrary::listPortNames();
        QFAIL("something that is not a library file was loaded");
    } catch (const LibraryLoadError &error) {
        // The full path is expected, so the message tells which of the candidates was refused.
        QVERIFY2(error.message().contains(QStringLiteral("%1 is not a library file").arg(refusedPath)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(QLatin1String("LIBSERIALPORT_PATH")), qPrintable(error.message()));
    }
    QVERIFY(SerialPortLibrary::loadedFile().isEmpty());
}

void TestSerialPortLibrary::shouldListPortNamesInOrderWithoutNullNames()
{
    // A default Port is given no name and stands for an entry whose name is null. It must be
    // skipped without ending the list, so it sits between named ports.
    SimulatorControl::Port unnamed;
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS1"), unnamed, SimulatorControl::altimeter("/dev/ttyACM0"),
                 SimulatorControl::ordinaryPort("/dev/ttyS0")});
    // The order is the library's own. Sorted names would put ttyACM0 first and fail here.
    QCOMPARE(SerialPortLibrary::listPortNames(), (QStringList{"/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyS0"}));
}

void TestSerialPortLibrary::shouldTurnAFailedListingIntoALibraryError()
{
    // Code 5 is EIO on Linux, and the error must carry both the number and the library's text for
    // it.
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")}, 5);
    try {
        (void)SerialPortLibrary::listPortNames();
        QFAIL("no error raised");
    } catch (const LibraryError &error) {
        QCOMPARE(error.code(), 5);
        QCOMPARE(error.message(), QStringLiteral("Input/output error"));
    }
}

void TestSerialPortLibrary::shouldGiveAnEmptyListForAFailedListingWithErrorCodeZero()
{
    // The listing fails, but with the code at 0 there is no error to report, so the result is an
    // empty list and not an exception.
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")}, 0);
    QVERIFY(SerialPortLibrary::listPortNames().isEmpty());
    // The message is fetched even in this case, so it must be released as well; cleanup() counts
    // the messages still alive.
    QVERIFY(m_simulator->record().calls.contains(QLatin1String("sp_last_error_message")));
}

void TestSerialPortLibrary::shouldTurnAFailedLookupIntoALibraryError()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    try {
        // The lookup happens in the constructor, so an unknown name throws before any object
        // exists. Code 2 is ENOENT.
        SerialPort port(QStringLiteral("/dev/ttyUSB7"));
        QFAIL("no error raised");
    } catch (const LibraryError &error) {
        QCOMPARE(error.code(), 2);
        QCOMPARE(error.message(), QStringLiteral("No such file or directory"));
    }
}

void TestSerialPortLibrary::shouldReadTheUsbManufacturer_data()
{
    QTest::addColumn<std::optional<QByteArray>>("bytes");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("none") << std::optional<QByteArray>() << std::optional<QString>();
    QTest::newRow("altimeter") << std::optional<QByteArray>("ZELK") << std::optional<QString>("ZELK");
    // An empty manufacturer is still a value: it must come back as an empty string and not as the
    // absent value of the first row.
    QTest::newRow("empty") << std::optional<QByteArray>("") << std::optional<QString>("");
    QTest::newRow("utf-8") << std::optional<QByteArray>("Z\xC3\xA9LK") << std::optional<QString>("ZéLK");
    QTest::newRow("latin-1") << std::optional<QByteArray>("Z\xE9LK") << std::optional<QString>("ZéLK");
}

void TestSerialPortLibrary::shouldReadTheUsbManufacturer()
{
    QFETCH(std::optional<QByteArray>, bytes);
    QFETCH(std::optional<QString>, expected);
    SimulatorControl::Port port = SimulatorControl::ordinaryPort("/dev/ttyUSB0");
    port.manufacturer = bytes;
    useScenario({port});
    // The port is not opened: the manufacturer is available from the lookup alone, which is what
    // lets PortListing recognise altimeters without opening anything.
    QCOMPARE(SerialPort(QStringLiteral("/dev/ttyUSB0")).usbManufacturer(), expected);
}

void TestSerialPortLibrary::shouldReadTheConfigurationOnlyOnceAndHoldIt()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    SerialPort port(QStringLiteral("/dev/ttyS0"));
    QVERIFY(port.open());
    // The pointer belongs to the SerialPort, so the test compares it but does not free it.
    sp_port_config *first = port.configuration();
    port.setBaudrate(57600);
    port.setBits(7);
    // The same pointer after two setters shows that they change the configuration already held.
    // Reading it anew would discard the 57600 just set.
    QCOMPARE(port.configuration(), first);
    port.applyConfiguration();

    const SimulatorControl::Record record = m_simulator->record();
    // Two calls of configuration(), two setters and the final apply together may cost one
    // allocation and one read from the port.
    QCOMPARE(record.calls.count(QLatin1String("sp_new_config")), 1);
    QCOMPARE(record.calls.count(QLatin1String("sp_get_config /dev/ttyS0")), 1);
    const SimulatorControl::PortRecord ttyS0 = record.ports.value("/dev/ttyS0");
    // Only applied configurations are recorded, so the two setters leave no entry of their own.
    // The size is checked first because the lines below index the list.
    QCOMPARE(ttyS0.configs.size(), 1);
    QCOMPARE(ttyS0.configs[0].baudrate, 57600);
    QCOMPARE(ttyS0.configs[0].bits, 7);
    // Settings never touched keep what the port held when first read.
    QCOMPARE(ttyS0.configs[0].xonXoff, int(SP_XONXOFF_INOUT));
}

void TestSerialPortLibrary::shouldReportThePortThatCouldNotBeOpenedAtTheNextCall_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("permission") << -1 << QStringLiteral("Permission denied");
    QTest::newRow("busy") << 16 << QStringLiteral("Device or resource busy");
}

void TestSerialPortLibrary::shouldReportThePortThatCouldNotBeOpenedAtTheNextCall()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    SimulatorControl::Port unopenable = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::CannotOpen);
    unopenable.errorCode = code;
    useScenario({unopenable});
    SerialPort port(QStringLiteral("/dev/ttyUSB0"));
    // open() reports failure by returning false. The reason is kept until the next call that needs
    // the port, which then throws it.
    QVERIFY(!port.open());
    try {
        (void)port.configuration();
        QFAIL("no error raised");
    } catch (const LibraryError &error) {
        // The row with -1 is expected to arrive as 13, EACCES, while a positive code such as 16,
        // EBUSY, arrives unchanged.
        QCOMPARE(error.code(), code < 0 ? 13 : code);
        QCOMPARE(error.message(), message);
    }
}

// A failed read may not pass for an empty one, so the negative result alone must raise the error.
// This differs from the listing, where a failure with code 0 gives an empty list.
void TestSerialPortLibrary::shouldRefuseANegativeReadEvenWithErrorCodeZero()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    SerialPort port(QStringLiteral("/dev/ttyS0"));
    // Reading a port that is not open gives SP_ERR_ARG and leaves the error code at 0.
    QVERIFY_THROWS_EXCEPTION(LibraryError, (void)port.blockingRead(164, 200));
}

void TestSerialPortLibrary::shouldReadExactlyTheBytesThatArrivedWithinTheTimeLimit_data()
{
    QTest::addColumn<int>("replySize");
    QTest::addColumn<int>("lateBytes");
    QTest::addColumn<int>("expectedSize");
    QTest::newRow("no reply") << 0 << 0 << 0;
    QTest::newRow("a frame") << 157 << 0 << 157;
    QTest::newRow("exactly as many as asked") << 164 << 0 << 164;
    // The request is for 164 bytes, so of the 300 waiting only the first 164 are returned.
    QTest::newRow("more than asked") << 300 << 0 << 164;
    // The last 57 of the 157 bytes come after the time limit, so the read returns 157 - 57 = 100
    // bytes and raises no error for the shortfall.
    QTest::newRow("still arriving") << 157 << 57 << 100;
}

void TestSerialPortLibrary::shouldReadExactlyTheBytesThatArrivedWithinTheTimeLimit()
{
    QFETCH(int, replySize);
    QFETCH(int, lateBytes);
    QFETCH(int, expectedSize);
    QByteArray reply;
    for (int i = 0; i < replySize; ++i) {
        // The bytes run from 0x40 to 0x7F and repeat every 64, so a shifted or reordered reply is
        // noticed. They also avoid 0x11 and 0x13, which matters because this test does not turn
        // flow control off.
        reply.append(char(0x40 + i % 64));
    }
    SimulatorControl::Port device = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply);
    device.lateBytes = lateBytes;
    useScenario({device});

    SerialPort port(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(port.open());
    port.setBaudrate(57600);
    port.setBits(8);
    port.setNoParity();
    port.setStopbits(1);
    port.applyConfiguration();
    QCOMPARE(port.nonblockingWrite(QByteArray("1")), 1);
    // Content is compared as well as length: the result must be the beginning of the reply,
    // without padding up to 164.
    QCOMPARE(port.blockingRead(164, 200), reply.left(expectedSize));
    // One call must make one library read. A loop that read again to fill up the 164 bytes would
    // stretch the time limit.
    QCOMPARE(m_simulator->record().ports.value("/dev/ttyUSB0").reads.size(), 1);
}

void TestSerialPortLibrary::shouldEmptyOnlyTheInputThatHasArrived_data()
{
    QTest::addColumn<int>("waitMs"); // between the request and emptying the input
    QTest::addColumn<bool>("answerRead");
    // At 0 ms the answer has not arrived when the input is emptied, so there is nothing to discard
    // and the later read still gets all ten bytes. At 100 ms it is already waiting and is lost.
    QTest::newRow("answer still on its way") << 0 << true;
    QTest::newRow("answer arrived") << 100 << false;
}

void TestSerialPortLibrary::shouldEmptyOnlyTheInputThatHasArrived()
{
    QFETCH(int, waitMs);
    QFETCH(bool, answerRead);
    const QByteArray reply("0123456789");
    useScenario({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply)});
    SerialPort port(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(port.open());
    port.setBaudrate(57600);
    port.setBits(8);
    port.setNoParity();
    port.setStopbits(1);
    port.applyConfiguration();
    QCOMPARE(port.nonblockingWrite(QByteArray("1")), 1);
    // The wait has to come between the write and flushInput(), because the write is what sets the
    // answer on its way.
    m_simulator->passTime(waitMs);
    port.flushInput();
    // After the flush the port is still usable: the read either gets the late answer or ends empty
    // without an error.
    QCOMPARE(port.blockingRead(164, 200), answerRead ? reply : QByteArray());
}

void TestSerialPortLibrary::shouldReleaseAndCloseWhatAPortObjectHolds()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    {
        SerialPort port(QStringLiteral("/dev/ttyS0"));
        QVERIFY(port.open());
        (void)port.configuration();
        const SimulatorControl::Record held = m_simulator->record();
        QCOMPARE(held.livePorts, 1);
        QCOMPARE(held.liveConfigs, 1);
        QVERIFY(held.ports.value("/dev/ttyS0").open);
    }
    const SimulatorControl::Record record = m_simulator->record();
    QVERIFY(!record.ports.value("/dev/ttyS0").open);
    // Exactly one close: the port must be closed before it is freed, and not a second time.
    QCOMPARE(record.ports.value("/dev/ttyS0").closes, 1);
    // cleanup() checks that nothing is left.
}

void TestSerialPortLibrary::shouldStartAPortAsAnotherProgramLeftIt()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    SerialPort port(QStringLiteral("/dev/ttyS0"));
    QVERIFY(port.open());
    // Written back unchanged, the configuration shows what the port held.
    port.applyConfiguration();
    // value(0) gives a default PortConfig when nothing was applied, where an index would read past
    // the end of the list.
    const SimulatorControl::PortConfig start = m_simulator->record().ports.value("/dev/ttyS0").configs.value(0);
    // The port starts at 9600 baud with 7 data bits, even parity and 2 stop bits, which differs
    // from 57600 8N1 in each setting. Code that forgets to set one of them therefore shows up in
    // the tests.
    QCOMPARE(start.baudrate, 9600);
    QCOMPARE(start.bits, 7);
    QCOMPARE(start.parity, int(SP_PARITY_EVEN));
    QCOMPARE(start.stopbits, 2);
    QCOMPARE(start.xonXoff, int(SP_XONXOFF_INOUT));
}

// A value of -1, or false for the parity, means that the setter is not called and the port keeps
// its starting value. Each silent row differs from the first in one setting only, so it shows that
// this setting alone is enough to silence the altimeter.
void TestSerialPortLibrary::shouldAnswerOnlyOnA57600_8N1Line_data()
{
    QTest::addColumn<int>("baudrate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("noParity");
    QTest::addColumn<int>("stopbits");
    QTest::addColumn<int>("expectedSize");
    QTest::newRow("57600 8N1") << 57600 << 8 << true << 1 << 157;
    QTest::newRow("baud rate left at 9600") << -1 << 8 << true << 1 << 0;
    QTest::newRow("data bits left at 7") << 57600 << -1 << true << 1 << 0;
    QTest::newRow("parity left even") << 57600 << 8 << false << 1 << 0;
    QTest::newRow("stop bits left at 2") << 57600 << 8 << true << -1 << 0;
    QTest::newRow("115200 baud") << 115200 << 8 << true << 1 << 0;
}

void TestSerialPortLibrary::shouldAnswerOnlyOnA57600_8N1Line()
{
    QFETCH(int, baudrate);
    QFETCH(int, bits);
    QFETCH(bool, noParity);
    QFETCH(int, stopbits);
    QFETCH(int, expectedSize);
    useScenario({SimulatorControl::altimeter("/dev/ttyUSB0")});
    SerialPort port(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(port.open());
    if (baudrate > 0) {
        port.setBaudrate(baudrate);
    }
    if (bits > 0) {
        port.setBits(bits);
    }
    if (noParity) {
        port.setNoParity();
    }
    if (stopbits > 0) {
        port.setStopbits(stopbits);
    }
    // Set in every row, so that flow control cannot be the reason for a missing or shortened
    // answer.
    port.setNoFlowControl();
    port.applyConfiguration();
    // The write succeeds even on a wrongly set line. The mismatch shows only in the read, which
    // ends with 0 bytes instead of 157.
    QCOMPARE(port.nonblockingWrite(QByteArray("1")), 1);
    QCOMPARE(port.blockingRead(164, 200).size(), expectedSize);
}

void TestSerialPortLibrary::shouldSwallowFlowControlBytesOnlyWhileIxonIsOn_data()
{
    QTest::addColumn<int>("xonXoff");
    QTest::addColumn<QByteArray>("expected");
    // The bytes are "A", XON (0x11), "B", XOFF (0x13), "C". Where IXON is on, the two control
    // bytes are taken out and "ABC" is left, so five bytes become three with no error to tell of
    // it.
    const QByteArray reply = QByteArray::fromHex("41 11 42 13 43");
    QTest::newRow("disabled") << int(SP_XONXOFF_DISABLED) << reply;
    // IXOFF concerns the flow control sent to the device, not the bytes received from it, so this
    // mode leaves the reply whole.
    QTest::newRow("in: IXOFF only") << int(SP_XONXOFF_IN) << reply;
    QTest::newRow("out: IXON, as a new Linux tty") << int(SP_XONXOFF_OUT) << QByteArray("ABC");
    QTest::newRow("in and out") << int(SP_XONXOFF_INOUT) << QByteArray("ABC");
}

void TestSerialPortLibrary::shouldSwallowFlowControlBytesOnlyWhileIxonIsOn()
{
    QFETCH(int, xonXoff);
    QFETCH(QByteArray, expected);
    useScenario(
        {SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, QByteArray::fromHex("41 11 42 13 43"))});
    SimulatorControl::PortConfig line;
    line.baudrate = 57600;
    line.bits = 8;
    line.parity = SP_PARITY_NONE;
    line.stopbits = 1;
    line.xonXoff = xonXoff;
    // The line settings are put in place before the port is opened, so the test needs no
    // configuration calls and sees the port just as another program could have left it.
    m_simulator->startPortAt(QStringLiteral("/dev/ttyUSB0"), line);
    SerialPort port(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(port.open());
    QCOMPARE(port.nonblockingWrite(QByteArray("1")), 1);
    QCOMPARE(port.blockingRead(164, 200), expected);
}

// SerialPort closes its port itself, so this state can only be reached by calling the library's
// functions directly. It shows that the simulator tells a freed port from a closed one, on which
// the closing test depends.
void TestSerialPortLibrary::shouldShowAPortFreedWithoutClosingAsLeftOpen()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    const int descriptorsBefore = m_simulator->record().openDescriptors;
    // The type comes from the declaration in libserialport.h, so a call with wrong arguments does
    // not compile. decltype does not evaluate its operand, so the address of the linked function
    // is not used.
    const auto byName = SerialPortLibrary::resolve<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    const auto openPort = SerialPortLibrary::resolve<decltype(&::sp_open)>("sp_open");
    const auto freePort = SerialPortLibrary::resolve<decltype(&::sp_free_port)>("sp_free_port");
    sp_port *port = nullptr;
    QCOMPARE(byName("/dev/ttyS0", &port), SP_OK);
    QCOMPARE(openPort(port, SP_MODE_READ_WRITE), SP_OK);
    freePort(port);
    const SimulatorControl::Record record = m_simulator->record();
    QVERIFY(record.ports.value("/dev/ttyS0").open);
    // The descriptor outlives the handle: livePorts is back at 0 while one more descriptor is
    // open. cleanup() does not compare descriptors, so this state passes there.
    QCOMPARE(record.openDescriptors, descriptorsBefore + 1);
    QCOMPARE(record.livePorts, 0);
}

void TestSerialPortLibrary::shouldRefuseCallsOnAPortThatIsNotOpen_data()
{
    QTest::addColumn<QString>("call");
    // The name serves as the row's tag and as the key that ClosedPortCalls::call() takes, so a
    // call added there gets its own row here.
    for (const QString &call : ClosedPortCalls::names()) {
        QTest::newRow(qPrintable(call)) << call;
    }
}

void TestSerialPortLibrary::shouldRefuseCallsOnAPortThatIsNotOpen()
{
    QFETCH(QString, call);
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0")});
    const auto byName = SerialPortLibrary::resolve<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    const auto freePort = SerialPortLibrary::resolve<decltype(&::sp_free_port)>("sp_free_port");
    const auto lastErrorCode = SerialPortLibrary::resolve<decltype(&::sp_last_error_code)>("sp_last_error_code");
    sp_port *missing = nullptr;
    // This lookup fails on purpose to leave a known error code, ENOENT, for the later check.
    QCOMPARE(byName("/dev/ttyUSB9", &missing), SP_ERR_ARG);
    QCOMPARE(lastErrorCode(), ENOENT);
    sp_port *port = nullptr;
    QCOMPARE(byName("/dev/ttyS0", &port), SP_OK);
    sp_port_config *config = nullptr;
    QCOMPARE(SerialPortLibrary::resolve<decltype(&::sp_new_config)>("sp_new_config")(&config), SP_OK);
    const sp_return result = ClosedPortCalls::call(call, port, config);
    QCOMPARE(result, SP_ERR_ARG);
    // The refusal comes from the argument check, which does not set an error code, so the ENOENT
    // of the earlier lookup is still there. Reading the code after SP_ERR_ARG can thus give an
    // old, unrelated error.
    QCOMPARE(lastErrorCode(), ENOENT);
    // Both handles were obtained directly from the library, so no object releases them and
    // cleanup() would count them.
    SerialPortLibrary::resolve<decltype(&::sp_free_config)>("sp_free_config")(config);
    freePort(port);
    const SimulatorControl::PortRecord record = m_simulator->record().ports.value("/dev/ttyS0");
    // A refused call must also have no effect: neither bytes nor settings may have reached the
    // port.
    QVERIFY(record.written.isEmpty());
    QVERIFY(record.configs.isEmpty());
}

void TestSerialPortLibrary::shouldListTheAltimetersWithoutOpeningOrWritingAnything_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("altimeters");

    // Starts from an ordinary port and replaces only the manufacturer, so that text is the only
    // thing that can decide the outcome.
    auto manufactured = [](const QString &name, const QByteArray &manufacturer) {
        SimulatorControl::Port port = SimulatorControl::ordinaryPort(name);
        port.manufacturer = manufacturer;
        return port;
    };
    QTest::newRow("nothing plugged in") << Ports{} << QStringList{} << QStringList{};
    QTest::newRow("an ordinary port") << Ports{SimulatorControl::ordinaryPort("/dev/ttyS0")}
                                      << QStringList{"/dev/ttyS0"} << QStringList{};
    QTest::newRow("the altimeter after an ordinary port")
        << Ports{SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("two altimeters in list order")
        << Ports{SimulatorControl::altimeter("/dev/ttyUSB1"), SimulatorControl::ordinaryPort("/dev/ttyS0"),
                 SimulatorControl::altimeter("/dev/ttyACM0")}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0"} << QStringList{"/dev/ttyUSB1", "/dev/ttyACM0"};
    // The same test as Connect's: exactly the four letters, in capitals.
    QTest::newRow("other manufacturers") << Ports{manufactured("/dev/ttyUSB0", "zelk"),
                                                  manufactured("/dev/ttyUSB1", "ZELK "),
                                                  manufactured("/dev/ttyUSB2", " ZELK"),
                                                  manufactured("/dev/ttyUSB3", "FTDI")}
                                         << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3"}
                                         << QStringList{};
    // Any reply behaviour is still an altimeter to the listing: telling them apart takes Connect's exchange.
    QTest::newRow("an altimeter that would not answer")
        << Ports{SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::NoReply)} << QStringList{"/dev/ttyUSB0"}
        << QStringList{"/dev/ttyUSB0"};
    // A port can vanish between the listing and its lookup. It is then left out of both lists, and
    // the remaining ports are still examined instead of the whole listing failing.
    QTest::newRow("a port gone before its lookup")
        << Ports{SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::FailingLookup),
                 SimulatorControl::altimeter("/dev/ttyUSB1")}
        << QStringList{"/dev/ttyUSB1"} << QStringList{"/dev/ttyUSB1"};
}

void TestSerialPortLibrary::shouldListTheAltimetersWithoutOpeningOrWritingAnything()
{
    QFETCH(Ports, ports);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, altimeters);
    useScenario(ports);
    const int descriptorsBefore = m_simulator->record().openDescriptors;

    const PortListing listing = PortListing::take();

    QCOMPARE(listing.ports, listed);
    QCOMPARE(listing.altimeters, altimeters);
    const SimulatorControl::Record record = m_simulator->record();
    // Every recorded call is checked, and the offending one becomes the failure message. Matching
    // "config" covers creating, reading and applying a configuration alike.
    for (const QString &call : record.calls) {
        QVERIFY2(!call.startsWith(QLatin1String("sp_open")) && !call.contains(QLatin1String("write")) &&
                     !call.contains(QLatin1String("config")),
                 qPrintable(call));
    }
    // Comparing descriptors as well catches a port opened without one of the call names tested
    // above.
    QCOMPARE(record.openDescriptors, descriptorsBefore);
}

// A lookup that fails costs one entry, but a listing that fails leaves nothing to show, so here
// the error is passed on to the caller.
void TestSerialPortLibrary::shouldTurnAFailedListingOfThePortsIntoALibraryError()
{
    useScenario({SimulatorControl::altimeter("/dev/ttyUSB0")}, EACCES);
    try {
        (void)PortListing::take();
        QFAIL("no error raised");
    } catch (const LibraryError &error) {
        QCOMPARE(error.code(), EACCES);
    }
}

void TestSerialPortLibrary::shouldFollowAPortPulledOutAndPluggedInAgain()
{
    useScenario({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")});
    QCOMPARE(PortListing::take().altimeters, QStringList{"/dev/ttyUSB0"});

    // The port disappears from the listing, and a lookup by its name fails too, as the
    // construction below confirms.
    m_simulator->unplug("/dev/ttyUSB0");
    const PortListing unplugged = PortListing::take();
    QCOMPARE(unplugged.ports, QStringList{"/dev/ttyS0"});
    QVERIFY(unplugged.altimeters.isEmpty());
    QVERIFY_THROWS_EXCEPTION(LibraryError, SerialPort(QStringLiteral("/dev/ttyUSB0")));

    m_simulator->plugIn("/dev/ttyUSB0");
    const PortListing back = PortListing::take();
    QCOMPARE(back.ports, (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));
    QCOMPARE(back.altimeters, QStringList{"/dev/ttyUSB0"});
    // This checks the simulator control itself: a port name that is not in the scenario is
    // rejected, so a mistyped name in a test cannot pass as a successful unplugging.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m_simulator->unplug("/dev/ttyUSB9"));
}

void TestSerialPortLibrary::shouldKeepAHandleFromBeforeTheReplugDead()
{
    useScenario({SimulatorControl::altimeter("/dev/ttyUSB0")});
    // This object stays alive through the replug, so its handle still refers to the connection
    // that was cut although the port's name is valid again.
    SerialPort before(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(before.open());
    before.setBaudrate(57600);
    before.applyConfiguration();

    m_simulator->unplug("/dev/ttyUSB0");
    m_simulator->plugIn("/dev/ttyUSB0");

    try {
        (void)before.nonblockingWrite(QByteArray(1, '\x31'));
        QFAIL("a handle from before the replug took bytes");
    } catch (const LibraryError &error) {
        // The write must raise EIO and not return 0, which a caller could take for a port that is
        // merely busy.
        QCOMPARE(error.code(), EIO);
    }
    // Opened afresh, the port is a new tty: what was set before the replug is gone with the old one.
    SerialPort after(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(after.open());
    // Nothing was set on this object, so applying writes back what the port held when it was read,
    // which makes its starting settings visible in the record.
    after.applyConfiguration();
    QCOMPARE(after.nonblockingWrite(QByteArray(1, '\x31')), 1);
    const SimulatorControl::PortRecord record = m_simulator->record().ports.value("/dev/ttyUSB0");
    // One byte only: the write refused on the old handle left no trace.
    QCOMPARE(record.written, QByteArray(1, '\x31'));
    // The record spans the replug, so it holds the 57600 applied before it and the 9600 found
    // after it.
    QCOMPARE(record.configs.size(), 2);
    QCOMPARE(record.configs.first().baudrate, 57600);
    QCOMPARE(record.configs.last().baudrate, 9600);
}

// The tests need no window system, so a main function without a GUI application is used. The moc
// output is included below because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestSerialPortLibrary)
#include "tst_serialportlibrary.moc"
