/*
 * Drives the window by mouse and keyboard against simulated serial ports and checks where the user
 * ends up and what is asked on the way. The usual path is to set the ports, press Connect, then
 * wait until the stack depth is 2, which is the page over the connect screen at depth 1, or until
 * the error dialog shows. The wait is needed because the attempt runs on the link's thread and the
 * press returns before it ends. After that the tests compare three things: the widgets on screen,
 * the settings state in m_alarms, and the library calls the simulator recorded. The questions
 * asked on leaving, reconnecting or quitting depend on whether the state differs from what the
 * altimeter last confirmed, so many tests flip one switch to create exactly one such difference.
 */
#include "core/providers/alarmProvider.h"
#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/connect/connectScreen.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <cerrno>

using Behaviour = SimulatorControl::Behaviour;
using TestMessage::Header;
using Ports = QList<SimulatorControl::Port>;

// The window's way from the connect screen to the page and back, and the questions it asks before it
// drops changes that were not uploaded.
class TestMyAppRoutes : public WindowFixture
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots by name and calls a slot ending in _data beforehand to fill
    // the table for the slot it is named after. Rename both together: without its partner the test
    // has no rows, and its QFETCH finds no data.
    void shouldStartOnTheConnectScreen();
    void shouldShowTheAltimetersValuesAfterConnect();
    void shouldLeaveOnlyTheShownPageAfterConnect_data();
    void shouldLeaveOnlyTheShownPageAfterConnect();
    void shouldBuildThePageOnceWhileTheFirstConnectWaits();
    void shouldBuildThePageAtThePushWhenItIsNotBuiltYet();
    void shouldShowAFreshPageAtEveryConnect_data();
    void shouldShowAFreshPageAtEveryConnect();
    void shouldShowABusyCursorWhileConnecting();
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
    void shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown_data();
    void shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown();
    void shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed_data();
    void shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed();
    void shouldNotTakeARefusedReplyForChanges_data();
    void shouldNotTakeARefusedReplyForChanges();
    void shouldTitleEachQuestionForWhatItAsks_data();
    void shouldTitleEachQuestionForWhatItAsks();
};

void TestMyAppRoutes::shouldStartOnTheConnectScreen()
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
    // findChildren searches the whole tree under the screen and also returns hidden widgets, so
    // these are filtered out. isVisibleTo asks whether a child would show if the screen did. The
    // list comparison that follows is ordered: the button must come before the status line among
    // the children.
    QList<QWidget *> shown = screen->findChildren<QWidget *>();
    shown.removeIf([screen](const QWidget *child) { return !child->isVisibleTo(screen); });
    QCOMPARE(shown, (QList<QWidget *>{connect, find<QLabel>("connectStatus")}));
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("appBar")));
}

void TestMyAppRoutes::shouldShowTheAltimetersValuesAfterConnect()
{
    // The values are picked so that a mix-up shows. 4660 is 1234 in hexadecimal, so a serial
    // number printed in the wrong base would read like the jump count. The firmware ID starts with
    // zeros and holds letters, so dropped leading zeros or lower case would fail the check for
    // 0001AB10.
    Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    const QByteArray settings = TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}, {3000, 7, 200, 1000}});
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
              SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), settings)});
    // The spy counts emissions from its construction on, so it has to exist before Connect is
    // pressed.
    QSignalSpy pageChanged(m_window.get(), &MyApp::pageChanged);

    pressConnect();

    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(pageChanged.count(), 1);
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(find<QToolButton>("backButton")->isVisible());
    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: 4660"));
    QCOMPARE(find<QLabel>("firmwareIdLabel")->text(), QStringLiteral("Firmware ID: 0001AB10"));
    QCOMPARE(find<QLabel>("jumpCountLabel")->text(), QStringLiteral("Jump Count: 1234"));
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("1200"));
    // The first alarm's 1250 is shown divided by a thousand and to one decimal. 1.25 lies exactly
    // halfway and must go up to 1.3; a formatter that rounds halves to the even digit would give
    // 1.2.
    QCOMPARE(model->index(0, AlarmTableModel::DurationColumn).data().toString(), QStringLiteral("1.3"));
    QCOMPARE(model->index(1, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("3000"));
    QCOMPARE(model->index(1, AlarmTableModel::ToneColumn).data().toString(), QStringLiteral("7"));
    QVERIFY(!m_window->findChild<ConnectErrorDialog *>());
}

