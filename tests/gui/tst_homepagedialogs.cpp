/*
 * Drives the home page with simulated mouse, key and window events and checks what its dialogs do
 * to the alarm list. Each test begins with load(), which fills the page from a header and a list
 * of altitudes, then opens a dialog from a button or a row and finds it as a child of m_page. A
 * dialog counts as finished when that lookup returns null or a QPointer to it clears, and this is
 * waited for, because destruction may come later than the closing click. Results are read twice,
 * from the provider m_alarms and from the table on screen, so that a mismatch between the two
 * shows up. Signal spies are created after the setup clicks, so they count what the dialog and the
 * gestures on it cause.
 */
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/upgrade_dialog.h"
#include "homePageFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <QWindow>

using TestMessage::Header;

// The editor and the other dialogs the page opens: what they change in the list, and what closes them.
class TestHomePageDialogs : public HomePageFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test. A slot ending in _data is no test itself: it fills
    // the table for the slot of the same name without the suffix, which then runs once per row.
    // Renaming one of a pair without the other breaks the link.
    void shouldOpenTheEditorForARow_data();
    void shouldOpenTheEditorForARow();
    void shouldDeleteTheSelectedRowAndDisableEditAndDelete();
    void shouldDisableNewWhenTheAltimeterIsFull_data();
    void shouldDisableNewWhenTheAltimeterIsFull();
    void shouldSortHighestFirstAfterANewAlarmIsSaved();
    void shouldKeepTheDirectionAfterAnEditedAlarmIsSaved();
    void shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt_data();
    void shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt();
    void shouldEditInTheUnitsOnScreen();
    void shouldLeaveTheListAsItWasWhenTheEditorIsCancelled();
    void shouldOpenNoEditorForASelectionPastTheEnd();
    void shouldReturnFromAboutWithSelectionAndOrderUnchanged();
    void shouldOpenTheWirelessPageFromUpgrade();

    void shouldOnlyDismissADialogWithAClickOutside_data();
    void shouldOnlyDismissADialogWithAClickOutside();
    void shouldKeepADialogOpenWhenItsButtonIsDoubleClicked_data();
    void shouldKeepADialogOpenWhenItsButtonIsDoubleClicked();
    void shouldTellTheOpeningDoubleClickFromASeparateClick_data();
    void shouldTellTheOpeningDoubleClickFromASeparateClick();
    void shouldAnnounceDialogsAsModalDialogsOfThePage();
};

void TestHomePageDialogs::shouldOpenTheEditorForARow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << QStringLiteral("return");
    QTest::newRow("Enter on the keypad") << QStringLiteral("enter");
    QTest::newRow("double click") << QStringLiteral("double click");
}

// Row 0 is clicked first and the gesture then has to reach row 1, by Key_Down or by a double click
// on that row. The field text 2000 and the selected index 1 therefore prove that the editor
// follows the gesture and not the earlier click.
void TestHomePageDialogs::shouldOpenTheEditorForARow()
{
    QFETCH(QString, how);
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *table = find<QTableView>("alarmTable");
    clickRow(0);
    if (how == QLatin1String("double click")) {
        // visualRect() answers in viewport coordinates, and an item view takes its mouse input
        // through the viewport, so the event goes there and not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        QTest::keyClick(table, Qt::Key_Down);
        // Both keys must open the editor. The keypad's Enter is a different key code from Return
        // and carries KeypadModifier, so a handler that tests for Key_Return alone would fail the
        // second row.
        QTest::keyClick(table, how == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter,
                        how == QLatin1String("enter") ? Qt::KeypadModifier : Qt::NoModifier);
    }

    // The lookup is not retried: the editor must already exist when the key or mouse call returns.
    // Only its becoming visible may take time.
    auto *editor = m_page->findChild<AlarmDetails *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("2000"));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
}

