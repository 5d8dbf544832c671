/*
 * Drives the application's main window through Qt Test against a simulated serial port library. A
 * test usually describes the ports the simulator offers, clicks and types as a user would, then
 * reads labels, models, the page depth and the simulator's record of library calls. Slots ending
 * in _data supply rows to the test of the same name. Exchanges with the altimeter run on another
 * thread, so their results are polled with the QTRY macros, while plain checks right after a click
 * state what has to hold at once. The window, the simulator, the link and the alarm state are
 * shared members of the fixture, set up and torn down around each row.
 */
#include "core/providers/alarmProvider.h"
#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/connect/connectScreen.h"
#include "gui/controls/focusRing.h"
#include "gui/controls/theme.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "gui/widgets/announcement.h"
#include "gui/widgets/linkRunner.h"
#include "gui/widgets/portWatch.h"
#include "gui/windowSize.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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
    // The observer captures this, so the object has to stay at one address for as long as it is
    // registered. Events from before the construction are not in the list, which is why tests
    // create it just before the step they want to measure.
    AccessibleEvents()
    {
        observeAnnouncements([this](QObject *object, QAccessible::Event type) {
            m_events.append(std::make_pair(static_cast<const QObject *>(object), type));
        });
    }
    // Puts an empty observer in place of the lambda. Without this, an announcement after the end
    // of the test's scope would append to a list that is gone.
    ~AccessibleEvents() { observeAnnouncements({}); }
    // A copy would not be the object the observer writes to, and its destructor would switch off
    // the observer of the original.
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    // Counts exact pairs of object and event type. With two NameChanged events and one Alert
    // stored for a label, asking for NameChanged gives 2, and the same question about another
    // widget gives 0.
    [[nodiscard]] int count(const QObject *object, QAccessible::Event type) const
    {
        return int(std::count(m_events.cbegin(), m_events.cend(), std::make_pair(object, type)));
    }

private:
    // The pointers serve as identities for comparison and are not dereferenced here, so an entry
    // may outlive its widget.
    QList<std::pair<const QObject *, QAccessible::Event>> m_events;
};

// The ports Connect or anything else opened, and what was written to them.
QStringList portsTouched(const SimulatorControl::Record &record)
{
    // One sign is enough: an open, a written byte or a configuration. A port that was merely
    // listed has none of the three, so a run of pure listing gives an empty list, which is what
    // the port watch tests compare with.
    QStringList touched;
    for (auto it = record.ports.cbegin(); it != record.ports.cend(); ++it) {
        if (it.value().opens > 0 || !it.value().written.isEmpty() || !it.value().configs.isEmpty()) {
            touched << it.key();
        }
    }
    return touched;
}

} // namespace

// QObject has to stand first among the bases, as moc requires. The fixture is a private base, so
// its members and helpers are used here without a prefix and stay out of the class's public
// interface.
class TestMyApp : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test looks these two up by name among this class's slots and calls them around each test
    // function, once per data row. They therefore have to be declared here and pass the call on to
    // the fixture.
    void init();
    void cleanup();

    void shouldStartOnTheConnectScreen();
    void shouldCoverTheWindowWithThePictureAtEverySize_data();
    void shouldCoverTheWindowWithThePictureAtEverySize();
    void shouldDecodeTheCoverWithoutEnlargingIt_data();
    void shouldDecodeTheCoverWithoutEnlargingIt();
    void shouldShowTheAltimetersValuesAfterConnect();
    void shouldShowABusyCursorWhileConnecting();
    void shouldLeaveOnlyTheShownPageAfterConnect_data();
    void shouldLeaveOnlyTheShownPageAfterConnect();
    void shouldPushOnePageForADoubleClick();
    void shouldShowTheErrorDialogWithoutAnAltimeter();
    void shouldExplainAPortThatCannotBeOpened_data();
    void shouldExplainAPortThatCannotBeOpened();
    void shouldGoBackAndConnectAgain();
    void shouldClearTheSelectionOnANewConnect_data();
    void shouldClearTheSelectionOnANewConnect();
    void shouldAskBeforeQuittingWithChangesNotUploaded();
    void shouldAskBeforeAConnectReplacesChangesNotUploaded();
    void shouldAskBeforeLeavingThePageWithChangesNotUploaded_data();
    void shouldAskBeforeLeavingThePageWithChangesNotUploaded();
    void shouldAskBeforeQuittingWithTheEditorOpen_data();
    void shouldAskBeforeQuittingWithTheEditorOpen();
    void shouldOpenInsideTheScreen_data();
    void shouldOpenInsideTheScreen();
    void shouldKeepTheButtonsStillWhateverTheStatusLineSays_data();
    void shouldKeepTheButtonsStillWhateverTheStatusLineSays();
    void shouldRingTheFocusedControl_data();
    void shouldRingTheFocusedControl();
    void shouldMarkTheFocusOfEveryControlOnThePage();
    void shouldFitEverythingAtTheSmallestWindowSize_data();
    void shouldFitEverythingAtTheSmallestWindowSize();
    void shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown_data();
    void shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown();
    void shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed_data();
    void shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed();
    void shouldNotTakeARefusedReplyForChanges_data();
    void shouldNotTakeARefusedReplyForChanges();
    void shouldShowTheUploadUnderWayUntilItsOutcome();
    void shouldConfirmEveryUploadToASlowlyStoringAltimeter();
    void shouldConnectAndConfirmAfterAnAnswerCameLate();
    void shouldKeepTheWindowAliveDuringAHeldUpExchange_data();
    void shouldKeepTheWindowAliveDuringAHeldUpExchange();
    void shouldCancelAStalledUploadAndReleaseThePort();
    void shouldQuitDuringAStalledUpload();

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

void TestMyApp::init()
{
    WindowFixture::init();
}

void TestMyApp::cleanup()
{
    WindowFixture::cleanup();
}

// Reads the number of listings recorded so far and polls until it has grown by count. With 4
// recorded and a count of 2, it waits for 6. The target builds on the current record, so the
// record must not be cleared while this waits.
void TestMyApp::waitForListings(int count)
{
    // Reads the record afresh at each call, because the listings are made on another thread while
    // this function polls.
    const auto listings = [this]() {
        return m_simulator.record().calls.count(QStringLiteral("sp_list_ports"));
    };
    const qsizetype target = listings() + count;
    QTRY_VERIFY_WITH_TIMEOUT(listings() >= target, 10000);
}

void TestMyApp::shouldStartOnTheConnectScreen()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Corvane Classic"));
    QCOMPARE(m_window->depth(), 1);
    QWidget *screen = m_window->currentPage();
    QCOMPARE(screen->objectName(), QStringLiteral("connectScreen"));
    auto *connect = find<QPushButton>("connectButton");
    QCOMPARE(connect->text(), QStringLiteral("Connect"));
    QCOMPARE(connect->font().pixelSize(), 20);
    QVERIFY(connect->isEnabled());
    // Nothing else shows: one button, the line under it that says what is plugged in, no app bar.
    // The ports are listed on the link's thread: the line shows once the first listing is back.
    QTRY_VERIFY(find<QLabel>("connectStatus")->isVisibleTo(screen));
    // findChildren goes down through all levels, and isVisibleTo() asks whether a child would show
    // if the screen did. The comparison below is of pointers in the order they were found, so the
    // button has to come before the status line among the children.
    QList<QWidget *> shown = screen->findChildren<QWidget *>();
    shown.removeIf([screen](const QWidget *child) { return !child->isVisibleTo(screen); });
    QCOMPARE(shown, (QList<QWidget *>{connect, find<QLabel>("connectStatus")}));
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("appBar")));
}

// The two expected sizes are one picture at two scales, 1152 x 720 being half of 2304 x 1440 in
// each direction. Each row expects the smaller of the two that still covers the wanted pixels.
void TestMyApp::shouldDecodeTheCoverWithoutEnlargingIt_data()
{
    QTest::addColumn<QSize>("devicePixels");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("default window") << QSize(1100, 720) << QSize(1152, 720);
    // The default window on a 2x display asks for as many pixels as a window of twice its size.
    QTest::newRow("default window at 2x") << QSize(2200, 1440) << QSize(2304, 1440);
    // 960 x 620 fits within 1152 x 720, while a further halving to 576 x 360 would have to be
    // enlarged.
    QTest::newRow("smallest window") << QSize(960, 620) << QSize(1152, 720);
    // One pixel wider than 1152, so the half size no longer covers the width and the next larger
    // one is expected, although the height of 700 would fit within 720.
    QTest::newRow("just over half") << QSize(1153, 700) << QSize(2304, 1440);
}

void TestMyApp::shouldDecodeTheCoverWithoutEnlargingIt()
{
    QFETCH(QSize, devicePixels);
    QFETCH(QSize, decoded);
    auto *screen = find<ConnectScreen>("connectScreen");
    // The rows count device pixels, but resize() takes logical ones. The two are equal at a ratio
    // of 1.0, so the rest of the test rests on this check.
    QCOMPARE(screen->devicePixelRatioF(), 1.0);
    m_window->resize(devicePixels);
    QTRY_COMPARE(screen->size(), devicePixels);

    QCOMPARE(screen->decodedCoverSize(), decoded);
    // Scales the decoded size until it covers the window, as the screen does. If that needed
    // enlarging, a side would come out longer than in the decoded picture. For 960 x 620, the
    // height decides: 1152 x 720 shrinks to 992 x 620, which passes.
    const QSize shown = decoded.scaled(devicePixels, Qt::KeepAspectRatioByExpanding);
    QVERIFY(shown.width() <= decoded.width() && shown.height() <= decoded.height());
}

