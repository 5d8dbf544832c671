/*
 * Drives the alarm page against a simulated altimeter and checks undo, redo and revert, the marks
 * on changes that are not uploaded yet, and the dialogs that offer an upload. Before each test,
 * init opens the window and connects to a port that holds alarms at 1200, 2000 and 900 m; row
 * numbers in the tests count in that order until a save or a header click sorts the list. The
 * tests act through clicks, keys and actions found by object name, then compare snapshots read
 * from the alarm provider. Going back to the connect page with unsent changes raises a question,
 * so a test that reconnects must first upload or have changed nothing.
 */
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "findChild.h"
#include "gui/link/linkRunner.h"
#include "gui/pages/homepage.h"
#include "gui/pages/reviewChangesDialog.h"
#include "gui/widgets/alarmDetails.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using Behaviour = SimulatorControl::Behaviour;

namespace {

const QString altimeter = QStringLiteral("/dev/ttyUSB0");

// What the page shows that a change can touch: the three options and the alarms in list order.
struct Shown
{
    // The values here only fill a Shown until TestHistory::shown() writes the fields from the
    // provider; they say nothing about what an altimeter holds.
    bool metric = true;
    bool climb = false;
    bool high = false;
    QList<std::int64_t> altitudes;
    // An index into altitudes, not an altitude, and empty when no alarm is selected. A sort can
    // therefore change it while the same alarm stays selected.
    std::optional<std::int64_t> selected;

    // QCOMPARE needs this operator. The selection counts too, so a test in which undo or redo
    // leaves another selection has to set that field in its expected value before comparing.
    bool operator==(const Shown &other) const
    {
        return metric == other.metric && climb == other.climb && high == other.high && altitudes == other.altitudes &&
               selected == other.selected;
    }
};

// QCOMPARE finds this overload through the namespace of Shown and prints both sides with it when
// they differ, so it has to stay in the same namespace as the struct. The caller frees the result
// with delete[], which fits what QTest::toString allocates.
char *toString(const Shown &shown)
{
    QStringList altitudes;
    for (const std::int64_t altitude : shown.altitudes) {
        altitudes << QString::number(altitude);
    }
    // Right after the connect this reads like "metric 1, climb 0, high 0, [1200 2000 900],
    // selected none". The last two strings go in through one arg call, so neither is searched for
    // place markers of the other.
    return QTest::toString(QStringLiteral("metric %1, climb %2, high %3, [%4], selected %5")
                               .arg(shown.metric)
                               .arg(shown.climb)
                               .arg(shown.high)
                               .arg(altitudes.join(QLatin1Char(' ')),
                                    shown.selected ? QString::number(*shown.selected) : QStringLiteral("none")));
}

} // namespace

// Every change the page makes is one step that Ctrl+Z takes back and Ctrl+Shift+Z or Ctrl+Y does again; what the
// altimeter does not hold is marked until it does; the questions before leaving offer Upload.
class TestHistory : public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void shouldSayWhatEachOptionIsAndWhetherItIsUploaded_data();
    void shouldSayWhatEachOptionIsAndWhetherItIsUploaded();

    void shouldUndoAndRedoEveryChangeAsOneStep_data();
    void shouldUndoAndRedoEveryChangeAsOneStep();
    void shouldStartANewHistoryAtEachConnect();
    void shouldMarkWhatTheAltimeterDoesNotHoldUntilItDoes();
    void shouldRevertToTheAltimetersSettingsAsOneStep();
    void shouldReviewTheChangesAndUploadFromThere();
    void shouldUploadFromTheQuestionAndGoOnOnlyOnceConfirmed_data();
    void shouldUploadFromTheQuestionAndGoOnOnlyOnceConfirmed();

private:
    void connectTo(Behaviour behaviour = Behaviour::Altimeter);
    [[nodiscard]] Shown shown() const;
    [[nodiscard]] QAction *action(const char *name) const;
    void clickRow(int row);
    // Opens the editor with New or Edit, types the altitude and saves.
    void saveInEditor(const char *button, const QString &altitude);
    [[nodiscard]] QSet<int> markedRows() const;
};

// QTest runs this before every test function and again before every data row, so no row inherits
// the history or the altimeter contents of the one before.
void TestHistory::init()
{
    // The window has to be active, not just exposed: the tests send Ctrl+Z and the redo keys to
    // it, and shortcuts of an inactive window do not fire.
    WindowFixture::init(WaitUntil::Active);
    connectTo();
}

