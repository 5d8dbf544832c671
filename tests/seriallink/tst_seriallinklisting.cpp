/*
 * Checks how Connect gets from the list of ports to one altimeter, and what it reports when it
 * cannot. Connect first makes an access probe, which lists the ports and opens and closes the
 * first candidate; then it lists again and tries the candidates in turn. The tests script ports
 * and faults in the simulator, call Connect, and read the order and number of library calls from
 * the record. Afterwards lastFailures and lastPortsSeen must tell apart a failed listing, an empty
 * one and one without an altimeter.
 */
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "serialLinkFixture.h"
#include "simulatorControl.h"

#include <QList>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <optional>

using Behaviour = SimulatorControl::Behaviour;
using Kind = ConnectFailure::Kind;
using Port = SimulatorControl::Port;

class TestSerialLinkListing : public SerialLinkFixture
{
    Q_OBJECT

private slots:
    void shouldProbeOnlyTheFirstAltimeterPort_data();
    void shouldProbeOnlyTheFirstAltimeterPort();
    void shouldProbeAPortThatCannotBeOpenedWithoutFailing();
    void shouldProbeAccessOnceForEachConnect_data();
    void shouldProbeAccessOnceForEachConnect();
    void shouldGiveFalseWithoutPortsAndOpenNothing();
    void shouldTakeOnlyTheExactManufacturerAsCandidate_data();
    void shouldTakeOnlyTheExactManufacturerAsCandidate();
    void shouldGiveFalseWithTheCauseWhenListingFails_data();
    void shouldGiveFalseWithTheCauseWhenListingFails();
    void shouldGiveFalseWhenTheLibraryCannotBeLoaded();
    void shouldTellWhichPortsItSaw_data();
    void shouldTellWhichPortsItSaw();
};

void TestSerialLinkListing::shouldProbeOnlyTheFirstAltimeterPort_data()
{
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QString>("probed"); // empty: the probe opens nothing
    QTest::addColumn<bool>("connected");
    Port vanishing = SimulatorControl::ordinaryPort("/dev/ttyS0");
    vanishing.behaviour = Behaviour::FailingLookup;
    QTest::newRow("an ordinary port first")
        << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")}
        << QStringLiteral("/dev/ttyUSB0") << true;
    // The order of the listing decides, not the name: ttyUSB1 is listed first and so is the one
    // probed.
    QTest::newRow("two altimeters") << QList<Port>{SimulatorControl::altimeter("/dev/ttyUSB1"),
                                                   SimulatorControl::altimeter("/dev/ttyUSB0")}
                                    << QStringLiteral("/dev/ttyUSB1") << true;
    QTest::newRow("no altimeter") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0")} << QString() << false;
    // Listed, then gone before its lookup: Connect still tries the altimeter behind it.
    QTest::newRow("the first port vanishes") << QList<Port>{vanishing, SimulatorControl::altimeter("/dev/ttyUSB0")}
                                             << QStringLiteral("/dev/ttyUSB0") << true;
}

void TestSerialLinkListing::shouldProbeOnlyTheFirstAltimeterPort()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QString, probed);
    QFETCH(bool, connected);
    setPorts(ports);
    QCOMPARE(connect(), connected);
    const SimulatorControl::Record record = m_simulator.record();
    const QStringList opens = record.calls.filter(QRegularExpression("^sp_open "));
    // Without a candidate neither the probe nor Connect may open anything, and the checks below
    // would have no probe to look at.
    if (probed.isEmpty()) {
        QVERIFY(opens.isEmpty());
        return;
    }
    // The probe opens and closes the first altimeter port, configures nothing and sends nothing, before any
    // candidate is looked at.
    QCOMPARE(opens.value(0), QStringLiteral("sp_open %1 3").arg(probed));
    // Finds the first close of this port. It belongs to the probe, because the probe's open was
    // the first of all; -1 would mean that the probe left the port open.
    const qsizetype probeClosed = record.calls.indexOf(QStringLiteral("sp_close %1").arg(probed));
    QVERIFY(probeClosed >= 0);
    qsizetype candidateOpened = -1;
    qsizetype firstSetUp = -1;
    for (qsizetype i = 0; i < record.calls.size(); ++i) {
        if (record.calls.at(i).startsWith(QLatin1String("sp_open "))) {
            // Overwritten at each open, so it ends at the last one: with opens at positions 3 and
            // 9 it holds 9, the candidate's.
            candidateOpened = i;
        }
        // Keeps only the first configuration call, since one made before the probe has closed is
        // what must not happen.
        if (firstSetUp < 0 && record.calls.at(i).startsWith(QLatin1String("sp_set_config "))) {
            firstSetUp = i;
        }
    }
    // One open for the probe and one for the candidate. A third, such as trying the second
    // altimeter as well, would break the count.
    QCOMPARE(opens.size(), connected ? 2 : 1);
    // If the probe's open were the only one, candidateOpened would point to it and lie before its
    // own close, so this would fail.
    QVERIFY(probeClosed < candidateOpened);
    QVERIFY(firstSetUp < 0 || probeClosed < firstSetUp);
    // No other device is ever opened.
    for (const Port &port : ports) {
        // A port without a manufacturer compares unequal too and is therefore checked. The name is
        // dereferenced, so each port in the rows needs one.
        if (port.manufacturer != QByteArray("ZELK")) {
            QCOMPARE(record.ports.value(*port.name).opens, 0);
        }
    }
}

