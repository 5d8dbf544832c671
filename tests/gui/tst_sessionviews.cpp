/*
 * Puts the alarm page through edits, uploads, undo and failures, and checks that what it says
 * agrees with what is known of the altimeter. connectTo() gives the simulated altimeter alarms at
 * 1200, 2000 and 900 m and connects; the helpers then click and type as a user would, and the
 * checks read the marks, the status line, the questions and the review. Three states matter: the
 * screen matches the altimeter, it differs from it, or its contents are uncertain after an
 * unconfirmed upload. The simulator brings about the failures by failing a call, stalling writes
 * or pulling the cable.
 */
#include "core/savedSettings.h"
#include "findChild.h"
#include "gui/link/altimeterSession.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "gui/pages/reviewChangesDialog.h"
#include "gui/widgets/alarmDetails.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>

using Behaviour = SimulatorControl::Behaviour;

namespace {

const QString altimeter = QStringLiteral("/dev/ttyUSB0");

} // namespace

// Every mark, line, question and review of the window against what the session knows of the simulated altimeter.
class TestSessionViews : public WindowFixture
{
    Q_OBJECT

private slots:
    // Hides the fixture's init(), and Qt Test calls it before each test and each data row.
    void init();
    void shouldSayWhatIsUncertainAndSettleItByReadingTheAltimeterAgain();
    void shouldReviewOnlyAlarmsThatKeptTheirAltitudeAsChanged_data();
    void shouldReviewOnlyAlarmsThatKeptTheirAltitudeAsChanged();
    void shouldSayOnlyWhatIsTrueNow();
    void shouldKeepTheSortArrowWithEachStep();
    void shouldSayWhatAStalledTestsCancelStops();
    void shouldCloseTheQuestionOnceItsExchangeEnded_data();
    void shouldCloseTheQuestionOnceItsExchangeEnded();

private:
    void connectTo(Behaviour behaviour);
    [[nodiscard]] HomePage *page() const { return m_window->findChild<HomePage *>(); }
    [[nodiscard]] QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    [[nodiscard]] QList<std::int64_t> altitudes() const;
    [[nodiscard]] QSet<int> markedRows() const;
    void clickRow(std::int64_t altitude);
    void clickAltitudeHeader();
    void saveInEditor(const char *button, const QString &altitude);
    void openFile(const QList<std::int64_t> &alarms);
    [[nodiscard]] ReviewChangesDialog *openReview();
};

void TestSessionViews::init()
{
    // Key presses and focus depend on an active window, so the fixture is told to wait for that.
    WindowFixture::init(WaitUntil::Active);
}

void TestSessionViews::connectTo(Behaviour behaviour)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(altimeter, behaviour);
    // 1200, 2000, 900 is neither rising nor falling, so the table starts without a sort arrow, and
    // this order can be told from a sorted one.
    port.settings = TestMessage::settingsMessage(TestMessage::Header{}, TestMessage::altitudes({1200, 2000, 900}));
    setPorts({port});
    connectAndWait();
}

QList<std::int64_t> TestSessionViews::altitudes() const
{
    QList<std::int64_t> shown;
    for (const AlarmPtr &alarm : *m_alarms->alarms()) {
        shown << alarm->altitude;
    }
    return shown;
}

QSet<int> TestSessionViews::markedRows() const
{
    QSet<int> rows;
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!model->data(model->index(row, AlarmTableModel::AltitudeColumn), Qt::DecorationRole).isNull()) {
            rows.insert(row);
        }
    }
    return rows;
}

void TestSessionViews::clickRow(std::int64_t altitude)
{
    auto *table = find<QTableView>("alarmTable");
    // The row in the table is taken to be the alarm's index in the provider's list. indexOf()
    // gives -1 for an altitude that is not there, and the check then leaves this helper only; the
    // test that called it goes on, already marked as failed.
    const int row = int(altitudes().indexOf(altitude));
    QVERIFY(row >= 0);
    // visualRect() counts in the viewport's coordinates, so the click goes to the viewport and not
    // to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, AlarmTableModel::AltitudeColumn)).center());
}

