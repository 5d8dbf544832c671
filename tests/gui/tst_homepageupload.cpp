/*
 * Runs uploads, test tones and reads from the home page against a simulated altimeter and checks
 * the text, details and mark of the status line that follow. The Behaviour passed to
 * connectAndOpen() decides how the simulated port reacts, and the simulator's record shows which
 * bytes really went out. Tests that look at this record clear it just before the exchange, so
 * earlier traffic does not count. Two tests press nothing: they fill an UploadOutcome by hand and
 * give it to OutcomeWording, which turns it into the status and details texts.
 */
#include "gui/pages/uploadStatus.h"
#include "homePageFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using TestMessage::Header;
using Behaviour = SimulatorControl::Behaviour;

// The page's Upload and Test, and what the status line under the buttons says they came to.
class TestHomePageUpload : public HomePageFixture
{
    Q_OBJECT

private slots:
    void shouldUploadTheListInItsCurrentOrder();
    void shouldShowWhatTheUploadCameTo_data();
    void shouldShowWhatTheUploadCameTo();
    void shouldShowWhatATestCameToLikeAnUpload_data();
    void shouldShowWhatATestCameToLikeAnUpload();
    void shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise_data();
    void shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise();
    void shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent_data();
    void shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent();
    void shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails_data();
    void shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails();
    void shouldDropTheConfirmationOnceTheScreenDiffers();
    void shouldShowANamedBusyBarWhileTheAltimeterWorks();
    void shouldMarkEachOutcomeWithItsKind_data();
    void shouldMarkEachOutcomeWithItsKind();
};

// Follows the list order all the way to the device: 1000, 3000, 2000 is sorted on screen, uploaded
// and found in the simulator as 3000, 2000, 1000.
void TestHomePageUpload::shouldUploadTheListInItsCurrentOrder()
{
    SimulatorControl::Scenario scenario;
    const QByteArray settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    // The port starts with the unsorted list, so the sorted order found there at the end can only
    // come from the upload.
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), settings)};
    m_simulator.setScenario(scenario);
    QVERIFY(m_link->connectToDevice(*m_alarms));
    // The page is built here, after the link has filled m_alarms, because this test gives the
    // simulated device a list of its own.
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, *m_session, m_urlOpener);
    m_page->show();
    clickHeader(AlarmTableModel::AltitudeColumn);
    // Drops what was recorded while connecting, so the comparison below sees the upload alone.
    m_simulator.clearRecord();

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    // Encoded after the click, which works because an upload leaves the list and its order as they
    // are.
    const QByteArray frame = m_alarms->createMessageFromSettings();
    QCOMPARE(frame.size(), AlarmProvider::frameSize);
    // The command and the frame, then the settings request of the read-back.
    QTRY_COMPARE(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).written,
                 QByteArray("3") + frame + QByteArray("1"));
    QCOMPARE(TestMessage::altitudesIn(m_simulator.settings(QStringLiteral("/dev/ttyUSB0"))),
             QList<int>({3000, 2000, 1000}));
}

