/*
 * Drives the real window against a simulated altimeter and checks what an upload does to the
 * status line, the cursor, the Cancel button and the port. A test sets the simulated ports,
 * presses Connect, and waits for a depth of 2 before it looks for the upload controls. The
 * Behaviour given to the port decides where the exchange slows down or stalls. Outcomes are read
 * from two sides: the widgets tell what the user sees, and the simulator's record tells what was
 * written and which ports are still open.
 */
#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/link/linkRunner.h"
#include "gui/myApp.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Behaviour = SimulatorControl::Behaviour;

// Uploads as the window shows them, and a window that stays alive while an exchange is held up.
class TestMyAppUploads : public WindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and takes the rows for a slot from
    // the one whose name adds _data.
    void shouldShowTheUploadUnderWayUntilItsOutcome();
    void shouldConfirmEveryUploadToASlowlyStoringAltimeter();
    void shouldConnectAndConfirmAfterAnAnswerCameLate();
    void shouldKeepTheWindowAliveDuringAHeldUpExchange_data();
    void shouldKeepTheWindowAliveDuringAHeldUpExchange();
    void shouldCancelAStalledUploadAndReleaseThePort();
    void shouldQuitDuringAStalledUpload();
    void shouldLeaveAPortAnotherProgramHoldsAlone();
};

void TestMyAppUploads::shouldShowTheUploadUnderWayUntilItsOutcome()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::SlowStorage)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *upload = find<QPushButton>("uploadButton");
    auto *status = find<QLabel>("uploadStatus");

    // The click returns while the exchange still runs, as the slow storage draws it out, so the
    // checks up to waitUntilIdle() see the window in mid-upload.
    QTest::mouseClick(upload, Qt::LeftButton);

    // Upload stays enabled, so that it keeps the focus; the status line and the cursor say what runs.
    QVERIFY(upload->isEnabled());
    QVERIFY(runner()->isBusy());
    QVERIFY(status->isVisibleTo(m_window.get()));
    QCOMPARE(status->text(), QStringLiteral("Uploading, then checking that the altimeter kept the settings…"));
    // overrideCursor() is null when none is set, so this check has to come before the shape is
    // read. Null again at the end shows that the wait cursor was taken off as often as it was put
    // on.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    waitUntilIdle();
    QCOMPARE(status->text(), QStringLiteral("Upload checked: the settings are on the altimeter."));
    QVERIFY(!QApplication::overrideCursor());
}

void TestMyAppUploads::shouldConfirmEveryUploadToASlowlyStoringAltimeter()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::SlowStorage)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    for (int upload = 1; upload <= 3; ++upload) {
        // Each round flips the switch, so each upload has a change to carry. Without the flip
        // hasUnsentChanges() would be false before the upload too, and prove nothing after it.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        uploadAndWait();
        QCOMPARE(find<QLabel>("uploadStatus")->text(),
                 QStringLiteral("Upload checked: the settings are on the altimeter."));
        QVERIFY(!m_window->hasUnsentChanges());
    }
}

void TestMyAppUploads::shouldConnectAndConfirmAfterAnAnswerCameLate()
{
    SimulatorControl::Port altimeter =
        SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::LateAnswer);
    // The answer comes 2500 ms late, longer than the read-back waits, so the first upload ends
    // unconfirmed. The 3000 ms passed afterwards are more than that delay, so the late answers
    // have arrived by the time the user connects again.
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
    // The macro evaluates its expression again until it holds or the time is up, so box is looked
    // up afresh at each try and points to the visible question afterwards.
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("leaveWithoutUploadingButton")), Qt::LeftButton);
    QCOMPARE(m_window->depth(), 1);
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // A connection upset by the answers left in the port's input would show as an error dialog or
    // as an entry in the failures, so both have to be absent.
    QVERIFY(!m_window->findChild<ConnectErrorDialog *>());
    QVERIFY(m_link->lastFailures().isEmpty());

    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    uploadAndWait();
    QCOMPARE(find<QLabel>("uploadStatus")->text(),
             QStringLiteral("Upload checked: the settings are on the altimeter."));
}

namespace {

// Counts what a widget paints.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Only counts, and passes on the base class's answer, which is false: the watched widget still
    // gets the event and paints as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestMyAppUploads::shouldKeepTheWindowAliveDuringAHeldUpExchange_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("outcome"); // the start of the status line once it ends, by itself or cancelled
    QTest::newRow("altimeter stops reading") << Behaviour::StallsWrites << QStringLiteral("The upload was cancelled");
    QTest::newRow("answers held up") << Behaviour::StallsReads
                                     << QStringLiteral("The upload was sent, but the altimeter did not answer");
}

