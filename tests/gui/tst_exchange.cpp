#include "core/providers/alarmProvider.h"
#include "findChild.h"
#include "gui/link/linkRunner.h"
#include "gui/widgets/alarmDetails.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Behaviour = SimulatorControl::Behaviour;

namespace {

const QString altimeter = QStringLiteral("/dev/ttyUSB0");

} // namespace

// An exchange with the altimeter in flight while the user goes on: the focus stays where the user is, every screen
// that shows the exchange can stop it, and nothing says what is not so.
class TestExchange : public WindowFixture
{
    Q_OBJECT

private slots:
    void init();

    void shouldUploadAgainWhenSpaceIsPressedTwiceOnUpload();
    void shouldMoveTheFocusToTheTableAfterDelete();
    void shouldPlayTwiceAndKeepTheEditorOpenWhenSpaceIsPressedTwiceOnTest();
    void shouldSaveWithReturnRightAfterATest();
    void shouldOfferToStopAStalledTestInTheEditor();
    void shouldShowATestOutcomeOnThePageOnceItsEditorHasClosed();
    void shouldAskWhetherToWaitOrCancelWhenGoingBackDuringAnUpload();
    void shouldCloseTheQuestionWhenTheUploadEndedWhileItWasOpen();
    void shouldOfferCancelOnTheConnectScreenWhileAnExchangeStillRuns();
    void shouldShowNoBusyCursorOfTheLeftPage();
    void shouldJudgeAConfirmedUploadAgainstTheScreenAtItsEnd();
    void shouldStayAliveWhileAListingHangs();

private:
    void connectTo(Behaviour behaviour);
    [[nodiscard]] AlarmDetails *openNewAlarm();
    // The waiting writes of the given size the altimeter's port was sent: 157 for uploads, 4 for test tones.
    [[nodiscard]] qsizetype writesOf(int size) const;
    void pressSpaceOnFocus() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }
};

void TestExchange::init()
{
    setPorts({SimulatorControl::altimeter(
        altimeter, TestMessage::settingsMessage(TestMessage::Header{}, TestMessage::altitudes({1200, 900})))});
    WindowFixture::init(WaitUntil::Active);
}

void TestExchange::connectTo(Behaviour behaviour)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(altimeter, behaviour);
    port.settings = TestMessage::settingsMessage(TestMessage::Header{}, TestMessage::altitudes({1200, 900}));
    setPorts({port});
    connectAndWait();
}

AlarmDetails *TestExchange::openNewAlarm()
{
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    AlarmDetails *editor = m_window->findChild<AlarmDetails *>();
    // Keys go to the editor only once its window is the active one.
    if (!editor) {
        return nullptr;
    }
    editor->activateWindow();
    if (!QTest::qWaitFor([editor]() { return QApplication::activeWindow() == editor; })) {
        return nullptr;
    }
    return editor;
}

qsizetype TestExchange::writesOf(int size) const
{
    return m_simulator.record().calls.count(QStringLiteral("sp_blocking_write %1 %2").arg(altimeter).arg(size));
}

void TestExchange::shouldUploadAgainWhenSpaceIsPressedTwiceOnUpload()
{
    connectAndWait();
    auto *upload = find<QPushButton>("uploadButton");
    upload->setFocus(Qt::TabFocusReason);

    pressSpaceOnFocus();
    waitUntilIdle();
    // Still on Upload, not on whatever follows a disabled button: Space again uploads again.
    QCOMPARE(QApplication::focusWidget(), upload);
    pressSpaceOnFocus();
    waitUntilIdle();

    QCOMPARE(writesOf(AlarmProvider::frameSize), 2);
    QCOMPARE(statusText(), QStringLiteral("Upload checked: the settings are on the altimeter."));
    QVERIFY(!m_window->findChild<QDialog *>(QStringLiteral("upgradeDialog")));
}

void TestExchange::shouldMoveTheFocusToTheTableAfterDelete()
{
    connectAndWait();
    auto *table = find<QTableView>("alarmTable");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    auto *remove = find<QPushButton>("deleteButton");
    remove->setFocus(Qt::TabFocusReason);

    pressSpaceOnFocus();

    QCOMPARE(m_alarms->alarms()->size(), 1);
    QCOMPARE(QApplication::focusWidget(), table);
    // The row that took the deleted one's place is the table's current row, not a selection.
    QCOMPARE(table->currentIndex().row(), 0);
    QVERIFY(!m_alarms->selectedAlarmIndex());
    // Space now acts on the list, as it does there: nothing is uploaded.
    pressSpaceOnFocus();
    waitUntilIdle();
    QCOMPARE(writesOf(AlarmProvider::frameSize), 0);
    QCOMPARE(m_alarms->alarms()->size(), 1);
}

