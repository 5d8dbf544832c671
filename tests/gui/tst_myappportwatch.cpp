#include "core/providers/alarmProvider.h"
#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/controls/announcement.h"
#include "gui/link/linkRunner.h"
#include "gui/link/portWatch.h"
#include "gui/myApp.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <utility>

using Behaviour = SimulatorControl::Behaviour;
using TestMessage::Header;
using Ports = QList<SimulatorControl::Port>;

namespace {

// What the window announces to assistive technology of its own accord, while the object lives.
class AccessibleEvents
{
public:
    AccessibleEvents()
    {
        observeAnnouncements([this](QObject *object, QAccessible::Event type) {
            m_events.append(std::make_pair(static_cast<const QObject *>(object), type));
        });
    }
    ~AccessibleEvents() { observeAnnouncements({}); }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    [[nodiscard]] int count(const QObject *object, QAccessible::Event type) const
    {
        return int(std::count(m_events.cbegin(), m_events.cend(), std::make_pair(object, type)));
    }

private:
    QList<std::pair<const QObject *, QAccessible::Event>> m_events;
};

// The ports Connect or anything else opened, and what was written to them.
QStringList portsTouched(const SimulatorControl::Record &record)
{
    QStringList touched;
    for (auto it = record.ports.cbegin(); it != record.ports.cend(); ++it) {
        if (it.value().opens > 0 || !it.value().written.isEmpty() || !it.value().configs.isEmpty()) {
            touched << it.key();
        }
    }
    return touched;
}

} // namespace

// The port watch: what the connect screen and the page say of what is plugged in, and when the ports are listed.
class TestMyAppPortWatch : public WindowFixture
{
    Q_OBJECT

private slots:
    void shouldSayUnderConnectWhatIsPluggedIn_data();
    void shouldSayUnderConnectWhatIsPluggedIn();
    void shouldFollowTheAltimeterPluggedInAndPulledOutWithoutOpeningIt();
    void shouldGoBackToWhatIsPluggedInAfterAFailedConnect();
    void shouldSayOnceThatThePortsCannotBeListed();
    void shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain_data();
    void shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain();
    void shouldListOnlyWhileTheWindowIsOnScreen_data();
    void shouldListOnlyWhileTheWindowIsOnScreen();
    void shouldNotListWhileAnExchangeRuns();

private:
    // Waits until the port watch has listed the ports this many more times.
    void waitForListings(int count);
};

void TestMyAppPortWatch::waitForListings(int count)
{
    const auto listings = [this]() {
        return m_simulator.record().calls.count(QStringLiteral("sp_list_ports"));
    };
    const qsizetype target = listings() + count;
    QTRY_VERIFY_WITH_TIMEOUT(listings() >= target, 10000);
}

void TestMyAppPortWatch::shouldSayUnderConnectWhatIsPluggedIn_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<QString>("line");
    const QString plugIn = QStringLiteral("Plug your altimeter in by USB.");
    SimulatorControl::Port lowerCase = SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyUSB3"));
    lowerCase.manufacturer = QByteArray("zelk");
    QTest::newRow("no port") << Ports{} << plugIn;
    QTest::newRow("no altimeter") << Ports{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")), lowerCase}
                                  << plugIn;
    QTest::newRow("one altimeter") << Ports{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
                                            SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))}
                                   << QStringLiteral("Altimeter found on /dev/ttyUSB0.");
    QTest::newRow("two altimeters") << Ports{SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB1")),
                                             SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
                                             SimulatorControl::altimeter(QStringLiteral("/dev/ttyACM0"))}
                                    << QStringLiteral("2 altimeters found, on /dev/ttyUSB1 and /dev/ttyACM0. Connect "
                                                      "reads the first one that answers.");
    QTest::newRow("three altimeters") << Ports{SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0")),
                                               SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB1")),
                                               SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB2"))}
                                      << QStringLiteral("3 altimeters found, on /dev/ttyUSB0, /dev/ttyUSB1 and "
                                                        "/dev/ttyUSB2. Connect reads the first one that answers.");
    QTest::newRow("a port named like markup") << Ports{SimulatorControl::altimeter(QStringLiteral("/dev/<b>ttyUSB0"))}
                                              << QStringLiteral("Altimeter found on /dev/<b>ttyUSB0.");
}

