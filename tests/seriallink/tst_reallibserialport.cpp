#include "closedPortCalls.h"
#include "core/providers/libraryError.h"
#include "core/providers/portListing.h"
#include "core/providers/serialPort.h"
#include "core/providers/serialPortLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <libserialport.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>

// The layer against Debian's libserialport0, the library end users have.
class TestRealLibserialport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void shouldLoadTheSystemLibraryWhenNothingIsSet_data();
    void shouldLoadTheSystemLibraryWhenNothingIsSet();
    void shouldResolveEveryFunctionTheLinkUses();
    void shouldFallBackToTheVersionedFileOfTheRuntimePackage();
    void shouldTurnARealFailureIntoALibraryError();
    void shouldListThePortsOfThisMachine();
    void shouldFindTheAltimetersAmongThePortsOfThisMachine();
    void shouldRefuseCallsOnAPortThatIsNotOpen_data();
    void shouldRefuseCallsOnAPortThatIsNotOpen();
    void shouldDiscardStaleInputAndDrainOnAKernelTty_data();
    void shouldDiscardStaleInputAndDrainOnAKernelTty();
    void shouldLeaveAPortThatAnotherHandleHoldsClosed();
    void shouldLeaveAPortThatAnotherProgramHoldsClosed();

private:
    [[nodiscard]] static QString fileDefining(const char *function);
};

void TestRealLibserialport::init()
{
    qunsetenv(SerialPortLibrary::environmentVariable);
    SerialPortLibrary::unload();
}

void TestRealLibserialport::cleanupTestCase()
{
    SerialPortLibrary::unload();
}

QString TestRealLibserialport::fileDefining(const char *function)
{
    Dl_info info{};
    if (dladdr(SerialPortLibrary::function(function), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

void TestRealLibserialport::shouldLoadTheSystemLibraryWhenNothingIsSet_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("library name") << QByteArray("serialport");
}

void TestRealLibserialport::shouldLoadTheSystemLibraryWhenNothingIsSet()
{
    QFETCH(QByteArray, value);
    if (!value.isNull()) {
        qputenv(SerialPortLibrary::environmentVariable, value);
    }
    const QString runtimeFile =
        QFileInfo(QStringLiteral("/usr/lib/x86_64-linux-gnu/libserialport.so.0")).canonicalFilePath();
    QVERIFY2(!runtimeFile.isEmpty(), "Debian's libserialport0 is not installed (scripts/install-deps.sh)");
    QCOMPARE(fileDefining("sp_list_ports"), runtimeFile);
    QVERIFY(SerialPortLibrary::loadedFile().startsWith(QLatin1String("libserialport.so")));
}

void TestRealLibserialport::shouldResolveEveryFunctionTheLinkUses()
{
    for (const QString &name : SerialPortLibrary::functionNames()) {
        QVERIFY2(SerialPortLibrary::function(name.toLatin1().constData()) != nullptr, qPrintable(name));
    }
}

void TestRealLibserialport::shouldFallBackToTheVersionedFileOfTheRuntimePackage()
{
    // A folder that holds only what the runtime package installs.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libserialport.so.0"),
                        folder.filePath(QStringLiteral("libserialport.so.0"))));
    qputenv(SerialPortLibrary::environmentVariable, QFile::encodeName(folder.path()));
    (void)SerialPortLibrary::function("sp_list_ports");
    QCOMPARE(SerialPortLibrary::loadedFile(),
             QFileInfo(folder.filePath(QStringLiteral("libserialport.so.0"))).absoluteFilePath());
    SerialPortLibrary::unload();
}

void TestRealLibserialport::shouldTurnARealFailureIntoALibraryError()
{
    try {
        SerialPort port(QStringLiteral("/dev/corvane-no-such-port"));
        QFAIL("a port that does not exist was found");
    } catch (const LibraryError &error) {
        QCOMPARE(error.code(), ENOENT);
        QCOMPARE(error.message(), QStringLiteral("No such file or directory"));
    }
}

void TestRealLibserialport::shouldListThePortsOfThisMachine()
{
    const QStringList names = SerialPortLibrary::listPortNames();
    for (const QString &name : names) {
        QVERIFY2(!name.isEmpty(), "the listing gave an empty name");
    }
}

void TestRealLibserialport::shouldFindTheAltimetersAmongThePortsOfThisMachine()
{
    const QStringList names = SerialPortLibrary::listPortNames();
    const PortListing listing = PortListing::take();
    // Nothing comes or goes on a test machine between two listings.
    QCOMPARE(listing.ports, names);
    for (const QString &name : names) {
        QCOMPARE(listing.altimeters.contains(name), SerialPort(name).usbManufacturer() == QLatin1String("ZELK"));
    }
}

// The same table runs against the simulated altimeter (tst_serialportlibrary): the two must agree.
void TestRealLibserialport::shouldRefuseCallsOnAPortThatIsNotOpen_data()
{
    QTest::addColumn<QString>("call");
    for (const QString &call : ClosedPortCalls::names()) {
        QTest::newRow(qPrintable(call)) << call;
    }
}