// Deletes the middle one of three rows. The selection must become empty and not slide to a
// neighbour, and with nothing selected both Edit and Delete have to turn off.
void TestHomePageDialogs::shouldDeleteTheSelectedRowAndDisableEditAndDelete()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(1);
    auto *remove = find<QPushButton>("deleteButton");

    QTest::mouseClick(remove, Qt::LeftButton);

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "1000"}));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    QCOMPARE(selectedRows(), QList<int>());
    QVERIFY(!remove->isEnabled());
    QVERIFY(!find<QPushButton>("editButton")->isEnabled());
}

// The rows 19 and 20 sit on either side of the limit: with 19 alarms there is room for one more,
// with 20 there is none.
void TestHomePageDialogs::shouldDisableNewWhenTheAltimeterIsFull_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("19") << 19 << true;
    QTest::newRow("20") << 20 << false;
}

void TestHomePageDialogs::shouldDisableNewWhenTheAltimeterIsFull()
{
    QFETCH(int, count);
    QFETCH(bool, enabled);
    QList<int> metres;
    for (int i = 0; i < count; ++i) {
        // Gives distinct, rising altitudes: 300 for i = 0 and 2100 for i = 18. The 250 saved
        // further down lies below them all, so it repeats none of them.
        metres << 300 + 100 * i;
    }
    load(Header{}, TestMessage::altitudes(metres));
    auto *newButton = find<QPushButton>("newButton");

    QCOMPARE(newButton->isEnabled(), enabled);
    // The tooltip explains the limit exactly when the button is off, hence the comparison with
    // !enabled.
    QCOMPARE(newButton->toolTip().contains(QLatin1String("at most 20")), !enabled);

    if (count == 19) {
        // The 20th alarm fills the altimeter: New turns off as soon as it is in the list.
        saveInEditor(openFrom<AlarmDetails>("newButton"), QStringLiteral("250"));
        QCOMPARE(m_alarms->alarms()->size(), 20);
        QVERIFY(!newButton->isEnabled());
        // Delete works on the selection, so a row is picked first; which one does not matter.
        // Going from 20 back to 19 must turn New on again and drop the explanation from its
        // tooltip.
        clickRow(4);
        QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
        QVERIFY(newButton->isEnabled());
        QVERIFY(!newButton->toolTip().contains(QLatin1String("at most")));
    }
}

// The page starts with an ascending sort indicator, and saving a new alarm turns it to descending.
// 2000 then belongs between 3000 and 1000, at index 1 in the provider and in the table alike.
void TestHomePageDialogs::shouldSortHighestFirstAfterANewAlarmIsSaved()
{
    load(Header{}, TestMessage::altitudes({3000, 1000}));

    auto *editor = openFrom<AlarmDetails>("newButton");
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("0"));
    saveInEditor(editor, QStringLiteral("2000"));

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The new alarm stays selected where the sort put it.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    // saveInEditor() is given just an altitude, so the other values are what the editor offers for
    // a new alarm: tone 0, volume 128, the flag set, and a duration stored as 1000. Durations are
    // stored as a thousand times the number typed, as 2.5 becoming 2500 shows in a later test.
    QCOMPARE(*m_alarms->alarms()->at(1), (Alarm{2000, 0, 128, true, 1000}));
    QVERIFY(find<QPushButton>("editButton")->isEnabled());
}

// No header is clicked, so the page is still in its starting, ascending direction, and unlike a
// new alarm an edit must not change that. Turning 3000 into 500 moves the alarm from row 2 to row
// 0. The size check shows that the edit replaced it and did not add a fourth.
void TestHomePageDialogs::shouldKeepTheDirectionAfterAnEditedAlarmIsSaved()
{
    load(Header{}, TestMessage::altitudes({1000, 2000, 3000}));
    clickRow(2);

    auto *editor = openFrom<AlarmDetails>("editButton");
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("3000"));
    saveInEditor(editor, QStringLiteral("500"));

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500", "1000", "2000"}));
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The edited alarm stays selected where the sort put it.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    QCOMPARE(m_alarms->alarms()->size(), 3);
}