void TestMyAppRoutes::shouldLeaveOnlyTheShownPageAfterConnect_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<bool>("realTime");
    // Tells the test which way an attempt ends: true for the page, false for the error dialog.
    QTest::addColumn<bool>("connects");
    const Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    const Ports altimeter{SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"),
                                                      TestMessage::settingsMessage(header, {{1200, 3, 128, 1250}}))};
    const Ports noAltimeter{SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"))};
    // In real time the altimeter takes long enough to answer for the page to be made while Connect waits; at once,
    // the answer may come before it is.
    QTest::newRow("an altimeter answering at once") << altimeter << false << true;
    QTest::newRow("an altimeter answering in real time") << altimeter << true << true;
    QTest::newRow("no altimeter, at once") << noAltimeter << false << false;
    QTest::newRow("no altimeter, in real time") << noAltimeter << true << false;
}

// Connects twice in a row and counts the HomePage objects in the window after each attempt. There
// must never be a second one, whether the answer comes before or after the page has been made, and
// whether or not the attempt succeeds.
void TestMyAppRoutes::shouldLeaveOnlyTheShownPageAfterConnect()
{
    QFETCH(Ports, ports);
    QFETCH(bool, realTime);
    QFETCH(bool, connects);
    SimulatorControl::Scenario scenario;
    scenario.ports = ports;
    scenario.realTime = realTime;
    m_simulator.setScenario(scenario);

    // Null during the first attempt, so the identity check is skipped then. In the second attempt
    // it holds the page of the first, which must be the very object shown again.
    QPointer<HomePage> built;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        pressConnect();
        if (!connects) {
            ConnectErrorDialog *dialog = waitForErrorDialog();
            QVERIFY(dialog);
            QCOMPARE(m_window->depth(), 1);
            const QList<HomePage *> pages = m_window->findChildren<HomePage *>();
            // Both none and one are right here: a failure that comes at once may overtake the
            // building of the page, while a slow one leaves a finished page behind. What may not
            // happen is two pages, or one that shows.
            QVERIFY(pages.size() <= 1);
            QVERIFY(pages.isEmpty() || !pages.first()->isVisible());
            // The pointer turns null when the dialog is destroyed, so the wait below ends on its
            // deletion and not just on its hiding. That matters for the next round, where a
            // leftover dialog could be found in place of the new one.
            QPointer<ConnectErrorDialog> closing(dialog);
            QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
            QTRY_VERIFY(!closing);
            continue;
        }
        QTRY_COMPARE(m_window->depth(), 2);
        const QList<HomePage *> pages = m_window->findChildren<HomePage *>();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first()->isVisible());
        if (built) {
            QCOMPARE(pages.first(), built.data());
        }
        built = pages.first();
        QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: 4660"));
        QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), 1);
        QVERIFY(!QApplication::overrideCursor());
        // The page compares the screen with what the altimeter holds, as it learnt at this Connect.
        auto *unsent = find<QPushButton>("unsentChangesLine");
        QVERIFY(!unsent->isVisible());
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        QTRY_VERIFY(unsent->isVisible());
        QCOMPARE(unsent->text(), QStringLiteral("1 change not on the altimeter yet"));
        // Flipping the switch back brings the count from 1 to 0, so the line goes by the values
        // and not by the number of clicks. It also matters for the next step: with a change left,
        // the back button would ask its question and the depth would still be 2.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        QTRY_VERIFY(!unsent->isVisible());

        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
        QCOMPARE(m_window->depth(), 1);
        // Lets queued events run before the pages are counted, so that a page made late would be
        // noticed.
        QCoreApplication::processEvents();
        // Going back hides the page and keeps it. The next Connect depends on finding this same
        // object.
        QCOMPARE(m_window->findChildren<HomePage *>(), QList<HomePage *>{built.data()});
        QVERIFY(!built->isVisible());
    }
}

void TestMyAppRoutes::shouldBuildThePageOnceWhileTheFirstConnectWaits()
{
    // Events already waiting are run first, so the check below shows that starting the window does
    // not by itself queue the building of the page.
    QCoreApplication::processEvents();
    QVERIFY(m_window->findChildren<HomePage *>().isEmpty());
    // A port that takes the request and never answers: Connect waits for it, and meanwhile the page is built.
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::NoReply)};
    // Without real time the failure could come back before the page is made, and the count of
    // exactly one page below would depend on luck.
    scenario.realTime = true;
    m_simulator.setScenario(scenario);
    pressConnect();
    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QCOMPARE(m_window->depth(), 1);
    QCOMPARE(m_window->findChildren<HomePage *>().size(), 1);
    // Remembers the page that the failed attempt left hidden. The successful Connect further down
    // must show this object and not build another.
    QPointer<HomePage> page = m_window->findChild<HomePage *>();
    QVERIFY(!page->isVisible());
    QPointer<ConnectErrorDialog> closing(dialog);
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!closing);

    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(m_window->findChildren<HomePage *>(), QList<HomePage *>{page.data()});
    QVERIFY(page->isVisible());
}