// An errorCode of -1 leaves the error to the simulator, which then reports error 5 for a failing
// write. Long texts are given in pieces, so a row fixes the parts that matter and their order.
void TestHomePageUpload::shouldShowWhatTheUploadCameTo_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("requests");        // settings requests after the frame; -1: nothing was written
    QTest::addColumn<QStringList>("shown");   // in this order
    QTest::addColumn<QStringList>("details"); // in this order; none: no details are offered
    // Success is claimed only after a read-back: one settings request follows the frame, and the
    // text speaks of what is on the altimeter and not of what was sent.
    QTest::newRow("confirmed") << Behaviour::Altimeter << -1 << 1
                               << QStringList{"Upload checked: the settings are on the altimeter."} << QStringList{};
    // The altimeter kept the same alarms in their old order: no alarm to name, the user touched none.
    QTest::newRow("old settings kept")
        << Behaviour::KeepsOldSettings << -1 << 1
        << QStringList{"The altimeter did not keep the settings.\nYour settings are still on screen: press Upload to "
                       "try again."}
        << QStringList{};
    // Asked once more, in case the altimeter lost the request while it stored the frame.
    QTest::newRow("no answer") << Behaviour::SilentAfterUpload << -1 << 2
                               << QStringList{"The upload was sent, but the altimeter did not answer",
                                              "press Read the Altimeter Again"}
                               << QStringList{"Port /dev/ttyUSB0: no answer"};
    // The dead handle fails before the first byte: the link looks for the altimeter again and finds none.
    QTest::newRow("unplugged") << Behaviour::UnpluggedAfterConnect << -1 << -1
                               << QStringList{"Nothing was uploaded: the altimeter is unplugged.",
                                              "Plug it in again, then press Upload"}
                               << QStringList{};
    // The altimeter is still there: nothing says it was unplugged.
    QTest::newRow("write fails") << Behaviour::FailingWrite << -1 << -1
                                 << QStringList{"The upload failed.",
                                                "The altimeter's port did not take the settings. Press Upload to try "
                                                "again."}
                                 << QStringList{"Port /dev/ttyUSB0: Input/output error (error 5)"};
    // The write fails as in the row above, but the error number changes the advice: EBUSY, 16 on
    // Linux, points to another program.
    QTest::newRow("busy") << Behaviour::FailingWrite << EBUSY << -1
                          << QStringList{"The upload failed.", "Another program is using the altimeter's port."}
                          << QStringList{"(error 16)"};
    // EACCES, 13 on Linux, leads to advice about access rights. The group is named in the status
    // itself, the rules file only in the details.
    QTest::newRow("no permission") << Behaviour::FailingWrite << EACCES << -1
                                   << QStringList{"The upload failed.",
                                                  "This computer does not let you use the altimeter's port.",
                                                  "\"dialout\" group"}
                                   << QStringList{"(error 13)", "60-corvane-classic.rules"};
}

// Checks four results of one upload: the status text, the details behind it, the bytes written,
// and that the page still has the user's list.
void TestHomePageUpload::shouldShowWhatTheUploadCameTo()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(int, errorCode);
    QFETCH(int, requests);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, details);
    connectAndOpen(behaviour, errorCode);
    // Sorting makes the screen differ from what the altimeter holds. Without it, an altimeter that
    // kept its old settings would read back just like a successful upload.
    clickHeader(AlarmTableModel::AltitudeColumn);
    // Taken before the upload, so it serves twice: as the bytes expected on the port, and at the
    // end as proof that the settings on the page did not change.
    const QByteArray frame = m_alarms->createMessageFromSettings();
    m_simulator.clearRecord();

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    const QString status = uploadStatus();
    qsizetype from = 0;
    for (const QString &part : shown) {
        // Each search starts where the previous part was found, which enforces the order. A miss
        // gives -1, and the check below leaves the test before that could serve as the next start,
        // which Qt would count from the end of the string.
        from = status.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(status));
    }
    // The port, the library's message and its code wait behind "Show Details…".
    for (const char *technical : {"/dev/", "(error", "bytes"}) {
        QVERIFY2(!status.contains(QLatin1String(technical)), qPrintable(status));
    }
    const QString unfolded = statusDetails();
    // Details must be offered exactly when the row lists some. Without this check unexpected
    // details would pass, because the loop below does not run for an empty list.
    QCOMPARE(unfolded.isEmpty(), details.isEmpty());
    from = 0;
    for (const QString &part : details) {
        from = unfolded.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(unfolded));
    }
    // With requests at 2 the port must have received "3", the frame and "11". With -1 it must have
    // received nothing, not even the command byte.
    QCOMPARE(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).written,
             requests >= 0 ? QByteArray("3") + frame + QByteArray(requests, '1') : QByteArray());
    // Whatever the altimeter answered, the page keeps the user's list and order.
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
}

// A test tone is not read back, so success says no more than that it was sent. The failure row
// expects the same form of details as a failed upload.
void TestHomePageUpload::shouldShowWhatATestCameToLikeAnUpload_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("failed");
    QTest::newRow("sent") << Behaviour::Altimeter << QStringList{"Test tone sent to the altimeter."} << QString()
                          << false;
    QTest::newRow("writes fail") << Behaviour::FailingWrite
                                 << QStringList{"The test tone could not be sent.",
                                                "The altimeter's port did not take the test command."}
                                 << QStringLiteral("Port /dev/ttyUSB0: Input/output error (error 5)") << true;
}