void TestSerialLinkListing::shouldProbeAPortThatCannotBeOpenedWithoutFailing()
{
    // The first port refuses the probe and then refuses again as a candidate; neither may keep
    // Connect from the altimeter listed behind it.
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::CannotOpen),
              SimulatorControl::altimeter("/dev/ttyUSB1")});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
}

void TestSerialLinkListing::shouldProbeAccessOnceForEachConnect_data()
{
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QString>("failingCall"); // empty: no injected fault
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("connectedPort");
    QTest::addColumn<int>("opens"); // sp_open calls on /dev/ttyUSB0, probe and candidate together

    // Opening a port raises its DTR line, which resets many a device: each open beyond the one the probe needs is
    // one the user would feel.
    QTest::newRow("a port that refuses to open")
        << QList<Port>{SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::CannotOpen),
                       SimulatorControl::altimeter("/dev/ttyUSB1")}
        << QString() << 0 << QStringLiteral("/dev/ttyUSB1") << 2;
    // The fault strikes only the first open, which is the probe's. The candidate's open then
    // succeeds, and the refused one still counts, which makes 2.
    QTest::newRow("a port whose first open is refused")
        << QList<Port>{SimulatorControl::altimeter("/dev/ttyUSB0")} << QStringLiteral("sp_open") << EACCES
        << QStringLiteral("/dev/ttyUSB0") << 2;
    // The probe ends at its listing: only the candidate is opened, and Connect's own listing finds it.
    QTest::newRow("a probe whose listing fails")
        << QList<Port>{SimulatorControl::altimeter("/dev/ttyUSB0")} << QStringLiteral("sp_list_ports") << EIO
        << QStringLiteral("/dev/ttyUSB0") << 1;
}

void TestSerialLinkListing::shouldProbeAccessOnceForEachConnect()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QString, failingCall);
    QFETCH(int, code);
    QFETCH(QString, connectedPort);
    QFETCH(int, opens);

    setPorts(ports);
    if (!failingCall.isEmpty()) {
        // The fault strikes once and so hits the probe, which comes first; Connect must succeed
        // all the same.
        m_simulator.failCall(failingCall, 1, code);
    }
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), connectedPort);
    const SimulatorControl::Record record = m_simulator.record();
    // A row whose fault never struck would prove nothing.
    QCOMPARE(record.faultsFired, failingCall.isEmpty() ? 0 : 1);
    QCOMPARE(record.calls.count(QStringLiteral("sp_open /dev/ttyUSB0 3")), opens);
    // Attempts are counted, not successes: the port that refuses to open has 2 although it was
    // never open.
    QCOMPARE(record.ports.value("/dev/ttyUSB0").opens, opens);
}

void TestSerialLinkListing::shouldGiveFalseWithoutPortsAndOpenNothing()
{
    setPorts({});
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(!connect());
    QVERIFY(!m_link->isConnected());
    // Finding no ports is an answer, not a failure; a listing that fails leaves one entry here
    // instead.
    QVERIFY(m_link->lastFailures().isEmpty());
    QCOMPARE(changed.count(), 0);
    const QStringList calls = m_simulator.record().calls;
    // Shows that the library was really asked, so that the missing opens are not due to Connect
    // giving up earlier.
    QVERIFY(calls.contains(QLatin1String("sp_list_ports")));
    QVERIFY(calls.filter(QLatin1String("sp_open")).isEmpty());
}

void TestSerialLinkListing::shouldTakeOnlyTheExactManufacturerAsCandidate_data()
{
    QTest::addColumn<std::optional<QByteArray>>("manufacturer");
    QTest::newRow("none") << std::optional<QByteArray>();
    QTest::newRow("lower case") << std::optional<QByteArray>("zelk");
    QTest::newRow("mixed case") << std::optional<QByteArray>("Zelk");
    QTest::newRow("blank after") << std::optional<QByteArray>("ZELK ");
    QTest::newRow("blank before") << std::optional<QByteArray>(" ZELK");
    QTest::newRow("longer") << std::optional<QByteArray>("ZELK GmbH");
    QTest::newRow("shorter") << std::optional<QByteArray>("ZEL");
    // A hex escape runs on for as long as hex digits follow. It ends here because L is not one;
    // before a letter from A to F the string would have to be split.
    QTest::newRow("latin-1 look-alike") << std::optional<QByteArray>("Z\xC9LK");
    QTest::newRow("byte-order mark before") << std::optional<QByteArray>("\xEF\xBB\xBFZELK");
}