void TestMyAppPortWatch::shouldSayUnderConnectWhatIsPluggedIn()
{
    QFETCH(Ports, ports);
    QFETCH(QString, line);
    auto *status = find<QLabel>("connectStatus");

    setPorts(ports);

    QTRY_COMPARE(status->text(), line);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QVERIFY(status->isVisible());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(status);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), line);
    // Under the button, within the window, and the button still in its centre.
    const QRect button = find<QPushButton>("connectButton")->geometry();
    QVERIFY(status->geometry().top() > button.bottom());
    QVERIFY(std::abs(status->geometry().center().x() - button.center().x()) <= 1);
    QVERIFY(m_window->rect().contains(status->geometry()));
    QVERIFY(std::abs(button.center().y() - m_window->height() / 2) <= 1);
    QCOMPARE(portsTouched(m_simulator.record()), QStringList());
}

void TestMyAppPortWatch::shouldFollowTheAltimeterPluggedInAndPulledOutWithoutOpeningIt()
{
    const QString found = QStringLiteral("Altimeter found on /dev/ttyUSB0.");
    const QString plugIn = QStringLiteral("Plug your altimeter in by USB.");
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
              SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    auto *status = find<QLabel>("connectStatus");
    QTRY_COMPARE(status->text(), found);
    const AccessibleEvents events;

    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    QTRY_COMPARE(status->text(), plugIn);
    QCOMPARE(events.count(status, QAccessible::NameChanged), 1);

    m_simulator.plugIn(QStringLiteral("/dev/ttyUSB0"));
    QTRY_COMPARE(status->text(), found);
    QCOMPARE(events.count(status, QAccessible::NameChanged), 2);
    // Listing on with nothing new to tell: nothing is said again.
    waitForListings(2);
    QCOMPARE(events.count(status, QAccessible::NameChanged), 2);

    // Only listed: no port was opened, set up or written to, and nothing is held.
    const SimulatorControl::Record record = m_simulator.record();
    QCOMPARE(portsTouched(record), QStringList());
    QVERIFY(record.calls.filter(QStringLiteral("sp_open")).isEmpty());
    QCOMPARE(record.livePorts, 0);
    QCOMPARE(record.livePortLists, 0);
    QVERIFY(!m_link->isConnected());

    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
}

void TestMyAppPortWatch::shouldGoBackToWhatIsPluggedInAfterAFailedConnect()
{
    // Listed as an altimeter, but it never answers: Connect fails on it.
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::NoReply)});
    auto *status = find<QLabel>("connectStatus");
    QTRY_COMPARE(status->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."));

    pressConnect();
    QCOMPARE(status->text(), QStringLiteral("Looking for the altimeter…"));
    QVERIFY(status->isVisible());
    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);

    QCOMPARE(status->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."));
    QVERIFY(status->isVisible());
    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    QTRY_COMPARE(status->text(), QStringLiteral("Plug your altimeter in by USB."));
}

