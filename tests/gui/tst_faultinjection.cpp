#include "core/providers/alarmProvider.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/widgets/alarmDetails.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>

using TestMessage::Header;

namespace {

const QString ordinary = QStringLiteral("/dev/ttyS0");
const QString altimeter = QStringLiteral("/dev/ttyUSB0");

// What a handle answers once the device behind it went away, if only for a moment.
bool closesTheHandle(int code)
{
    return code == EIO || code == ENXIO || code == ENODEV;
}

QString because(int code)
{
    return QStringLiteral("%1 (error %2)").arg(QString::fromLocal8Bit(std::strerror(code))).arg(code);
}

// The details' account of a failed call on the altimeter's port, as the connect error dialog gives it.
QString onAltimeter(const QString &cause)
{
    return QStringLiteral("Port %1: %2").arg(altimeter, cause);
}

QString onAltimeter(int code)
{
    return onAltimeter(because(code));
}

// What the status line says, under its headline, of a call that failed during a command.
struct CommandWords
{
    QString headline;
    QString portFailed; // the port is still there
    QString unplugged;  // an error a pulled cable gives
    QString busy;
};

// What the window shows of the altimeter's settings.
struct Shown
{
    QString serialNumber;
    QString jumpCount;
    QStringList altitudes;

    bool operator==(const Shown &other) const
    {
        return serialNumber == other.serialNumber && jumpCount == other.jumpCount && altitudes == other.altitudes;
    }
};

char *toString(const Shown &shown)
{
    return QTest::toString(
        QStringLiteral("%1, %2, %3").arg(shown.serialNumber, shown.jumpCount, shown.altitudes.join(QLatin1Char(' '))));
}

} // namespace

// Every library call of Connect, Upload and Test made to fail in turn, in the window as the user drives it: no
// crash, no hang, the cause shown where the window shows causes, and every port and configuration given back.
class TestFaultInjection : public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldReportEachFailingCallOfConnect_data();
    void shouldReportEachFailingCallOfConnect();
    void shouldStopAnUploadAtEachFailingCall_data();
    void shouldStopAnUploadAtEachFailingCall();
    void shouldStopATestToneAtEachFailingCall_data();
    void shouldStopATestToneAtEachFailingCall();
    void shouldReportEachFailingCallOfTheUploadsReadBack_data();
    void shouldReportEachFailingCallOfTheUploadsReadBack();

private:
    static void addCommandRows(char command, int argumentCount, const CommandWords &words);
    [[nodiscard]] Shown shown() const;
};

void TestFaultInjection::init()
{
    setPorts({SimulatorControl::ordinaryPort(ordinary),
              SimulatorControl::altimeter(
                  altimeter, TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000})))});
    WindowFixture::init();
}

void TestFaultInjection::cleanup()
{
    releaseWindowAndLink();
    // A row whose fault never struck would prove nothing.
    QCOMPARE(m_simulator.record().faultsFired, 1);
    verifyEverythingReleased();
}

Shown TestFaultInjection::shown() const
{
    Shown values{find<QLabel>("serialNumberLabel")->text(), find<QLabel>("jumpCountLabel")->text(), {}};
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        values.altitudes << model->index(row, AlarmTableModel::AltitudeColumn).data().toString();
    }
    return values;
}