// pickedRow counts in the order before the move. rowAfter counts in the order after it and serves
// both as the table row and as the index into alarms(), which have to agree.
void TestHomePageDialogs::shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt_data()
{
    QTest::addColumn<QList<int>>("altitudes"); // in slot order
    QTest::addColumn<int>("pickedRow");        // -1: the alarm New adds
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<QStringList>("afterDelete");

    // The altitudes are loaded unsorted and stay so until the header is clicked. Row 0 is then
    // 1200; the click sorts highest first, which puts 1700 above it, so the picked alarm is found
    // at row 1.
    QTest::newRow("header sort") << QList<int>{1200, 1700, 600, 900} << 0 << "header"
                                 << QStringList{"1700", "1200", "900", "600"} << 1 << QStringList{"1700", "900", "600"};
    // The list as the altimeter keeps it, highest first; saving sorts it in the page's direction, lowest first.
    QTest::newRow("edit of the duration")
        << QList<int>{1700, 1200, 900, 600} << 1 << "edit" << QStringList{"600", "900", "1200", "1700"} << 2
        << QStringList{"600", "900", "1700"};
    // The -1 is never used as an index, because the "new" branch takes the alarm from rowAfter
    // instead.
    QTest::newRow("new alarm") << QList<int>{3000, 1000} << -1 << "new" << QStringList{"3000", "2000", "1000"} << 1
                               << QStringList{"3000", "1000"};
}

// Moves an alarm in one of three ways, then checks that selection, Edit and Delete still mean that
// alarm and not whichever one now stands in its old row. The alarm is followed by its pointer,
// since a row number alone could not tell the two apart.
void TestHomePageDialogs::shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt()
{
    QFETCH(QList<int>, altitudes);
    QFETCH(int, pickedRow);
    QFETCH(QString, move);
    QFETCH(int, rowAfter);
    load(Header{}, TestMessage::altitudes(altitudes));
    AlarmPtr picked;
    if (move == QLatin1String("new")) {
        saveInEditor(openFrom<AlarmDetails>("newButton"), QStringLiteral("2000"));
        picked = m_alarms->alarms()->at(rowAfter);
        QCOMPARE(picked->altitude, 2000);
    } else {
        clickRow(pickedRow);
        picked = m_alarms->alarms()->at(pickedRow);
        if (move == QLatin1String("header")) {
            clickHeader(AlarmTableModel::AltitudeColumn);
        } else {
            auto *editor = openFrom<AlarmDetails>("editButton");
            auto *duration = editor->findChild<QLineEdit *>("durationField");
            // Without clearing, the typed text would join the duration already in the field.
            duration->clear();
            QTest::keyClicks(duration, QStringLiteral("2.5"));
            QTest::mouseClick(editor->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
            // Waits for the editor to be gone before the list is read. A later lookup for an
            // AlarmDetails child could otherwise find this old editor.
            QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
            // The edit made a new alarm in the picked one's place.
            QCOMPARE(*m_alarms->alarms()->at(rowAfter),
                     (Alarm{picked->altitude, picked->tone, picked->volume, true, 2500}));
            // From here on the replacement stands for the picked alarm. The old pointer is no
            // longer the one in the list, so the selection check below would fail with it.
            picked = m_alarms->alarms()->at(rowAfter);
        }
    }
    QTEST(column(AlarmTableModel::AltitudeColumn), "shown");

    // For "edit of the duration", 1200 goes from row 1 to row 2 once the list runs 600, 900, 1200,
    // 1700. Provider index, selected alarm and highlighted row must all have moved with it.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(rowAfter));
    QCOMPARE(m_alarms->selectedAlarm(), picked);
    QCOMPARE(selectedRows(), QList<int>({rowAfter}));
    // Edit opens the picked alarm...
    auto *editor = openFrom<AlarmDetails>("editButton");
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QString::number(picked->altitude));
    QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    // ...and Delete removes it and nothing else.
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(!m_alarms->alarms()->contains(picked));
    QTEST(column(AlarmTableModel::AltitudeColumn), "afterDelete");
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
}