// Pushes the route by name with no Connect before it, so nothing has built the page in advance and
// the push has to do it. The page is then empty of any altimeter's data, and the Connect that
// follows must fill that same page with its own values.
void TestMyAppRoutes::shouldBuildThePageAtThePushWhenItIsNotBuiltYet()
{
    QVERIFY(m_window->findChildren<HomePage *>().isEmpty());
    QVERIFY(m_window->pushNamed(QString::fromLatin1(MyApp::homePageRoute)));
    QCOMPARE(m_window->depth(), 2);
    QPointer<HomePage> page = m_window->findChild<HomePage *>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // The page is popped directly, which passes by the back button and its question, and it stays
    // alive for the Connect below.
    m_window->pop();
    QCOMPARE(m_window->depth(), 1);

    const Header header{4660, QByteArray::fromHex("0001ab10"), true, true, true, 1234};
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"),
                                          TestMessage::settingsMessage(header, TestMessage::altitudes({1200})))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QCOMPARE(m_window->findChildren<HomePage *>(), QList<HomePage *>{page.data()});
    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: 4660"));
    QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), 1);
}

void TestMyAppRoutes::shouldShowAFreshPageAtEveryConnect_data()
{
    // True leaves one change behind and goes through the question of the back button; false leaves
    // none and pops the page from under an open dialog. The later checks are the same for both.
    QTest::addColumn<bool>("leftWithAChange");
    // Back asks about the change first, and the user leaves it behind.
    QTest::newRow("left by Back past its question") << true;
    // Left at once, as after a cancelled exchange, while a dialog of the page is open.
    QTest::newRow("left with a dialog open") << false;
}

