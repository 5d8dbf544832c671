#include "providers/libraryError.h"
#include "providers/serialPort.h"
#include "providers/serialPortLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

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

QTEST_GUILESS_MAIN(TestRealLibserialport)
#include "tst_reallibserialport.moc"