// The Test button belongs to the alarm editor, which covers the page's status line. The outcome is
// therefore checked in both places: the words on the page, then the same text, its visibility,
// colour and position in the editor.
void TestHomePageUpload::shouldShowWhatATestCameToLikeAnUpload()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QStringList, shown);
    QFETCH(QString, details);
    QFETCH(bool, failed);
    connectAndOpen(behaviour);
    auto *editor = openFrom<AlarmDetails>("newButton");
    m_simulator.clearRecord();
    auto *inEditor = editor->findChild<QLabel *>("testStatus");
    QVERIFY(!inEditor->isVisible());

    QTest::mouseClick(editor->findChild<QPushButton *>("testButton"), Qt::LeftButton);

    const QString status = uploadStatus();
    for (const QString &part : shown) {
        QVERIFY2(status.contains(part), qPrintable(status));
    }
    // The editor hides the page's status line: the outcome shows inside it as well, a failure in the error colour.
    QTRY_VERIFY(inEditor->isVisible());
    QCOMPARE(inEditor->text(), status);
    // The error colour is taken from the editor's altitude error label instead of being written
    // out, so the check follows the palette in use. Comparing the match with failed also demands
    // that a success does not look like an error.
    const QColor errorColour = editor->findChild<QLabel *>("altitudeError")->palette().color(QPalette::WindowText);
    QCOMPARE(inEditor->palette().color(QPalette::WindowText) == errorColour, failed);
    // The label's rectangle, mapped into the editor's coordinates, has to lie wholly inside the
    // editor; otherwise a long failure text would be cut off.
    QVERIFY(
        QRect(QPoint(0, 0), editor->size()).contains(QRect(inEditor->mapTo(editor, QPoint(0, 0)), inEditor->size())));
    QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    // A closed editor may be deleted only when events are processed again, hence the wait before
    // the page's own details are read.
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    QCOMPARE(statusDetails(), details);
    // No read-back follows a test command.
    QVERIFY(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).reads.isEmpty());
}

void TestHomePageUpload::shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise_data()
{
    QTest::addColumn<QString>("editedTo"); // the highest alarm's new altitude; empty: no edit
    QTest::addColumn<QString>("status");
    // Every alarm is still on the altimeter, just in the old order, so the status lists no
    // differences.
    QTest::newRow("a re-sorted list alone")
        << QString()
        << "The altimeter did not keep the settings.\nYour settings are still on screen: press Upload to "
           "try again.";
    // Alarms are matched by altitude, so one edited from 3000 m to 3500 m gives two lines. The
    // 3500 m alarm was sent but is not held and counts as removed; the 3000 m one is held but was
    // not sent and counts as added.
    QTest::newRow("a re-sorted list and one moved alarm names only that alarm")
        << QStringLiteral("3500")
        << "The altimeter did not keep the settings.\nWhat the altimeter holds differs from what was sent:\nAlarm "
           "removed: 3500 m, 1.5 s, tone 3, volume 128\nAlarm added: 3000 m, 1.5 s, tone 3, volume 128\nYour "
           "settings are still on screen: press Upload to try again.";
}

void TestHomePageUpload::shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise()
{
    QFETCH(QString, editedTo);
    QFETCH(QString, status);
    connectAndOpen(Behaviour::KeepsOldSettings);
    clickHeader(AlarmTableModel::AltitudeColumn);
    if (!editedTo.isEmpty()) {
        // After the sort row 0 is the highest alarm, the 3000 m one of the expected text. At 3500
        // m it is still the highest.
        clickRow(0);
        saveInEditor(openFrom<AlarmDetails>("editButton"), editedTo);
    }

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    QCOMPARE(uploadStatus(), status);
}