// Makes one visit leave as many traces as possible, then connects to a different altimeter and
// checks trace by trace that the reused page shows none of them. Whatever state is added to the
// page later needs resetting at Connect in the same way, or it will carry over from one altimeter
// to the next.
void TestMyAppRoutes::shouldShowAFreshPageAtEveryConnect()
{
    QFETCH(bool, leftWithAChange);
    const Header firstHeader{1111, QByteArray::fromHex("00000001"), true, false, false, 10};
    setPorts({SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB0"),
        TestMessage::settingsMessage(firstHeader, TestMessage::altitudes({1000, 3000, 2000})))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QPointer<HomePage> page = m_window->currentPage()->findChild<HomePage *>();
    QVERIFY(page);
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    // Clicks inside the altitude column's header, 20 pixels from its left edge. The position is
    // asked for at each call because it is relative to the viewport and moves when columns are
    // resized or scrolled.
    const auto sortByAltitude = [header]() {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10));
    };
    // Reads the altitudes through the table's model, top to bottom, so it returns the order the
    // user sees at the moment of the call.
    const auto rows = [table]() {
        QStringList altitudes;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            altitudes.append(table->model()->index(row, AlarmTableModel::AltitudeColumn).data().toString());
        }
        return altitudes;
    };
    // These pointers are used again after the second Connect. That works because the page is kept;
    // the check that it is the same object comes before their next use and would stop the test
    // first if a new page had been made.
    auto *undo = find<QAction>("undoAction");
    auto *redo = find<QAction>("redoAction");
    auto *unsent = find<QPushButton>("unsentChangesLine");

    // The first visit: sorted, changed, a step undone, a row chosen, and the altimeter unplugged, which the status
    // line says until it is back.
    sortByAltitude();
    QCOMPARE(rows(), (QStringList{"3000", "2000", "1000"}));
    // The units switch stays flipped, while the climb beeps flipped after it are undone in both
    // rows. So one row ends with exactly one change and the other with none, and both have a step
    // to redo, which must be gone after the next Connect.
    if (leftWithAChange) {
        QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    }
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    undo->trigger();
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn)).center());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    // With no port left, the port watch has to notice the loss by itself, which takes until one of
    // its next listings; hence the longer limit.
    setPorts({});
    QTRY_VERIFY_WITH_TIMEOUT(statusText().startsWith(QLatin1String("The altimeter was unplugged.")), 10000);
    if (leftWithAChange) {
        QVERIFY(unsent->isVisible());
        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);
    } else {
        QTest::mouseClick(find<QPushButton>("aboutButton"), Qt::LeftButton);
        QTRY_VERIFY(find<QWidget>("aboutDialog")->isVisible());
        // The pop happens while the dialog is open, so the dialog must go along with the page. If
        // it stayed, it would still be showing over the next visit.
        m_window->pop();
    }
    QTRY_COMPARE(m_window->depth(), 1);

    // Another altimeter, on another port, with its alarms out of order.
    const Header secondHeader{2222, QByteArray::fromHex("00000002"), true, false, false, 20};
    // The order 2500, 800, 1500 is neither ascending nor descending. A sort left over from the
    // first visit would turn it into 2500, 1500, 800 and be seen at once.
    setPorts({SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyACM0"),
        TestMessage::settingsMessage(secondHeader, TestMessage::altitudes({2500, 800, 1500})))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Connect asks nothing in either row: in one the user has already chosen to leave the change
    // behind, in the other the altimeter holds what was on screen.
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));

    // The same page, with nothing of the first visit on it.
    QCOMPARE(m_window->currentPage()->findChild<HomePage *>(), page.data());
    // An undo step kept from the first visit would put the first altimeter's values into the
    // second one's settings.
    QCOMPARE(page->findChild<QUndoStack *>()->count(), 0);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // Section -1 means that no column carries the sort arrow.
    QCOMPARE(header->sortIndicatorSection(), -1);
    QCOMPARE(rows(), (QStringList{"2500", "800", "1500"}));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    QVERIFY(!table->currentIndex().isValid());
    QVERIFY(!find<QPushButton>("editButton")->isEnabled());
    QCOMPARE(statusText(), QString());
    QVERIFY(!find<QPushButton>("statusDetailsButton")->isVisibleTo(m_window.get()));
    QVERIFY(page->findChildren<QDialog *>().isEmpty());
    // Dialogs are top-level windows of their own, so looking through the page's children is not
    // enough. Hidden leftovers are let pass; a visible window other than the main one fails and is
    // named in the message.
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        QVERIFY2(!widget->isVisible() || widget == m_window.get(), qPrintable(widget->objectName()));
    }
    QCOMPARE(find<QLabel>("altimeterName")->accessibleName(), QStringLiteral("Altimeter 2222 on /dev/ttyACM0"));
    // The marks compare the screen with what this Connect read.
    QVERIFY(!unsent->isVisible());
    // No row may carry a mark. Had the comparison still used the first altimeter's 1000, 3000 and
    // 2000, rows nobody touched would appear as changed.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QVERIFY(table->model()->index(row, AlarmTableModel::AltitudeColumn).data(Qt::DecorationRole).isNull());
    }
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QTRY_VERIFY(unsent->isVisible());
    QCOMPARE(unsent->text(), QStringLiteral("1 change not on the altimeter yet"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QVERIFY(!unsent->isVisible());
    // The first click sorts highest first, as on a new page.
    sortByAltitude();
    // A header that remembered the descending sort of the first visit would flip on this click and
    // give 800, 1500, 2500 instead.
    QCOMPARE(rows(), (QStringList{"2500", "1500", "800"}));
    QCOMPARE(header->sortIndicatorSection(), static_cast<int>(AlarmTableModel::AltitudeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Only this visit's altimeter is followed: the first one back on its old port tells nothing.
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyACM0")),
              SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    const auto listings = [this]() {
        return m_simulator.record().calls.count(QStringLiteral("sp_list_ports"));
    };
    // One more call would show just that a listing has begun. Waiting for a second gives the first
    // one time to report before the empty status line is taken as proof that nothing was said.
    const qsizetype listed = listings() + 2;
    QTRY_VERIFY_WITH_TIMEOUT(listings() >= listed, 10000);
    QCOMPARE(statusText(), QString());
    QCOMPARE(find<QLabel>("altimeterName")->accessibleName(), QStringLiteral("Altimeter 2222 on /dev/ttyACM0"));
}

void TestMyAppRoutes::shouldShowABusyCursorWhileConnecting()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    QVERIFY(!QApplication::overrideCursor());

    // From here to the wait for depth 2 nothing may run the event loop. The attempt's result could
    // otherwise be handled in between, and the busy cursor and the waiting text would be gone
    // before they are checked.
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
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!line->isVisibleTo(m_window.get()));
}

// A double click and one more press all arrive before the first attempt has ended. Presses during
// a running attempt must be dropped, because every further attempt that succeeded would push
// another page.
void TestMyAppRoutes::shouldPushOnePageForADoubleClick()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    QSignalSpy pageChanged(m_window.get(), &MyApp::pageChanged);

    QTest::mouseDClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    pressConnect();

    QTRY_COMPARE(pageChanged.count(), 1);
    QCOMPARE(m_window->depth(), 2);
    // This count is exact and covers the port watch as well as Connect, so a second attempt would
    // raise it, and so would an extra tick of the watch.
    QCOMPARE(m_simulator.record().calls.count(QStringLiteral("sp_list_ports")), 2);
}