void TestSessionViews::clickAltitudeHeader()
{
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    // Twenty pixels in from its left end, the click lands inside the section, clear of the edge
    // where a header takes a press for resizing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10));
}

void TestSessionViews::saveInEditor(const char *button, const QString &altitude)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    AlarmDetails *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<AlarmDetails *>()) && editor->isVisible());
    findChildNamed<QLineEdit>(editor, "altitudeField")->setText(altitude);
    QTest::mouseClick(findChildNamed<QPushButton>(editor, "saveButton"), Qt::LeftButton);
    // Waits for the editor to be gone, or the next step's search could find the old one.
    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
}

void TestSessionViews::openFile(const QList<std::int64_t> &alarms)
{
    // Starts from the settings on screen, so that a file differs from them in its alarms alone.
    SavedSettings saved = SavedSettings::fromDeviceSettings(*m_alarms->deviceSettings(), QDateTime::currentDateTime());
    saved.alarms.clear();
    for (const std::int64_t altitude : alarms) {
        // The same values as the altimeter's alarms at 1200 and 900 m have in the review test, so
        // a file with those altitudes changes nothing about them; 1500 against 2500 makes the one
        // at 2000 m differ.
        saved.alarms.append(Alarm{altitude, 3, 128, true, 1500});
    }
    // Handed straight to the page, so no file dialog opens and no file is read.
    page()->applyOpenedFile(saved, QStringLiteral("canopy.json"));
}

ReviewChangesDialog *TestSessionViews::openReview()
{
    action("reviewChangesAction")->trigger();
    ReviewChangesDialog *review = nullptr;
    // QTRY_VERIFY leaves by a bare return, which a function with a result cannot use. qFatal()
    // ends the whole program instead, so a caller never gets null.
    if (!QTest::qWaitFor([this, &review]() {
            return (review = m_window->findChild<ReviewChangesDialog *>()) && review->isVisible();
        })) {
        qFatal("no review opened");
    }
    return review;
}