// The wide row has a flatter shape than the picture and cuts it above and below; the tall row is
// narrower and cuts it left and right. Together they exercise both directions of the overflow.
void TestMyApp::shouldCoverTheWindowWithThePictureAtEverySize_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("wide") << QSize(1800, 640);
    QTest::newRow("tall") << QSize(960, 1400);
    QTest::newRow("default") << QSize(1100, 720);
}

void TestMyApp::shouldCoverTheWindowWithThePictureAtEverySize()
{
    QFETCH(QSize, windowSize);
    m_window->resize(windowSize);
    QWidget *screen = m_window->currentPage();
    QTRY_COMPARE(screen->size(), windowSize);
    // Delivers what the resize left in the event queue before the screen is grabbed.
    QCoreApplication::processEvents();

    const QImage shown = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), windowSize);
    // Scaled with its proportions kept until it covers the window, centred, the overflow cut.
    const QImage cover(QStringLiteral(":/lib/images/cover_photo.jpg"));
    QVERIFY(!cover.isNull());
    // The larger of the two ratios makes the picture cover both directions. For a 2304 x 1440
    // picture in a window of 1800 x 640, the ratios are 0.78 and 0.44, so 0.78 is used and the
    // picture becomes 1800 x 1125.
    const double scale =
        std::max(double(windowSize.width()) / cover.width(), double(windowSize.height()) / cover.height());
    // Half of the overflow is cut on each side. In the example of 1800 x 1125 shown in 1800 x 640,
    // the offset is 0 across and 242.5 down.
    const QPointF offset((cover.width() * scale - windowSize.width()) / 2,
                         (cover.height() * scale - windowSize.height()) / 2);
    // The four corners, two pixels in, would be the first to show a gap if the picture fell short
    // or sat off centre. The fifth point lies inside the window but away from the button in the
    // middle, which would hide the picture.
    const QList<QPoint> probes = {{2, 2},
                                  {windowSize.width() - 3, 2},
                                  {2, windowSize.height() - 3},
                                  {windowSize.width() - 3, windowSize.height() - 3},
                                  {windowSize.width() / 4, windowSize.height() / 5}};
    for (const QPoint &probe : probes) {
        // Goes back from a window pixel to the picture: add the part cut off, then undo the scale.
        // With the offset of 242.5 and the scale of 0.78125, the probe at 2,2 comes from pixel
        // 2,312 of the picture.
        const QPoint source(int((probe.x() + offset.x()) / scale), int((probe.y() + offset.y()) / scale));
        const QColor expected = cover.pixelColor(source);
        const QColor actual = shown.pixelColor(probe);
        // Sum of the differences in red, green and blue, from 0 to 765. Scaling blends
        // neighbouring pixels, so an exact match cannot be asked for; less than 60 in total
        // passes.
        const int distance = std::abs(expected.red() - actual.red()) + std::abs(expected.green() - actual.green()) +
                             std::abs(expected.blue() - actual.blue());
        QVERIFY2(distance < 60, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                               .arg(probe.x())
                                               .arg(probe.y())
                                               .arg(actual.name(), expected.name())));
    }
    // QRect::center() works in whole pixels and rounds, so the centres may differ by one.
    const QRect button = find<QPushButton>("connectButton")->geometry();
    QVERIFY(std::abs(button.center().x() - windowSize.width() / 2) <= 1);
    QVERIFY(std::abs(button.center().y() - windowSize.height() / 2) <= 1);
}

// Follows one settings message from the simulated altimeter to the labels and the alarm table,
// with values that differ from each other so that a mixed-up field would show.
void TestMyApp::shouldShowTheAltimetersValuesAfterConnect()
{
    Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    const QByteArray settings = TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}, {3000, 7, 200, 1000}});
    // The ordinary port comes first in the list, so Connect has to pass over it to reach the
    // altimeter.
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
              SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), settings)});
    // Created before the press, or the signal could be missed. A count of exactly one, checked
    // below, shows that a single page change was reported.
    QSignalSpy pageChanged(m_window.get(), &MyApp::pageChanged);

    pressConnect();

    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(pageChanged.count(), 1);
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(find<QToolButton>("backButton")->isVisible());
    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: 4660"));
    // The firmware ID is shown as its four bytes in upper-case hexadecimal with the leading zeros
    // kept, whereas the serial number and the jump count are decimal.
    QCOMPARE(find<QLabel>("firmwareIdLabel")->text(), QStringLiteral("Firmware ID: 0001AB10"));
    QCOMPARE(find<QLabel>("jumpCountLabel")->text(), QStringLiteral("Jump Count: 1234"));
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("1200"));
    // The message carries 1250 for this alarm and the table shows 1.3: thousandths become whole
    // units, rounded to one decimal.
    QCOMPARE(model->index(0, AlarmTableModel::DurationColumn).data().toString(), QStringLiteral("1.3"));
    QCOMPARE(model->index(1, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("3000"));
    QCOMPARE(model->index(1, AlarmTableModel::ToneColumn).data().toString(), QStringLiteral("7"));
    QVERIFY(!m_window->findChild<ConnectErrorDialog *>());
}

// The rows combine success or failure with an instant or a realistic answer time, because the
// order in which the page and the answer become ready differs between the two.
void TestMyApp::shouldLeaveOnlyTheShownPageAfterConnect_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<bool>("connects");
    const Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    const Ports altimeter{SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"),
                                                      TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}}))};
    const Ports noAltimeter{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"))};
    // In real time the altimeter takes long enough to answer for the page to be made while Connect waits; at once,
    // the answer comes before it is.
    QTest::newRow("an altimeter answering at once") << altimeter << false << true;
    QTest::newRow("an altimeter answering in real time") << altimeter << true << true;
    QTest::newRow("no altimeter, at once") << noAltimeter << false << false;
    QTest::newRow("no altimeter, in real time") << noAltimeter << true << false;
}

// Checks that each Connect leaves exactly the page it shows, and that a failed one leaves none,
// whichever of page and answer was ready first.
void TestMyApp::shouldLeaveOnlyTheShownPageAfterConnect()
{
    QFETCH(Ports, ports);
    QFETCH(bool, realTime);
    QFETCH(bool, connects);
    SimulatorControl::Scenario scenario;
    scenario.ports = ports;
    scenario.realTime = realTime;
    m_simulator.setScenario(scenario);

    // The second round starts from what the first one left behind, so a page, dialog or cursor not
    // cleared away would show up there.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        pressConnect();
        if (!connects) {
            ConnectErrorDialog *dialog = waitForErrorDialog();
            QVERIFY(dialog);
            QCOMPARE(m_window->depth(), 1);
            // findChildren also finds hidden pages, so a page prepared during the attempt and then
            // not needed would be caught here.
            QVERIFY(m_window->findChildren<HomePage *>().isEmpty());
            // A QPointer turns null when its object is deleted, so waiting for that proves that
            // the dialog is gone and not just hidden.
            QPointer<ConnectErrorDialog> closing(dialog);
            QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
            QTRY_VERIFY(!closing);
            continue;
        }
        QTRY_COMPARE(m_window->depth(), 2);
        const QList<HomePage *> pages = m_window->findChildren<HomePage *>();
        // Exactly one, hidden ones included: the page on show has to be the one made for this
        // Connect, with no spare beside it.
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first()->isVisible());
        QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: 4660"));
        QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), 1);
        QVERIFY(!QApplication::overrideCursor());
        // The page compares the screen with what the altimeter holds, as it learnt at this Connect.
        auto *unsent = find<QPushButton>("unsentChangesLine");
        QVERIFY(!unsent->isVisible());
        // A single switch turned gives a count of one, which shows that the page compares with the
        // values read at this Connect and not with an earlier state.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        QTRY_VERIFY(unsent->isVisible());
        QCOMPARE(unsent->text(), QStringLiteral("1 change not on the altimeter yet"));
        // Turning the switch back restores the altimeter's value, so the line has to go. It also
        // clears the way for the back arrow below, which would otherwise bring up the question
        // about changes not uploaded.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        QTRY_VERIFY(!unsent->isVisible());

        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
        QCOMPARE(m_window->depth(), 1);
        // The depth falls at once, but the page is deleted later, so its disappearance is polled.
        QTRY_VERIFY(m_window->findChildren<HomePage *>().isEmpty());
    }
}

// Checks the time between the press and the outcome first, without polling, and then that the
// cursor and the line are back to normal once the page is there.
void TestMyApp::shouldShowABusyCursorWhileConnecting()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    QVERIFY(!QApplication::overrideCursor());

    pressConnect();
    // The attempt runs on the link's thread; meanwhile the screen says what it waits for.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(m_window->depth(), 1);
    auto *line = find<QLabel>("connectStatus");
    QVERIFY(line->isVisibleTo(m_window.get()));
    QCOMPARE(line->text(), QStringLiteral("Looking for the altimeter…"));
    // Connect keeps the focus: a disabled button would hand it on.
    QVERIFY(find<QPushButton>("connectButton")->isEnabled());

    QTRY_COMPARE(m_window->depth(), 2);
    // Qt keeps override cursors on a stack, so a null result means that each one set has been
    // restored.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!line->isVisibleTo(m_window.get()));
}