void TestMyAppRoutes::shouldShowTheErrorDialogWithoutAnAltimeter()
{
    setPorts({SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0"))});

    pressConnect();

    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Error"));
    QCOMPARE(dialog->text(), QStringLiteral("Device not found or connection failed"));
    // What the user can do goes into the informative text. Port names and the reason why each port
    // was passed over go into the detailed text, which a message box keeps folded away until asked
    // for.
    QCOMPARE(dialog->informativeText(),
             QStringLiteral("Corvane Classic found no altimeter.\n\n"
                            "Check that it is switched on and plugged in by its USB cable, then press Connect again."));
    QCOMPARE(dialog->detailedText(), QStringLiteral("None of the serial ports found is the altimeter:\n"
                                                    "    /dev/ttyS0: no USB manufacturer"));
    // OK, and the message box's own button for the details.
    QCOMPARE(dialog->buttons().size(), 2);
    // Qt or the platform's theme may put an ampersand into the button text to mark its shortcut
    // key, so it is removed before comparing.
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

// Each row gives an error code with text fragments that must all occur: the first list in the
// plain explanation, the second in the details. The wording around the fragments is free to
// change.
void TestMyAppRoutes::shouldExplainAPortThatCannotBeOpened_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QStringList>("explained");
    QTest::addColumn<QStringList>("details");
    // The code is given by name here but by number in the expected details: on Linux EACCES is 13
    // and EBUSY, in the next row, is 16.
    QTest::newRow("permission denied") << EACCES
                                       << QStringList{"This computer does not let you use the altimeter's port.",
                                                      "\"dialout\" group", "sudo usermod -aG dialout $USER"}
                                       << QStringList{"Port /dev/ttyUSB0: ", "(error 13)", "60-corvane-classic.rules"};
    QTest::newRow("busy") << EBUSY
                          << QStringList{"Another program is using the altimeter's port.", "Close that program"}
                          << QStringList{"Port /dev/ttyUSB0: ", "(error 16)"};
}

void TestMyAppRoutes::shouldExplainAPortThatCannotBeOpened()
{
    QFETCH(int, errorCode);
    QFETCH(QStringList, explained);
    QFETCH(QStringList, details);
    SimulatorControl::Port port = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::CannotOpen);
    // The code that opening this port fails with. The explanation is chosen by it, so the two rows
    // get different advice for the same port.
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
    // The plain explanation must do without the port's name and without the word "error"; both
    // belong in the details. The search respects case.
    QVERIFY2(!plain.contains(QLatin1String("/dev/ttyUSB0")) && !plain.contains(QLatin1String("error")),
             qPrintable(plain));
    for (const QString &part : details) {
        QVERIFY2(dialog->detailedText().contains(part), qPrintable(dialog->detailedText()));
    }
    // This is the name QMessageBox itself gives to the label for the informative text. Looking it
    // up proves that the text is really on screen, not just stored in the property.
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), plain);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<ConnectErrorDialog *>());
    QCOMPARE(m_window->depth(), 1);
}

// Sorts and selects on one altimeter, goes back, then connects to another. It separates what going
// back must leave alone, namely the link, the list order and the selection, from what a new
// Connect must reset.
void TestMyAppRoutes::shouldGoBackAndConnectAgain()
{
    const QByteArray first = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), first)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QPointer<QWidget> firstPage = m_window->currentPage();
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(2, AlarmTableModel::AltitudeColumn)).center());
    // After the descending sort the rows are 3000, 2000, 1000, so the selected row 2 is the alarm
    // of 1000. The second altimeter has two alarms, for which index 2 would lie past the end.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));

    // A re-sort alone changes no alarm: the altimeter sounds the same ones, so leaving asks nothing.
    QVERIFY(!m_window->hasUnsentChanges());
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));

    QCOMPARE(m_window->depth(), 1);
    QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("connectScreen"));
    QVERIFY(!firstPage->isVisible());
    // Leaving changes nothing: the link stays connected and the state keeps its list order and selection.
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    // Sorting reorders the list in the state itself and not just the view: the altimeter sent 1000
    // first, and now 3000 leads.
    QCOMPARE(m_alarms->alarms()->first()->altitude, 3000);

    const QByteArray second = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({800, 1500}));
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyACM0"), second)});
    pressConnect();

    QTRY_COMPARE(m_window->depth(), 2);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyACM0"));
    // Looked up afresh, so that the checks below hold for whichever table the window now shows.
    table = find<QTableView>("alarmTable");
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("800"));
    // A new page starts ascending, with the rows in slot order and no arrow, and without the earlier selection.
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    QVERIFY(!find<QPushButton>("deleteButton")->isEnabled());
}