// Guards against drift from converting back and forth. 1000 m is 3280.8 ft and is shown as 3280;
// turned back, 3280 ft is 999.7 m, which would become 999 if it were cut off. An alarm saved
// without a change has to stay at 1000. The other alarm, 25 m, is 82.02 ft and shows as 82.
void TestHomePageDialogs::shouldEditInTheUnitsOnScreen()
{
    Header feet;
    feet.metricUnits = false;
    load(feet, TestMessage::altitudes({1000, 25}));
    clickRow(0);

    auto *editor = openFrom<AlarmDetails>("editButton");
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("3280"));
    saveInEditor(editor, QStringLiteral("3280"));

    // Saved unchanged in feet, the alarm keeps its metres; the page then sorts in its present direction, up.
    QCOMPARE(m_alarms->alarms()->at(1)->altitude, 1000);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"82", "3280"}));
}

// Cancels once from New and once from Edit. A 7 is typed first so that there is a change to throw
// away; cancelling an untouched editor would prove little.
void TestHomePageDialogs::shouldLeaveTheListAsItWasWhenTheEditorIsCancelled()
{
    load(Header{}, TestMessage::altitudes({1000, 3000}));
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    // Counts from here, after the load and the row click. Zero at the end means that neither
    // editor touched the provider even briefly, which comparing the lists alone could miss.
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    for (const char *button : {"newButton", "editButton"}) {
        auto *editor = openFrom<AlarmDetails>(button);
        QTest::keyClicks(editor->findChild<QLineEdit *>("altitudeField"), QStringLiteral("7"));
        QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    }

    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "3000"}));
}

// With two alarms the valid indices are 0 and 1, yet the provider accepts 5 and Edit stays
// enabled. The click handler therefore has to cope with an index that has no alarm behind it, and
// opens nothing.
void TestHomePageDialogs::shouldOpenNoEditorForASelectionPastTheEnd()
{
    load(Header{}, TestMessage::altitudes({3000, 2000}));
    m_alarms->selectAlarm(5);
    auto *edit = find<QPushButton>("editButton");
    QVERIFY(edit->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    // Lets queued work run before the absence of an editor is checked. A QTRY macro would not
    // help, since it passes at once when nothing is there yet.
    QCoreApplication::processEvents();

    QVERIFY(!m_page->findChild<AlarmDetails *>());
    QCOMPARE(m_alarms->alarms()->size(), 2);
}

void TestHomePageDialogs::shouldReturnFromAboutWithSelectionAndOrderUnchanged()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    // One header click turns the starting ascending order into 3000, 2000, 1000. Order and
    // selection thus both differ from the freshly loaded state, and a page that reset itself after
    // the dialog would be noticed.
    clickHeader(AlarmTableModel::AltitudeColumn);
    clickRow(1);

    auto *about = openFrom<CustomAboutDialog>("aboutButton");
    QTest::mouseClick(about->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<CustomAboutDialog *>());

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(selectedRows(), QList<int>({1}));
}

void TestHomePageDialogs::shouldOpenTheWirelessPageFromUpgrade()
{
    load(Header{}, TestMessage::altitudes({1000}));

    auto *upgrade = openFrom<UpgradeDialog>("upgradeButton");
    QTest::mouseClick(upgrade->findChild<QPushButton *>("visitWebsiteButton"), Qt::LeftButton);
    // The opener records the requested address in its list. If the size never becomes 1 the macro
    // leaves the test, so first() below is not reached on an empty list. Visiting the page must
    // also leave the dialog open until its own button closes it.
    QTRY_COMPARE(m_urlOpener.opened.size(), 1);
    QCOMPARE(m_urlOpener.opened.first(), UpgradeDialog::wirelessPageUrl());
    QVERIFY(upgrade->isVisible());

    QTest::mouseClick(upgrade->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<UpgradeDialog *>());
}