void TestExchange::shouldPlayTwiceAndKeepTheEditorOpenWhenSpaceIsPressedTwiceOnTest()
{
    connectAndWait();
    AlarmDetails *editor = openNewAlarm();
    QVERIFY(editor);
    auto *altitude = findChildNamed<QLineEdit>(editor, "altitudeField");
    altitude->setText(QStringLiteral("1500"));
    auto *test = findChildNamed<QPushButton>(editor, "testButton");
    test->setFocus(Qt::TabFocusReason);
    pressSpaceOnFocus();
    waitUntilIdle();
    QCOMPARE(QApplication::focusWidget(), test);
    pressSpaceOnFocus();
    waitUntilIdle();

    QCOMPARE(writesOf(4), 2);
    QVERIFY(editor->isVisible());
    QCOMPARE(altitude->text(), QStringLiteral("1500"));
    QCOMPARE(findChildNamed<QLabel>(editor, "testStatus")->text(), QStringLiteral("Test tone sent to the altimeter."));
}

void TestExchange::shouldSaveWithReturnRightAfterATest()
{
    connectAndWait();
    AlarmDetails *editor = openNewAlarm();
    QVERIFY(editor);
    findChildNamed<QLineEdit>(editor, "altitudeField")->setText(QStringLiteral("1500"));
    findChildNamed<QPushButton>(editor, "testButton")->setFocus(Qt::TabFocusReason);
    pressSpaceOnFocus();
    waitUntilIdle();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
    QCOMPARE(m_alarms->alarms()->size(), 3);
    QCOMPARE(m_alarms->alarms()->at(0)->altitude, 1500);
}

void TestExchange::shouldOfferToStopAStalledTestInTheEditor()
{
    connectTo(Behaviour::StallsWrites);
    AlarmDetails *editor = openNewAlarm();
    QVERIFY(editor);
    auto *altitude = findChildNamed<QLineEdit>(editor, "altitudeField");
    altitude->setText(QStringLiteral("2100"));
    auto *status = findChildNamed<QLabel>(editor, "testStatus");
    auto *stop = findChildNamed<QPushButton>(editor, "stopTestButton");

    QTest::mouseClick(findChildNamed<QPushButton>(editor, "testButton"), Qt::LeftButton);

    QCOMPARE(status->text(), QStringLiteral("Sending the test tone…"));
    QVERIFY(!stop->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(stop->isVisible(), 10000);
    QTest::mouseClick(stop, Qt::LeftButton);
    waitUntilIdle();

    QVERIFY2(status->text().startsWith(QStringLiteral("The test tone was cancelled, and the altimeter's port is "
                                                      "closed.")),
             qPrintable(status->text()));
    QVERIFY(!stop->isVisible());
    QVERIFY(editor->isVisible());
    QCOMPARE(altitude->text(), QStringLiteral("2100"));
    QVERIFY(!m_simulator.record().ports.value(altimeter).open);
}

void TestExchange::shouldShowATestOutcomeOnThePageOnceItsEditorHasClosed()
{
    connectAndWait();
    AlarmDetails *editor = openNewAlarm();
    QVERIFY(editor);

    // The outcome comes back through the event loop, so the editor is gone before it arrives.
    QTest::mouseClick(findChildNamed<QPushButton>(editor, "testButton"), Qt::LeftButton);
    QTest::mouseClick(findChildNamed<QPushButton>(editor, "cancelButton"), Qt::LeftButton);
    waitUntilIdle();

    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
    QCOMPARE(statusText(), QStringLiteral("Test tone sent to the altimeter."));
}

void TestExchange::shouldAskWhetherToWaitOrCancelWhenGoingBackDuringAnUpload()
{
    connectTo(Behaviour::StallsWrites);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());

    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveDuringExchangeBox"))));
    QCOMPARE(box->text(), QStringLiteral("An upload is under way: the altimeter has not yet confirmed the settings."));
    // Waiting is the default, and stays on the page with the upload running.
    QCOMPARE(box->defaultButton()->objectName(), QStringLiteral("waitButton"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveDuringExchangeBox")));
    QCOMPARE(m_window->depth(), 2);
    QVERIFY(runner()->isBusy());

    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveDuringExchangeBox"))));
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancelAndGoBackButton")), Qt::LeftButton);

    // Cancelled, with the port closed; nothing on screen differs from the altimeter, so no question follows.
    QTRY_COMPARE(m_window->depth(), 1);
    QVERIFY(!runner()->isBusy());
    QVERIFY(!m_simulator.record().ports.value(altimeter).open);
    auto *connect = find<QPushButton>("connectButton");
    QVERIFY(connect->isEnabled());
    QVERIFY(!find<QPushButton>("connectCancelButton")->isVisibleTo(m_window.get()));
}

void TestExchange::shouldCloseTheQuestionWhenTheUploadEndedWhileItWasOpen()
{
    connectTo(Behaviour::SlowStorage);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveDuringExchangeBox"))));
    waitUntilIdle();

    // Confirmed meanwhile: "under way" is no longer so, and nothing is left to cancel or to ask about.
    QTRY_VERIFY(!box || !box->isVisible());
    QCOMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QTRY_COMPARE(m_window->depth(), 1);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
}

void TestExchange::shouldOfferCancelOnTheConnectScreenWhileAnExchangeStillRuns()
{
    connectTo(Behaviour::StallsWrites);
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);
    // An exchange still running as the connect screen shows, as one asked for just before Back would be.
    runner()->uploadAlarms(m_alarms->createMessageFromSettings());
    auto *line = find<QLabel>("connectStatus");
    auto *cancel = find<QPushButton>("connectCancelButton");
    auto *connect = find<QPushButton>("connectButton");

    QCOMPARE(line->text(), QStringLiteral("The upload from the alarm page is still under way. Wait for it to end, or "
                                          "cancel it."));
    QVERIFY(cancel->isVisibleTo(m_window.get()));
    // Connect never shows disabled without a word: a press waits its turn, and the line says so.
    QVERIFY(connect->isEnabled());
    QTest::mouseClick(connect, Qt::LeftButton);
    QCOMPARE(line->text(), QStringLiteral("The upload from the alarm page is still under way. Connect follows once it "
                                          "has ended."));

    QTest::mouseClick(cancel, Qt::LeftButton);

    // The cancelled upload closes the port; the Connect that waited runs, and this altimeter no longer answers.
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), 5000);
    QVERIFY(!cancel->isVisibleTo(m_window.get()));
    QVERIFY(waitForErrorDialog());
}

