/*
 * Drives the application's window with simulated key presses and mouse clicks while it is
 * connected to a simulated altimeter. Before each test, and again for each data row, Qt Test calls
 * init(), which builds the window and connects it, so no test inherits another's focus, selection
 * or undo state. A function ending in _data fills the rows that the test of the same name fetches.
 * The results are read from the focus widget, the alarm table's model, the dialogs found under the
 * window and the undo action. Widgets are looked up by object name, so renaming one in the
 * application breaks its lookup here.
 */
#include "findChild.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// The alarm page from the keyboard alone: where the focus is after Connect, what Return and Enter do, and the keys a
// desktop user tries on a list and on a window.
class TestKeyboard : public WindowFixture
{
    Q_OBJECT

private:
    static QList<QWidget *> tabStops();

private slots:
    void init();

    void shouldGiveTheAlarmListTheFocusAfterConnect();
    void shouldPressTheFocusedButtonWithReturnOrEnter_data();
    void shouldPressTheFocusedButtonWithReturnOrEnter();
    void shouldSpeakANameAtEveryTabStop_data();
    void shouldSpeakANameAtEveryTabStop();
    void shouldStopOnTheStatusAreaOnlyWhenItOffersSomething();
    void shouldDeleteThePickedAlarmAsOneStep_data();
    void shouldDeleteThePickedAlarmAsOneStep();
    void shouldOpenTheEditorWithCtrlNOrReturn_data();
    void shouldOpenTheEditorWithCtrlNOrReturn();
    void shouldQuitWithCtrlQThroughTheQuestionsOfClosing_data();
    void shouldQuitWithCtrlQThroughTheQuestionsOfClosing();
    void shouldShowTheKeysInTheTooltips();
};

// The ports are set before the fixture starts, so the link finds the simulated altimeter there.
// Waiting for an active window matters because QApplication::focusWidget() is null while no widget
// of the application has the focus, and the tests depend on it.
void TestKeyboard::init()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    WindowFixture::init(WaitUntil::Active);
    connectAndWait();
}

void TestKeyboard::shouldGiveTheAlarmListTheFocusAfterConnect()
{
    QCOMPARE(QApplication::focusWidget(), find<QTableView>("alarmTable"));
}

// Return and the keypad's Enter are different keys to Qt, so both appear among the rows. They
// travel as int and are cast back to Qt::Key when pressed.
void TestKeyboard::shouldPressTheFocusedButtonWithReturnOrEnter_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("New, Return") << "newButton" << int(Qt::Key_Return);
    QTest::newRow("About, Enter") << "aboutButton" << int(Qt::Key_Enter);
    QTest::newRow("Back, Return") << "backButton" << int(Qt::Key_Return);
    QTest::newRow("menu, Enter") << "settingsMenuButton" << int(Qt::Key_Enter);
}

void TestKeyboard::shouldPressTheFocusedButtonWithReturnOrEnter()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    // Looked up through the common base class, so that a push button and a tool button would both
    // match.
    auto *pressed = m_window->findChild<QAbstractButton *>(button);
    QVERIFY(pressed);
    pressed->setFocus(Qt::TabFocusReason);

    if (button == QLatin1String("settingsMenuButton")) {
        // The menu runs its own loop: look at it from inside, then close it.
        auto *menu = find<QMenu>("settingsMenu");
        bool opened = false;
        // The timer has to be armed before the key is pressed, because the press does not return
        // while the menu's own loop runs. Without the close() in it, the test would hang there.
        // The flag is captured by reference, which works because this function stays on the stack
        // until the check below is done.
        QTimer::singleShot(200, menu, [menu, &opened]() {
            opened = menu->isVisible();
            menu->close();
        });
        QTest::keyClick(pressed, Qt::Key(key));
        QTRY_VERIFY(opened);
        return;
    }
    QTest::keyClick(pressed, Qt::Key(key));

    if (button == QLatin1String("newButton")) {
        QTRY_VERIFY(m_window->findChild<AlarmDetails *>());
    } else if (button == QLatin1String("aboutButton")) {
        QTRY_VERIFY(m_window->findChild<CustomAboutDialog *>());
    } else {
        // This branch is for the Back row: the press has worked once the window reports depth 1.
        QTRY_COMPARE(m_window->depth(), 1);
    }
}

