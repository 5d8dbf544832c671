/*
 * Drives the home page with simulated clicks, keys and accessibility calls, then compares the
 * cells of the alarm table, its highlighted rows, and the list and selected index held by
 * m_alarms. The class adds no state of its own: the page, the provider and helpers such as load(),
 * clickRow(), clickHeader(), column() and selectedRows() come from the base fixture. A test
 * usually loads a settings message, acts on the widgets and checks the provider against the
 * screen. The sorting tests also check identity: a sort reorders the shared list in place, so
 * pointers taken before it still lead to the same alarms.
 */
#include "gui/controls/toggleSwitch.h"
#include "homePageFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>

using TestMessage::Header;
using TestMessage::Slot;
using Behaviour = SimulatorControl::Behaviour;

// The page's table of alarms: what it shows, the order it sorts into, and the one selected alarm.
class TestHomePageTable : public HomePageFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
    // is not a test itself: it fills the rows for the slot of the same name without the suffix,
    // which then runs once per row. Renaming one of such a pair means renaming both.
    void shouldShowEveryAlarmInListOrder();
    void shouldFormatDurations_data();
    void shouldFormatDurations();
    void shouldShowAltitudesInFeetOrMetresWithoutChangingThem();
    void shouldOpenUnsortedWithoutAnArrow();
    void shouldSortInPlaceOnEachAltitudeHeaderClick();
    void shouldKeepTheArrowOnAltitudeWhenAnotherHeaderIsClicked();
    void shouldKeepTheOrderOfManyEqualAltitudesWhenSorting();
    void shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles_data();
    void shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles();
    void shouldSelectAClickedRowAndKeepItSelected();
    void shouldSelectARowThroughItsCheckBox();
    void shouldMoveTheSelectionWithTheKeyboard();
    void shouldChooseTheFirstRowWithTheFirstArrow_data();
    void shouldChooseTheFirstRowWithTheFirstArrow();
    void shouldShowNoRowForASelectionPastTheEnd();

    // The tests below reach the selection and the sort by other routes than a plain left click:
    // the right button, a drag, modifier keys, the keyboard and the accessibility interface.
    void shouldKeepOneSelectionWhateverMovesTheHighlight_data();
    void shouldKeepOneSelectionWhateverMovesTheHighlight();
    void shouldSelectThroughTheAccessibleActionOfARowsCheckBox();
    void shouldSortByAltitudeFromTheKeyboard();
};

// The three alarms differ in every field, so swapped rows or columns would show. The last one is
// all zeros and must still get a row of its own.
void TestHomePageTable::shouldShowEveryAlarmInListOrder()
{
    // A Slot takes altitude in metres, tone, volume and duration in milliseconds. The first one
    // therefore shows altitude 1200, tone 2, volume 100 and duration 1.0, because the table gives
    // durations in seconds.
    load(Header{}, {Slot{1200, 2, 100, 1000}, Slot{3000, 7, 255, 2500}, Slot{600, 0, 0, 0}});

    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (m)"));
    QCOMPARE(model->headerData(AlarmTableModel::DurationColumn, Qt::Horizontal).toString(), QStringLiteral("Duration"));
    QCOMPARE(model->headerData(AlarmTableModel::ToneColumn, Qt::Horizontal).toString(), QStringLiteral("Tone"));
    QCOMPARE(model->headerData(AlarmTableModel::VolumeColumn, Qt::Horizontal).toString(), QStringLiteral("Volume"));
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1200", "3000", "600"}));
    QCOMPARE(column(AlarmTableModel::DurationColumn), QStringList({"1.0", "2.5", "0.0"}));
    QCOMPARE(column(AlarmTableModel::ToneColumn), QStringList({"2", "7", "0"}));
    QCOMPARE(column(AlarmTableModel::VolumeColumn), QStringList({"100", "255", "0"}));
    // Loading picks no alarm, so no row starts highlighted.
    QCOMPARE(selectedRows(), QList<int>());
}

// The rows pin down how milliseconds / 1000 is rounded to one decimal as a double. 1250 gives
// 1.25, which a double holds exactly, and the tie goes up to 1.3. 1150 gives a double just below
// 1.15, hence 1.1, and 1050 one just above 1.05, hence 1.1 too. Rounding half up in integers would
// turn 1150 into 1.2 and fail here.
void TestHomePageTable::shouldFormatDurations_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1000") << 1000 << "1.0";
    QTest::newRow("1250 rounds its half up") << 1250 << "1.3";
    QTest::newRow("1150 lies below its half as a double") << 1150 << "1.1";
    QTest::newRow("1050 lies above its half as a double") << 1050 << "1.1";
    QTest::newRow("0") << 0 << "0.0";
    QTest::newRow("500") << 500 << "0.5";
    QTest::newRow("65535") << 65535 << "65.5";
}