// Crosses 3 dialogs with 7 targets and 4 gestures, giving 84 rows. The targets are controls of the
// page that would delete, upload, open an editor, flip a setting, sort or select if a gesture got
// through to them.
void TestHomePageDialogs::shouldOnlyDismissADialogWithAClickOutside_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    const QStringList dialogs{"about", "upgrade", "editor"};
    const QStringList targets{"deleteButton",     "uploadButton", "newButton", "metricUnitsSwitch",
                              "climbBeepsSwitch", "header",       "row"};
    const QStringList gestures{"window double click", "widget double click", "window click", "window press and drag"};
    for (const QString &dialog : dialogs) {
        for (const QString &target : targets) {
            for (const QString &gesture : gestures) {
                QTest::addRow("%s, %s over %s", qPrintable(dialog), qPrintable(gesture), qPrintable(target))
                    << dialog << target << gesture;
            }
        }
    }
}

// Opens a dialog, performs a gesture at a spot of the page behind it, and expects two things: the
// dialog goes away, and the control at that spot does not react. List, selection, settings, sort
// direction and signal counts are all compared with the state before.
void TestHomePageDialogs::shouldOnlyDismissADialogWithAClickOutside()
{
    QFETCH(QString, dialog);
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    const DeviceSettings settingsBefore = *m_alarms->deviceSettings();
    auto *table = find<QTableView>("alarmTable");
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    QSignalSpy uploads(m_runner.get(), &LinkRunner::uploadFinished);

    // A QPointer turns null when the dialog is destroyed, so it can be polled after closing. A
    // plain pointer would dangle.
    QPointer<QDialog> open;
    if (dialog == QLatin1String("about")) {
        open = openFrom<CustomAboutDialog>("aboutButton");
    } else if (dialog == QLatin1String("upgrade")) {
        open = openFrom<UpgradeDialog>("upgradeButton");
    } else {
        open = openFrom<AlarmDetails>("editButton");
    }

    // The widget that would be hit, with a point in its own coordinates. Table and header are
    // represented by their viewports, which are what receive the mouse.
    QWidget *under = nullptr;
    QPoint point;
    if (target == QLatin1String("header")) {
        under = table->horizontalHeader()->viewport();
        QHeaderView *header = table->horizontalHeader();
        point = QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) +
                           header->sectionSize(AlarmTableModel::AltitudeColumn) / 2,
                       header->height() / 2);
    } else if (target == QLatin1String("row")) {
        under = table->viewport();
        // Row 2 and not the selected row 1, so a click that leaked through would visibly move the
        // selection.
        point = table->visualRect(table->model()->index(2, AlarmTableModel::AltitudeColumn)).center();
    } else {
        under = find<QWidget>(qPrintable(target));
        point = under->rect().center();
    }
    QWindow *window = m_page->windowHandle();
    // Window events need coordinates relative to the page's window, so the point goes from the
    // widget to global and back into the page.
    const QPoint inWindow = m_page->mapFromGlobal(under->mapToGlobal(point));

    // The window calls hand the events to the page's QWindow and leave it to Qt to choose the
    // receiving widget, as for real input. The widget calls in the last branch name the receiver
    // directly. The page has to hold back both.
    if (gesture == QLatin1String("window double click")) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    } else if (gesture == QLatin1String("window click")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    } else if (gesture == QLatin1String("window press and drag")) {
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
        const QPoint further = inWindow + QPoint(0, 40);
        // In a move event no button changes state, so button is NoButton, while buttons holds
        // LeftButton to say it is still down. The release follows 40 pixels lower, so press and
        // release fall on different points.
        QMouseEvent move(QEvent::MouseMove, further, window->mapToGlobal(further), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, further);
    } else {
        // What the page's widgets receive of a double click: press, release, double click, release.
        QTest::mousePress(under, Qt::LeftButton, {}, point);
        QTest::mouseRelease(under, Qt::LeftButton, {}, point, 10);
        QTest::mouseDClick(under, Qt::LeftButton, {}, point, 10);
        QTest::mouseRelease(under, Qt::LeftButton, {}, point, 10);
    }
    QTRY_VERIFY(open.isNull());
    QCoreApplication::processEvents();

    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QCOMPARE(m_alarms->deviceSettings()->metricUnits, settingsBefore.metricUnits);
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, settingsBefore.climbBeeps);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(uploads.count(), 0);
    QVERIFY(!m_page->findChild<QDialog *>());
    // A click that reached the header would have turned this to descending.
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // The next click is the user's own again.
    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
}