// Goes from a known state to an uncertain one and back: a change, an upload whose confirmation
// fails, then a reading of the altimeter. The page has to drop its claims in the middle and take
// them up again at the end.
void TestSessionViews::shouldSayWhatIsUncertainAndSettleItByReadingTheAltimeterAgain()
{
    connectTo(Behaviour::Altimeter);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QVERIFY(find<QLabel>("climbBeepsMark")->isVisible());
    // Everything is written, then the port dies before the altimeter can confirm it.
    m_simulator.failCall(QStringLiteral("sp_output_waiting"), 1, EIO);

    uploadAndWait();

    QVERIFY(m_window->session().isUncertain());
    QVERIFY2(statusText().endsWith(QStringLiteral("The altimeter may hold your new settings, its old ones or part of "
                                                  "them: upload again, or read the altimeter again, before you jump.")),
             qPrintable(statusText()));
    // Nothing claims what it holds: no mark, no count of changes, no way back to settings it may no longer hold.
    QVERIFY(!find<QLabel>("climbBeepsMark")->isVisible());
    QVERIFY(markedRows().isEmpty());
    QVERIFY(!find<QPushButton>("unsentChangesLine")->isVisible());
    QVERIFY(!action("revertAction")->isEnabled());
    QVERIFY(find<QPushButton>("uploadButton")->isDefault());
    // Not knowing counts as unsent: otherwise the page could be left without a question while the
    // altimeter's contents are in doubt.
    QVERIFY(m_window->hasUnsentChanges());
    ReviewChangesDialog *review = openReview();
    QVERIFY(findChildNamed<QLabel>(review, "reviewLead")->text().endsWith(QLatin1String("before you jump.")));
    QVERIFY(!findChildNamed<QTableWidget>(review, "reviewTable")->isVisible());
    QVERIFY(findChildNamed<QPushButton>(review, "reviewUploadButton")->isEnabled());
    QTest::mouseClick(findChildNamed<QPushButton>(review, "closeButton"), Qt::LeftButton);
    QTRY_VERIFY(!review->isVisible());
    // The question before going back claims no more than the line does: the changes may be on it already.
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QMessageBox *leave = nullptr;
    QTRY_VERIFY((leave = m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox"))) && leave->isVisible());
    QCOMPARE(leave->text(), QStringLiteral("Your changes may not be on the altimeter."));
    QTest::keyClick(leave, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));

    auto *readAgain = find<QPushButton>("readAgainButton");
    QVERIFY(readAgain->isVisible());
    QVERIFY(action("readAgainAction")->isEnabled());
    // The message the screen would send now, kept to show that reading the altimeter leaves the
    // screen alone.
    const QByteArray screen = m_alarms->createMessageFromSettings();
    QTest::mouseClick(readAgain, Qt::LeftButton);
    waitUntilIdle();

    // It stored the upload: the screen, left as it was, is what it holds.
    QCOMPARE(m_alarms->createMessageFromSettings(), screen);
    QVERIFY(!m_window->session().isUncertain());
    QVERIFY(!readAgain->isVisible());
    QCOMPARE(statusText(), QStringLiteral("The altimeter was read: it holds what the screen shows."));
    QVERIFY(!m_window->hasUnsentChanges());
    QVERIFY(!find<QPushButton>("uploadButton")->isDefault());
    // The marks follow what it is now known to hold.
    QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    // One change, not two: Climb Beeps was stored by the upload, so only the units now differ.
    QCOMPARE(find<QPushButton>("unsentChangesLine")->text(), QStringLiteral("1 change not on the altimeter yet"));
    QVERIFY(action("revertAction")->isEnabled());
    QVERIFY(!find<QLabel>("climbBeepsMark")->isVisible());
}

void TestSessionViews::shouldReviewOnlyAlarmsThatKeptTheirAltitudeAsChanged_data()
{
    // Steps: "sort", "new ALT", "edit ALT NEW", "delete ALT", "open ALT,ALT,...".
    QTest::addColumn<QStringList>("steps");
    // One per row: what the altimeter holds │ what Upload puts there, alarms by their altitude.
    QTest::addColumn<QStringList>("rows");
    // Two sorts leave the alarms in another order than 1200, 2000, 900, and order alone is no
    // change.
    QTest::newRow("a re-sort alone") << QStringList{"sort", "sort"} << QStringList{};
    QTest::newRow("an edit moves an alarm: one goes, another comes")
        << QStringList{"edit 900 950"} << QStringList{"No alarm | Alarm 950 m", "Alarm 900 m | No alarm"};
    // 900 is gone and 2500 is new. 950 came and went on screen without ever being uploaded, so it
    // has no row.
    QTest::newRow("edited, another added, the edited one deleted")
        << QStringList{"edit 900 950", "new 2500", "delete 950"}
        << QStringList{"No alarm | Alarm 2500 m", "Alarm 900 m | No alarm"};
    // Against 1200, 2000 and 900: 3000 and 1100 are new, 1200 is gone, 2000 differs in its values,
    // and 900 is equal, so it has no row. Altitude is what pairs two alarms, so one moved from
    // 1200 to 1100 takes two rows. The rows go from high to low.
    QTest::newRow("a file adds one and moves another")
        << QStringList{"open 3000,2000,1100,900"}
        << QStringList{"No alarm | Alarm 3000 m", "Alarm 2000 m | Alarm 2000 m", "Alarm 1200 m | No alarm",
                       "No alarm | Alarm 1100 m"};
    QTest::newRow("a file that changes an alarm at its altitude")
        << QStringList{"open 900,2000,1200"} << QStringList{"Alarm 2000 m | Alarm 2000 m"};
}

void TestSessionViews::shouldReviewOnlyAlarmsThatKeptTheirAltitudeAsChanged()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    // Each alarm as a file writes them, but the one at 2000 m, which sounds longer.
    SimulatorControl::Port port = SimulatorControl::zelkPort(altimeter, Behaviour::Altimeter);
    port.settings = TestMessage::settingsMessage(TestMessage::Header{}, {TestMessage::Slot{1200, 3, 128, 1500},
                                                                         TestMessage::Slot{2000, 3, 128, 2500},
                                                                         TestMessage::Slot{900, 3, 128, 1500}});
    setPorts({port});
    connectAndWait();
    // A step is a word and its values, split at spaces: "edit 900 950" clicks the row at 900 and
    // saves 950 in the editor. Whatever is none of the first four is taken for "open".
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("sort")) {
            clickAltitudeHeader();
        } else if (words[0] == QLatin1String("new")) {
            saveInEditor("newButton", words[1]);
        } else if (words[0] == QLatin1String("edit")) {
            clickRow(words[1].toLongLong());
            saveInEditor("editButton", words[2]);
        } else if (words[0] == QLatin1String("delete")) {
            clickRow(words[1].toLongLong());
            QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
        } else {
            QList<std::int64_t> alarms;
            for (const QString &altitude : words[1].split(QLatin1Char(','))) {
                alarms << altitude.toLongLong();
            }
            openFile(alarms);
        }
    }

    ReviewChangesDialog *review = openReview();
    auto *table = findChildNamed<QTableWidget>(review, "reviewTable");
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Only the part before the first comma is compared, which holds the altitude, so the other
        // values of an alarm play no part here.
        shown << table->item(row, 0)->text().section(QLatin1Char(','), 0, 0) + QStringLiteral(" | ") +
                     table->item(row, 1)->text().section(QLatin1Char(','), 0, 0);
    }
    QCOMPARE(shown, rows);
    QCOMPARE(table->isVisible(), !rows.isEmpty());
    // The line under Upload, the question before leaving and the review count alike.
    QCOMPARE(m_window->hasUnsentChanges(), !rows.isEmpty());
    QCOMPARE(find<QPushButton>("unsentChangesLine")->isVisible(), !rows.isEmpty());
    // The whole table fits the smallest window, in its own words for a screen reader as well.
    QVERIFY(review->frameGeometry().width() <= 960);
    QVERIFY(review->frameGeometry().height() <= 540);
    QCOMPARE(table->accessibleDescription().isEmpty(), rows.isEmpty());
    // One line for each row: four rows have three line breaks. No rows would give -1, which max()
    // lifts to 0; its type is spelt out because the literal 0 is an int and the size is not.
    QCOMPARE(table->accessibleDescription().count(QLatin1Char('\n')), std::max<qsizetype>(0, rows.size() - 1));
    QTest::mouseClick(findChildNamed<QPushButton>(review, "closeButton"), Qt::LeftButton);
}