void TestMyAppRoutes::shouldClearTheSelectionOnANewConnect_data()
{
    QTest::addColumn<QList<int>>("secondAltitudes");
    QTest::addColumn<bool>("secondSigned");

    // Row 1 is selected before the second Connect. A list of three still has a row 1, so a stale
    // selection would silently point at a different alarm; a list of one does not, so it would
    // point past the end.
    QTest::newRow("the earlier row exists in the new list") << QList<int>{800, 1500, 2500} << true;
    QTest::newRow("the earlier row lies past the new list's end") << QList<int>{800} << true;
    QTest::newRow("a refused reply replaces the list") << QList<int>{800, 1500, 2500} << false;
}

void TestMyAppRoutes::shouldClearTheSelectionOnANewConnect()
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
    if (!secondSigned) {
        // The altimeter sends the same settings with a wrong MAC. The reply is refused, yet its
        // three alarms still end up in the state, so the old selection must be cleared on this
        // path too.
        port.behaviour = Behaviour::WrongMac;
    }
    setPorts({port});
    pressConnect();

    if (!secondSigned) {
        QPointer<ConnectErrorDialog> dialog = waitForErrorDialog();
        QVERIFY(dialog);
        QCOMPARE(m_alarms->alarms()->size(), secondAltitudes.size());
        QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
        // A refused reply opens no page, so the checks of the table below do not apply.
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

void TestMyAppRoutes::shouldAskBeforeQuittingWithChangesNotUploaded()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QVERIFY(m_window->hasUnsentChanges());

    // close() returns false because the window turns the close event down and asks first. The
    // question opens without blocking; the test can go on and answer it.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QMessageBox *box = nullptr;
    // The assignment inside the macro is repeated at every poll until the box exists and is
    // visible, and box then points at it. Checking visibility as well keeps the click below from
    // hitting a box that is not shown yet.
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
    QVERIFY(box->text().contains(QLatin1String("not been uploaded")));
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    // Waits until the cancelled box is gone. Otherwise the search after the next close() could
    // find the old box and not the new one.
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));
    QVERIFY(m_window->isVisible());

    QVERIFY(!m_window->close());
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutUploadingButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->isVisible());
}

void TestMyAppRoutes::shouldAskBeforeAConnectReplacesChangesNotUploaded()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // The value after the flip. Cancelling must keep it, and connecting anyway must bring back its
    // opposite, which is what the altimeter holds.
    const bool changedBeeps = m_alarms->deviceSettings()->climbBeeps;
    // Left without the back control's question: Connect is the last moment to keep the changes.
    m_window->pop();
    QCOMPARE(m_window->depth(), 1);
    // Drops the calls of the first Connect, so that the record below covers just the time of the
    // question.
    m_simulator.clearRecord();

    pressConnect();
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QCOMPARE(m_window->depth(), 1);
    // No attempt: the port watch lists the ports meanwhile, and nothing else reaches the library.
    QStringList calls = m_simulator.record().calls;
    // Takes out the calls that listing the ports makes; anything left, such as opening a port,
    // would mean that an attempt ran behind the question. The names end in a space where the port
    // follows, so each prefix matches that one function and no longer name.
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
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, !changedBeeps);
    QVERIFY(!m_window->hasUnsentChanges());
}

void TestMyAppRoutes::shouldAskBeforeLeavingThePageWithChangesNotUploaded_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("byKeyboard"); // Alt+Left instead of the back arrow
    QTest::addColumn<QString>("afterwards");
    // QtTest stores a plain literal given to a row as a QString, which is the type this column was
    // declared with.
    QTest::newRow("as on the altimeter, back arrow") << false << false << "connect";
    QTest::newRow("as on the altimeter, Alt+Left") << false << true << "connect";
    QTest::newRow("changed, back arrow, then Connect") << true << false << "connect";
    QTest::newRow("changed, Alt+Left, then Connect") << true << true << "connect";
    QTest::newRow("changed, back arrow, then quit") << true << false << "quit";
}