// Two gestures for each of the four buttons that open a dialog, 8 rows in all.
void TestHomePageDialogs::shouldKeepADialogOpenWhenItsButtonIsDoubleClicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("gesture");
    const QStringList buttons{"newButton", "editButton", "upgradeButton", "aboutButton"};
    const QStringList gestures{"window double click", "widget double click"};
    for (const QString &button : buttons) {
        for (const QString &gesture : gestures) {
            QTest::addRow("%s on %s", qPrintable(gesture), qPrintable(button)) << button << gesture;
        }
    }
}

// A user may double click a button that needs a single click. The first click opens the dialog and
// the second must neither dismiss it nor press the button again. A separate click afterwards must
// dismiss it, again without pressing the button.
void TestHomePageDialogs::shouldKeepADialogOpenWhenItsButtonIsDoubleClicked()
{
    QFETCH(QString, button);
    QFETCH(QString, gesture);
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    const DeviceSettings settingsBefore = *m_alarms->deviceSettings();
    auto *table = find<QTableView>("alarmTable");
    auto *pushButton = find<QPushButton>(qPrintable(button));
    QSignalSpy clicks(pushButton, &QPushButton::clicked);
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    QSignalSpy uploads(m_runner.get(), &LinkRunner::uploadFinished);
    const bool throughWindow = gesture == QLatin1String("window double click");
    QWindow *window = m_page->windowHandle();
    const QPoint centre = pushButton->rect().center();
    const QPoint inWindow = m_page->mapFromGlobal(pushButton->mapToGlobal(centre));
    // Counts visible dialogs only, because one that has been closed can remain a child of the page
    // until it is destroyed.
    const auto openDialogs = [this] {
        QList<QDialog *> shown;
        for (QDialog *dialog : m_page->findChildren<QDialog *>()) {
            if (dialog->isVisible()) {
                shown << dialog;
            }
        }
        return shown;
    };
    const auto verifyPageUnchanged = [&] {
        QCOMPARE(*m_alarms->alarms(), before);
        QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
        QCOMPARE(selectedRows(), QList<int>({1}));
        QCOMPARE(m_alarms->deviceSettings()->metricUnits, settingsBefore.metricUnits);
        QCOMPARE(m_alarms->deviceSettings()->climbBeeps, settingsBefore.climbBeeps);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(uploads.count(), 0);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Holds after the double click and again after the dismissing click: the button was
        // pressed once, by the click that opened the dialog.
        QCOMPARE(clicks.count(), 1);
    };

    if (throughWindow) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    } else {
        // What the button receives of a double click: press, release, double click, release.
        QTest::mousePress(pushButton, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(pushButton, Qt::LeftButton, {}, centre, 10);
        QTest::mouseDClick(pushButton, Qt::LeftButton, {}, centre, 10);
        QTest::mouseRelease(pushButton, Qt::LeftButton, {}, centre, 10);
    }
    QCoreApplication::processEvents();

    // The first click opened the dialog; the second belongs to the same gesture and leaves it open.
    const QList<QDialog *> shown = openDialogs();
    QCOMPARE(shown.size(), 1);
    QPointer<QDialog> open = shown.first();
    verifyPageUnchanged();
    // A failing QCOMPARE inside the lambda returns from the lambda alone, so the test has to ask
    // for the failure and stop by itself.
    if (QTest::currentTestFailed()) {
        return;
    }

    // A click of its own, later, even on the same button, only dismisses the dialog.
    if (throughWindow) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    } else {
        QTest::mouseClick(pushButton, Qt::LeftButton, {}, centre);
    }
    QTRY_VERIFY(open.isNull());
    QCoreApplication::processEvents();
    QVERIFY(openDialogs().isEmpty());
    verifyPageUnchanged();

    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
}