// Sets up one simulated port with the given behaviour and opens the alarm page on it. A test that
// wants another behaviour calls this a second time, after going back to the connect page.
void TestHistory::connectTo(Behaviour behaviour)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(altimeter, behaviour);
    // The altitudes are sorted neither way, so a sort shows in the list: highest first gives 2000,
    // 1200, 900 and lowest first 900, 1200, 2000.
    port.settings = TestMessage::settingsMessage(TestMessage::Header{}, TestMessage::altitudes({1200, 2000, 900}));
    setPorts({port});
    connectAndWait();
}

// Reads the provider and not the widgets. It dereferences the settings and the alarm list, so it
// may only run after a connect. That the table shows the same list needs a check of its own, such
// as the row count at the end of the undo test.
Shown TestHistory::shown() const
{
    Shown shown;
    const auto settings = m_alarms->deviceSettings();
    shown.metric = settings->metricUnits;
    shown.climb = settings->climbBeeps;
    shown.high = settings->hardDeckSpeedHigh;
    for (const AlarmPtr &alarm : *m_alarms->alarms()) {
        shown.altitudes << alarm->altitude;
    }
    shown.selected = m_alarms->selectedAlarmIndex();
    return shown;
}

// Gives null for a name that no action carries, so the names used in the tests must match the
// object names set on the window's actions.
QAction *TestHistory::action(const char *name) const
{
    return m_window->findChild<QAction *>(QLatin1String(name));
}

// Clicks the middle of the altitude cell, column 1. visualRect answers in viewport coordinates,
// and the viewport is the widget that takes a view's mouse events, so both have to be used
// together.
void TestHistory::clickRow(int row)
{
    auto *table = find<QTableView>("alarmTable");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
}

// A check that fails in here leaves only this helper; the test that called it goes on with its
// next line.
void TestHistory::saveInEditor(const char *button, const QString &altitude)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    AlarmDetails *editor = nullptr;
    // The macro evaluates its expression again until it holds, so the editor is looked up afresh
    // on each try and the pointer is set once the loop ends well.
    QTRY_VERIFY((editor = m_window->findChild<AlarmDetails *>()) && editor->isVisible());
    findChildNamed<QLineEdit>(editor, "altitudeField")->setText(altitude);
    QTest::mouseClick(findChildNamed<QPushButton>(editor, "saveButton"), Qt::LeftButton);
    // Waits until the editor object is gone, not merely hidden. The local pointer must not be used
    // after this line.
    QTRY_VERIFY(!m_window->findChild<AlarmDetails *>());
    // The keys that follow go to the window again.
    m_window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
}

// Gives the rows whose altitude cell carries a decoration, the sign for an alarm the altimeter
// does not hold.
QSet<int> TestHistory::markedRows() const
{
    QSet<int> rows;
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex altitude = model->index(row, 1);
        if (!model->data(altitude, Qt::DecorationRole).isNull()) {
            // Named for a screen reader as well as drawn.
            if (model->data(altitude, Qt::AccessibleDescriptionRole).toString().isEmpty()) {
                // No table has a row -1, so a mark without a description fails the comparison in
                // the caller, whether that expects some rows or none.
                return {-1};
            }
            rows.insert(row);
        }
    }
    return rows;
}

void TestHistory::shouldUndoAndRedoEveryChangeAsOneStep_data()
{
    // The column names must match the names and types in the QFETCH lines of the test. The undo
    // text names an edited alarm by the altitude it had before the edit.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<std::optional<std::int64_t>>("selectedAfterUndo");
    QTest::addColumn<std::optional<std::int64_t>>("selectedAfterRedo");
    // Undoing New leaves nothing selected although row 0 was selected before it. Redoing it gives
    // 1: with 1500 added and sorted highest first, the list is 2000, 1500, 1200, 900.
    const std::optional<std::int64_t> none;
    // The list is 1200, 2000, 900 in slot order; row 0 (1200 m) is selected before each change.
    QTest::newRow("new") << "new"
                         << "Undo New Alarm 1500 m" << none << std::optional<std::int64_t>(1);
    // The test turns 1200 into 1300. Sorted on saving, the list is 2000, 1300, 900, so the redone
    // alarm is at index 1; undone, the alarm is back at index 0 of 1200, 2000, 900.
    QTest::newRow("edit") << "edit"
                          << "Undo Edit Alarm 1200 m" << std::optional<std::int64_t>(0)
                          << std::optional<std::int64_t>(1);
    // Undo brings the alarm back together with its selection; redo takes it away again and leaves
    // no selection, as a plain delete does.
    QTest::newRow("delete") << "delete"
                            << "Undo Delete Alarm 1200 m" << std::optional<std::int64_t>(0) << none;
    // The three options do not touch the list, so index 0 stays selected throughout. The texts
    // name the new state: metric units start on, so the change reads "Off".
    QTest::newRow("metric units") << "metric"
                                  << "Undo Metric Units Off" << std::optional<std::int64_t>(0)
                                  << std::optional<std::int64_t>(0);
    QTest::newRow("climb beeps") << "climb"
                                 << "Undo Climb Beeps On" << std::optional<std::int64_t>(0)
                                 << std::optional<std::int64_t>(0);
    QTest::newRow("hard deck speed") << "speed"
                                     << "Undo Hard Deck Speed High" << std::optional<std::int64_t>(0)
                                     << std::optional<std::int64_t>(0);
}