// Leaves the page by mouse or by keyboard, with or without a change. With one, the question is
// cancelled first and accepted the second time. Then the test either connects again or quits, and
// neither may bring up the same matter again.
void TestMyAppRoutes::shouldAskBeforeLeavingThePageWithChangesNotUploaded()
{
    QFETCH(bool, changed);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, afterwards);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Taken before the switch is touched, so this is the altimeter's own value. The last check
    // expects it back after the new Connect.
    const bool altimetersBeeps = m_alarms->deviceSettings()->climbBeeps;
    if (changed) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    }
    QPointer<QWidget> page = m_window->currentPage();
    const auto goBack = [this, byKeyboard]() {
        if (byKeyboard) {
            m_window->activateWindow();
            // A shortcut works just in the active window, and activation is up to the window
            // system, so it has to be waited for. If it fails, QVERIFY leaves this lambda and not
            // the test function, which runs on with the failure recorded.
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
        // Cancel being the default is what makes the Return key below harmless: a user who presses
        // it without reading loses nothing.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        // Cancel keeps the page and its changes, ready to upload.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
        QCOMPARE(m_window->depth(), 2);
        QCOMPARE(m_window->currentPage(), page.data());
        QCOMPARE(m_alarms->deviceSettings()->climbBeeps, !altimetersBeeps);
        QVERIFY(m_window->hasUnsentChanges());
        QVERIFY(find<QPushButton>("uploadButton")->isEnabled());

        goBack();
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);
    } else {
        // Checked at once, without waiting: with nothing changed, the page is left straight from
        // the click or key.
        QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
    }
    QTRY_COMPARE(m_window->depth(), 1);
    QVERIFY(!page->isVisible());

    // Asked once: what the user chose to leave behind is not asked about again.
    if (afterwards == QLatin1String("quit")) {
        // close() returns true right away. The state still differs from the altimeter, so this
        // tests that the earlier answer is remembered.
        QVERIFY(m_window->close());
        return;
    }
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, altimetersBeeps);
}

void TestMyAppRoutes::shouldAskBeforeQuittingWithTheEditorOpen_data()
{
    QTest::addColumn<bool>("unsentChanges");
    QTest::newRow("settings as the altimeter holds them") << false;
    QTest::newRow("settings not uploaded as well") << true;
}

// Tries to quit with a half-entered alarm in the open editor. The alarm is asked about first; if
// there are also settings not uploaded, a second question follows once the first is accepted.
// Cancelling must leave the editor and the typed text as they were.
void TestMyAppRoutes::shouldAskBeforeQuittingWithTheEditorOpen()
{
    QFETCH(bool, unsentChanges);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    if (unsentChanges) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    }
    const auto alarmsBefore = m_alarms->alarms()->size();
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    QWidget *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<QWidget *>(QStringLiteral("alarmDetails"))) && editor->isVisible());
    auto *altitude = editor->findChild<QLineEdit *>(QStringLiteral("altitudeField"));
    // Selecting the field's content makes the typing replace it. Otherwise the digits would be
    // added to whatever a new alarm starts with.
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
    QCOMPARE(altitude->text(), QStringLiteral("1500"));

    QVERIFY(!m_window->close());
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsavedAlarmBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutSavingButton")), Qt::LeftButton);
    if (unsentChanges) {
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox"))) && box->isVisible());
        // Accepting the loss of the alarm does not yet quit: the window stays until the second
        // question has been answered too.
        QVERIFY(m_window->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("quitWithoutUploadingButton")), Qt::LeftButton);
    }
    QTRY_VERIFY(!m_window->isVisible());
    // The typed alarm of 1500 was never saved, so quitting may not slip it into the list.
    QCOMPARE(m_alarms->alarms()->size(), alarmsBefore);
}

void TestMyAppRoutes::shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("upload");
    QTest::newRow("nothing changed") << false << false;
    QTest::newRow("changed, then uploaded") << true << true;
    // An upload with nothing changed must not itself count as a change.
    QTest::newRow("only uploaded") << false << true;
}

void TestMyAppRoutes::shouldQuitAtOnceWhenTheAltimeterHoldsWhatIsShown()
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

    // Flipped and then uploaded, the setting is the same on both sides again, so the change no
    // longer counts. This relies on uploadAndWait() returning after the upload has ended.
    QVERIFY(!m_window->hasUnsentChanges());
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));
}

// In every row Connect itself succeeds and it is the later upload that goes unconfirmed, each time
// in a different way.
void TestMyAppRoutes::shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("writes fail") << Behaviour::FailingWrite;
    QTest::newRow("unplugged") << Behaviour::UnpluggedAfterConnect;
    QTest::newRow("old settings kept") << Behaviour::KeepsOldSettings;
    QTest::newRow("no answer") << Behaviour::SilentAfterUpload;
}

// An upload that was tried is not enough to clear the change. As long as the altimeter has not
// confirmed the settings, they count as not uploaded and quitting has to ask.
void TestMyAppRoutes::shouldAskBeforeQuittingAfterAnUploadThatWasNotConfirmed()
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