void TestFaultInjection::shouldReportEachFailingCallOfConnect_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("nth"); // counted from the press of Connect
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<QString>("happened");       // the error dialog's plain sentence of what happened
    QTest::addColumn<QStringList>("shownCause"); // parts of the error dialog's details

    const QString onAltimeter = QStringLiteral("Port %1: ").arg(altimeter);
    const QString portFailed = QStringLiteral("Corvane Classic could not talk to the altimeter through its port.");
    // The access probe lists, looks up each port and reads its manufacturer up to the altimeter's, and opens and
    // closes that one; Connect then lists and looks the ports up again.
    QTest::newRow("probe's listing") << "sp_list_ports" << 1 << EIO << true << QString() << QStringList();
    QTest::newRow("probe's lookup") << "sp_get_port_by_name" << 1 << ENOENT << true << QString() << QStringList();
    QTest::newRow("probe's open") << "sp_open" << 1 << EACCES << true << QString() << QStringList();
    QTest::newRow("probe's close") << "sp_close" << 1 << EIO << true << QString() << QStringList();
    QTest::newRow("listing") << "sp_list_ports" << 2 << EIO << false
                             << "Corvane Classic could not look through this computer's serial ports."
                             << QStringList{because(EIO)};
    QTest::newRow("lookup of a port before the altimeter")
        << "sp_get_port_by_name" << 3 << ENOENT << true << QString() << QStringList();
    QTest::newRow("lookup of the altimeter")
        << "sp_get_port_by_name" << 4 << ENOENT << false
        << "The altimeter was unplugged while Corvane Classic was connecting to it."
        << QStringList{onAltimeter, because(ENOENT)};
    // Without a manufacturer string the port is no candidate: no altimeter is among the ports.
    QTest::newRow("manufacturer") << "sp_get_port_usb_manufacturer" << 4 << 0 << false
                                  << "Corvane Classic found no altimeter."
                                  << QStringList{
                                         "None of the serial ports found is the altimeter:",
                                         QStringLiteral("%1, %2: no USB manufacturer").arg(ordinary, altimeter)};
    QTest::newRow("open") << "sp_open" << 2 << EBUSY << false << "Another program is using the altimeter's port."
                          << QStringList{onAltimeter, because(EBUSY)};
    QTest::newRow("new configuration") << "sp_new_config" << 1 << ENOMEM << false << portFailed
                                       << QStringList{onAltimeter, because(ENOMEM)};
    QTest::newRow("reading the configuration")
        << "sp_get_config" << 1 << EIO << false << portFailed << QStringList{onAltimeter, because(EIO)};
    QTest::newRow("baud rate") << "sp_set_config_baudrate" << 1 << EINVAL << false << portFailed
                               << QStringList{onAltimeter, because(EINVAL)};
    QTest::newRow("applying the baud rate")
        << "sp_set_config" << 1 << EIO << false << portFailed << QStringList{onAltimeter, because(EIO)};
    QTest::newRow("data bits") << "sp_set_config_bits" << 1 << EINVAL << false << portFailed
                               << QStringList{onAltimeter, because(EINVAL)};
    QTest::newRow("stop bits") << "sp_set_config_stopbits" << 1 << EINVAL << false << portFailed
                               << QStringList{onAltimeter, because(EINVAL)};
    QTest::newRow("parity") << "sp_set_config_parity" << 1 << EINVAL << false << portFailed
                            << QStringList{onAltimeter, because(EINVAL)};
    QTest::newRow("flow control") << "sp_set_config_flowcontrol" << 1 << EINVAL << false << portFailed
                                  << QStringList{onAltimeter, because(EINVAL)};
    QTest::newRow("applying the line") << "sp_set_config" << 2 << EIO << false << portFailed
                                       << QStringList{onAltimeter, because(EIO)};
    QTest::newRow("emptying the input") << "sp_flush" << 1 << EIO << false << portFailed
                                        << QStringList{onAltimeter, because(EIO)};
    QTest::newRow("settings request") << "sp_nonblocking_write" << 1 << EIO << false << portFailed
                                      << QStringList{onAltimeter, because(EIO)};
    QTest::newRow("read") << "sp_blocking_read" << 1 << EIO << false << portFailed
                          << QStringList{onAltimeter, because(EIO)};
    // Error code 0: the library's negative result stands as the result.
    QTest::newRow("read without error code")
        << "sp_blocking_read" << 1 << 0 << false << portFailed
        << QStringList{onAltimeter,
                       QStringLiteral("Reading from %1 failed with result -2 and no error code.").arg(altimeter)};
    QTest::newRow("request without error code")
        << "sp_nonblocking_write" << 1 << 0 << false << "The altimeter did not answer."
        << QStringList{onAltimeter, QStringLiteral("The reply held 0 bytes")};
    // The tty still holds the line of the first connection, as a real one does between opens.
    QTest::newRow("line without error code") << "sp_set_config" << 2 << 0 << true << QString() << QStringList();
}