// value(0) yields an empty string when the column has no rows, so a missing alarm fails the
// comparison instead of reading out of range.
void TestHomePageTable::shouldFormatDurations()
{
    QFETCH(int, milliseconds);
    load(Header{}, {Slot{1000, 1, 1, milliseconds}});
    QTEST(column(AlarmTableModel::DurationColumn).value(0), "shown");
}

// The unit changes what is shown and not what is stored. In feet 1000 m reads 3280 and 25 m reads
// 82, both the product with 3.28. After the switch the stored altitudes are checked too, since a
// conversion written back into the list could lose metres to rounding.
void TestHomePageTable::shouldShowAltitudesInFeetOrMetresWithoutChangingThem()
{
    Header feet;
    feet.metricUnits = false;
    load(feet, TestMessage::altitudes({1000, 25}));
    // The same model pointer is read before and after the switch, so the title has to change on
    // the existing model and not through a new one.
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (ft)"));
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3280", "82"}));

    QTest::mouseClick(find<ToggleSwitch>("metricUnitsSwitch"), Qt::LeftButton);

    QVERIFY(m_alarms->deviceSettings()->metricUnits);
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (m)"));
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "25"}));
    QCOMPARE(m_alarms->alarms()->at(0)->altitude, 1000);
    QCOMPARE(m_alarms->alarms()->at(1)->altitude, 25);
}

void TestHomePageTable::shouldOpenUnsortedWithoutAnArrow()
{
    // Highest first, as an altimeter often keeps them: still no arrow claims an order the page never made.
    for (const QList<int> &slotOrder : {QList<int>{1000, 3000, 2000}, QList<int>{3000, 2000, 1000}}) {
        load(Header{}, TestMessage::altitudes(slotOrder));
        QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
        // Section -1 is how QHeaderView says that no column carries the indicator. It has to be
        // checked before the click below, which sets it.
        QCOMPARE(header->sortIndicatorSection(), -1);
        // The expected text is built from the slot order itself. The descending list alone could
        // not tell an unsorted page from one sorted highest first; the shuffled one, 1000, 3000,
        // 2000, can.
        QStringList inSlotOrder;
        for (int altitude : slotOrder) {
            inSlotOrder << QString::number(altitude);
        }
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), inSlotOrder);

        // The first click sorts highest first and shows it.
        clickHeader(AlarmTableModel::AltitudeColumn);
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
}

// The first click sorts highest first and the second turns the order round. Both times the list
// object, the picked alarm and the order of equal altitudes must survive, which is why 3000 m is
// there twice.
void TestHomePageTable::shouldSortInPlaceOnEachAltitudeHeaderClick()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000, 3000}));
    // A copy of the list, holding the same alarm pointers. It stays in slot order while the
    // provider's list is rearranged, so at(1) and at(3) keep leading to the two 3000 m alarms.
    const AlarmList before = *m_alarms->alarms();
    // The shared pointer to the list itself, in contrast to the copy above. It stops matching if a
    // sort installs a new list instead of reordering this one.
    const SharedAlarmList list = m_alarms->alarms();
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    // Picks the first 3000 m alarm. This click accounts for the one changed() notification counted
    // below; the count stays at 1 through both sorts.
    clickRow(1);
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();

    clickHeader(AlarmTableModel::AltitudeColumn);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "3000", "2000", "1000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Equal altitudes keep their order: the two 3000 m alarms are the very entries of positions 1 and 3.
    QCOMPARE(m_alarms->alarms()->at(0), before.at(1));
    QCOMPARE(m_alarms->alarms()->at(1), before.at(3));
    QCOMPARE(m_alarms->alarms(), list);
    // Device settings and provider point at one list. A sort that replaced it on one side only
    // would make the two drift apart.
    QCOMPARE(m_alarms->deviceSettings()->alarms, list);
    // The selection follows the picked alarm, the first 3000 m one, without a notification.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    QCOMPARE(changed.count(), 1);

    clickHeader(AlarmTableModel::AltitudeColumn);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000", "3000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
    // Ascending order is a stable sort again and not the descending list reversed: 1000, 2000,
    // then the former positions 1 and 3. The picked alarm lands at index 2, where a plain reversal
    // would have put it at 3.
    QCOMPARE(m_alarms->selectedAlarm(), before.at(1));
    QCOMPARE(selectedRows(), QList<int>({2}));
    QCOMPARE(changed.count(), 1);
}