// Each row pairs an outcome with its full text. The verdict comes first and tryAgain last. Between
// them stand at most four differences, then a count of the rest. Serial number, firmware and jump
// count come first, then the two switches, then the alarms.
void TestHomePageUpload::shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent_data()
{
    QTest::addColumn<UploadOutcome>("outcome");
    QTest::addColumn<QString>("status");

    // Builds one side of a comparison. Serial number, firmware and jump count are the same on each
    // call, so they add no difference unless a row changes them. Each call also makes a list of
    // its own, so changing one side leaves the other alone.
    const auto settings = [](const QList<Alarm> &alarms, bool metric = true, bool climbBeeps = false) {
        DeviceSettings settings;
        settings.serialNumber = 1234;
        settings.firmwareId = QByteArray::fromHex("0a0b0c0d");
        settings.jumpCount = 99;
        settings.metricUnits = metric;
        settings.climbBeeps = climbBeeps;
        settings.alarms = std::make_shared<AlarmList>();
        for (const Alarm &alarm : alarms) {
            settings.alarms->append(std::make_shared<const Alarm>(alarm));
        }
        return settings;
    };
    // As the link reports it: both sides, and where they differ slot by slot.
    const auto notKept = [](const DeviceSettings &sent, const DeviceSettings &held, bool wrongMac = false) {
        UploadOutcome outcome;
        outcome.kind = UploadOutcome::Kind::NotKept;
        outcome.portName = QStringLiteral("/dev/ttyUSB0");
        outcome.wrongMac = wrongMac;
        outcome.sent = sent;
        outcome.held = held;
        // Worked out from the two sides instead of written by hand, so the three fields cannot
        // contradict each other.
        outcome.differences = settingsDifferences(sent, held);
        return outcome;
    };
    // The numbers are altitude, tone, volume and, after the flag, the duration in milliseconds:
    // high reads "3000 m, 1.5 s, tone 3, volume 128". high and low differ in altitude alone,
    // middle from both in every number.
    const Alarm high{3000, 3, 128, true, 1500};
    const Alarm middle{2000, 2, 200, true, 1000};
    const Alarm low{1000, 3, 128, true, 1500};
    const QString headline = QStringLiteral("The altimeter did not keep the settings.\n");
    const QString lead = QStringLiteral("What the altimeter holds differs from what was sent:\n");
    const QString tryAgain = QStringLiteral("Your settings are still on screen: press Upload to try again.");

    // All three slots differ, yet both sides hold the same three alarms. The text then names none
    // of them and leaves out the lead line as well.
    QTest::newRow("a re-sorted list alone")
        << notKept(settings({high, middle, low}), settings({low, high, middle})) << headline + tryAgain;
    // The arrow runs from the value sent to the value held: climb beeps were sent On and are held
    // Off. The 2000 m alarm exists on both sides, so its tone is reported as a change and not as
    // one alarm removed and one added. The other two merely moved.
    QTest::newRow("a re-sorted list and one edited alarm names only that alarm")
        << notKept(settings({high, middle, low}, true, true),
                   settings({low, Alarm{2000, 5, 200, true, 1000}, high}, true, false))
        << headline + lead + "Climb Beeps: On → Off\nAlarm at 2000 m changed: tone 2 → 5\n" + tryAgain;
    // Altitudes use the unit of the settings sent, which is feet here, although the altimeter
    // answers with metric units on: 2000 m times 3.28 is 6560 ft.
    QTest::newRow("in feet, as the page showed them")
        << notKept(settings({high, middle}, false), settings({high}, true))
        << headline + lead + "Metric Units: Off → On\nAlarm removed: 6560 ft, 1.0 s, tone 2, volume 200\n" + tryAgain;
    QTest::newRow("an alarm the altimeter holds that was not sent")
        << notKept(settings({high}), settings({high, low}))
        << headline + lead + "Alarm added: 1000 m, 1.5 s, tone 3, volume 128\n" + tryAgain;
    // The lambda has no parameters for these three values, so they are set afterwards. Their lines
    // say "sent" and "holds" in words where the switches use an arrow.
    DeviceSettings other = settings({middle});
    other.serialNumber = 4321;
    other.firmwareId = QByteArray::fromHex("0a0b0c0e");
    other.jumpCount = 100;
    QTest::newRow("serial number, firmware and jump count still said")
        << notKept(settings({middle}), other)
        << headline + lead +
               "Serial Number: sent 1234; the altimeter holds 4321\nFirmware ID: sent 0A0B0C0D; the altimeter holds "
               "0A0B0C0E\nJump Count: sent 99; the altimeter holds 100\n" +
               tryAgain;
    // Two switches and three alarms make five differences. Four are written out, and the 1000 m
    // alarm is left to the count, which uses the singular for one.
    QTest::newRow("five differences")
        << notKept(settings({high, middle, low}, true, true), settings({}, false, false))
        << headline + lead +
               "Metric Units: On → Off\nClimb Beeps: On → Off\nAlarm removed: 3000 m, 1.5 s, tone 3, volume 128\n"
               "Alarm removed: 2000 m, 1.0 s, tone 2, volume 200\nand 1 more difference\n" +
               tryAgain;
    // Gives other a new list instead of editing its present one. The outcome of the serial number
    // row shares that list through its pointer and would change along with it.
    other.alarms = settings({Alarm{2500, 2, 200, true, 1000}}).alarms;
    other.climbBeeps = true;
    // Serial number, firmware, jump count and climb beeps take up the four lines. The alarms
    // removed at 2000 m and 1000 m and the one added at 2500 m are the 3 more.
    QTest::newRow("six differences")
        << notKept(settings({middle, low}), other)
        << headline + lead +
               "Serial Number: sent 1234; the altimeter holds 4321\nFirmware ID: sent 0A0B0C0D; the altimeter holds "
               "0A0B0C0E\nJump Count: sent 99; the altimeter holds 100\nClimb Beeps: Off → On\nand 3 more "
               "differences\n" +
               tryAgain;
    // The failed check is said in the opening line, and the differences still follow. Only the
    // duration differs, 1500 ms against 2000 ms.
    QTest::newRow("an answer that failed the authenticity check")
        << notKept(settings({high}), settings({Alarm{3000, 3, 128, true, 2000}}), true)
        << "The altimeter did not keep the settings. Its answer failed the authenticity check.\n" + lead +
               "Alarm at 3000 m changed: duration 1.5 s → 2.0 s\n" + tryAgain;
}