void TestSerialLinkListing::shouldTakeOnlyTheExactManufacturerAsCandidate()
{
    QFETCH(std::optional<QByteArray>, manufacturer);
    // Apart from its manufacturer this is an altimeter that Connect would accept, so only the
    // manufacturer can be the reason for passing it over.
    Port lookalike = SimulatorControl::altimeter("/dev/ttyUSB0");
    lookalike.manufacturer = manufacturer;
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), lookalike});
    QVERIFY(!connect());
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").opens, 0);
    // A port that is no candidate is skipped silently and leaves no failure behind.
    QVERIFY(m_link->lastFailures().isEmpty());
    QVERIFY(!m_alarms->receivedMessage());
}

void TestSerialLinkListing::shouldGiveFalseWithTheCauseWhenListingFails_data()
{
    QTest::addColumn<int>("listingsBeforeError");
    // With 0 the probe's listing already fails, and Connect's own after it. With 1 the probe's
    // listing works and only the later one fails.
    QTest::newRow("in the probes") << 0;
    QTest::newRow("after the probes") << 1;
}

void TestSerialLinkListing::shouldGiveFalseWithTheCauseWhenListingFails()
{
    QFETCH(int, listingsBeforeError);
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter("/dev/ttyUSB0")};
    scenario.listingError = 5;
    scenario.listingsBeforeError = listingsBeforeError;
    m_simulator.setScenario(scenario);
    QVERIFY(!connect());
    QVERIFY(!m_link->isConnected());
    // One entry even when both listings failed: the probe's failure is not reported separately.
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::LibraryError);
    QCOMPARE(m_link->lastFailures()[0].code, 5);
    QCOMPARE(m_link->lastFailures()[0].message, QStringLiteral("Input/output error"));
    // The listing failed as a whole, so there is no port to name.
    QVERIFY(m_link->lastFailures()[0].portName.isEmpty());
    // No value at all, unlike the empty list that a successful listing without ports leaves.
    QVERIFY(!m_link->lastPortsSeen());
    // Each listing that works looks the single port up once, so the lookups equal the listings
    // before the error: 0 or 1.
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").lookups, listingsBeforeError);
}

void TestSerialLinkListing::shouldGiveFalseWhenTheLibraryCannotBeLoaded()
{
    // The variable holds for the whole process, so it is set back to the simulator further down
    // for the tests that follow.
    qputenv(SerialPortLibrary::environmentVariable, "/nonexistent/corvane/libserialport.so");
    // Drops the library already loaded, so that the next Connect has to load it by the new path.
    SerialPortLibrary::unload();
    QVERIFY(!connect());
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    QCOMPARE(failure.kind, Kind::LibraryNotLoaded);
    QVERIFY2(failure.message.contains(QLatin1String("/nonexistent/corvane/libserialport.so")),
             qPrintable(failure.message));

    // The next attempt loads the library again.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    // No second unload is needed: a failed load is not remembered, and the success clears the
    // failure reported before.
    QVERIFY(connect());
    QVERIFY(m_link->lastFailures().isEmpty());
}

void TestSerialLinkListing::shouldTellWhichPortsItSaw_data()
{
    // Has a manufacturer but the wrong one, so it must be reported with its name and without the
    // mark of a candidate.
    Port other = SimulatorControl::ordinaryPort("/dev/ttyUSB1");
    other.manufacturer = QByteArray("FTDI");
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QStringList>("seen"); // name, manufacturer or "-", and "*" for a candidate
    QTest::newRow("no ports") << QList<Port>{} << QStringList{};
    QTest::newRow("no altimeter") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), other}
                                  << QStringList{"/dev/ttyS0 -", "/dev/ttyUSB1 FTDI"};
    QTest::newRow("an altimeter") << QList<Port>{other, SimulatorControl::altimeter("/dev/ttyUSB0")}
                                  << QStringList{"/dev/ttyUSB1 FTDI", "/dev/ttyUSB0 ZELK *"};
}

void TestSerialLinkListing::shouldTellWhichPortsItSaw()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QStringList, seen);
    setPorts(ports);
    // The expected result comes from the row itself: a "*" anywhere means that a candidate was
    // listed, and the only candidate in the rows is an altimeter that answers. An empty list joins
    // to an empty string and expects false.
    QCOMPARE(connect(), seen.join(' ').contains('*'));
    // Must hold even when no ports were found, and guards the dereference below.
    QVERIFY(m_link->lastPortsSeen());
    QStringList described;
    for (const SeenPort &port : *m_link->lastPortsSeen()) {
        // Builds the same form as the rows: a port without a manufacturer gives "/dev/ttyS0 -", an
        // altimeter "/dev/ttyUSB0 ZELK *".
        described << port.name + ' ' + port.manufacturer.value_or("-") + (port.candidate ? " *" : "");
    }
    // Compares the order as well, so the ports must be reported as the library listed them.
    QCOMPARE(described, seen);
}

QTEST_GUILESS_MAIN(TestSerialLinkListing)
#include "tst_seriallinklisting.moc"
