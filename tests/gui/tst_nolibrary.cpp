#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/myApp.h"

#include "core/providers/serialPortLibrary.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Run with LIBSERIALPORT_PATH naming a file that does not exist.
class TestNoLibrary : public QObject
{
    Q_OBJECT

private slots:
    void shouldSayWhereTheSerialLibraryWasLookedFor();
    void shouldStayAliveWhileLoadingTheLibraryHangs();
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

// A library that takes long to load, as one on a stalled network share does. Every library call runs on the
// link's thread, so the window paints, answers and closes meanwhile.
void TestNoLibrary::shouldStayAliveWhileLoadingTheLibraryHangs()
{
    // Longer than two of the port watch's ticks, so that the line has said it is still looking.
    qputenv("CORVANE_SIMULATOR_LOAD_DELAY_MS", "3000");
    SerialPortLibrary::setPath(QStringLiteral(CORVANE_SIMULATOR_DIR));
    const auto restore = qScopeGuard([] {
        qunsetenv("CORVANE_SIMULATOR_LOAD_DELAY_MS");
        SerialPortLibrary::setPath(qEnvironmentVariable("LIBSERIALPORT_PATH"));
    });
    const QByteArray key = DeviceKey::fromEnvironment();
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    auto window = std::make_unique<MyApp>(alarms, link);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTimer ticks;
    QSignalSpy ticked(&ticks, &QTimer::timeout);
    ticks.start(20);

    auto *line = window->findChild<QLabel *>(QStringLiteral("connectStatus"));
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Still looking through the serial ports…"), 5000);
    QVERIFY2(ticked.count() >= 25, qPrintable(QString::number(ticked.count())));
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The load ends within the runner's wait for its thread, which then ends too.
    window.reset();
}

QTEST_MAIN(TestNoLibrary)
#include "tst_nolibrary.moc"