void TestSessionViews::shouldSayOnlyWhatIsTrueNow()
{
    connectTo(Behaviour::Altimeter);
    saveInEditor("newButton", QStringLiteral("3000"));
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    action("undoAction")->trigger();
    // The new alarm at 3000 m is still pending after the first undo, so the line says what was
    // undone; the second undo takes that alarm away too.
    QVERIFY2(statusText().startsWith(QStringLiteral("Undone: Climb Beeps On.")), qPrintable(statusText()));
    action("undoAction")->trigger();
    // Back to what the altimeter holds: nothing is pending.
    QCOMPARE(statusText(), QStringLiteral("The screen matches the altimeter again."));

    page()->showSaved(QStringLiteral("/home/jumper/altimeter-0.json"));
    QVERIFY(statusText().startsWith(QStringLiteral("Settings saved to")));
    openFile({1500, 900});
    QCOMPARE(statusText(), QStringLiteral("Opened canopy.json: its settings are on screen. Press Upload to send them "
                                          "to the altimeter."));

    action("revertAction")->trigger();
    QCOMPARE(statusText(), QStringLiteral("The screen matches the altimeter again."));
    // Once the screen changes, that is no longer so, and the line goes.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QCOMPARE(statusText(), QString());
}

void TestSessionViews::shouldKeepTheSortArrowWithEachStep()
{
    connectTo(Behaviour::Altimeter);
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    // The altitude column alone can carry the arrow here; an indicator on any other section counts
    // as none.
    const auto arrow = [header]() -> QString {
        if (header->sortIndicatorSection() != AlarmTableModel::AltitudeColumn) {
            return QStringLiteral("none");
        }
        return header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("up") : QStringLiteral("down");
    };
    QCOMPARE(arrow(), QStringLiteral("none"));

    saveInEditor("newButton", QStringLiteral("3000"));
    QCOMPARE(altitudes(), (QList<std::int64_t>{3000, 2000, 1200, 900}));
    QCOMPARE(arrow(), QStringLiteral("down"));
    // A click on the header only turns the order round and is no step of its own: the single undo
    // below takes back the new alarm, and with it the sort.
    clickAltitudeHeader();
    QCOMPARE(arrow(), QStringLiteral("up"));

    action("undoAction")->trigger();
    // The altimeter's own order, which claims none.
    QCOMPARE(altitudes(), (QList<std::int64_t>{1200, 2000, 900}));
    QCOMPARE(arrow(), QStringLiteral("none"));
    action("redoAction")->trigger();
    QCOMPARE(altitudes(), (QList<std::int64_t>{3000, 2000, 1200, 900}));
    // Redo brings back the order the step had when it was made, high to low, and not the low to
    // high that stood before the undo.
    QCOMPARE(arrow(), QStringLiteral("down"));
}

