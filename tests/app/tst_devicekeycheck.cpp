/*
 * Checks both results of deviceKeyOrReport(): the key bytes for a usable CORVANE_DEVICE_KEY, and
 * no key plus a report for an unusable one. Each test puts the setting into the process
 * environment, passes a callable that hands out an error stream, and looks at what was returned,
 * written and shown. The refusal also opens a message box, which the test reads and closes itself.
 */
#include "app/deviceKeyCheck.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <sstream>

class TestDeviceKeyCheck : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void shouldGiveTheKeyOfAUsableSetting_data();
    void shouldGiveTheKeyOfAUsableSetting();
    void shouldStopWithTheSettingsNameButNotItsValue();
};

// The environment outlives a test function, so the setting is removed after each row.
void TestDeviceKeyCheck::cleanup()
{
    qunsetenv("CORVANE_DEVICE_KEY");
}

void TestDeviceKeyCheck::shouldGiveTheKeyOfAUsableSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("set") << QByteArray("000102030405060708090a0b0c0d0e0f")
                         << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
}

void TestDeviceKeyCheck::shouldGiveTheKeyOfAUsableSetting()
{
    QFETCH(QByteArray, setting);
    qputenv("CORVANE_DEVICE_KEY", setting);
    std::ostringstream errors;
    bool asked = false;

    QTEST(deviceKeyOrReport([&]() -> std::ostream & {
              asked = true;
              return errors;
          }).value_or(QByteArray()),
          "key");
    // The tool's own start hands in the standard error stream, which would be built just by being asked for.
    QVERIFY(!asked);
    QVERIFY(errors.str().empty());
}

void TestDeviceKeyCheck::shouldStopWithTheSettingsNameButNotItsValue()
{
    const QByteArray secretLooking("00112233445566778899aabbccddeeXYZ");
    qputenv("CORVANE_DEVICE_KEY", secretLooking);
    std::ostringstream errors;
    QString shownText;
    // Queued before the call because the message box blocks in an event loop of its own; the timer
    // fires inside that loop, reads the box and accepts it, which lets the call return.
    QTimer::singleShot(0, this, [&shownText]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text() + QLatin1Char('\n') + box->informativeText();
        box->accept();
    });

    const std::optional<QByteArray> key = deviceKeyOrReport([&errors]() -> std::ostream & { return errors; });

    QVERIFY(!key);
    const QString line = QString::fromStdString(errors.str());
    QCOMPARE(line.count(QLatin1Char('\n')), 1);
    QVERIFY(line.endsWith(QLatin1Char('\n')));
    QVERIFY2(line.contains(QLatin1String("CORVANE_DEVICE_KEY")), qPrintable(line));
    QVERIFY2(shownText.contains(QLatin1String("CORVANE_DEVICE_KEY")), qPrintable(shownText));
    // Both ends of the value are looked for, so a shortened quotation is caught too.
    for (const QString &text : {line, shownText}) {
        QVERIFY(!text.contains(QLatin1String("XYZ")));
        QVERIFY(!text.contains(QLatin1String("00112233")));
    }
}

// A message box needs a full QApplication, which this macro creates.
QTEST_MAIN(TestDeviceKeyCheck)
#include "tst_devicekeycheck.moc"