void TestFaultInjection::shouldReportEachFailingCallOfConnect()
{
    QFETCH(QString, call);
    QFETCH(int, nth);
    QFETCH(int, code);
    QFETCH(bool, connects);
    QFETCH(QString, happened);
    QFETCH(QStringList, shownCause);

    // Connected once and back on the connect screen, so that there are settings a failed attempt must keep.
    connectAndWait();
    const Shown before = shown();
    const std::shared_ptr<const DeviceSettings> settingsBefore = m_alarms->deviceSettings();
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);

    m_simulator.failCall(call, nth, code);
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);

    if (connects) {
        QTRY_COMPARE(m_window->depth(), 2);
        QVERIFY(!m_window->findChild<ConnectErrorDialog *>());
        QCOMPARE(m_link->connectedPortName(), altimeter);
        QCOMPARE(shown(), before);
        return;
    }
    ConnectErrorDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<ConnectErrorDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->text(), QStringLiteral("Device not found or connection failed"));
    QVERIFY2(dialog->informativeText().startsWith(happened + QStringLiteral("\n\n")),
             qPrintable(dialog->informativeText()));
    const QString details = dialog->detailedText();
    for (const QString &part : shownCause) {
        QVERIFY2(details.contains(part), qPrintable(details));
    }
    // Nothing failed when no altimeter was among the ports: nothing else is told.
    QCOMPARE(m_link->lastFailures().isEmpty(), happened == QLatin1String("Corvane Classic found no altimeter."));
    QCOMPARE(m_alarms->deviceSettings(), settingsBefore);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<ConnectErrorDialog *>());
    QCOMPARE(m_window->depth(), 1);
}

// The command's write sequence after the link is connected: the line set up again on the held configuration,
// then the command byte and its arguments, each with a waiting write. The port stays listed throughout, so only an
// error that a pulled cable gives is told as one.
void TestFaultInjection::addCommandRows(char command, int argumentCount, const CommandWords &words)
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("nth"); // counted from the press of the button
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("written"); // what reached the altimeter before the command stopped
    QTest::addColumn<QString>("status");     // the alarm page's status line afterwards
    QTest::addColumn<QString>("details");    // what its "Show Details…" shows

    const QString failed = words.headline + QLatin1Char('\n') + words.portFailed;
    QTest::newRow("baud rate") << "sp_set_config_baudrate" << 1 << EINVAL << QByteArray() << failed
                               << onAltimeter(EINVAL);
    // Before the first byte, a dead handle (EIO) is opened afresh; any other failure ends the command.
    QTest::newRow("applying the baud rate")
        << "sp_set_config" << 1 << EINVAL << QByteArray() << failed << onAltimeter(EINVAL);
    QTest::newRow("data bits") << "sp_set_config_bits" << 1 << EINVAL << QByteArray() << failed << onAltimeter(EINVAL);
    QTest::newRow("stop bits") << "sp_set_config_stopbits" << 1 << EINVAL << QByteArray() << failed
                               << onAltimeter(EINVAL);
    QTest::newRow("parity") << "sp_set_config_parity" << 1 << EINVAL << QByteArray() << failed << onAltimeter(EINVAL);
    QTest::newRow("flow control") << "sp_set_config_flowcontrol" << 1 << EINVAL << QByteArray() << failed
                                  << onAltimeter(EINVAL);
    QTest::newRow("applying the line") << "sp_set_config" << 2 << EINVAL << QByteArray() << failed
                                       << onAltimeter(EINVAL);
    QTest::newRow("emptying the input") << "sp_flush" << 1 << EINVAL << QByteArray() << failed << onAltimeter(EINVAL);
    // The altimeter is still plugged in: an input/output error alone is no pulled cable.
    QTest::newRow("command byte") << "sp_blocking_write" << 1 << EIO << QByteArray() << failed << onAltimeter(EIO);
    QTest::newRow("arguments") << "sp_blocking_write" << 2 << EIO << QByteArray(1, command) << failed
                               << onAltimeter(EIO);
    QTest::newRow("arguments, cable pulled")
        << "sp_blocking_write" << 2 << ENODEV << QByteArray(1, command)
        << words.headline + QLatin1Char('\n') + words.unplugged << onAltimeter(ENODEV);
    QTest::newRow("port taken meanwhile") << "sp_blocking_write" << 1 << EBUSY << QByteArray()
                                          << words.headline + QLatin1Char('\n') + words.busy << onAltimeter(EBUSY);
    // Error code 0: the library's negative result stands as the count, and nothing may follow it.
    const QString wrote = QStringLiteral("Writing to the port failed: wrote -2 of %1 bytes.");
    QTest::newRow("command byte without error code")
        << "sp_blocking_write" << 1 << 0 << QByteArray() << failed << onAltimeter(wrote.arg(1));
    QTest::newRow("arguments without error code")
        << "sp_blocking_write" << 2 << 0 << QByteArray(1, command) << failed << onAltimeter(wrote.arg(argumentCount));
}