// The widgets that Tab reaches, from the focus onwards, until the focus comes back round.
QList<QWidget *> TestKeyboard::tabStops()
{
    QList<QWidget *> stops;
    QWidget *first = QApplication::focusWidget();
    if (!first) {
        return stops;
    }
    stops.append(first);
    // The limit ends the walk when the focus gets caught in a circle that does not include the
    // first widget. Such a walk returns up to 61 entries, with repeats. If Tab leaves the focus
    // where it was, the first step breaks off and the list holds just the starting widget.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == first) {
            break;
        }
        stops.append(now);
    }
    return stops;
}

// The smallest counts keep a walk that broke off early from passing after looking at hardly any
// widgets. They are lower bounds, so adding a widget to a page does not fail the test.
void TestKeyboard::shouldSpeakANameAtEveryTabStop_data()
{
    QTest::addColumn<QString>("opener"); // the page's button that opens the dialog walked through; none: the page
    QTest::addColumn<int>("fewestStops");
    QTest::newRow("alarm page") << QString() << 10;
    QTest::newRow("alarm editor") << "newButton" << 5;
    QTest::newRow("about") << "aboutButton" << 1;
    QTest::newRow("upgrade") << "upgradeButton" << 2;
}

void TestKeyboard::shouldSpeakANameAtEveryTabStop()
{
    QFETCH(QString, opener);
    QFETCH(int, fewestStops);
    if (!opener.isEmpty()) {
        QWidget *page = QApplication::focusWidget();
        QTest::keyClick(find<QPushButton>(qPrintable(opener)), Qt::Key_Space);
        // The walk starts at whatever has the focus, so it must wait until the dialog has taken it
        // from the page. Asking for an object name also waits past an unnamed widget that holds
        // the focus in between.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != page &&
                    !QApplication::focusWidget()->objectName().isEmpty());
    }
    const QList<QWidget *> stops = tabStops();
    QVERIFY2(stops.size() >= fewestStops, qPrintable(QString::number(stops.size())));
    for (QWidget *stop : stops) {
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(stop);
        QVERIFY(spoken);
        const QString what = QStringLiteral("%1 (%2)").arg(stop->objectName(), stop->metaObject()->className());
        QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(what + QStringLiteral(" says nothing")));
        if (spoken->role() == QAccessible::ComboBox) {
            // A drop-down's own name is its chosen item: what it is comes from the label it is the buddy of.
            const auto labels = spoken->relations(QAccessible::Label);
            // The empty check comes first because first() must not be called on an empty list.
            // Each relation is a pair whose first part is the accessible interface of the label.
            QVERIFY2(!labels.isEmpty() && !labels.first().first->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(what + QStringLiteral(" has no label")));
        }
    }
}

void TestKeyboard::shouldStopOnTheStatusAreaOnlyWhenItOffersSomething()
{
    auto *statusLine = find<QWidget>("statusLine");
    const auto insideStatusLine = [statusLine](const QList<QWidget *> &stops) {
        return std::count_if(stops.cbegin(), stops.cend(),
                             [statusLine](QWidget *stop) { return statusLine->isAncestorOf(stop); });
    };
    QCOMPARE(insideStatusLine(tabStops()), 0);

    // After a failed upload the line offers its details; its message is a stop exactly while it has more to scroll.
    m_simulator.failCall(QStringLiteral("sp_blocking_write"), 1, 5);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    waitUntilIdle();
    QTest::mouseClick(find<QPushButton>("statusDetailsButton"), Qt::LeftButton);
    auto *scroll = find<QScrollArea>("statusScroll");
    // The clicks above may have moved the focus, so the walk is started from the list again.
    find<QWidget>("alarmTable")->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> stops = tabStops();
    QVERIFY(stops.contains(find<QWidget>("statusDetailsButton")));
    // Both outcomes are checked by one comparison: with a scroll maximum of 0 the message must be
    // missing from the stops, and with a maximum of 40 it must be among them.
    QCOMPARE(stops.contains(scroll), scroll->verticalScrollBar()->maximum() > 0);
}