void TestMyApp::shouldPushOnePageForADoubleClick()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    QSignalSpy pageChanged(m_window.get(), &MyApp::pageChanged);

    // The double click and the press after it come in quick succession, so the later ones meet an
    // attempt already under way and must not start another.
    QTest::mouseDClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    pressConnect();

    QTRY_COMPARE(pageChanged.count(), 1);
    QCOMPARE(m_window->depth(), 2);
    // An exact count: a press that had started a further attempt would have listed the ports
    // again.
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 2);
}

// Covers the failed attempt from end to end: the texts of the dialog, its buttons, the way out of
// it, and a Connect that succeeds afterwards on the same screen.
void TestMyApp::shouldShowTheErrorDialogWithoutAnAltimeter()
{
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"))});

    pressConnect();

    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    // The busy cursor has to be gone by the time the dialog shows, or the user would meet a
    // question under a waiting cursor.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Error"));
    QCOMPARE(dialog->text(), QStringLiteral("Device not found or connection failed"));
    // The plain explanation names no port. The port and the reason it was passed over belong in
    // the detailed text compared next.
    QCOMPARE(dialog->informativeText(),
             QStringLiteral("Corvane Classic found no altimeter.\n\n"
                            "Check that it is switched on and plugged in by its USB cable, then press Connect again."));
    QCOMPARE(dialog->detailedText(), QStringLiteral("None of the serial ports found is the altimeter:\n"
                                                    "    /dev/ttyS0: no USB manufacturer"));
    // OK, and the message box's own button for the details.
    QCOMPARE(dialog->buttons().size(), 2);
    // A style may put a mnemonic ampersand into the button's text, so it is taken out before
    // comparing.
    QCOMPARE(dialog->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
    QVERIFY(dialog->isModal());
    QCOMPARE(m_window->depth(), 1);

    QPointer<ConnectErrorDialog> closing(dialog);
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!closing);
    QCOMPARE(m_window->depth(), 1);

    // The screen is usable again: the next press finds the altimeter that has been plugged in meanwhile.
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
}

void TestMyApp::shouldExplainAPortThatCannotBeOpened_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QStringList>("explained");
    QTest::addColumn<QStringList>("details");
    // EACCES is 13 on Linux, which is the number the details have to show. The command and the
    // group are for the plain text, the name of the rules file for the details.
    QTest::newRow("permission denied") << EACCES
                                       << QStringList{"This computer does not let you use the altimeter's port.",
                                                      "\"dialout\" group", "sudo usermod -aG dialout $USER"}
                                       << QStringList{"Port /dev/ttyUSB0: ", "(error 13)", "60-corvane-classic.rules"};
    QTest::newRow("busy") << EBUSY
                          << QStringList{"Another program is using the altimeter's port.", "Close that program"}
                          << QStringList{"Port /dev/ttyUSB0: ", "(error 16)"};
}

// Checks that the dialog splits its message in two: what the user can do in plain words, and the
// port and the error number in the details.
void TestMyApp::shouldExplainAPortThatCannotBeOpened()
{
    QFETCH(int, errorCode);
    QFETCH(QStringList, explained);
    QFETCH(QStringList, details);
    // The port is listed as an altimeter and then fails to open with the row's error code, so the
    // failure comes from opening and not from finding nothing.
    SimulatorControl::Port port = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::CannotOpen);
    port.errorCode = errorCode;
    setPorts({port});

    pressConnect();

    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->text(), QStringLiteral("Device not found or connection failed"));
    const QString plain = dialog->informativeText();
    for (const QString &part : explained) {
        QVERIFY2(plain.contains(part), qPrintable(plain));
    }
    // The plain text must name neither the port nor an error. Both belong in the details, which
    // the next loop checks.
    QVERIFY2(!plain.contains(QLatin1String("/dev/ttyUSB0")) && !plain.contains(QLatin1String("error")),
             qPrintable(plain));
    for (const QString &part : details) {
        QVERIFY2(dialog->detailedText().contains(part), qPrintable(dialog->detailedText()));
    }
    // Qt's own object name for the message box's informative label. Reading the label shows that
    // the text is on screen and not merely stored in the property.
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), plain);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<ConnectErrorDialog *>());
    QCOMPARE(m_window->depth(), 1);
}

// Walks through sort, select, leave and connect again, to show which parts of the state survive
// leaving the page and which a new Connect resets.
void TestMyApp::shouldGoBackAndConnectAgain()
{
    const QByteArray first = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), first)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QPointer<QWidget> firstPage = m_window->currentPage();
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    // Sections can be scrolled or moved, so the click position is worked out from the section's
    // place in the viewport. 20 pixels in from its left edge keeps clear of the border, where a
    // press would resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10));
    // The first click on the header gives descending order, so 1000, 3000, 2000 become 3000, 2000,
    // 1000.
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Row 2 is the last of the three, 1000 after the sort. The click goes to the viewport because
    // that is the widget that receives the table's mouse events.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(2, AlarmTableModel::AltitudeColumn)).center());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));

    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    // The sort changed the upload order, which a new Connect replaces: the user confirms leaving it.
    QMessageBox *box = nullptr;
    // The assignment sits inside the polled condition, so each try searches again and box ends up
    // pointing at the box on show. The null test comes first and guards the call to isVisible().
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);

    QCOMPARE(m_window->depth(), 1);
    QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("connectScreen"));
    QTRY_VERIFY(!firstPage);
    // Leaving changes nothing: the link stays connected and the state keeps its list order and selection.
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    // 3000 was second in the message received, so finding it first shows that the sort reordered
    // the alarm list itself and not just the view.
    QCOMPARE(m_alarms->alarms()->first()->altitude, 3000);

    // A different port name, number of alarms and set of altitudes, so that anything left over
    // from the first altimeter can be told apart.
    const QByteArray second = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({800, 1500}));
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyACM0"), second)});
    pressConnect();

    QTRY_COMPARE(m_window->depth(), 2);
    // Asked once, on leaving: Connect does not ask again about what the user chose to leave behind.
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyACM0"));
    table = find<QTableView>("alarmTable");
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("800"));
    // A new page starts ascending, with the rows in slot order and no arrow, and without the earlier selection.
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // A section of -1 is Qt's way of saying that no column carries a sort arrow.
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    // Delete needs a selected alarm, so a button that is still enabled would betray a selection
    // kept from the old page.
    QVERIFY(!find<QPushButton>("deleteButton")->isEnabled());
}

// In each row the user first selects row 1 of a two-alarm list. The new list either has a row 1 as
// well, is too short for it, or comes from a reply that is refused.
void TestMyApp::shouldClearTheSelectionOnANewConnect_data()
{
    QTest::addColumn<QList<int>>("secondAltitudes");
    QTest::addColumn<bool>("secondSigned");

    QTest::newRow("the earlier row exists in the new list") << QList<int>{800, 1500, 2500} << true;
    QTest::newRow("the earlier row lies past the new list's end") << QList<int>{800} << true;
    QTest::newRow("a refused reply replaces the list") << QList<int>{800, 1500, 2500} << false;
}

// Reads one altimeter, selects its second alarm, goes back and connects again. The old index must
// not carry over, since in a new list it would mark a different alarm or none.
void TestMyApp::shouldClearTheSelectionOnANewConnect()
{
    QFETCH(QList<int>, secondAltitudes);
    QFETCH(bool, secondSigned);
    setPorts({SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB0"), TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000})))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *table = find<QTableView>("alarmTable");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn)).center());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);

    const QByteArray second = TestMessage::settingsMessage(Header{}, TestMessage::altitudes(secondAltitudes));
    SimulatorControl::Port port = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), second);
    // The same message with a wrong MAC still decodes, which is what lets it replace the list even
    // though Connect fails.
    if (!secondSigned) {
        port.behaviour = Behaviour::WrongMac;
    }
    setPorts({port});
    pressConnect();

    // A refused reply pushes no page, so this case is checked on the shared alarm state alone: the
    // list has the new length and the selection is empty.
    if (!secondSigned) {
        QPointer<ConnectErrorDialog> dialog = waitForErrorDialog();
        QVERIFY(dialog);
        QCOMPARE(m_alarms->alarms()->size(), secondAltitudes.size());
        QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
        return;
    }
    QTRY_COMPARE(m_window->depth(), 2);
    table = find<QTableView>("alarmTable");
    QCOMPARE(table->model()->rowCount(), secondAltitudes.size());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    QVERIFY(!find<QPushButton>("editButton")->isEnabled());
    QVERIFY(!find<QPushButton>("deleteButton")->isEnabled());
}

void TestMyApp::shouldAskBeforeQuittingWithChangesNotUploaded()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // The toggle has to count as a change before anything else, or the window would close below
    // without asking.
    QVERIFY(m_window->hasUnsentChanges());

    // close() returns false because the window refuses the close event and asks instead. The box
    // is found by polling, as close() does not wait for the answer.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
    QVERIFY(box->text().contains(QLatin1String("not been uploaded")));
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));
    QVERIFY(m_window->isVisible());

    // A second attempt after Cancel has to ask again: declining once leaves both the window and
    // its changes as they were.
    QVERIFY(!m_window->close());
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutUploadingButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->isVisible());
}