void TestFaultInjection::shouldStopAnUploadAtEachFailingCall_data()
{
    addCommandRows('3', AlarmProvider::frameSize,
                   {QStringLiteral("The upload failed."),
                    QStringLiteral("The altimeter's port did not take the settings. Press Upload to try again."),
                    QStringLiteral("The altimeter was unplugged. Plug it in again, then press Upload: the port is "
                                   "opened afresh. Your settings stay on screen."),
                    QStringLiteral("Another program is using the altimeter's port. Close that program (a serial "
                                   "terminal, for example), then press Upload again.")});
}

void TestFaultInjection::shouldStopAnUploadAtEachFailingCall()
{
    QFETCH(QString, call);
    QFETCH(int, nth);
    QFETCH(int, code);
    QFETCH(QByteArray, written);
    QFETCH(QString, status);
    QFETCH(QString, details);
    connectAndWait();
    const Shown before = shown();
    const QByteArray settingsBefore = m_simulator.settings(altimeter);

    m_simulator.failCall(call, nth, code);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    QTRY_COMPARE(m_simulator.record().faultsFired, 1);
    waitUntilIdle();
    // A failed upload may have left anything on the altimeter, and the line says so after what went wrong.
    QCOMPARE(statusText().section(QLatin1Char('\n'), 0, 1), status);
    QVERIFY2(statusText().endsWith(QStringLiteral("before you jump.")), qPrintable(statusText()));
    QCOMPARE(statusDetails(), details);
    QCOMPARE(m_simulator.record().ports.value(altimeter).written, written);
    QCOMPARE(m_simulator.settings(altimeter), settingsBefore);
    QCOMPARE(shown(), before);
    // A handle that failed as a dead one does is closed, to be opened afresh by the next command.
    QCOMPARE(m_link->isConnected(), !closesTheHandle(code));
    QVERIFY(m_link->knowsAltimeter());
}

void TestFaultInjection::shouldStopATestToneAtEachFailingCall_data()
{
    addCommandRows('2', 4,
                   {QStringLiteral("The test tone could not be sent."),
                    QStringLiteral("The altimeter's port did not take the test command. Press Test to try again."),
                    QStringLiteral("The altimeter was unplugged. Plug it in again, then press Test: the port is opened "
                                   "afresh."),
                    QStringLiteral("Another program is using the altimeter's port. Close that program (a serial "
                                   "terminal, for example), then press Test again.")});
}