// Tests the wording alone, without a button pressed or a byte sent, so each text can be compared
// in full and not just in parts.
void TestHomePageUpload::shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent()
{
    QFETCH(UploadOutcome, outcome);
    QTEST(OutcomeWording::describe(outcome, OutcomeWording::Command::Upload), "status");
}

// The status tells the user what happened and what to do next. Port names, byte counts and key
// matters wait in the details.
void TestHomePageUpload::shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails_data()
{
    QTest::addColumn<UploadOutcome>("outcome");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("details");

    UploadOutcome cutShort;
    cutShort.kind = UploadOutcome::Kind::Unconfirmed;
    cutShort.portName = QStringLiteral("/dev/ttyUSB0");
    cutShort.message = QStringLiteral("The answer held 60 bytes; a settings frame has 157.");
    // The status calls this answer cut short without giving numbers. The message with its 60 and
    // 157 bytes goes to the details, after the port name.
    cutShort.answerBytes = 60;
    QTest::newRow("answer cut short") << cutShort
                                      << "The upload was sent, but it is not confirmed.\nThe altimeter's answer was "
                                         "cut short. To check what it holds, press Read the Altimeter Again."
                                      << "Port /dev/ttyUSB0: The answer held 60 bytes; a settings frame has 157.";
    // sent, held and differences are not filled in, so the status has a verdict but no list. No
    // message is set either: the sentence about the MAC comes from the wording itself.
    UploadOutcome wrongKey;
    wrongKey.kind = UploadOutcome::Kind::NotKept;
    wrongKey.portName = QStringLiteral("/dev/ttyUSB0");
    wrongKey.wrongMac = true;
    QTest::newRow("answer of another key")
        << wrongKey
        << "The altimeter did not keep the settings. Its answer failed the authenticity check.\nYour settings are "
           "still on screen: press Upload to try again."
        << "Port /dev/ttyUSB0: The answer's MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key "
           "when it is not set).";
    // A port name alone does not bring up details: this outcome has one, and its details are
    // empty. The status names all the states the altimeter may be in, because a cancelled upload
    // may have stopped at any point of the frame.
    UploadOutcome cancelled;
    cancelled.kind = UploadOutcome::Kind::Cancelled;
    cancelled.portName = QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("cancelled") << cancelled
                               << "The upload was cancelled, and the altimeter's port is closed. The altimeter may "
                                  "hold the new settings, its old ones, or part of a frame.\nPress Upload to send your "
                                  "settings again: it opens the port afresh. Your settings stay on screen."
                               << QString();
}

void TestHomePageUpload::shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails()
{
    QFETCH(UploadOutcome, outcome);
    QTEST(OutcomeWording::describe(outcome, OutcomeWording::Command::Upload), "status");
    QTEST(OutcomeWording::detailsOf(outcome, OutcomeWording::Command::Upload), "details");
}

// The confirmation stands as long as the screen shows what was uploaded. Selecting a row changes
// no setting, so the line stays. Sorting changes the order of the slots, and with it the frame, so
// the line goes.
void TestHomePageUpload::shouldDropTheConfirmationOnceTheScreenDiffers()
{
    connectAndOpen(Behaviour::Altimeter);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QCOMPARE(uploadStatus(), QStringLiteral("Upload checked: the settings are on the altimeter."));

    clickRow(0);
    QVERIFY(find<QLabel>("uploadStatus")->isVisible());
    clickHeader(AlarmTableModel::AltitudeColumn);
    QVERIFY(!find<QLabel>("uploadStatus")->isVisible());
}