void TestMyAppPortWatch::shouldSayOnceThatThePortsCannotBeListed()
{
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))};
    scenario.listingError = EACCES;
    auto *status = find<QLabel>("connectStatus");
    // The first listing, on the link's thread, has told what was plugged in before the ports fail.
    QTRY_VERIFY(!status->text().isEmpty());
    const AccessibleEvents events;
    m_simulator.setScenario(scenario);

    QTRY_COMPARE(status->text(),
                 QStringLiteral("The serial ports cannot be listed right now. Press Connect to find out why."));
    QVERIFY2(status->toolTip().contains(QLatin1String("Permission denied (error 13)")), qPrintable(status->toolTip()));
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Description), status->toolTip());
    waitForListings(3);
    QCOMPARE(events.count(status, QAccessible::NameChanged), 1);

    // Connect is not held back: it runs and tells why it found nothing.
    auto *connect = find<QPushButton>("connectButton");
    QVERIFY(connect->isEnabled());
    pressConnect();
    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    // The plain words say what to do; the library's own words are among the details.
    QVERIFY2(dialog->informativeText().contains(QLatin1String("dialout")), qPrintable(dialog->informativeText()));
    QVERIFY2(dialog->detailedText().contains(QLatin1String("Permission denied")), qPrintable(dialog->detailedText()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<ConnectErrorDialog *>());

    // Once the ports can be listed again, the line says what is plugged in.
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    QTRY_COMPARE(status->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."));
    QVERIFY(status->toolTip().isEmpty());
}

void TestMyAppPortWatch::shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<Ports>("pluggedInAgain"); // none: the same port is plugged in again
    QTest::addColumn<QString>("watchedAfterwards");
    QTest::addColumn<QString>("uploadOutcome");
    const SimulatorControl::Port altimeter = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"));
    const SimulatorControl::Port second = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB1"));
    const SimulatorControl::Port ordinary = SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"));
    TestMessage::Header otherHeader;
    otherHeader.serialNumber = 3001;
    const SimulatorControl::Port otherBeside = SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB1"), TestMessage::settingsMessage(otherHeader, TestMessage::altitudes({1000})));
    const SimulatorControl::Port other = SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB0"), TestMessage::settingsMessage(otherHeader, TestMessage::altitudes({1000})));
    const QString confirmed = QStringLiteral("Upload checked: the settings are on the altimeter.");
    QTest::newRow("under the same name") << Ports{altimeter, ordinary} << Ports{} << QStringLiteral("/dev/ttyUSB0")
                                         << confirmed;
    // The kernel gives it a new name while the tool still holds the old port.
    QTest::newRow("under a new name") << Ports{altimeter, ordinary} << Ports{second} << QStringLiteral("/dev/ttyUSB1")
                                      << confirmed;
    // An altimeter that stayed plugged in all along is not the one that came back.
    QTest::newRow("beside another altimeter")
        << Ports{altimeter, otherBeside, ordinary} << Ports{} << QStringLiteral("/dev/ttyUSB0") << confirmed;
    QTest::newRow("another altimeter in its place")
        << Ports{altimeter, ordinary} << Ports{other} << QStringLiteral("/dev/ttyUSB0")
        << QStringLiteral("Nothing was uploaded: the altimeter plugged in is another one, serial number 3001.");
}