void TestFaultInjection::shouldStopATestToneAtEachFailingCall()
{
    QFETCH(QString, call);
    QFETCH(int, nth);
    QFETCH(int, code);
    QFETCH(QByteArray, written);
    QFETCH(QString, status);
    QFETCH(QString, details);
    connectAndWait();
    const Shown before = shown();
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    AlarmDetails *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<AlarmDetails *>()) && editor->isVisible());

    m_simulator.failCall(call, nth, code);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("testButton")), Qt::LeftButton);

    QTRY_COMPARE(m_simulator.record().faultsFired, 1);
    waitUntilIdle();
    QCOMPARE(m_simulator.record().ports.value(altimeter).written, written);
    QVERIFY(editor->isVisible());
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
    QCOMPARE(statusText(), status);
    QCOMPARE(statusDetails(), details);
    QCOMPARE(shown(), before);
    QCOMPARE(m_link->isConnected(), !closesTheHandle(code));
    QVERIFY(m_link->knowsAltimeter());
}

// After the command and the frame went out whole, the link asks for the settings again: a failure there leaves
// the upload sent but not confirmed, and the user is told how to check.
void TestFaultInjection::shouldReportEachFailingCallOfTheUploadsReadBack_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("nth"); // counted from the press of Upload
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("requestSent"); // the settings request reached the altimeter
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("details");

    const QString notConfirmed = QStringLiteral("The upload was sent, but it is not confirmed.\n");
    const QString portFailed =
        notConfirmed + QStringLiteral("The altimeter's port failed while Corvane Classic checked the upload. To "
                                      "check what it holds, press Read the Altimeter Again.");
    const QString unplugged =
        notConfirmed + QStringLiteral("The altimeter was unplugged before it confirmed the upload. Plug it in again, "
                                      "then press Upload to send your settings again and check them.");
    QTest::newRow("waiting for the frame to leave")
        << "sp_output_waiting" << 1 << EIO << false << portFailed << onAltimeter(EIO);
    QTest::newRow("emptying the input") << "sp_flush" << 2 << EIO << false << portFailed << onAltimeter(EIO);
    QTest::newRow("request") << "sp_nonblocking_write" << 1 << EIO << false << portFailed << onAltimeter(EIO);
    QTest::newRow("request, cable pulled")
        << "sp_nonblocking_write" << 1 << ENODEV << false << unplugged << onAltimeter(ENODEV);
    // A write that does not wait may take nothing without an error; no answer comes, and the request is made again.
    QTest::newRow("request without error code")
        << "sp_nonblocking_write" << 1 << 0 << true
        << QStringLiteral("Upload checked: the settings are on the altimeter.") << QString();
    QTest::newRow("read") << "sp_blocking_read" << 1 << EIO << true << portFailed << onAltimeter(EIO);
    QTest::newRow("read without error code")
        << "sp_blocking_read" << 1 << 0 << true << portFailed
        << onAltimeter(QStringLiteral("Reading from %1 failed with result -2 and no error code.").arg(altimeter));
}

void TestFaultInjection::shouldReportEachFailingCallOfTheUploadsReadBack()
{
    QFETCH(QString, call);
    QFETCH(int, nth);
    QFETCH(int, code);
    QFETCH(bool, requestSent);
    QFETCH(QString, status);
    QFETCH(QString, details);
    connectAndWait();
    const Shown before = shown();
    const QByteArray frame = m_alarms->createMessageFromSettings();

    m_simulator.failCall(call, nth, code);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    QTRY_COMPARE(m_simulator.record().faultsFired, 1);
    waitUntilIdle();
    // Unless the check went through, the altimeter may hold anything, and the line says so after what went wrong.
    const bool confirmed = status.startsWith(QLatin1String("Upload checked"));
    QCOMPARE(confirmed ? statusText() : statusText().section(QLatin1Char('\n'), 0, 1), status);
    QCOMPARE(statusText().endsWith(QStringLiteral("before you jump.")), !confirmed);
    QCOMPARE(statusDetails(), details);
    QCOMPARE(m_simulator.record().ports.value(altimeter).written,
             QByteArray(1, '3') + frame + (requestSent ? QByteArray(1, '1') : QByteArray()));
    QCOMPARE(m_simulator.settings(altimeter), frame.left(AlarmProvider::messageSize));
    QCOMPARE(shown(), before);
    QCOMPARE(m_link->isConnected(), !closesTheHandle(code));
    QVERIFY(m_link->knowsAltimeter());
}

QTEST_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
