/*
 * Checks how the altimeter's key is read: from an environment variable holding 32 hex digits, or
 * from the built-in default when that is unset or empty. Anything malformed must raise a
 * DeviceKeyError that explains the format without repeating the value. The variable belongs to the
 * whole process, so cleanup removes it after every test.
 */
#include "core/deviceKey.h"

#include "buildConfig.h"

#include <QTest>

class TestDeviceKey : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void shouldReadThirtyTwoHexDigitsByteZeroFirst();
    void shouldTakeOneLineEndAfterTheDigits();
    void shouldFallBackToTheBuiltInKey_data();
    void shouldFallBackToTheBuiltInKey();
    void shouldRefuseAMalformedValueWithoutEchoingIt_data();
    void shouldRefuseAMalformedValueWithoutEchoingIt();
};

// Qt Test calls this after each test and each data row, even a failed one, so no value leaks into
// the "unset" row.
void TestDeviceKey::cleanup()
{
    qunsetenv(DeviceKey::environmentVariable);
}

void TestDeviceKey::shouldReadThirtyTwoHexDigitsByteZeroFirst()
{
    // Upper and lower case are mixed to show that both are accepted. The first pair of digits
    // becomes byte 0.
    qputenv(DeviceKey::environmentVariable, "00112233445566778899AABBCCDDEEff");
    const QByteArray key = DeviceKey::fromEnvironment();
    QCOMPARE(key.size(), 16);
    QCOMPARE(key, QByteArray::fromHex("00112233445566778899aabbccddeeff"));
}

void TestDeviceKey::shouldTakeOneLineEndAfterTheDigits()
{
    // What `cat keyfile` or a line read from a shell hands over.
    QCOMPARE(DeviceKey::parse(QStringLiteral("00112233445566778899aabbccddeeff\n")),
             QByteArray::fromHex("00112233445566778899aabbccddeeff"));
}

void TestDeviceKey::shouldFallBackToTheBuiltInKey_data()
{
    QTest::addColumn<bool>("set");
    QTest::newRow("unset") << false;
    QTest::newRow("empty") << true;
}

void TestDeviceKey::shouldFallBackToTheBuiltInKey()
{
    QFETCH(bool, set);
    if (set) {
        qputenv(DeviceKey::environmentVariable, "");
    }
    const QByteArray key = DeviceKey::fromEnvironment();
    QCOMPARE(key.size(), 16);
    QCOMPARE(key, DeviceKey::builtInDefault());
    // Ties the default to the build configuration, so the two cannot drift apart unnoticed.
    QCOMPARE(key, QByteArray::fromHex(CORVANE_DEFAULT_DEVICE_KEY));
}

// 31 and 33 digits enclose the right length. The rows "not hexadecimal" and "prefix" are exactly
// 32 characters long, so a check of the length alone would let them through.
void TestDeviceKey::shouldRefuseAMalformedValueWithoutEchoingIt_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("31 digits") << QByteArray("0123456789abcdef0123456789abcde");
    QTest::newRow("33 digits") << QByteArray("0123456789abcdef0123456789abcdef0");
    QTest::newRow("not hexadecimal") << QByteArray("0123456789abcdef0123456789abcdeg");
    QTest::newRow("spaces") << QByteArray("01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef");
    QTest::newRow("prefix") << QByteArray("0x0123456789abcdef0123456789abcd");
    QTest::newRow("two line ends") << QByteArray("0123456789abcdef0123456789abcdef\n\n");
    QTest::newRow("carriage return") << QByteArray("0123456789abcdef0123456789abcdef\r\n");
    QTest::newRow("line end first") << QByteArray("\n0123456789abcdef0123456789abcdef");
    QTest::newRow("leading space") << QByteArray(" 0123456789abcdef0123456789abcdef");
    // Digits of other scripts are digits to Unicode, not to the altimeter.
    QTest::newRow("full-width digit") << QByteArray("0123456789abcdef0123456789abcde\xef\xbc\x90");
}

void TestDeviceKey::shouldRefuseAMalformedValueWithoutEchoingIt()
{
    QFETCH(QByteArray, value);
    qputenv(DeviceKey::environmentVariable, value);
    try {
        (void)DeviceKey::fromEnvironment();
        QFAIL("no error raised");
    } catch (const DeviceKeyError &error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY(message.contains(QLatin1String("CORVANE_DEVICE_KEY")));
        QVERIFY(message.contains(QLatin1String("32 hexadecimal digits")));
        // Looks for a run of digits found in most rows, so quoting part of the key fails too. The
        // row with spaces lacks that run and relies on the next check for the whole value.
        QVERIFY2(!message.contains(QLatin1String("0123456789")), qPrintable(message));
        QVERIFY(!message.contains(QString::fromLatin1(value)));
    }
}

QTEST_GUILESS_MAIN(TestDeviceKey)
#include "tst_devicekey.moc"