// Cancel has to leave both the changes and the altimeter alone; going ahead has to replace the
// changes with what the altimeter holds.
void TestMyApp::shouldAskBeforeAConnectReplacesChangesNotUploaded()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // Read after the toggle, so this is the user's value. The altimeter holds the opposite, which
    // the last lines rely on.
    const bool changedBeeps = m_alarms->deviceSettings()->climbBeeps;
    // Left without the back control's question: Connect is the last moment to keep the changes.
    m_window->pop();
    QCOMPARE(m_window->depth(), 1);
    // Emptied here so that the list of calls below covers just the time from the press to the
    // cancelled question.
    m_simulator.clearRecord();

    pressConnect();
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QCOMPARE(m_window->depth(), 1);
    // No attempt: the port watch lists the ports meanwhile, and nothing else reaches the library.
    QStringList calls = m_simulator.record().calls;
    // Takes out the calls that listing the ports makes. The trailing space in some prefixes
    // matters: calls with an argument are recorded as a name, a space and the argument, and
    // "sp_free_port " must not be confused with sp_free_port_list, which is compared whole.
    calls.removeIf([](const QString &call) {
        return call == QLatin1String("sp_list_ports") || call == QLatin1String("sp_free_port_list") ||
               call.startsWith(QLatin1String("sp_get_port_by_name ")) ||
               call.startsWith(QLatin1String("sp_get_port_usb_manufacturer ")) ||
               call.startsWith(QLatin1String("sp_free_port "));
    });
    QCOMPARE(calls, QStringList());
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, changedBeeps);

    pressConnect();
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("connectAnywayButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->depth(), 2);
    // The altimeter's value has replaced the user's, so nothing is left that differs from it.
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, !changedBeeps);
    QVERIFY(!m_window->hasUnsentChanges());
}

// Crosses the two ways back with changed and unchanged settings, and then continues with a new
// Connect or with quitting, the two places where the same question could be asked a second time.
void TestMyApp::shouldAskBeforeLeavingThePageWithChangesNotUploaded_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("byKeyboard"); // Alt+Left instead of the back arrow
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("as on the altimeter, back arrow") << false << false << "connect";
    QTest::newRow("as on the altimeter, Alt+Left") << false << true << "connect";
    QTest::newRow("changed, back arrow, then Connect") << true << false << "connect";
    QTest::newRow("changed, Alt+Left, then Connect") << true << true << "connect";
    QTest::newRow("changed, back arrow, then quit") << true << false << "quit";
}

// Leaving with changes asks once. Cancel returns to the page untouched, and going ahead is
// remembered, so that neither Connect nor closing the window repeats the question.
void TestMyApp::shouldAskBeforeLeavingThePageWithChangesNotUploaded()
{
    QFETCH(bool, changed);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, afterwards);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    const bool altimetersBeeps = m_alarms->deviceSettings()->climbBeeps;
    if (changed) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    }
    // Guards against the page being deleted: the later checks need to tell whether it is still the
    // same page, and in the end that it is gone.
    QPointer<QWidget> page = m_window->currentPage();
    const auto goBack = [this, byKeyboard]() {
        if (byKeyboard) {
            // A shortcut is delivered to the active window, so the window is activated first. The
            // back arrow receives its click directly and needs no such step.
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::keySequence(m_window.get(), QKeySequence(Qt::ALT | Qt::Key_Left));
        } else {
            QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
        }
    };

    goBack();
    if (changed) {
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Your changes have not been uploaded to the altimeter."));
        QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton"))->text(),
                 QStringLiteral("Leave Without Uploading"));
        // Return presses the default button, so this check is what makes the key press below a
        // Cancel.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        // Cancel keeps the page and its changes, ready to upload.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
        QCOMPARE(m_window->depth(), 2);
        QCOMPARE(m_window->currentPage(), page.data());
        // Still the opposite of the altimeter's value: asking and cancelling have not reset the
        // switch.
        QCOMPARE(m_alarms->deviceSettings()->climbBeeps, !altimetersBeeps);
        QVERIFY(m_window->hasUnsentChanges());
        QVERIFY(find<QPushButton>("uploadButton")->isEnabled());

        goBack();
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);
    } else {
        // Without changes, the page goes at once and no box may have been created.
        QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
    }
    QTRY_COMPARE(m_window->depth(), 1);
    QTRY_VERIFY(!page);

    // Asked once: what the user chose to leave behind is not asked about again.
    if (afterwards == QLatin1String("quit")) {
        // close() returns true, so the window closed without a question although the changes were
        // not uploaded.
        QVERIFY(m_window->close());
        return;
    }
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    // The new Connect has read the altimeter again, so its own value is back in place of the one
    // left behind.
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, altimetersBeeps);
}

void TestMyApp::shouldAskBeforeQuittingWithTheEditorOpen_data()
{
    QTest::addColumn<bool>("unsentChanges");
    QTest::newRow("settings as the altimeter holds them") << false;
    QTest::newRow("settings not uploaded as well") << true;
}

// An alarm being edited and settings not uploaded are two separate losses. Closing asks about the
// editor first and, if there are changes as well, about those afterwards.
void TestMyApp::shouldAskBeforeQuittingWithTheEditorOpen()
{
    QFETCH(bool, unsentChanges);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    if (unsentChanges) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    }
    // Taken before the editor opens, to prove at the end that the draft was not added to the list.
    const auto alarmsBefore = m_alarms->alarms()->size();
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    QWidget *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<QWidget *>(QStringLiteral("alarmDetails"))) && editor->isVisible());
    // Typed text that has not been saved is what makes the editor worth asking about. selectAll()
    // makes the typing replace the field's content instead of adding to it.
    auto *altitude = editor->findChild<QLineEdit *>(QStringLiteral("altitudeField"));
    altitude->selectAll();
    QTest::keyClicks(altitude, QStringLiteral("1500"));

    QVERIFY(!m_window->close());
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsavedAlarmBox"))) && box->isVisible());
    QVERIFY(box->text().contains(QLatin1String("not been saved")));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsavedAlarmBox")));
    QVERIFY(m_window->isVisible());
    QVERIFY(editor->isVisible());
    // Cancel has to bring the user back to the editor with the typed text intact.
    QCOMPARE(altitude->text(), QStringLiteral("1500"));

    QVERIFY(!m_window->close());
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsavedAlarmBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutSavingButton")), Qt::LeftButton);
    // Giving up the alarm does not give up the changes: the window stays until the second question
    // is answered too.
    if (unsentChanges) {
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
        QVERIFY(m_window->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutUploadingButton")), Qt::LeftButton);
    }
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(m_alarms->alarms()->size(), alarmsBefore);
}

// The expected sizes follow from an allowance of 16 x 48 pixels for the frame, and of a further 48
// in height where a panel may be hidden. Positions are for the framed window, centred in what
// remains.
void TestMyApp::shouldOpenInsideTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("panelsUnseen");
    QTest::addColumn<QSize>("opening");
    QTest::addColumn<QPoint>("position");
    // The framed window is 1116 x 768. Across, (1920 - 1116) / 2 = 402; down, 32 + (1048 - 768) /
    // 2 = 172, where 32 is the top of the free area.
    QTest::newRow("1920 x 1080 with a panel: the usual size")
        << QRect(0, 32, 1920, 1048) << false << QSize(1100, 720) << QPoint(402, 172);
    // Too small for the usual size, so the window takes all of the area less the frame: 1093 - 16
    // = 1077 and 582 - 48 = 534. Nothing is left to centre, hence 0,0.
    QTest::newRow("1366 x 768 at 125 %, with a panel")
        << QRect(0, 0, 1093, 582) << false << QSize(1077, 534) << QPoint(0, 0);
    QTest::newRow("1024 x 576") << QRect(0, 0, 1024, 576) << false << QSize(1008, 528) << QPoint(0, 0);
    QTest::newRow("1920 x 1080 at 200 %, with a panel")
        << QRect(0, 0, 960, 508) << false << QSize(944, 460) << QPoint(0, 0);
    // The area does not start at zero, so its origin has to be added: 1920 + (1280 - 1116) / 2 =
    // 2002 and 40 + (984 - 768) / 2 = 148.
    QTest::newRow("a second screen to the right, with a panel")
        << QRect(1920, 40, 1280, 984) << false << QSize(1100, 720) << QPoint(2002, 148);
    // Less the frame, 784 x 392 would be left, which is below the minimum of 860 x 420 in both
    // directions. The minimum wins, and the window starts at the corner of the area although it
    // reaches beyond it.
    QTest::newRow("smaller than the page needs: the smallest size")
        << QRect(0, 0, 800, 440) << false << QSize(860, 420) << QPoint(0, 0);
    // Wayland reports the whole screen as free, panel and all; the compositor places the window.
    QTest::newRow("1920 x 1080 under Wayland: the usual size")
        << QRect(0, 0, 1920, 1080) << true << QSize(1100, 720) << QPoint(402, 132);
    // 48 pixels go to the unseen panel and 48 to the frame, so 768 - 96 = 672 remain in height.
    // The width of 1100 still fits and is centred: (1366 - 1116) / 2 = 125.
    QTest::newRow("1366 x 768 under Wayland, a panel unseen")
        << QRect(0, 0, 1366, 768) << true << QSize(1100, 672) << QPoint(125, 0);
    // Both directions are short here: 1024 - 16 = 1008 and 640 - 48 - 48 = 544.
    QTest::newRow("1024 x 640 under Wayland, a panel unseen")
        << QRect(0, 0, 1024, 640) << true << QSize(1008, 544) << QPoint(0, 0);
}