void TestHistory::shouldUndoAndRedoEveryChangeAsOneStep()
{
    QFETCH(QString, change);
    QFETCH(QString, undoText);
    QFETCH(std::optional<std::int64_t>, selectedAfterUndo);
    QFETCH(std::optional<std::int64_t>, selectedAfterRedo);
    clickRow(0);
    // Checked after the click on row 0: choosing a row is not a change that undo can take back.
    QVERIFY(!action("undoAction")->isEnabled());
    const Shown before = shown();

    if (change == QLatin1String("new")) {
        saveInEditor("newButton", QStringLiteral("1500"));
    } else if (change == QLatin1String("edit")) {
        saveInEditor("editButton", QStringLiteral("1300"));
    } else if (change == QLatin1String("delete")) {
        QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    } else if (change == QLatin1String("metric")) {
        QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    } else if (change == QLatin1String("climb")) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    } else {
        // The combo box starts at Low, and Down steps to High without opening the list.
        auto *speed = find<QComboBox>("hardDeckSpeedCombo");
        speed->setFocus();
        QTest::keyClick(speed, Qt::Key_Down);
    }
    const Shown after = shown();
    // Without this check, a change that did nothing would still pass the undo comparison below.
    QVERIFY(!(after == before));
    QCOMPARE(action("undoAction")->text(), undoText);

    // From the keyboard alone: Ctrl+Z, then each of the two redo keys.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo must restore the options and the list exactly as they were; the selection is the one
    // part that may differ, and the data row says how.
    Shown undone = before;
    undone.selected = selectedAfterUndo;
    QCOMPARE(shown(), undone);
    // One undo empties the history, which shows that the change was a single step even where it
    // altered the list, its order and the selection together.
    QVERIFY(!action("undoAction")->isEnabled());
    // replace works in place, so it runs on a copy of the fetched text.
    QCOMPARE(action("redoAction")->text(), QString(undoText).replace(QLatin1String("Undo"), QLatin1String("Redo")));

    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Redo has to reproduce the list as it stood after the change, including the order the save
    // gave it, not just apply the edit again.
    Shown redone = after;
    redone.selected = selectedAfterRedo;
    QCOMPARE(shown(), redone);
    // Redo has used up its step by now; this undo gives Ctrl+Y something to do again.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown(), redone);
    // The row on screen follows the state put back.
    QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), redone.altitudes.size());
}

void TestHistory::shouldStartANewHistoryAtEachConnect()
{
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    QVERIFY(action("undoAction")->isEnabled());
    // Uploading first means no change is left unsent, so Back returns straight to the connect page
    // instead of asking.
    uploadAndWait();
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    // Depth 1 is the connect page alone; the open alarm page makes it 2.
    QTRY_COMPARE(m_window->depth(), 1);

    connectAndWait();

    // The change made before the upload would still be undoable on the old page. A connect reads
    // new settings, and steps recorded against the earlier ones must not reach them.
    QVERIFY(!action("undoAction")->isEnabled());
    QVERIFY(!action("redoAction")->isEnabled());
}

void TestHistory::shouldSayWhatEachOptionIsAndWhetherItIsUploaded_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("meaning"); // words the tooltip and the description must hold
    QTest::newRow("metric units") << "metricUnitsSwitch"
                                  << "metres";
    QTest::newRow("climb beeps") << "climbBeepsSwitch"
                                 << "climb beeps";
    QTest::newRow("hard deck speed") << "hardDeckSpeedCombo"
                                     << "Low or High";
}