void TestHomePageTable::shouldKeepTheOrderOfManyEqualAltitudesWhenSorting()
{
    // More than 16 entries: below that, std::sort keeps equal entries in order by chance.
    QList<int> metres;
    for (int i = 0; i < 20; ++i) {
        // Positions 1, 5, 9, 13 and 17 get 3000 m and the other fifteen 1000 m, so equal altitudes
        // lie scattered over the list.
        metres.append(i % 4 == 1 ? 3000 : 1000);
    }
    load(Header{}, TestMessage::altitudes(metres));
    const AlarmList before = *m_alarms->alarms();
    AlarmList highFirst;
    AlarmList lowFirst;
    // One pass over the slot order per altitude gives a stable result by construction: positions
    // 1, 5, 9, 13, 17, then 0, 2, 3, 4, 6 and so on.
    for (const int altitude : {3000, 1000}) {
        for (const AlarmPtr &alarm : before) {
            if (alarm->altitude == altitude) {
                highFirst.append(alarm);
            }
        }
    }
    for (const int altitude : {1000, 3000}) {
        for (const AlarmPtr &alarm : before) {
            if (alarm->altitude == altitude) {
                lowFirst.append(alarm);
            }
        }
    }

    clickHeader(AlarmTableModel::AltitudeColumn);
    // Compares the alarm pointers and not the altitudes. Two swapped 1000 m alarms would leave the
    // column text unchanged but fail here.
    QVERIFY(*m_alarms->alarms() == highFirst);
    clickHeader(AlarmTableModel::AltitudeColumn);
    QVERIFY(*m_alarms->alarms() == lowFirst);
}

// Altitude is the only column that sorts. The other headers are clicked in two states: before
// there is an arrow, and once there is one that has to stay where it is.
void TestHomePageTable::shouldKeepTheArrowOnAltitudeWhenAnotherHeaderIsClicked()
{
    // Ordering by the tones 5, 1, 3 would put the altitudes at 1000, 2000, 3000 or the reverse.
    // Neither is the 1000, 3000, 2000 expected while nothing is sorted.
    load(Header{}, {Slot{1000, 5, 10, 1000}, Slot{3000, 1, 20, 2000}, Slot{2000, 3, 30, 3000}});
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    const QList<int> others{AlarmTableModel::ToneColumn, AlarmTableModel::DurationColumn, AlarmTableModel::CheckColumn};

    // Before any sort, another column neither sorts nor gets an arrow.
    for (int section : others) {
        clickHeader(section);
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "3000", "2000"}));
    }
    // Two clicks leave the arrow ascending. A first click on altitude gives descending, so an
    // arrow still ascending afterwards shows that the other headers neither restarted nor flipped
    // the sort.
    clickHeader(AlarmTableModel::AltitudeColumn);
    clickHeader(AlarmTableModel::AltitudeColumn);
    for (int section : others) {
        clickHeader(section);
        QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000"}));
    }
}

void TestHomePageTable::shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("meaning"); // a word the tooltip and the description must hold
    // The check box column shows no title, so its meaning has to come from the tooltip and the
    // accessibility roles.
    QTest::newRow("selection") << int(AlarmTableModel::CheckColumn) << QString() << "selected alarm";
    QTest::newRow("duration") << int(AlarmTableModel::DurationColumn) << "Duration"
                              << "seconds";
    QTest::newRow("tone") << int(AlarmTableModel::ToneColumn) << "Tone"
                          << "0 to 7";
    QTest::newRow("volume") << int(AlarmTableModel::VolumeColumn) << "Volume"
                            << "0 to 255";
}

// Title and explanation are different roles of one header section. The title must match exactly,
// while the tooltip and the accessible description only need to contain the given words, in upper
// or lower case.
void TestHomePageTable::shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles()
{
    QFETCH(int, column);
    QFETCH(QString, title);
    QFETCH(QString, meaning);
    connectAndOpen(Behaviour::Altimeter);
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();

    QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), title);
    for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole)}) {
        const QString said = model->headerData(column, Qt::Horizontal, role).toString();
        QVERIFY2(said.contains(meaning, Qt::CaseInsensitive), qPrintable(said));
    }
    // With an empty title a screen reader would have no name for this column, so this one needs an
    // accessible text as well.
    if (column == AlarmTableModel::CheckColumn) {
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Selected alarm"));
    }
}