// Most of the test works on the size functions alone, so that screens of any shape can be tried.
// The end compares the real window with the same functions.
void TestMyApp::shouldOpenInsideTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, panelsUnseen);
    QFETCH(QSize, opening);
    QFETCH(QPoint, position);
    // Everything after this uses the reduced area, so an unseen panel is taken off once, before
    // size and position are worked out.
    const QRect area = openingArea(available, panelsUnseen);
    QCOMPARE(openingWindowSize(area), opening);
    QCOMPARE(openingWindowPosition(area, opening), position);
    // With its frame, the window lies inside the area wherever the page's smallest size leaves room for it.
    const QRect framed(position, opening + windowFrameAllowance);
    // A window held at its smallest size may be larger than the area, as 860 + 16 is more than
    // 800, so the check does not apply to it.
    if (opening != smallestWindowSize) {
        QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(framed.x())
                                                       .arg(framed.y())
                                                       .arg(framed.width())
                                                       .arg(framed.height())));
    }
    // The window itself opened at that size and place on the screen it is on.
    const QRect shownArea = openingArea(m_window->screen()->availableGeometry(), false);
    // The size and the position are compared as the fixture left them, so this has to run before
    // anything resizes or moves the window.
    QCOMPARE(m_window->size(), openingWindowSize(shownArea));
    QCOMPARE(m_window->pos(), openingWindowPosition(shownArea, m_window->size()));
}

// The two behaviours give outcomes of different length, one of them with extra details to unfold,
// and each is tried at a roomy and at a cramped size.
void TestMyApp::shouldKeepTheButtonsStillWhateverTheStatusLineSays_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("usual size, kept old settings") << QSize(1100, 720) << Behaviour::KeepsOldSettings;
    QTest::newRow("usual size, failed writes with details") << QSize(1100, 720) << Behaviour::FailingWrite;
    QTest::newRow("small screen, kept old settings") << QSize(944, 460) << Behaviour::KeepsOldSettings;
    QTest::newRow("small screen, failed writes with details") << QSize(944, 460) << Behaviour::FailingWrite;
}

// Records where the controls are, then runs through the messages the status line can grow to, and
// compares after each. A line that pushed the layout would move the buttons under the user's
// pointer.
void TestMyApp::shouldKeepTheButtonsStillWhateverTheStatusLineSays()
{
    QFETCH(QSize, size);
    QFETCH(Behaviour, behaviour);
    auto altimeter = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"));
    altimeter.behaviour = behaviour;
    setPorts({altimeter});
    m_window->resize(size);
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Lets the layout of the new page settle, since the positions taken next are the reference for
    // the rest.
    QCoreApplication::processEvents();
    // Positions are mapped to the window, so a move of any parent in between shows as well. The
    // order of the names matters: statusLine comes last and is picked out with last() at the end.
    const auto places = [this]() {
        QList<QRect> rects;
        for (const char *name : {"newButton", "editButton", "deleteButton", "uploadButton", "upgradeButton",
                                 "aboutButton", "hardDeckSpeedCombo", "alarmTable", "statusLine"}) {
            auto *widget = find<QWidget>(name);
            rects << QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        }
        return rects;
    };
    const QList<QRect> before = places();

    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    uploadAndWait();
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);
    auto *details = find<QPushButton>("statusDetailsButton");
    // The button shows just for outcomes that have details, so the other rows skip this step.
    if (details->isVisible()) {
        QTest::mouseClick(details, Qt::LeftButton);
        QTRY_VERIFY(find<QLabel>("statusDetails")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);
    }
    // Called directly, without a file dialog, to put another kind of message into the same line.
    m_window->findChild<HomePage *>()->showSaved(QStringLiteral("/home/jumper/altimeter-2417.json"));
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);
    // Staying still would be no use if the line lay outside the window, so its place is checked as
    // well.
    QVERIFY(QRect(QPoint(0, 0), m_window->size()).contains(before.last()));
}

// The first column names the button that opens a dialog. An empty name means that the control sits
// on the page or its app bar, so the main window is searched.
void TestMyApp::shouldRingTheFocusedControl_data()
{
    QTest::addColumn<QString>("dialogButton");
    QTest::addColumn<QString>("control");
    QTest::newRow("raised button on the page") << QString() << QStringLiteral("uploadButton");
    QTest::newRow("drop-down on the page") << QString() << QStringLiteral("hardDeckSpeedCombo");
    QTest::newRow("back control on the app bar") << QString() << QStringLiteral("backButton");
    QTest::newRow("menu on the app bar") << QString() << QStringLiteral("settingsMenuButton");
    QTest::newRow("editor's field") << QStringLiteral("newButton") << QStringLiteral("durationField");
    QTest::newRow("editor's tone list") << QStringLiteral("newButton") << QStringLiteral("toneList");
    QTest::newRow("editor's slider") << QStringLiteral("newButton") << QStringLiteral("volumeSlider");
    QTest::newRow("editor's flat Cancel") << QStringLiteral("newButton") << QStringLiteral("cancelButton");
    QTest::newRow("editor's Save") << QStringLiteral("newButton") << QStringLiteral("saveButton");
    QTest::newRow("About's flat Close") << QStringLiteral("aboutButton") << QStringLiteral("closeButton");
    QTest::newRow("Upgrade's Visit Website") << QStringLiteral("upgradeButton") << QStringLiteral("visitWebsiteButton");
}

// Checks the ring in three ways: which widget it belongs to, the rectangle it takes up, and the
// colours painted on screen.
void TestMyApp::shouldRingTheFocusedControl()
{
    QFETCH(QString, dialogButton);
    QFETCH(QString, control);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QWidget *window = m_window.get();
    if (!dialogButton.isEmpty()) {
        QTest::mouseClick(find<QPushButton>(qPrintable(dialogButton)), Qt::LeftButton);
        // A dialog may open as a modal widget or simply as another active window. Either sign is
        // accepted, and the active window is then the one to search.
        QTRY_VERIFY(QApplication::activeModalWidget() || QApplication::activeWindow() != m_window.get());
        window = QApplication::activeWindow();
        QVERIFY(window);
    }
    auto *widget = findChildNamed<QWidget>(window, qPrintable(control));
    QVERIFY(widget);
    // Given with the Tab reason, as if reached by keyboard.
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());

    // Searched for inside the window that holds the control, so a dialog has to have a ring of its
    // own.
    auto *ring = window->findChild<FocusRing *>();
    QVERIFY(ring);
    QTRY_VERIFY(ring->isVisible());
    QCOMPARE(ring->widget(), widget);
    const QRect around(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect ringArea(ring->mapTo(window, QPoint(0, 0)), ring->size());
    // The ring lies outside the control by its own width on each side, so the control itself stays
    // uncovered. A width of 3 around a control at 10,10 would start at 7,7.
    QCOMPARE(ringArea, around.adjusted(-FocusRing::width, -FocusRing::width, FocusRing::width, FocusRing::width));

    // On screen: the light line outside the dark one, whatever the ground, left and right of the control.
    const QImage shot = window->grab().toImage();
    const QColor outer(focusRingOuter);
    const QColor inner(focusRingInner);
    for (const QPoint &point :
         {QPoint(around.left() - 3, around.center().y()), QPoint(around.right() + 3, around.center().y())}) {
        QCOMPARE(shot.pixelColor(point).name(), outer.name());
    }
    // One pixel out is the dark line, three pixels out the light one. QRect::right() is the last
    // pixel inside the rectangle, so adding 1 gives the first one outside, just as left() - 1
    // does.
    for (const QPoint &point :
         {QPoint(around.left() - 1, around.center().y()), QPoint(around.right() + 1, around.center().y())}) {
        QCOMPARE(shot.pixelColor(point).name(), inner.name());
    }
}

void TestMyApp::shouldMarkTheFocusOfEveryControlOnThePage()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Starts the round from the table and selects an alarm. Edit and Delete need a selection to be
    // enabled, and Tab passes over disabled buttons.
    QTest::mouseClick(find<QTableView>("alarmTable")->viewport(), Qt::LeftButton, {}, QPoint(80, 20));
    // A set, because 40 steps are more than one round of the controls and names come up
    // repeatedly.
    QSet<QString> reached;
    // Once round the Tab chain: every control it reaches shows the ring, or marks its focus itself.
    for (int step = 0; step < 40; ++step) {
        // The key goes to whichever widget has the focus at that moment, so each step goes on from
        // the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        reached << focused->objectName();
        auto *ring = m_window->findChild<FocusRing *>();
        // There are two valid ways to show the focus. A control that wants the ring must be the
        // one the ring is on; any other must declare that it draws its own mark.
        if (FocusRingKeeper::wantsRing(focused)) {
            QVERIFY2(ring && ring->isVisible() && ring->widget() == focused, qPrintable(focused->objectName()));
        } else {
            QVERIFY2(focused->property("drawsOwnFocus").toBool(), qPrintable(focused->objectName()));
        }
    }
    // Without this list, a control that had dropped out of the Tab chain would go unnoticed, as
    // the loop checks just those it reaches.
    for (const char *name :
         {"alarmTable", "metricUnitsSwitch", "climbBeepsSwitch", "hardDeckSpeedCombo", "newButton", "editButton",
          "deleteButton", "uploadButton", "upgradeButton", "aboutButton", "backButton", "settingsMenuButton"}) {
        QVERIFY2(reached.contains(QLatin1String(name)), name);
    }
}