void TestMyAppRoutes::shouldNotTakeARefusedReplyForChanges_data()
{
    QTest::addColumn<bool>("connectedBefore");
    QTest::addColumn<SimulatorControl::Port>("refusing");
    SimulatorControl::Port wrongMac = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB1"), Behaviour::WrongMac);
    wrongMac.settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({500}));
    // A header and a slot's worth that decode, and a MAC of zeros.
    const SimulatorControl::Port shortReply = SimulatorControl::zelkPort(
        QStringLiteral("/dev/ttyUSB1"), Behaviour::RawReply,
        QByteArray::fromHex("0001 01020304 00 0005 03e8 01 80 01 05dc") + QByteArray(8, '\0'));
    // Here no Connect has succeeded before, so there are no earlier settings that the refused ones
    // could be compared with.
    QTest::newRow("wrong MAC at the first Connect") << false << wrongMac;
    QTest::newRow("wrong MAC after a successful Connect") << true << wrongMac;
    QTest::newRow("short reply after a successful Connect") << true << shortReply;
}

void TestMyAppRoutes::shouldNotTakeARefusedReplyForChanges()
{
    QFETCH(bool, connectedBefore);
    QFETCH(SimulatorControl::Port, refusing);
    if (connectedBefore) {
        setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
        pressConnect();
        QTRY_COMPARE(m_window->depth(), 2);
        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    }
    setPorts({refusing});
    // Kept to show that the refused reply really reached the state. Without that proof the test
    // could pass simply because nothing had changed at all.
    const std::optional<QByteArray> before = m_alarms->receivedMessage();

    pressConnect();
    QPointer<ConnectErrorDialog> dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY(m_alarms->receivedMessage() != before);
    QVERIFY(m_alarms->deviceSettings());
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    // The state now holds values from a reply that was turned down, and they may well differ from
    // the last good ones. They came from the port and not from the user, so they must not count as
    // changes.
    QVERIFY(!m_window->hasUnsentChanges());
    // Neither a new Connect nor quitting asks about changes the user never made.
    pressConnect();
    // The pointer is null after the first dialog's deletion, which was waited for, so this can
    // only be the dialog of the second attempt.
    dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("replaceChangesBox")));
    QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QVERIFY(m_window->close());
}

void TestMyAppRoutes::shouldTitleEachQuestionForWhatItAsks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("quit") << "quit"
                          << "unsentChangesBox"
                          << "Upload Your Changes Before Quitting?";
    QTest::newRow("back") << "back"
                          << "leaveChangesBox"
                          << "Upload Your Changes Before Going Back?";
    QTest::newRow("connect") << "connect"
                             << "replaceChangesBox"
                             << "Upload Your Changes Before Connecting?";
}

// Makes one change, then tries to quit, go back or connect, and checks the question that comes up.
// The three boxes share their rules for content, so those are checked in one place; just the way
// there and the title differ.
void TestMyAppRoutes::shouldTitleEachQuestionForWhatItAsks()
{
    QFETCH(QString, action);
    QFETCH(QString, box);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    if (action == QLatin1String("quit")) {
        QVERIFY(!m_window->close());
    } else if (action == QLatin1String("back")) {
        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    } else {
        // Left without the back control's question, as a second window would.
        m_window->pop();
        pressConnect();
    }

    QMessageBox *question = nullptr;
    QTRY_VERIFY((question = m_window->findChild<QMessageBox *>(box)) && question->isVisible());
    // QTEST compares with the "title" column of the current row directly, so that column needs no
    // QFETCH.
    QTEST(question->windowTitle(), "title");
    // It offers Upload itself: it sends nobody elsewhere to find it.
    QVERIFY(question->findChild<QPushButton *>(QStringLiteral("uploadFirstButton")));
    // Both texts are joined, so that the checks below hold for everything the box says. The space
    // keeps the end of one from running into the start of the other.
    const QString words = question->text() + QLatin1Char(' ') + question->informativeText();
    for (const char *direction : {"menu", "Press Upload", "top right"}) {
        QVERIFY2(!words.contains(QLatin1String(direction)), qPrintable(words));
    }
    // Short: what is so, and what follows from it.
    QVERIFY2(words.count(QLatin1Char('.')) <= 2, qPrintable(words));
    // Cancelling ends the test with the question gone and the window still open, whichever action
    // raised it.
    QTest::mouseClick(question->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(box));
}

// Makes main() with a QApplication, which widgets need. The include after it is required because a
// class with Q_OBJECT is defined in this source file: its generated code has to be compiled here,
// where the class is known.
QTEST_MAIN(TestMyAppRoutes)
#include "tst_myapproutes.moc"