// Edit and Delete start disabled, become enabled with the first selection and stay so, because a
// further click moves the selection or leaves it but does not clear it.
void TestHomePageTable::shouldSelectAClickedRowAndKeepItSelected()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *edit = find<QPushButton>("editButton");
    auto *remove = find<QPushButton>("deleteButton");
    QVERIFY(!edit->isEnabled());
    QVERIFY(!remove->isEnabled());
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    clickRow(1);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QVERIFY(edit->isEnabled());
    QVERIFY(remove->isEnabled());

    clickRow(1, AlarmTableModel::VolumeColumn);
    // Two clicks make two notifications. The second one hits another cell of the row already
    // selected and is still reported, although the index stays 1.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));

    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

void TestHomePageTable::shouldSelectARowThroughItsCheckBox()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(2, AlarmTableModel::CheckColumn);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
    // The ticked box is the selection; clicking it again does not clear it.
    clickRow(2, AlarmTableModel::CheckColumn);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

// The arrows move the selection itself and not just the current cell: each Down raises the
// selected index by one, and the highlight goes with it.
void TestHomePageTable::shouldMoveTheSelectionWithTheKeyboard()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(0);
    auto *table = find<QTableView>("alarmTable");
    table->setFocus();

    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    // Space commonly toggles a check box in an item view. Here it must leave the selected row
    // selected.
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

// Up is tried as well as Down because there is no row above a start without a selection; both have
// to end on row 0.
void TestHomePageTable::shouldChooseTheFirstRowWithTheFirstArrow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("down") << int(Qt::Key_Down);
    QTest::newRow("up") << int(Qt::Key_Up);
}

// A view can have a current cell while nothing is selected, so an ordinary Down could land on row
// 1 at once. The first arrow must choose row 0, and later ones move by one. The table has to hold
// the focus already, as the test does not set it.
void TestHomePageTable::shouldChooseTheFirstRowWithTheFirstArrow()
{
    QFETCH(int, key);
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *table = find<QTableView>("alarmTable");
    QVERIFY(table->hasFocus());
    QVERIFY(!m_alarms->selectedAlarmIndex());

    QTest::keyClick(table, Qt::Key(key));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    // From there on the arrows move as usual.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
}

void TestHomePageTable::shouldShowNoRowForASelectionPastTheEnd()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(2);
    // A new Connect reads a shorter list; decoding keeps the selection.
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage(Header{}, TestMessage::altitudes({500})));

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500"}));
    QCOMPARE(selectedRows(), QList<int>());
    // The buttons depend on whether an index is selected and not on whether an alarm lies under
    // it, so both stay enabled with index 2 in a list of one.
    QVERIFY(find<QPushButton>("editButton")->isEnabled());
    auto *remove = find<QPushButton>("deleteButton");
    QVERIFY(remove->isEnabled());
    // Created after the new message has been decoded, so the count covers the Delete click alone.
    // With no alarm at index 2, that click removes nothing and notifies nobody.
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500"}));

    // A click on the row that does exist brings index and highlight together again.
    clickRow(0);
    QCOMPARE(selectedRows(), QList<int>({0}));
}

// Row 0 is selected beforehand, and the number is the row expected afterwards. The two gestures
// that would empty the selection of an ordinary view must leave 0; the others end on the row they
// reach.
void TestHomePageTable::shouldKeepOneSelectionWhateverMovesTheHighlight_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected");
    QTest::newRow("right click") << "right click" << 2;
    QTest::newRow("press dragged to another row") << "drag" << 2;
    QTest::newRow("Ctrl+click on the selected row") << "ctrl click" << 0;
    QTest::newRow("Ctrl+End") << "end" << 3;
    QTest::newRow("accessible selection of a row") << "accessible" << 1;
    QTest::newRow("accessible clearing") << "accessible clear" << 0;
}