void TestHistory::shouldSayWhatEachOptionIsAndWhetherItIsUploaded()
{
    QFETCH(QString, control);
    QFETCH(QString, meaning);
    // Looked up as a plain QWidget because the rows name both switches and a combo box; only the
    // way to change them, below, depends on the type.
    auto *option = m_window->findChild<QWidget *>(control);
    QVERIFY(option);
    const QString changed = QStringLiteral("Changed, not on the altimeter yet");

    QVERIFY2(option->toolTip().contains(meaning, Qt::CaseInsensitive), qPrintable(option->toolTip()));
    // While nothing is changed, the accessible description is the tooltip and nothing more; that
    // is the state the undo at the end must restore.
    QCOMPARE(option->accessibleDescription(), option->toolTip());

    // A change keeps the explanation and adds that the altimeter lacks it; its undo takes only that away.
    option->setFocus(Qt::TabFocusReason);
    // Space flips a switch, whereas a combo box takes Down to move to its next item.
    if (qobject_cast<QComboBox *>(option)) {
        QTest::keyClick(option, Qt::Key_Down);
    } else {
        QTest::keyClick(option, Qt::Key_Space);
    }
    QVERIFY2(option->accessibleDescription().startsWith(option->toolTip()),
             qPrintable(option->accessibleDescription()));
    QVERIFY(option->accessibleDescription().endsWith(changed));
    // Plays the platform's undo keys on the option itself, so undo has to work while the changed
    // control has the focus.
    QTest::keySequence(option, QKeySequence::Undo);
    QCOMPARE(option->accessibleDescription(), option->toolTip());
}

void TestHistory::shouldMarkWhatTheAltimeterDoesNotHoldUntilItDoes()
{
    auto *line = find<QPushButton>("unsentChangesLine");
    auto *climbMark = find<QLabel>("climbBeepsMark");
    auto *upload = find<QPushButton>("uploadButton");
    // Kept to show later that the button stays where it is when the line about unsent changes
    // appears.
    const QRect uploadPlace = upload->geometry();
    QVERIFY(!line->isVisible());
    QVERIFY(!climbMark->isVisible());
    QVERIFY(markedRows().isEmpty());

    // Two changes of different kinds: an option, which has a mark of its own, and an alarm, which
    // is marked in its table row.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    clickRow(1);
    saveInEditor("editButton", QStringLiteral("2100"));

    // The save sorts the list, so a row has to be found by its altitude and not by the number that
    // was clicked.
    const auto rowOf = [this](std::int64_t altitude) {
        return static_cast<int>(shown().altitudes.indexOf(altitude));
    };
    // Sorted highest first the list is 2100, 1200, 900, so the one marked row is 0. The 2000 m
    // alarm that went has no row left to carry a mark, though the line below counts it.
    QCOMPARE(markedRows(), QSet<int>{rowOf(2100)});
    QVERIFY(climbMark->isVisible());
    QCOMPARE(climbMark->accessibleName(), QStringLiteral("Changed, not on the altimeter yet"));
    QVERIFY(!find<QLabel>("metricUnitsMark")->isVisible());
    // The count of three is one for Climb Beeps and two for the edited alarm.
    QVERIFY(line->isVisible());
    // An alarm at another altitude is another alarm: the one at 2000 m went, the one at 2100 m came.
    QCOMPARE(line->text(), QStringLiteral("3 changes not on the altimeter yet"));
    // Upload becomes the default button while something is unsent and stops being so once the
    // altimeter holds it all; its text and place do not change.
    QVERIFY(upload->isDefault());
    QCOMPARE(upload->text(), QStringLiteral("Upload"));
    QCOMPARE(upload->geometry(), uploadPlace);

    uploadAndWait();
    QVERIFY(!line->isVisible());
    QVERIFY(!climbMark->isVisible());
    QVERIFY(markedRows().isEmpty());
    QVERIFY(!upload->isDefault());

    // Undone after the upload, the change is unsent again, and the page says so.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    // The altimeter now holds 2100 m and the list is back at 1200, 2000, 900, so row 1 is marked.
    // Climb Beeps was uploaded and not undone, which leaves two changes: one alarm gone, one come.
    QCOMPARE(markedRows(), QSet<int>{rowOf(2000)});
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("2 changes not on the altimeter yet"));
    QVERIFY2(statusText().startsWith(QStringLiteral("Undone: Edit Alarm 2000 m.")), qPrintable(statusText()));
}

void TestHistory::shouldRevertToTheAltimetersSettingsAsOneStep()
{
    const Shown original = shown();
    QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    // Row 2 is the 900 m alarm. Together with the switch this makes two steps in the history
    // before the revert.
    clickRow(2);
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(action("revertAction")->isEnabled());

    action("revertAction")->trigger();

    // The comparison includes the selection, so the revert must leave that too as it was right
    // after the connect.
    QCOMPARE(shown(), original);
    QVERIFY(!find<QPushButton>("unsentChangesLine")->isVisible());
    QVERIFY(!action("revertAction")->isEnabled());
    // The revert is itself a step on the history; it does not clear what can be undone.
    QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Revert to the Altimeter's Settings"));
    action("undoAction")->trigger();
    // A single undo brings back both changes the revert had taken away: the deleted 900 m alarm is
    // gone again and metric units are off again.
    QCOMPARE(shown().altitudes, (QList<std::int64_t>{1200, 2000}));
    QVERIFY(!shown().metric);
}

