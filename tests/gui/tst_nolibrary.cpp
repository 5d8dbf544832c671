#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/myApp.h"

#include <QPushButton>
#include <QTest>

// Run with LIBSERIALPORT_PATH naming a file that does not exist.
class TestNoLibrary : public QObject
{
    Q_OBJECT

private slots:
    void shouldSayWhereTheSerialLibraryWasLookedFor();
};

void TestNoLibrary::shouldSayWhereTheSerialLibraryWasLookedFor()
{
    const QString missing = qEnvironmentVariable("LIBSERIALPORT_PATH");
    QVERIFY(!missing.isEmpty());
    const QByteArray key = DeviceKey::fromEnvironment();
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    MyApp window(alarms, link);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("connectButton")), Qt::LeftButton);

    ConnectErrorDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window.findChild<ConnectErrorDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->text(), QStringLiteral("Device not found or connection failed"));
    QVERIFY2(dialog->informativeText().contains(QLatin1String("sudo apt install libserialport0")),
             qPrintable(dialog->informativeText()));
    // Where it was looked for, and what says where to look, are for the details.
    QVERIFY2(dialog->detailedText().contains(missing), qPrintable(dialog->detailedText()));
    QVERIFY2(dialog->detailedText().contains(QLatin1String("LIBSERIALPORT_PATH")), qPrintable(dialog->detailedText()));
    QCOMPARE(window.depth(), 1);
}

QTEST_MAIN(TestNoLibrary)
#include "tst_nolibrary.moc"