// Each branch makes one gesture, and the checks at the end are shared. Index and highlight have to
// agree on exactly one row, or Delete would remove another alarm than the one shown.
void TestHomePageTable::shouldKeepOneSelectionWhateverMovesTheHighlight()
{
    QFETCH(QString, how);
    QFETCH(int, selected);
    load(Header{}, TestMessage::altitudes({4000, 3000, 2000, 1000}));
    clickRow(0);
    auto *table = find<QTableView>("alarmTable");
    // visualRect() counts from the viewport and not from the table with its headers, so events and
    // mappings below use the viewport too.
    const auto centreOf = [table](int row) {
        return table->visualRect(table->model()->index(row, AlarmTableModel::AltitudeColumn)).center();
    };

    if (how == QLatin1String("right click")) {
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, centreOf(2));
    } else if (how == QLatin1String("drag")) {
        // Through the window, as the X server delivers it, so the view's own press, move and release all run.
        QWindow *window = m_page->windowHandle();
        // Events sent to the window need the page's coordinates, so a point goes from the viewport
        // through global ones.
        const auto at = [this, table](const QPoint &point) {
            return m_page->mapFromGlobal(table->viewport()->mapToGlobal(point));
        };
        QTest::mousePress(window, Qt::LeftButton, {}, at(centreOf(1)));
        // The move names no button of its own but reports the left one as held, which is how Qt
        // describes a drag. Without it the event would be a mere hover.
        QMouseEvent move(QEvent::MouseMove, centreOf(2), table->viewport()->mapToGlobal(centreOf(2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(centreOf(2)));
    } else if (how == QLatin1String("ctrl click")) {
        // In an extended selection Ctrl+click takes a selected row out again; here row 0 has to
        // stay.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(0));
    } else if (how == QLatin1String("end")) {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    } else if (how == QLatin1String("accessible")) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        QVERIFY(view->tableInterface()->selectRow(1));
    } else {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        // Clears in two ways, through the accessibility interface and on the view itself. The
        // result of the first is not checked, because only the state after both counts.
        view->tableInterface()->unselectRow(0);
        table->clearSelection();
    }

    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(selected));
    QCOMPARE(selectedRows(), QList<int>({selected}));
    QVERIFY(find<QPushButton>("editButton")->isEnabled());
    QVERIFY(find<QPushButton>("deleteButton")->isEnabled());
    // Delete acts on the row the user sees highlighted.
    const AlarmPtr shown = m_alarms->alarms()->at(selected);
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(!m_alarms->alarms()->contains(shown));
    QCOMPARE(m_alarms->alarms()->size(), 3);
}

void TestHomePageTable::shouldSelectThroughTheAccessibleActionOfARowsCheckBox()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(find<QTableView>("alarmTable"));
    QVERIFY(view && view->tableInterface());
    QAccessibleInterface *deleteButton = QAccessible::queryAccessibleInterface(find<QPushButton>("deleteButton"));
    QVERIFY(deleteButton->state().disabled);

    // Row 2 comes first and row 0 second, so the second pass moves a selection that exists instead
    // of making a first one.
    for (int row : {2, 0}) {
        QAccessibleInterface *box = view->tableInterface()->cellAt(row, AlarmTableModel::CheckColumn);
        QVERIFY(box && box->actionInterface());
        // The spoken names count from one: row 2 is "Select alarm 3".
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Select alarm %1").arg(row + 1));
        QVERIFY(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

        QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(row));
        QCOMPARE(selectedRows(), QList<int>({row}));
        // The cell is asked for again instead of reusing box, so the tick is read from the table
        // as it stands after the action.
        QVERIFY(view->tableInterface()->cellAt(row, AlarmTableModel::CheckColumn)->state().checked);
        QVERIFY(!deleteButton->state().disabled);
    }
}

void TestHomePageTable::shouldSortByAltitudeFromTheKeyboard()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    table->setFocus();
    QVERIFY(table->hasFocus());

    // QTableView by default uses Tab to step from cell to cell. Here Tab has to leave the cells
    // for the header, or the keys below would not reach it.
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(header->hasFocus());
    // Space and Return act like clicks on the altitude header, the first giving descending order
    // and the next ascending. No column is chosen beforehand.
    QTest::keyClick(header, Qt::Key_Space);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::keyClick(header, Qt::Key_Return);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The message for the altimeter is decoded as well, which shows that the stored list was
    // sorted and not just its display.
    QCOMPARE(TestMessage::altitudesIn(m_alarms->createMessageFromSettings()), QList<int>({1000, 2000, 3000}));
}

// Supplies main() with the QApplication that widgets need.
QTEST_MAIN(TestHomePageTable)
#include "tst_homepagetable.moc"