void TestKeyboard::shouldDeleteThePickedAlarmAsOneStep_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("by"); // the Delete key with the focus in the list or elsewhere, or the button
    QTest::addColumn<bool>("deleted");
    QTest::newRow("the key in the list") << true << "key in the list" << true;
    QTest::newRow("the button") << true << "button" << true;
    QTest::newRow("the key, nothing picked") << false << "key in the list" << false;
    // An alarm is picked here too, so what keeps it from being deleted is where the focus is, not
    // a missing selection.
    QTest::newRow("the key on the drop-down") << true << "key on the drop-down" << false;
}

void TestKeyboard::shouldDeleteThePickedAlarmAsOneStep()
{
    QFETCH(bool, picked);
    QFETCH(QString, by);
    QFETCH(bool, deleted);
    auto *table = find<QTableView>("alarmTable");
    // The lambda is called on the spot, which lets the list be const. The altitudes as displayed
    // stand for the alarms in the comparisons below.
    const QStringList before = [table]() {
        QStringList altitudes;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            altitudes << table->model()->index(row, AlarmTableModel::AltitudeColumn).data().toString();
        }
        return altitudes;
    }();
    // With a single alarm, deleting the wrong one could not be told from deleting the right one.
    QVERIFY(before.size() >= 2);
    table->setFocus(Qt::TabFocusReason);
    if (picked) {
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(m_alarms->selectedAlarmIndex().has_value());
    }
    // Read before the deletion, which may change the selection. It is empty in the row with
    // nothing picked, and is dereferenced further down only for rows that expect a deletion, both
    // of which pick an alarm.
    const auto pickedIndex = m_alarms->selectedAlarmIndex();
    auto *undo = m_window->findChild<QAction *>(QStringLiteral("undoAction"));
    // Undo has to start out disabled, since its state later tells whether a step was recorded.
    QVERIFY(!undo->isEnabled());

    if (by == QLatin1String("button")) {
        QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    } else {
        if (by == QLatin1String("key on the drop-down")) {
            find<QWidget>("hardDeckSpeedCombo")->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }

    // Read without waiting, so the deletion must be complete when the key press or click returns.
    const int rows = table->model()->rowCount();
    if (!deleted) {
        QCOMPARE(rows, before.size());
        QVERIFY(!undo->isEnabled());
        return;
    }
    QCOMPARE(rows, before.size() - 1);
    QStringList expected = before;
    // If the list was 1200, 800 and index 1 was picked, 1200 alone must be left, so both the right
    // row and the unchanged order are checked.
    expected.removeAt(int(*pickedIndex));
    QStringList after;
    for (int row = 0; row < rows; ++row) {
        after << table->model()->index(row, AlarmTableModel::AltitudeColumn).data().toString();
    }
    QCOMPARE(after, expected);
    // One step: one Undo brings the alarm back, and nothing is left to undo.
    QVERIFY(undo->isEnabled());
    // Sent to whatever holds the focus after the deletion, so the shortcut has to work from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QStringList undone;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        undone << table->model()->index(row, AlarmTableModel::AltitudeColumn).data().toString();
    }
    QCOMPARE(undone, before);
    QVERIFY(!undo->isEnabled());
}

void TestKeyboard::shouldOpenTheEditorWithCtrlNOrReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("altitude"); // what the editor opens with; none: no editor
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << false << QString();
    QTest::newRow("Ctrl+N with an alarm picked") << int(Qt::Key_N) << int(Qt::ControlModifier) << true << QString();
    // The text "picked" is just a non-empty marker. The altitude to expect is read from the table
    // in the test.
    QTest::newRow("Return on the picked alarm") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << "picked";
}