void TestHistory::shouldReviewTheChangesAndUploadFromThere()
{
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    clickRow(0);
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    // A re-sort alone changes nothing on the altimeter.
    QTest::mouseClick(find<QWidget>("alarmTableHeader"), Qt::LeftButton);

    // The line that counts the unsent changes is a button, and pressing it opens the dialog that
    // lists them.
    QTest::mouseClick(find<QPushButton>("unsentChangesLine"), Qt::LeftButton);

    ReviewChangesDialog *review = nullptr;
    QTRY_VERIFY((review = m_window->findChild<ReviewChangesDialog *>()) && review->isVisible());
    auto *table = findChildNamed<QTableWidget>(review, "reviewTable");
    // Two rows, one for the option and one for the deleted alarm; the sort adds none.
    QCOMPARE(table->rowCount(), 2);
    // Column 0 holds what the altimeter has and column 1 what is on screen; the option comes
    // before the alarm.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Climb Beeps: Off"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Climb Beeps: On"));
    QVERIFY2(table->item(1, 0)->text().startsWith(QLatin1String("Alarm 1200 m")),
             qPrintable(table->item(1, 0)->text()));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("No alarm"));
    // A screen reader that does not walk the cells reads every change whole.
    const QString whole = table->accessibleDescription();
    QVERIFY2(whole.contains(QStringLiteral("Climb Beeps: Off → On")), qPrintable(whole));
    QVERIFY2(whole.contains(QStringLiteral("Alarm removed: 1200 m")), qPrintable(whole));
    QTest::mouseClick(findChildNamed<QPushButton>(review, "reviewUploadButton"), Qt::LeftButton);
    // The upload and its read-back run on after the click, so the status text is final only when
    // the window is idle.
    waitUntilIdle();

    QCOMPARE(statusText(), QStringLiteral("Upload checked: the settings are on the altimeter."));
    QVERIFY(!m_window->hasUnsentChanges());
}

void TestHistory::shouldUploadFromTheQuestionAndGoOnOnlyOnceConfirmed_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    // Chooses the way out: true closes the window, false presses Back. Each way has its own
    // question box.
    QTest::addColumn<bool>("quit");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("back, confirmed") << Behaviour::Altimeter << false << true;
    QTest::newRow("quit, confirmed") << Behaviour::Altimeter << true << true;
    // The write itself goes through here, and only the read-back shows that the old settings are
    // still there. A finished write must not count as permission to leave.
    QTest::newRow("back, not kept") << Behaviour::KeepsOldSettings << false << false;
    QTest::newRow("quit, write fails") << Behaviour::FailingWrite << true << false;
}

void TestHistory::shouldUploadFromTheQuestionAndGoOnOnlyOnceConfirmed()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(bool, quit);
    QFETCH(bool, goesOn);
    // init has already connected to a well-behaved altimeter. Nothing was changed, so Back leaves
    // without a question and connectTo can open the page on the behaviour of this row.
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    QTRY_COMPARE(m_window->depth(), 1);
    connectTo(behaviour);
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);

    if (quit) {
        // close() returns false because the window refuses to close while the question is open.
        QVERIFY(!m_window->close());
    } else {
        QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    }
    QMessageBox *box = nullptr;
    const QString name = quit ? QStringLiteral("unsentChangesBox") : QStringLiteral("leaveChangesBox");
    // The box is looked up until it exists; the name depends on which way out was taken.
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(name)));
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("uploadFirstButton")), Qt::LeftButton);
    waitUntilIdle();

    if (goesOn) {
        // Going on means that the window is closed after quitting, or that the connect page is
        // back after Back.
        QTRY_VERIFY(quit ? !m_window->isVisible() : m_window->depth() == 1);
        QVERIFY(!m_window->hasUnsentChanges());
        return;
    }
    // Stays on the page with the outcome; nothing else is asked.
    QTest::qWait(50);
    // Depth 2 means the alarm page is still open. The change stays unsent, so leaving again would
    // raise the question anew.
    QCOMPARE(m_window->depth(), 2);
    QVERIFY(m_window->isVisible());
    QVERIFY(!statusText().isEmpty());
    QVERIFY(m_window->hasUnsentChanges());
    QVERIFY(!m_window->findChild<QMessageBox *>(name));
}

// The class is declared in this source file, so its moc code has to be included here, after the
// class.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