// The rows vary what makes the page need more room: the longer table header, a long alarm list and
// a long upload outcome.
void TestMyApp::shouldFitEverythingAtTheSmallestWindowSize_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("alarmCount");
    QTest::addColumn<bool>("longStatus");
    QTest::newRow("metres") << true << 1 << false;
    QTest::newRow("feet, the longer header") << false << 1 << false;
    QTest::newRow("twenty alarms and an upload the altimeter did not keep") << true << 20 << true;
}

// Shrinks the window to its minimum and checks that the controls stay inside, keep the size they
// need and do not overlap.
void TestMyApp::shouldFitEverythingAtTheSmallestWindowSize()
{
    QFETCH(bool, metric);
    QFETCH(int, alarmCount);
    QFETCH(bool, longStatus);
    Header header;
    header.metricUnits = metric;
    // Altitudes rise in steps of 100 from 1000, so twenty alarms run from 1000 to 2900 and no two
    // are alike.
    QList<int> altitudes;
    for (int i = 0; i < alarmCount; ++i) {
        altitudes << 1000 + 100 * i;
    }
    auto altimeter = SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB0"), TestMessage::settingsMessage(header, TestMessage::altitudes(altitudes)));
    // The altimeter takes the upload but keeps its old settings, so the check afterwards finds
    // each change as a difference.
    altimeter.behaviour = Behaviour::KeepsOldSettings;
    setPorts({altimeter});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    if (longStatus) {
        // More differences than the status line lists: the longest outcome it shows.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        auto *table = find<QTableView>("alarmTable");
        // Deletes the first row five times over. The next alarm moves up into row 0 each time and
        // has to be selected again, and 20 alarms end as 15.
        for (int deleted = 0; deleted < 5; ++deleted) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(0, 1)).center());
            QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
        }
        QCOMPARE(m_alarms->alarms()->size(), alarmCount - 5);
        uploadAndWait();
        QVERIFY(find<QLabel>("uploadStatus")->text().contains(QLatin1String("more differences")));
    }
    // Smaller than any window manager would allow: the window keeps to its minimum.
    m_window->resize(400, 300);
    QTRY_COMPARE(m_window->size(), m_window->minimumSize());
    // A 960 x 540 screen (1920 x 1080 at 200 %), less a 32-pixel panel, a 30-pixel title bar and a 2-pixel frame.
    const QSize smallScreenWindow(956, 474);
    // The limits come out as 960 - 2 - 2 = 956 across and 540 - 32 - 30 - 2 - 2 = 474 down. A
    // minimum above either one would push part of the window off such a screen.
    QVERIFY2(m_window->minimumWidth() <= smallScreenWindow.width() &&
                 m_window->minimumHeight() <= smallScreenWindow.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(m_window->minimumWidth()).arg(m_window->minimumHeight())));
    QCoreApplication::processEvents();

    const QRect inside = m_window->rect();
    // Holds the areas already visited. Each new one is compared with all before it, which covers
    // each pair once.
    QList<QRect> taken;
    for (const char *name :
         {"newButton", "editButton", "deleteButton", "uploadButton", "upgradeButton", "aboutButton",
          "metricUnitsSwitch", "climbBeepsSwitch", "hardDeckSpeedCombo", "serialNumberLabel", "firmwareIdLabel",
          "jumpCountLabel", "logo", "backButton", "settingsMenuButton", "statusLine"}) {
        auto *widget = find<QWidget>(name);
        const QRect area(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(area), name);
        // Below its minimum size hint, a widget would cut off its own content even though its
        // rectangle still fits into the window.
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), name);
        QVERIFY2(widget->height() >= widget->minimumSizeHint().height(), name);
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            // The push buttons share one fixed width, so the longest caption has to fit into it as
            // well; the next check compares the caption's need with that width.
            QCOMPARE(button->width(), 135);
            QVERIFY2(button->sizeHint().width() <= button->width(), name);
        }
        for (const QRect &other : taken) {
            QVERIFY2(!other.intersects(area), name);
        }
        taken << area;
    }
    if (longStatus) {
        // The outcome scrolls inside its line, and its first line shows.
        auto *status = find<QLabel>("uploadStatus");
        QVERIFY(status->isVisible());
        // A label taller than the line around it proves that the text really overflows. Its top at
        // 0 then shows that the line is scrolled to the beginning.
        QVERIFY(status->height() > find<QWidget>("statusLine")->height());
        QCOMPARE(status->mapTo(find<QWidget>("statusLine"), QPoint(0, 0)).y(), 0);
    }

    auto *table = find<QTableView>("alarmTable");
    QHeaderView *tableHeader = table->horizontalHeader();
    // The table may scroll and is asked just to be at least partly on show, unlike the controls
    // above, which have to fit whole.
    QVERIFY(QRect(table->mapTo(m_window.get(), QPoint(0, 0)), table->size()).intersects(inside));
    // Bold text is wider than regular, so measuring with the bold font leaves room for a title
    // drawn either way.
    QFont bold = tableHeader->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The title in the middle of its section, with the sort arrow's 16 pixels beside it on either side: room kept
    // before the first sort shows the arrow, so that nothing moves then.
    for (int section = AlarmTableModel::AltitudeColumn; section < AlarmTableModel::ColumnCount; ++section) {
        const QString title = table->model()->headerData(section, Qt::Horizontal).toString();
        // Of these sections, just the altitude column reserves room for the arrow, 32 pixels in
        // all.
        const int arrow = section == AlarmTableModel::AltitudeColumn ? 2 * 16 : 0;
        QVERIFY2(metrics.horizontalAdvance(title) + arrow <= tableHeader->sectionSize(section), qPrintable(title));
    }
    // The right edge of the last column meets the edge of the viewport, so the columns leave no
    // gap and need no sideways scrolling.
    QCOMPARE(tableHeader->sectionViewportPosition(AlarmTableModel::ColumnCount - 1) +
                 tableHeader->sectionSize(AlarmTableModel::ColumnCount - 1),
             table->viewport()->width());
}

// Three ways to end up with the screen and the altimeter in agreement, including an upload that
// had nothing new to send.
void TestMyApp::shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("upload");
    QTest::newRow("nothing changed") << false << false;
    QTest::newRow("changed, then uploaded") << true << true;
    QTest::newRow("only uploaded") << false << true;
}

void TestMyApp::shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown()
{
    QFETCH(bool, change);
    QFETCH(bool, upload);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    if (change) {
        QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    }
    if (upload) {
        uploadAndWait();
    }

    QVERIFY(!m_window->hasUnsentChanges());
    QVERIFY(m_window->close());
    // Checked without polling: the window has to be gone when close() returns, as no question
    // stands in between.
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));
}

// Four ways for an upload to end without proof that the altimeter kept the settings. In each,
// Connect succeeds first and the trouble begins afterwards.
void TestMyApp::shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("writes fail") << Behaviour::FailingWrite;
    QTest::newRow("unplugged") << Behaviour::UnpluggedAfterConnect;
    QTest::newRow("old settings kept") << Behaviour::KeepsOldSettings;
    QTest::newRow("no answer") << Behaviour::SilentAfterUpload;
}

// A sent upload is not enough to count the changes as delivered. Unless the altimeter confirms
// them, they stay unsent and closing has to ask.
void TestMyApp::shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed()
{
    QFETCH(Behaviour, behaviour);
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), behaviour)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);

    uploadAndWait();

    QVERIFY(m_window->hasUnsentChanges());
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));
}

// Both kinds of refused reply decode far enough to fill the settings on screen, which could then
// be mistaken for changes by the user.
void TestMyApp::shouldNotTakeARefusedReplyForChanges_data()
{
    QTest::addColumn<bool>("connectedBefore");
    QTest::addColumn<SimulatorControl::Port>("refusing");
    SimulatorControl::Port wrongMac = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB1"), Behaviour::WrongMac);
    wrongMac.settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({500}));
    // A header and a slot's worth that decode, and a MAC of zeros.
    const SimulatorControl::Port shortReply = SimulatorControl::zelkPort(
        QStringLiteral("/dev/ttyUSB1"), Behaviour::RawReply,
        QByteArray::fromHex("0001 01020304 00 0005 03e8 01 80 01 05dc") + QByteArray(8, '\0'));
    QTest::newRow("wrong MAC at the first Connect") << false << wrongMac;
    QTest::newRow("wrong MAC after a successful Connect") << true << wrongMac;
    QTest::newRow("short reply after a successful Connect") << true << shortReply;
}

void TestMyApp::shouldNotTakeARefusedReplyForChanges()
{
    QFETCH(bool, connectedBefore);
    QFETCH(SimulatorControl::Port, refusing);
    if (connectedBefore) {
        setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
        pressConnect();
        QTRY_COMPARE(m_window->depth(), 2);
        // Nothing was changed on the page, so going back needs no answer to a question.
        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    }
    setPorts({refusing});
    // Empty at a first Connect and the earlier altimeter's message otherwise. The comparison after
    // the failure shows that the refused reply has replaced it, without which the test would prove
    // nothing.
    const std::optional<QByteArray> before = m_alarms->receivedMessage();

    pressConnect();
    QPointer<ConnectErrorDialog> dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY(m_alarms->receivedMessage() != before);
    QVERIFY(m_alarms->deviceSettings());
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    // The settings came from the reply and not from the user, so they must not count as unsent
    // although the altimeter was refused.
    QVERIFY(!m_window->hasUnsentChanges());
    // Neither a new Connect nor quitting asks about changes the user never made.
    pressConnect();
    // Reaching the error dialog again means that the second Connect ran straight through, with no
    // question before it.
    dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QVERIFY(m_window->close());
}