void TestMyAppUploads::shouldKeepTheWindowAliveDuringAHeldUpExchange()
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
    ticks.start(20);

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QVERIFY(runner()->isBusy());
    QTest::qWait(500);

    // Half a second into the exchange the link's thread is held, and the window's is not.
    QVERIFY(runner()->isBusy());
    // At 20 ms a tick, 500 ms give about 25 ticks. Five are enough to show that the window's
    // thread was not blocked, and leave room for a slow machine.
    QVERIFY2(ticked.count() >= 5, qPrintable(QString::number(ticked.count())));
    // update() only asks for a paint, which comes once the event loop gets to it. Setting the
    // count to zero first keeps earlier paints from passing for this one.
    painted.paints = 0;
    status->update();
    QTRY_VERIFY(painted.paints > 0);
    if (behaviour == Behaviour::StallsWrites) {
        auto *cancel = find<QPushButton>("cancelExchangeButton");
        QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), 10000);
    QVERIFY2(status->text().startsWith(outcome), qPrintable(status->text()));
}

void TestMyAppUploads::shouldCancelAStalledUploadAndReleaseThePort()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    auto *cancel = find<QPushButton>("cancelExchangeButton");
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
    // One copy of the record serves both checks, so they speak of the same moment. The count of
    // descriptors also catches one left open beside the port's own entry.
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value(QStringLiteral("/dev/ttyUSB0")).open);
    QCOMPARE(record.openDescriptors, 0);
    QVERIFY(!m_link->isConnected());
    // The altimeter's answer is unknown: quitting asks, as for any upload that was not confirmed.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QVERIFY(m_window->hasUnsentChanges());
}

// Meets the held port twice: at Connect, where an error dialog names it and nothing may be
// written, and at Upload, where the same sentence comes in the status line and the change stays
// unsent.
void TestMyAppUploads::shouldLeaveAPortAnotherProgramHoldsAlone()
{
    const QString name = QStringLiteral("/dev/ttyUSB0");
    SimulatorControl::Port held = SimulatorControl::altimeter(name);
    held.heldByAnotherProgram = true;
    setPorts({held});
    pressConnect();
    ConnectErrorDialog *dialog = waitForErrorDialog();
    QVERIFY(dialog);
    QVERIFY2(dialog->informativeText().startsWith(
                 QStringLiteral("The altimeter on /dev/ttyUSB0 is in use by another program.")),
             qPrintable(dialog->informativeText()));
    QVERIFY(m_simulator.record().ports.value(name).written.isEmpty());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<ConnectErrorDialog *>());

    // Connected first; then the port comes back, and another program takes it before the next Upload does.
    setPorts({SimulatorControl::altimeter(name)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    setPorts({held});
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    uploadAndWait();
    const QString status = find<QLabel>("uploadStatus")->text();
    QVERIFY2(status.contains(QStringLiteral("The altimeter on /dev/ttyUSB0 is in use by another program.")),
             qPrintable(status));
    QVERIFY(!m_simulator.record().ports.value(name).written.contains(char(0x33)));
    QVERIFY(m_window->hasUnsentChanges());
}

void TestMyAppUploads::shouldQuitDuringAStalledUpload()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    // The wait runs the event loop, so the upload is under way, and held in its write, when the
    // window is asked to close.
    QTest::qWait(300);
    QVERIFY(runner()->isBusy());
    // Quitting would take the only Cancel away: the window asks, waiting is the default, and cancelling quits.
    QVERIFY(!m_window->close());
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("quitDuringExchangeBox"))));
    QCOMPARE(box->defaultButton()->objectName(), QStringLiteral("waitButton"));
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancelAndQuitButton")), Qt::LeftButton);
    // Nothing on screen differs from the altimeter, so no question about changes follows.
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("unsentChangesBox")));

    // The window goes, and with it the runner, which must not stay held by the write.
    m_window.reset();
    // Read only after the window is gone, so that what its teardown closes counts as well.
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value(QStringLiteral("/dev/ttyUSB0")).open);
    QCOMPARE(record.openDescriptors, 0);
}

QTEST_MAIN(TestMyAppUploads)
#include "tst_myappuploads.moc"