void TestMyAppPortWatch::shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain()
{
    QFETCH(Ports, ports);
    QFETCH(Ports, pluggedInAgain);
    QFETCH(QString, watchedAfterwards);
    QFETCH(QString, uploadOutcome);
    const QString unplugged =
        QStringLiteral("The altimeter was unplugged. Plug it in again, then press Upload or Test: your settings stay "
                       "on screen, and Save Settings… keeps them in a file.");
    const QString back =
        QStringLiteral("The altimeter is plugged in again. Upload and Test reach it again; your settings stay on "
                       "screen.");
    setPorts(ports);
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    // The bar names the altimeter for good, beside the changing status line.
    auto *altimeterName = find<QLabel>("altimeterName");
    const qint64 serialNumber = m_alarms->deviceSettings()->serialNumber;
    const auto plugged = [serialNumber](const QString &port) {
        return QStringLiteral("Altimeter %1 on %2").arg(serialNumber).arg(port);
    };
    const QString pulledOut = QStringLiteral("Altimeter %1, unplugged").arg(serialNumber);
    QVERIFY(altimeterName->isVisible());
    QCOMPARE(altimeterName->text(), plugged(QStringLiteral("/dev/ttyUSB0")));
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    const QByteArray onScreen = m_alarms->createMessageFromSettings();
    auto *status = find<QLabel>("uploadStatus");
    waitForListings(1);
    QVERIFY(!status->isVisible());
    const AccessibleEvents events;
    const int closes = m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).closes;

    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));

    QTRY_COMPARE(status->text(), unplugged);
    QVERIFY(status->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), unplugged);
    QCOMPARE(altimeterName->text(), pulledOut);
    QCOMPARE(events.count(status, QAccessible::Alert), 1);
    // The dead handle is closed; the page and its settings stay.
    QTRY_COMPARE(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).closes, closes + 1);
    QCOMPARE(m_window->depth(), 2);
    QCOMPARE(m_alarms->createMessageFromSettings(), onScreen);
    QVERIFY(m_window->hasUnsentChanges());
    // Until it is back, Upload says so at once and sends no upload anywhere.
    m_simulator.clearRecord();
    uploadAndWait();
    QVERIFY2(status->text().startsWith(QStringLiteral("Nothing was uploaded: the altimeter")),
             qPrintable(status->text()));
    for (const auto &port : m_simulator.record().ports) {
        QVERIFY(!port.written.contains('\x33'));
    }
    // Another port going is no news of the altimeter.
    status->clear();
    m_simulator.unplug(QStringLiteral("/dev/ttyS0"));
    waitForListings(2);
    QVERIFY(!status->text().startsWith(QStringLiteral("The altimeter is plugged in again")));

    if (pluggedInAgain.isEmpty()) {
        m_simulator.plugIn(QStringLiteral("/dev/ttyUSB0"));
    } else {
        setPorts(pluggedInAgain);
    }
    QTRY_COMPARE(status->text(), back);
    QCOMPARE(m_alarms->createMessageFromSettings(), onScreen);

    // The next Upload opens the port afresh and reads whose altimeter it is; the screen keeps the user's settings.
    uploadAndWait();
    QCOMPARE(status->text().left(uploadOutcome.size()), uploadOutcome);
    QCOMPARE(m_alarms->createMessageFromSettings(), onScreen);
    if (uploadOutcome.startsWith(QStringLiteral("Upload checked"))) {
        QCOMPARE(m_simulator.settings(watchedAfterwards), onScreen.left(AlarmProvider::messageSize));
        QCOMPARE(altimeterName->text(), plugged(watchedAfterwards));
        // Pulled out once more, from wherever it came back.
        m_simulator.unplug(watchedAfterwards);
        QTRY_COMPARE(status->text(), unplugged);
    } else {
        QVERIFY(m_simulator.settings(watchedAfterwards) != onScreen.left(AlarmProvider::messageSize));
    }
}

void TestMyAppPortWatch::shouldListOnlyWhileTheWindowIsOnScreen_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("hidden") << false;
    QTest::newRow("minimised") << true;
}

void TestMyAppPortWatch::shouldListOnlyWhileTheWindowIsOnScreen()
{
    QFETCH(bool, minimise);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    waitForListings(1);

    if (minimise) {
        m_window->showMinimized();
        QTRY_VERIFY(m_window->isMinimized());
    } else {
        m_window->hide();
    }
    m_simulator.clearRecord();
    QTest::qWait(2500);
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 0);

    // Back on screen, the line is brought up to date at once, not a second later.
    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    m_window->showNormal();
    // Listed on the link's thread, asked for at once and back long before the next tick.
    QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("connectStatus")->text(), QStringLiteral("Plug your altimeter in by USB."),
                              PortWatch::intervalMs / 2);
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 1);
}

void TestMyAppPortWatch::shouldNotListWhileAnExchangeRuns()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());
    m_simulator.clearRecord();

    // The link's thread waits in the library; the window's listing would call it from a second thread.
    QTest::qWait(2500);
    QVERIFY(runner()->isBusy());
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 0);

    auto *cancel = find<QPushButton>("cancelExchangeButton");
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!runner()->isBusy());
    waitForListings(1);
}

QTEST_MAIN(TestMyAppPortWatch)
#include "tst_myappportwatch.moc"