// The stalled write keeps the upload from finishing, so the busy state lasts until the test
// cancels it.
void TestHomePageUpload::shouldShowANamedBusyBarWhileTheAltimeterWorks()
{
    connectAndOpen(Behaviour::StallsWrites);
    auto *busy = find<QProgressBar>("busyIndicator");
    QVERIFY(!busy->isVisible());

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    QTRY_VERIFY(busy->isVisible());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(busy);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Working with the altimeter"));
    // It moves, rather than standing still at a share of the way.
    QCOMPARE(busy->maximum(), 0);
    // Once offered, Cancel stands under the middle column of the buttons, level with the bar.
    auto *cancel = find<QPushButton>("cancelExchangeButton");
    QTRY_VERIFY(cancel->isVisible());
    // Positions of widgets with different parents cannot be compared directly, so each centre is
    // mapped into the page's coordinates.
    const auto centreOf = [this](QWidget *widget) {
        return widget->mapTo(m_page.get(), widget->rect().center());
    };
    QCOMPARE(centreOf(cancel).x(), centreOf(find<QPushButton>("editButton")).x());
    QCOMPARE(cancel->width(), find<QPushButton>("editButton")->width());
    // One pixel is allowed because QRect::center() rounds to whole pixels: an even and an odd
    // height can differ by that much and still be level.
    QVERIFY(std::abs(centreOf(cancel).y() - centreOf(busy).y()) <= 1);

    // Cancels through the runner and not through the button. The runner may need a moment to stop,
    // hence the wait; after it both the bar and the button must be gone.
    m_runner->cancel();
    QTRY_VERIFY(!m_runner->isBusy());
    QVERIFY(!busy->isVisible());
    QVERIFY(!cancel->isVisible());
}

// Done is kept for a plain success. An upload that was sent but not confirmed is marked NotDone,
// like one that failed outright.
void TestHomePageUpload::shouldMarkEachOutcomeWithItsKind_data()
{
    using Mark = UploadStatus::Mark;
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("exchange");
    QTest::addColumn<int>("mark");
    QTest::newRow("upload confirmed") << Behaviour::Altimeter << "upload" << int(Mark::Done);
    QTest::newRow("upload not kept") << Behaviour::KeepsOldSettings << "upload" << int(Mark::NotDone);
    QTest::newRow("upload unconfirmed") << Behaviour::SilentAfterUpload << "upload" << int(Mark::NotDone);
    QTest::newRow("upload failed") << Behaviour::FailingWrite << "upload" << int(Mark::NotDone);
    QTest::newRow("test tone sent") << Behaviour::Altimeter << "test" << int(Mark::Done);
    QTest::newRow("test tone not sent") << Behaviour::FailingWrite << "test" << int(Mark::NotDone);
    QTest::newRow("read") << Behaviour::Altimeter << "read" << int(Mark::Done);
    QTest::newRow("read failed") << Behaviour::UnpluggedAfterConnect << "read" << int(Mark::NotDone);
}

// Runs one of three exchanges, upload, test tone or read, and then compares the mark in the same
// way for each of them.
void TestHomePageUpload::shouldMarkEachOutcomeWithItsKind()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QString, exchange);
    QFETCH(int, mark);
    connectAndOpen(behaviour);
    if (exchange == QLatin1String("upload")) {
        // Sorted, so that an altimeter that keeps its old settings holds something else than the screen.
        clickHeader(AlarmTableModel::AltitudeColumn);
        QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    } else if (exchange == QLatin1String("test")) {
        // Its line under the open editor: a tone sent goes from it once the editor closes.
        auto *editor = openFrom<AlarmDetails>("newButton");
        QTest::mouseClick(editor->findChild<QPushButton *>("testButton"), Qt::LeftButton);
    } else {
        // Called on the page directly, without a button. With an altimeter unplugged after
        // connecting, this read is the one that has to be marked NotDone.
        m_page->readTheAltimeterAgain();
    }
    const QString text = uploadStatus();
    QVERIFY(!text.isEmpty());
    auto *status = find<UploadStatus>("uploadStatus");
    QCOMPARE(int(status->mark()), mark);

    // Drawn beside the words: the same words without a mark look different.
    const QImage marked = status->grab().toImage();
    // Puts the same words back without a mark, so a changed picture cannot come from the text.
    // grab() renders the widget itself and not the screen, so an editor lying over it does not
    // matter.
    status->showProgress(text);
    QCOMPARE(status->mark(), UploadStatus::Mark::None);
    QVERIFY(status->grab().toImage() != marked);
}

// The .moc file included below is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestHomePageUpload)
#include "tst_homepageupload.moc"