// Times and distances derive from the platform's own double click settings, so the rows hold
// wherever the test runs. With an interval of 400 ms and a distance of 5, the second click comes
// after 200 ms in place, after 200 ms and 3 pixels aside, after 450 ms in place, or after 200 ms
// over Delete. The first two belong to the opening gesture; the others are clicks of their own.
void TestHomePageDialogs::shouldTellTheOpeningDoubleClickFromASeparateClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("staysOpen");
    const QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    const int distance = hints->mouseDoubleClickDistance();
    QTest::newRow("second click in place") << "aboutButton" << 0 << interval / 2 << true;
    QTest::newRow("second click slightly off") << "aboutButton" << distance / 2 + 1 << interval / 2 << true;
    QTest::newRow("click in place after the interval") << "aboutButton" << 0 << interval + 50 << false;
    QTest::newRow("quick click over another button") << "deleteButton" << 0 << interval / 2 << false;
}

// Sends two clicks with chosen time stamps and checks whether the second is taken as part of the
// double click that opened the dialog. Nothing has to wait in real time, because the stamps carry
// the delay.
void TestHomePageDialogs::shouldTellTheOpeningDoubleClickFromASeparateClick()
{
    QFETCH(QString, target);
    QFETCH(int, offset);
    QFETCH(int, delay);
    QFETCH(bool, staysOpen);
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    auto *about = find<QPushButton>("aboutButton");
    QSignalSpy aboutClicks(about, &QPushButton::clicked);
    QWindow *window = m_page->windowHandle();
    const auto centreOf = [this](const char *name) {
        QWidget *button = find<QWidget>(name);
        return QPointF(m_page->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    };

    // The window system's own events, with the times between them that a user's hand leaves.
    const int start = QTest::lastMouseTimestamp + 1000;
    const auto click = [window](const QPointF &at, int time) {
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, time);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, time + 20);
    };
    click(centreOf("aboutButton"), start);
    QPointer<CustomAboutDialog> dialog = m_page->findChild<CustomAboutDialog *>();
    QVERIFY(dialog);
    click(centreOf(qPrintable(target)) + QPointF(offset, 0), start + delay);
    // QTest stamps its mouse events from this counter, which the direct calls above did not
    // advance. Moving it past the last release, at start + delay + 20, and one interval more keeps
    // later QTest clicks in order and separate from these.
    QTest::lastMouseTimestamp = start + delay + 20 + QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();

    // A dialog that is hidden but not yet destroyed counts as closed too, so the result does not
    // hang on the moment of deletion.
    QCOMPARE(!dialog.isNull() && dialog->isVisible(), staysOpen);
    // Stays at 1 even for the late click right on the button: that click dismisses the dialog and
    // does not open it anew.
    QCOMPARE(aboutClicks.count(), 1);
    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(selectedRows(), QList<int>({1}));
    QCOMPARE(changed.count(), 0);
}

void TestHomePageDialogs::shouldAnnounceDialogsAsModalDialogsOfThePage()
{
    load(Header{}, TestMessage::altitudes({1000}));
    // Edit needs a selected row; without one its button is disabled and the third dialog would not
    // open.
    clickRow(0);
    const QList<QPair<const char *, QString>> dialogs{{"aboutButton", QStringLiteral("About the app")},
                                                      {"upgradeButton", QStringLiteral("Upgrade to Wireless")},
                                                      {"editButton", QStringLiteral("Alarm Details")}};
    for (const auto &[button, title] : dialogs) {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
        // Finds a dialog of any type, which works because the loop lets just one exist at a time.
        // The wait after Escape at the end of each round ensures this.
        auto *dialog = m_page->findChild<QDialog *>();
        QVERIFY(dialog);
        // The window handle and its transient parent are read once the dialog is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The window manager keeps it over the page and treats it as the page's dialog.
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), m_page->windowHandle());
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QVERIFY(accessible->state().modal);
        QCOMPARE(accessible->text(QAccessible::Name), title);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!m_page->findChild<QDialog *>());
    }
}

// QTEST_MAIN supplies main(). The include below it is needed because the Q_OBJECT class is defined
// in this source and not in a header.
QTEST_MAIN(TestHomePageDialogs)
#include "tst_homepagedialogs.moc"