void TestSessionViews::shouldSayWhatAStalledTestsCancelStops()
{
    connectTo(Behaviour::StallsWrites);
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    AlarmDetails *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<AlarmDetails *>()) && editor->isVisible());
    QTest::mouseClick(findChildNamed<QPushButton>(editor, "testButton"), Qt::LeftButton);
    // Escape closes the editor while the tone is still held in its write; the exchange goes on
    // without it, as isBusy() shows.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
    QVERIFY(runner()->isBusy());
    // What the editor said goes with it; the page's line takes it over at once, not only once Cancel is offered.
    QCOMPARE(statusText(), QStringLiteral("Sending the test tone…"));

    // The tone never left: nothing is playing.
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    // The press starts no upload: the line says what still holds the link and asks for another
    // press.
    QCOMPARE(statusText(), QStringLiteral("A test tone is still being sent to the altimeter. Press Upload again once "
                                          "it has ended."));
    auto *cancel = find<QPushButton>("cancelExchangeButton");
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 10000);
    QCOMPARE(statusText(), QStringLiteral("The test tone has not reached the altimeter yet. Cancel stops sending it "
                                          "and closes the altimeter's port."));
    QCOMPARE(cancel->toolTip(), QStringLiteral("Stop sending the test tone and close the altimeter's port"));

    QTest::mouseClick(cancel, Qt::LeftButton);
    waitUntilIdle();
    QVERIFY2(statusText().startsWith(QStringLiteral("The test tone was cancelled")), qPrintable(statusText()));
}

void TestSessionViews::shouldCloseTheQuestionOnceItsExchangeEnded_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("thenAsked"); // the question that takes its place; empty: none
    QTest::newRow("nothing changed on screen") << false << QString();
    QTest::newRow("changes on screen") << true << QStringLiteral("leaveChangesBox");
}

void TestSessionViews::shouldCloseTheQuestionOnceItsExchangeEnded()
{
    QFETCH(bool, changed);
    QFETCH(QString, thenAsked);
    connectTo(Behaviour::StallsWrites);
    if (changed) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    }
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    // The box may be deleted once the exchange ends. A QPointer then turns null where a plain
    // pointer would dangle, and the check after waitUntilIdle() takes null for closed.
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("leaveDuringExchangeBox"))) &&
                box->isVisible());

    // The cable is pulled: the upload ends, and "under way" is no longer so.
    m_simulator.unplug(altimeter);
    waitUntilIdle();

    QTRY_VERIFY(!box || !box->isVisible());
    // The question closing by itself must not count as an answer: the page is still there.
    QCOMPARE(m_window->depth(), 2);
    if (thenAsked.isEmpty()) {
        QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
    } else {
        QMessageBox *next = nullptr;
        QTRY_VERIFY((next = m_window->findChild<QMessageBox *>(thenAsked)) && next->isVisible());
        next->reject();
    }
}

QTEST_MAIN(TestSessionViews)
#include "tst_sessionviews.moc"