// The altimeter needs time to store the settings, which leaves a span in which the busy state can
// be seen before the outcome replaces it.
void TestMyApp::shouldShowTheUploadUnderWayUntilItsOutcome()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::SlowStorage)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *upload = find<QPushButton>("uploadButton");
    auto *status = find<QLabel>("uploadStatus");

    QTest::mouseClick(upload, Qt::LeftButton);

    // Upload stays enabled, so that it keeps the focus; the status line and the cursor say what runs.
    QVERIFY(upload->isEnabled());
    // Checked right after the click: the exchange has to count as running before its thread has
    // done anything, or a second click could start another.
    QVERIFY(runner()->isBusy());
    QVERIFY(status->isVisibleTo(m_window.get()));
    QCOMPARE(status->text(), QStringLiteral("Uploading, then checking that the altimeter kept the settings…"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    waitUntilIdle();
    QCOMPARE(status->text(), QStringLiteral("Upload checked: the settings are on the altimeter."));
    QVERIFY(!QApplication::overrideCursor());
}

void TestMyApp::shouldConfirmEveryUploadToASlowlyStoringAltimeter()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::SlowStorage)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Each round turns the same switch, so each upload carries a real change. An altimeter read
    // back too early would still show the settings of the round before.
    for (int upload = 1; upload <= 3; ++upload) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        uploadAndWait();
        QCOMPARE(find<QLabel>("uploadStatus")->text(),
                 QStringLiteral("Upload checked: the settings are on the altimeter."));
        QVERIFY(!m_window->hasUnsentChanges());
    }
}

// An answer that arrives after the tool has given up waiting stays in the port's input. The next
// Connect and the upload after it must not take it for their own.
void TestMyApp::shouldConnectAndConfirmAfterAnAnswerCameLate()
{
    SimulatorControl::Port altimeter =
        SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::LateAnswer);
    // Longer than the read-back waits, so the first upload ends unconfirmed.
    altimeter.lateAnswerMs = 2500;
    setPorts({altimeter});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    uploadAndWait();
    QVERIFY2(find<QLabel>("uploadStatus")->text().contains(QLatin1String("it is not confirmed")),
             qPrintable(find<QLabel>("uploadStatus")->text()));
    // The user waits; the answers the read-back gave up on arrive and wait in the port's input.
    m_simulator.passTime(3000);

    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    // The upload is not confirmed, so the page's settings may differ from what the altimeter holds.
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QVERIFY(!m_window->findChild<ConnectErrorDialog *>());
    // Connect has to succeed without a failure on the way, which shows that the stale answers were
    // not read as a bad reply.
    QVERIFY(m_link->lastFailures().isEmpty());

    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // The decisive upload: a leftover answer read here would hold other settings and spoil the
    // confirmation.
    uploadAndWait();
    QCOMPARE(find<QLabel>("uploadStatus")->text(),
             QStringLiteral("Upload checked: the settings are on the altimeter."));
}

namespace {

// Counts what a widget paints.
class PaintCounter : public QObject
{
public:
    // Public so that a test can set it back to zero and count from a moment of its choosing.
    int paints = 0;

protected:
    // Counts and passes each event on to the base class, which does not swallow it, so the watched
    // widget still paints as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// One exchange is held while writing and has to be cancelled, the other while reading and ends by
// itself. The expected text is just the beginning of the status line.
void TestMyApp::shouldKeepTheWindowAliveDuringAHeldUpExchange_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("outcome"); // the start of the status line once it ends, by itself or cancelled
    QTest::newRow("altimeter stops reading") << Behaviour::StallsWrites << QStringLiteral("The upload was cancelled");
    QTest::newRow("answers held up") << Behaviour::StallsReads
                                     << QStringLiteral("The upload was sent, but the altimeter did not answer");
}

// Uses three signs of a live event loop while the exchange is held: a timer that keeps firing, a
// label that repaints on request, and a Cancel button that can be clicked.
void TestMyApp::shouldKeepTheWindowAliveDuringAHeldUpExchange()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QString, outcome);
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), behaviour)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *status = find<QLabel>("uploadStatus");
    PaintCounter painted;
    status->installEventFilter(&painted);
    QTimer ticks;
    QSignalSpy ticked(&ticks, &QTimer::timeout);
    // At 20 ms, about 25 ticks fit into the half second waited below. The test asks for 5, which
    // leaves room for a slow machine but not for a blocked loop.
    ticks.start(20);

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());
    QTest::qWait(500);

    // Half a second into the exchange the link's thread is held, and the window's is not.
    QVERIFY(runner()->isBusy());
    QVERIFY2(ticked.count() >= 5, qPrintable(QString::number(ticked.count())));
    // Set to zero first, so that just the paint asked for by update() can satisfy the wait.
    painted.paints = 0;
    status->update();
    QTRY_VERIFY(painted.paints > 0);
    // Cancel is not there from the start of an exchange, so its appearance is waited for before
    // the click.
    if (behaviour == Behaviour::StallsWrites) {
        auto *cancel = find<QPushButton>("cancelExchangeButton");
        QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), 10000);
    QVERIFY2(status->text().startsWith(outcome), qPrintable(status->text()));
}

// Cancelling has to end the held write, say what state the altimeter may be in, and leave neither
// an open port nor an open descriptor.
void TestMyApp::shouldCancelAStalledUploadAndReleaseThePort()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *cancel = find<QPushButton>("cancelExchangeButton");
    // Hidden while nothing runs, and hidden again once the exchange has ended.
    QVERIFY(!cancel->isVisible());
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
    QVERIFY(runner()->isBusy());

    QTest::mouseClick(cancel, Qt::LeftButton);

    QTRY_VERIFY(!runner()->isBusy());
    QVERIFY(!cancel->isVisible());
    QCOMPARE(find<QLabel>("uploadStatus")->text(),
             QStringLiteral("The upload was cancelled, and the altimeter's port is closed. The altimeter may hold the "
                            "new settings, its old ones, or part of a frame.\nPress Upload to send your settings "
                            "again: it opens the port afresh. Your settings stay on screen."));
    // Taken after the runner has become idle, as the port is closed on the link's thread.
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value(QStringLiteral("/dev/ttyUSB0")).open);
    QCOMPARE(record.openDescriptors, 0);
    QVERIFY(!m_link->isConnected());
    // The altimeter's answer is unknown: quitting asks, as for any upload that was not confirmed.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // The next change has to count as unsent, which is what makes closing the window ask.
    QVERIFY(m_window->hasUnsentChanges());
}

void TestMyApp::shouldQuitDuringAStalledUpload()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    // Gives the upload time to reach the write that stalls, so that closing the window meets an
    // exchange that is really held.
    QTest::qWait(300);
    QVERIFY(runner()->isBusy());
    // Quitting would take the only Cancel away: the window asks, waiting is the default, and cancelling quits.
    QVERIFY(!m_window->close());
    QMessageBox *box = nullptr;
    // A box of its own for this case, different from the one about changes not uploaded, whose
    // absence is checked further down.
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("quitDuringExchangeBox"))));
    QCOMPARE(box->defaultButton()->objectName(), QStringLiteral("waitButton"));
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancelAndQuitButton")), Qt::LeftButton);
    // Nothing on screen differs from the altimeter, so no question about changes follows.
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));

    // The window goes, and with it the runner, which must not stay held by the write.
    m_window.reset();
    // The record is read after the window has been destroyed, so it shows what the teardown left
    // open. From here on m_window is empty and neither it nor the helpers that search it can be
    // used.
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value(QStringLiteral("/dev/ttyUSB0")).open);
    QCOMPARE(record.openDescriptors, 0);
}

// Covers none, one, two and three altimeters, since the wording of the line changes with the
// number, and ports that must not be counted.
void TestMyApp::shouldSayUnderConnectWhatIsPluggedIn_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<QString>("line");
    const QString plugIn = QStringLiteral("Plug your altimeter in by USB.");
    // The manufacturer is compared with its case: the same word in lower case does not make a port
    // an altimeter.
    SimulatorControl::Port lowerCase = SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyUSB3"));
    lowerCase.manufacturer = QByteArray("zelk");
    QTest::newRow("no port") << Ports{} << plugIn;
    QTest::newRow("no altimeter") << Ports{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")), lowerCase}
                                  << plugIn;
    QTest::newRow("one altimeter") << Ports{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
                                            SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))}
                                   << QStringLiteral("Altimeter found on /dev/ttyUSB0.");
    // The names keep the order in which the ports were listed, ttyUSB1 before ttyACM0, and the
    // ordinary port between them is left out.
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
    // The name has to appear letter by letter. If the label guessed its format, the tag would
    // vanish from the text on screen.
    QTest::newRow("a port named like markup") << Ports{SimulatorControl::altimeter(QStringLiteral("/dev/<b>ttyUSB0"))}
                                              << QStringLiteral("Altimeter found on /dev/<b>ttyUSB0.");
}