void TestKeyboard::shouldOpenTheEditorWithCtrlNOrReturn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, picked);
    QFETCH(QString, altitude);
    auto *table = find<QTableView>("alarmTable");
    table->setFocus(Qt::TabFocusReason);
    if (picked) {
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(m_alarms->selectedAlarmIndex().has_value());
    }
    const int rows = table->model()->rowCount();

    QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    AlarmDetails *editor = nullptr;
    // The assignment is inside the condition so that the lookup is repeated at each try, until the
    // editor exists and is visible.
    QTRY_VERIFY((editor = m_window->findChild<AlarmDetails *>()) && editor->isVisible());
    auto *field = editor->findChild<QLineEdit *>(QStringLiteral("altitudeField"));
    if (!altitude.isEmpty()) {
        const int row = int(*m_alarms->selectedAlarmIndex());
        QCOMPARE(field->text(), table->model()->index(row, AlarmTableModel::AltitudeColumn).data().toString());
        return;
    }
    // New, whatever is picked: what the editor saves is one alarm more.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1234"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_COMPARE(table->model()->rowCount(), rows + 1);
}

void TestKeyboard::shouldQuitWithCtrlQThroughTheQuestionsOfClosing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("stalledUpload");
    QTest::addColumn<QString>("question"); // none: the window closes at once
    QTest::newRow("nothing to ask") << false << false << QString();
    QTest::newRow("changes not uploaded") << true << false << "unsentChangesBox";
    QTest::newRow("an upload under way") << false << true << "quitDuringExchangeBox";
}

void TestKeyboard::shouldQuitWithCtrlQThroughTheQuestionsOfClosing()
{
    QFETCH(bool, changed);
    QFETCH(bool, stalledUpload);
    QFETCH(QString, question);
    if (stalledUpload) {
        // The link made by init() is replaced by one whose port stalls writes, which keeps the
        // upload running while Ctrl+Q is pressed. The old window and link go first, then the ports
        // are set, then the link and window are started. Calling this class's own init() instead
        // would set the ordinary altimeter again.
        releaseWindowAndLink();
        setPorts(
            {SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), SimulatorControl::Behaviour::StallsWrites)});
        LinkFixture::init();
        startWindow(WaitUntil::Active);
        connectAndWait();
        QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
        QTRY_VERIFY(runner()->isBusy());
    }
    if (changed) {
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        QVERIFY(m_window->hasUnsentChanges());
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);

    if (question.isEmpty()) {
        QTRY_VERIFY(!m_window->isVisible());
        return;
    }
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(question)) && box->isVisible());
    QVERIFY(m_window->isVisible());
    // Staying is the default, as when the window's close button asked.
    QTest::keyClick(box, Qt::Key_Escape);
    // Hiding the box is not enough: the lookup returns null only once the box is no longer a child
    // of the window.
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(question));
    QVERIFY(m_window->isVisible());
    if (stalledUpload) {
        // The stalled upload is ended here, so that the test does not finish with an exchange
        // still running.
        runner()->cancel();
        waitUntilIdle();
    }
}

void TestKeyboard::shouldShowTheKeysInTheTooltips()
{
    QVERIFY(find<QPushButton>("newButton")->toolTip().contains(QLatin1String("Ctrl+N")));
    QVERIFY(find<QPushButton>("deleteButton")->toolTip().contains(QLatin1String("Del")));
    QVERIFY(find<QPushButton>("editButton")->toolTip().contains(QLatin1String("Return")));
    // The menu shows each item's key beside it.
    QList<QAction *> items = find<QMenu>("settingsMenu")->actions();
    const auto quit = std::find_if(items.cbegin(), items.cend(), [](const QAction *item) {
        return item->objectName() == QLatin1String("quitAction");
    });
    // Checked before the iterator is dereferenced, so a missing quit item fails the test instead
    // of reading past the list.
    QVERIFY(quit != items.cend());
    QCOMPARE((*quit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// Supplies main() with a QApplication. The moc output is included below it because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