void TestRealLibserialport::shouldRefuseCallsOnAPortThatIsNotOpen()
{
    QFETCH(QString, call);
    const auto byName = SerialPortLibrary::resolve<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    const auto freePort = SerialPortLibrary::resolve<decltype(&::sp_free_port)>("sp_free_port");
    const auto lastErrorCode = SerialPortLibrary::resolve<decltype(&::sp_last_error_code)>("sp_last_error_code");
    // The controlling terminal's device exists on every Linux machine; it is never opened here.
    sp_port *port = nullptr;
    QCOMPARE(byName("/dev/tty", &port), SP_OK);
    sp_port_config *config = nullptr;
    QCOMPARE(SerialPortLibrary::resolve<decltype(&::sp_new_config)>("sp_new_config")(&config), SP_OK);
    sp_port *missing = nullptr;
    QCOMPARE(byName("/dev/corvane-no-such-port", &missing), SP_ERR_ARG);
    QCOMPARE(lastErrorCode(), ENOENT);

    const sp_return result = ClosedPortCalls::call(call, port, config);
    QCOMPARE(result, SP_ERR_ARG);
    QCOMPARE(lastErrorCode(), ENOENT);
    SerialPortLibrary::resolve<decltype(&::sp_free_config)>("sp_free_config")(config);
    freePort(port);
}

void TestRealLibserialport::shouldDiscardStaleInputAndDrainOnAKernelTty_data()
{
    QTest::addColumn<bool>("flush");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("emptied before the request") << true << QByteArray("fresh");
    // Without it, an answer that came after its reader gave up stands in front of the next one.
    QTest::newRow("left as it was") << false << QByteArray("stalefresh");
}

// A pseudo-terminal has no modem lines, and the library will not open a port whose lines it cannot read. Its
// own ioctl calls reach this one, which answers for the lines of a pseudo-terminal as an adapter with them would;
// everything else, the C library's flushing and draining included, goes to the kernel as it is.
extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    const bool modemLines = request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
    if (modemLines && ptsname(fd) != nullptr) {
        if (request == TIOCMGET) {
            *static_cast<int *>(argument) = TIOCM_DTR | TIOCM_RTS;
        }
        return 0;
    }
    return int(syscall(SYS_ioctl, fd, request, argument));
}

namespace {

QSet<int> openDescriptors()
{
    QSet<int> descriptors;
    for (const QString &entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System)) {
        descriptors.insert(entry.toInt());
    }
    return descriptors;
}

} // namespace

// A pseudo-terminal is a kernel tty like a USB adapter's, so the library's flush and drain act on real queues.
// The library only looks up ports that sysfs lists, so the port is the multiplexer, whose opening makes a new
// pseudo-terminal; the test plays the altimeter on its other end.
void TestRealLibserialport::shouldDiscardStaleInputAndDrainOnAKernelTty()
{
    QFETCH(bool, flush);
    QFETCH(QByteArray, read);
    SerialPort port(QStringLiteral("/dev/ptmx"));
    const QSet<int> before = openDescriptors();
    QVERIFY(port.open());
    const QSet<int> opened = openDescriptors() - before;
    QCOMPARE(opened.size(), 1);
    const char *otherEnd = ptsname(*opened.begin());
    QVERIFY(otherEnd);
    QCOMPARE(unlockpt(*opened.begin()), 0);
    const int altimeter = ::open(otherEnd, O_RDWR | O_NOCTTY);
    QVERIFY(altimeter >= 0);
    const auto closeAltimeter = qScopeGuard([altimeter] { ::close(altimeter); });
    termios raw{};
    QCOMPARE(tcgetattr(altimeter, &raw), 0);
    cfmakeraw(&raw);
    QCOMPARE(tcsetattr(altimeter, TCSANOW, &raw), 0);

    QCOMPARE(::write(altimeter, "stale", 5), ssize_t(5));
    // The tty moves bytes on a work queue: wait until they stand in the port's input.
    QTest::qWait(50);
    if (flush) {
        port.flushInput();
    }
    QCOMPARE(::write(altimeter, "fresh", 5), ssize_t(5));
    QCOMPARE(port.blockingRead(16, 200), read);

    QCOMPARE(port.blockingWrite(QByteArray("1")), 1);
    QTRY_COMPARE(port.outputWaiting(), 0);
    char answer[4] = {};
    QCOMPARE(::read(altimeter, answer, sizeof answer), ssize_t(1));
    QCOMPARE(answer[0], '1');
}

// Every open of the multiplexer reaches one inode, so two handles on it contend for its lock as two opens of one
// USB adapter's tty do.
void TestRealLibserialport::shouldLeaveAPortThatAnotherHandleHoldsClosed()
{
    SerialPort first(QStringLiteral("/dev/ptmx"));
    QVERIFY(first.open());
    QVERIFY(!first.inUseByAnotherProgram());
    {
        SerialPort second(QStringLiteral("/dev/ptmx"));
        const QSet<int> before = openDescriptors();
        QVERIFY(!second.open());
        QVERIFY(second.inUseByAnotherProgram());
        // Closed again at once: nothing can be sent through it.
        QCOMPARE(openDescriptors(), before);
    }
    QVERIFY(first.close());
    SerialPort third(QStringLiteral("/dev/ptmx"));
    QVERIFY(third.open());
    QVERIFY(!third.inUseByAnotherProgram());
}

// flock(1) stands for the other program: a serial terminal, or another corvane-classic. It holds for root too.
void TestRealLibserialport::shouldLeaveAPortThatAnotherProgramHoldsClosed()
{
    QProcess holder;
    // One process holds the descriptor and the lock, so that ending it frees the port.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9<>/dev/ptmx && flock --exclusive 9 && echo held && "
                                                       "exec sleep 60")});
    QVERIFY2(holder.waitForStarted(), "flock(1) of util-linux is not installed");
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAllStandardOutput(), QByteArray("held\n"));
    {
        SerialPort port(QStringLiteral("/dev/ptmx"));
        QVERIFY(!port.open());
        QVERIFY(port.inUseByAnotherProgram());
    }
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    SerialPort port(QStringLiteral("/dev/ptmx"));
    QVERIFY(port.open());
    QVERIFY(!port.inUseByAnotherProgram());
}

QTEST_GUILESS_MAIN(TestRealLibserialport)
#include "tst_reallibserialport.moc"