void TestMyApp::shouldSayUnderConnectWhatIsPluggedIn()
{
    QFETCH(Ports, ports);
    QFETCH(QString, line);
    auto *status = find<QLabel>("connectStatus");

    setPorts(ports);

    QTRY_COMPARE(status->text(), line);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QVERIFY(status->isVisible());
    // A screen reader takes the line from here, so the accessible name has to follow the visible
    // text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(status);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), line);
    // Under the button, within the window, and the button still in its centre.
    const QRect button = find<QPushButton>("connectButton")->geometry();
    QVERIFY(status->geometry().top() > button.bottom());
    QVERIFY(std::abs(status->geometry().center().x() - button.center().x()) <= 1);
    QVERIFY(m_window->rect().contains(status->geometry()));
    // The line is placed below the button and must not push it off the centre, with one pixel
    // allowed for rounding.
    QVERIFY(std::abs(button.center().y() - m_window->height() / 2) <= 1);
    // Finding an altimeter has to work from the listing alone, without opening, configuring or
    // writing to any port.
    QCOMPARE(portsTouched(m_simulator.record()), QStringList());
}

void TestMyApp::shouldFollowTheAltimeterPluggedInAndPulledOutWithoutOpeningIt()
{
    const QString found = QStringLiteral("Altimeter found on /dev/ttyUSB0.");
    const QString plugIn = QStringLiteral("Plug your altimeter in by USB.");
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
              SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    auto *status = find<QLabel>("connectStatus");
    QTRY_COMPARE(status->text(), found);
    // Created once the first text is in place, so that the counts below start from zero and rise
    // by one per change.
    const AccessibleEvents events;

    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    QTRY_COMPARE(status->text(), plugIn);
    QCOMPARE(events.count(status, QAccessible::NameChanged), 1);

    // The same port returns, so the line goes back to its first text and is announced a second
    // time.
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
    // Each port and port list taken from the library has to be given back. A listing that left one
    // behind would add to these counts again and again.
    QCOMPARE(record.livePorts, 0);
    QCOMPARE(record.livePortLists, 0);
    QVERIFY(!m_link->isConnected());

    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Following the port has not got in the way of using it: Connect still opens it and gets an
    // answer.
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
}

void TestMyApp::shouldGoBackToWhatIsPluggedInAfterAFailedConnect()
{
    // Listed as an altimeter, but it never answers: Connect fails on it.
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::NoReply)});
    auto *status = find<QLabel>("connectStatus");
    QTRY_COMPARE(status->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."));

    // While the attempt runs, its own text takes over the line in which the port watch reports.
    pressConnect();
    QCOMPARE(status->text(), QStringLiteral("Looking for the altimeter…"));
    QVERIFY(status->isVisible());
    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);

    // Compared without polling: by the time the dialog is up, the line must again say what is
    // plugged in.
    QCOMPARE(status->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."));
    QVERIFY(status->isVisible());
    // Shows that the watch is running again after the failed attempt, as the text can change just
    // through a new listing.
    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    QTRY_COMPARE(status->text(), QStringLiteral("Plug your altimeter in by USB."));
}

void TestMyApp::shouldSayOnceThatThePortsCannotBeListed()
{
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))};
    // The altimeter is still in the scenario, but listing itself fails with this error, so the
    // line must not claim that nothing is plugged in.
    scenario.listingError = EACCES;
    auto *status = find<QLabel>("connectStatus");
    // The first listing, on the link's thread, has told what was plugged in before the ports fail.
    QTRY_VERIFY(!status->text().isEmpty());
    const AccessibleEvents events;
    // Set after the observer is in place, or the one announcement the test counts could slip by.
    m_simulator.setScenario(scenario);

    QTRY_COMPARE(status->text(),
                 QStringLiteral("The serial ports cannot be listed right now. Press Connect to find out why."));
    // The line itself stays in plain words, and the library's reason goes into the tool tip, which
    // also serves as the accessible description.
    QVERIFY2(status->toolTip().contains(QLatin1String("Permission denied (error 13)")), qPrintable(status->toolTip()));
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Description), status->toolTip());
    // Three more listings fail in the same way, and the count must still be one: repeating the
    // message each time would keep a screen reader talking.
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
    // The reason belongs to the failure and has to go with it.
    QVERIFY(status->toolTip().isEmpty());
}

// The rows differ in what comes back: the same altimeter under its old or a new name, the same one
// beside a stranger, or a stranger under the old name.
void TestMyApp::shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<Ports>("pluggedInAgain"); // none: the same port is plugged in again
    QTest::addColumn<QString>("watchedAfterwards");
    QTest::addColumn<QString>("uploadOutcome");
    const SimulatorControl::Port altimeter = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"));
    // Built with the same default settings as the first altimeter, so it stands for that altimeter
    // at another port.
    const SimulatorControl::Port second = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB1"));
    const SimulatorControl::Port ordinary = SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"));
    TestMessage::Header otherHeader;
    // The serial number is what tells this altimeter from the one the page was read from; the port
    // name may well be the same.
    otherHeader.serialNumber = 3001;
    const SimulatorControl::Port otherBeside = SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB1"), TestMessage::settingsMessage(otherHeader, TestMessage::altitudes({1000})));
    // Takes the very port name that the first altimeter had, so recognising an altimeter by its
    // port would go wrong here.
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

// Follows the page through unplugging, an upload attempt in between, the return and a real upload.
// Throughout, the settings on screen have to stay the user's.
void TestMyApp::shouldTellOnThePageWhenTheAltimeterIsPulledOutAndPluggedInAgain()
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
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // The settings as the message an upload would send. Comparing this later covers all that the
    // message carries in one step.
    const QByteArray onScreen = m_alarms->createMessageFromSettings();
    auto *status = find<QLabel>("uploadStatus");
    // Lets the watch see the altimeter present at least once from the page, so that its
    // disappearance is a change it can notice.
    waitForListings(1);
    QVERIFY(!status->isVisible());
    const AccessibleEvents events;
    // The port may have been closed before in the course of connecting, so the check below asks
    // for one more and not for a fixed number.
    const int closes = m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).closes;

    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));

    QTRY_COMPARE(status->text(), unplugged);
    QVERIFY(status->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), unplugged);
    // One alert for one event, although the watch goes on listing while the altimeter is away.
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
    // The ordinary port is part of the scenario in each row. Its departure changes the list
    // without bringing the altimeter back, and two more listings give a wrong message time to
    // appear.
    m_simulator.unplug(QStringLiteral("/dev/ttyS0"));
    waitForListings(2);
    QVERIFY(!status->text().startsWith(QStringLiteral("The altimeter is plugged in again")));

    if (pluggedInAgain.isEmpty()) {
        m_simulator.plugIn(QStringLiteral("/dev/ttyUSB0"));
    } else {
        // setPorts() replaces the scenario's ports, so the first altimeter is gone and just the
        // port given by the row is there.
        setPorts(pluggedInAgain);
    }
    QTRY_COMPARE(status->text(), back);
    QCOMPARE(m_alarms->createMessageFromSettings(), onScreen);

    // The next Upload opens the port afresh and reads whose altimeter it is; the screen keeps the user's settings.
    uploadAndWait();
    // Compared over the length of the expected text, since the status line may go on after it.
    QCOMPARE(status->text().left(uploadOutcome.size()), uploadOutcome);
    QCOMPARE(m_alarms->createMessageFromSettings(), onScreen);
    if (uploadOutcome.startsWith(QStringLiteral("Upload checked"))) {
        // The altimeter's copy is compared with the first messageSize bytes of what the screen
        // produces, on the port where the altimeter came back.
        QCOMPARE(m_simulator.settings(watchedAfterwards), onScreen.left(AlarmProvider::messageSize));
        // Pulled out once more, from wherever it came back.
        m_simulator.unplug(watchedAfterwards);
        // After the move, the watch has to follow the new port: pulling it out must give the same
        // message as the first time.
        QTRY_COMPARE(status->text(), unplugged);
    } else {
        // A stranger's settings must not have been overwritten with those on screen.
        QVERIFY(m_simulator.settings(watchedAfterwards) != onScreen.left(AlarmProvider::messageSize));
    }
}

void TestMyApp::shouldListOnlyWhileTheWindowIsOnScreen_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("hidden") << false;
    QTest::newRow("minimised") << true;
}

// Listing costs work and matters just to someone looking at the line, so it has to stop while the
// window is out of sight and catch up when it returns.
void TestMyApp::shouldListOnlyWhileTheWindowIsOnScreen()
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
    // Emptied after the window has gone, so that any listing counted below was made while it was
    // hidden or minimised.
    m_simulator.clearRecord();
    // The wait has to outlast the watch's interval, or a count of zero would prove nothing.
    QTest::qWait(2500);
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 0);

    // Back on screen, the line is brought up to date at once, not a second later.
    m_simulator.unplug(QStringLiteral("/dev/ttyUSB0"));
    m_window->showNormal();
    // Listed on the link's thread, asked for at once and back long before the next tick.
    QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("connectStatus")->text(), QStringLiteral("Plug your altimeter in by USB."),
                              PortWatch::intervalMs / 2);
    // Exactly one listing since the record was cleared: showing the window asks once and the
    // regular tick has not come yet.
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 1);
}

void TestMyApp::shouldNotListWhileAnExchangeRuns()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());
    // Cleared once the exchange is under way, so that the listings made before it do not count.
    m_simulator.clearRecord();

    // The link's thread waits in the library; the window's listing would call it from a second thread.
    QTest::qWait(2500);
    QVERIFY(runner()->isBusy());
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 0);

    auto *cancel = find<QPushButton>("cancelExchangeButton");
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!runner()->isBusy());
    // The watch has to take up its listing again after the exchange, even though this one ended by
    // being cancelled.
    waitForListings(1);
}

// Creates the QApplication and runs the slots of the class. The class with Q_OBJECT is defined in
// a source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestMyApp)
#include "tst_myapp.moc"