void TestExchange::shouldShowNoBusyCursorOfTheLeftPage()
{
    connectTo(Behaviour::StallsWrites);
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);
    // What the page still had to do once its click had returned is done, as before anything the user presses next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runner()->uploadAlarms(m_alarms->createMessageFromSettings());
    QVERIFY(runner()->isBusy());

    // The connect screen tells of the exchange on its line, with its Cancel; the hidden page shows nothing of it.
    QVERIFY(find<QPushButton>("connectCancelButton")->isVisibleTo(m_window.get()));
    QVERIFY(!QApplication::overrideCursor());
    QTest::mouseClick(find<QPushButton>("connectCancelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), 5000);
    QVERIFY(!QApplication::overrideCursor());
}

void TestExchange::shouldJudgeAConfirmedUploadAgainstTheScreenAtItsEnd()
{
    connectTo(Behaviour::SlowStorage);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());
    // Edits stay allowed while the upload runs.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);

    waitUntilIdle();

    const QString status = statusText();
    QVERIFY2(status.startsWith(QStringLiteral("Upload checked: the settings are on the altimeter.\nThe settings on "
                                              "screen changed while it ran: press Upload to send them too.")),
             qPrintable(status));
    QVERIFY(m_window->hasUnsentChanges());
}

void TestExchange::shouldStayAliveWhileAListingHangs()
{
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter(altimeter)};
    scenario.listingDelayMs = 2500;
    m_simulator.setScenario(scenario);
    auto *line = find<QLabel>("connectStatus");
    QTimer ticks;
    QSignalSpy ticked(&ticks, &QTimer::timeout);
    ticks.start(20);

    QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Still looking through the serial ports…"), 5000);
    // The window's thread went on all the while.
    QVERIFY2(ticked.count() >= 25, qPrintable(QString::number(ticked.count())));
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Altimeter found on /dev/ttyUSB0."), 10000);
    setPorts({SimulatorControl::altimeter(altimeter)});
}

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
