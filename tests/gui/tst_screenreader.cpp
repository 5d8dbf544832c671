/*
 * Asks Qt's accessibility interfaces for the role, name, label and text of the alarm page's
 * controls, as a screen reader would. The tests of single controls load a device message into the
 * page through the fixture and query the widget found by its object name. The last one builds a
 * whole window on a simulated altimeter instead and walks it with Tab, so it also needs that
 * window to be active. The header is the special case: it has the keyboard focus, but the table's
 * column cell speaks for it.
 */
#include "gui/controls/toggleSwitch.h"
#include "gui/myApp.h"
#include "gui/pages/alarmHeaderView.h"
#include "homePageFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <utility>

using TestMessage::Header;

// What a screen reader learns of the alarm page's controls: what each is called, what kind of control it is, what
// a drop-down has chosen, and where the header's tab stop stands in the table.
class TestScreenReader : public HomePageFixture
{
    Q_OBJECT

private slots:
    void shouldNameEachControlWithItsRole_data();
    void shouldNameEachControlWithItsRole();
    void shouldGiveTheChosenSpeedAsTheDropDownsText_data();
    void shouldGiveTheChosenSpeedAsTheDropDownsText();
    void shouldTellTheSortingColumnsHeaderWhenTheHeaderTakesTheFocus_data();
    void shouldTellTheSortingColumnsHeaderWhenTheHeaderTakesTheFocus();
    void shouldLineTheOptionsUpInOneColumn();
    void shouldNameEveryTabStopInReadingOrder_data();
    void shouldNameEveryTabStopInReadingOrder();
};

void TestScreenReader::shouldNameEachControlWithItsRole_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    // The name is what the control itself is called; the label is the text of the separate widget
    // tied to it, with its colon and trailing space.
    QTest::newRow("metric units") << "metricUnitsSwitch" << QAccessible::CheckBox << "Metric Units"
                                  << "Metric Units: ";
    QTest::newRow("climb beeps") << "climbBeepsSwitch" << QAccessible::CheckBox << "Climb Beeps"
                                 << "Climb Beeps: ";
    // On Linux a drop-down's name is its chosen item, and the label names it.
    QTest::newRow("hard deck speed") << "hardDeckSpeedCombo" << QAccessible::ComboBox << "Low"
                                     << "Hard Deck Speed: ";
    // An empty label stands for no label relation at all: the table carries its own name.
    QTest::newRow("alarms") << "alarmTable" << QAccessible::Table << "Alarms" << QString();
}

void TestScreenReader::shouldNameEachControlWithItsRole()
{
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, label);
    load(Header{}, TestMessage::altitudes({1000, 2000}));
    QAccessibleInterface *control =
        QAccessible::queryAccessibleInterface(find<QWidget>(objectName.toLatin1().constData()));
    QVERIFY(control);

    QCOMPARE(control->role(), role);
    // QTEST compares with the current row's column of that name, so "name" needs no QFETCH.
    QTEST(control->text(QAccessible::Name), "name");
    const auto labels = control->relations(QAccessible::Label);
    if (label.isEmpty()) {
        QVERIFY(labels.isEmpty());
    } else {
        QCOMPARE(labels.size(), 1);
        // A relation is a pair: the related interface first, then the kind of relation.
        QCOMPARE(labels.first().first->text(QAccessible::Name), label);
    }
}

void TestScreenReader::shouldGiveTheChosenSpeedAsTheDropDownsText_data()
{
    QTest::addColumn<bool>("high");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("low") << false << "Low";
    QTest::newRow("high") << true << "High";
}

void TestScreenReader::shouldGiveTheChosenSpeedAsTheDropDownsText()
{
    QFETCH(bool, high);
    QFETCH(QString, spoken);
    Header header;
    // The page starts at the opposite speed, so that the key has something to change: for "high"
    // it starts at Low, and Down moves to High.
    header.hardDeckSpeedHigh = !high;
    load(header, TestMessage::altitudes({1000}));
    auto *combo = find<QComboBox>("hardDeckSpeedCombo");
    combo->setFocus();
    // Chosen with the keyboard, as a screen reader's user does.
    QTest::keyClick(combo, high ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(m_alarms->deviceSettings()->hardDeckSpeedHigh, high);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
    // Orca reads a drop-down's value from its text: a name alone it replaces with the label's.
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    // -1 cannot be a right answer, so offsets left unset fail the comparison below.
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), spoken);
    // The word has to span the whole text: 0 to 3 for "Low", 0 to 4 for "High".
    QCOMPARE(std::make_pair(start, end), std::make_pair(0, int(spoken.size())));
    // The popup's list is still its child, so that its items have a place in the tree while it is open.
    QCOMPARE(accessible->childCount(), 1);
    QCOMPARE(accessible->indexOfChild(accessible->child(0)), 0);
}

void TestScreenReader::shouldTellTheSortingColumnsHeaderWhenTheHeaderTakesTheFocus_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("title");
    // Both units are tried because the column's title carries the unit, and the cell must speak
    // the title that goes with it.
    QTest::newRow("metres") << true << "Altitude (m)";
    QTest::newRow("feet") << false << "Altitude (ft)";
}

void TestScreenReader::shouldTellTheSortingColumnsHeaderWhenTheHeaderTakesTheFocus()
{
    QFETCH(bool, metric);
    QFETCH(QString, title);
    Header header;
    header.metricUnits = metric;
    load(header, TestMessage::altitudes({1000, 2000}));
    auto *table = find<QTableView>("alarmTable");
    // Tab moves on from whatever has the focus, so the table must have it before the key is sent.
    QTRY_VERIFY(table->hasFocus());

    QTest::keyClick(table, Qt::Key_Tab);

    auto *alarmHeader = find<AlarmHeaderView>("alarmTableHeader");
    QVERIFY(alarmHeader->hasFocus());
    QAccessibleInterface *cell = alarmHeader->sortColumnCell();
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::ColumnHeader);
    QCOMPARE(cell->text(QAccessible::Name), title);
    QCOMPARE(cell->text(QAccessible::Description),
             QStringLiteral("Space or Return sorts the alarms by altitude, low to high or high to low"));
    // The table's own child, where a screen reader looks it up: the header widget itself has no place there.
    QAccessibleInterface *tableAccessible = QAccessible::queryAccessibleInterface(table);
    // indexOfChild() gives -1 for what is no child. The cell has to be found and lead back to the
    // same title through child(); the header widget has to give -1.
    const int at = tableAccessible->indexOfChild(cell);
    QVERIFY(at >= 0);
    QCOMPARE(tableAccessible->child(at)->text(QAccessible::Name), title);
    QCOMPARE(tableAccessible->indexOfChild(QAccessible::queryAccessibleInterface(alarmHeader)), -1);
}

void TestScreenReader::shouldLineTheOptionsUpInOneColumn()
{
    load(Header{}, TestMessage::altitudes({1000}));
    auto *panel = find<QWidget>("settingsPanel");
    // Positions are mapped into the panel, since x() alone counts from each widget's own parent
    // and could not be compared across different parents.
    const auto left = [panel](QWidget *widget) {
        return widget->mapTo(panel, QPoint(0, 0)).x();
    };
    const auto right = [panel](QWidget *widget) {
        return widget->mapTo(panel, QPoint(widget->width(), 0)).x();
    };
    QWidget *controls[] = {find<QWidget>("metricUnitsSwitch"), find<QWidget>("climbBeepsSwitch"),
                           find<QWidget>("hardDeckSpeedCombo")};
    QList<int> controlLefts;
    QList<int> labelEnds;
    for (QWidget *control : controls) {
        controlLefts << left(control);
        QAccessibleInterface *label =
            QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label).first().first;
        // object() is the widget behind the interface, and the cast gives null if the label is no
        // QLabel.
        auto *labelWidget = qobject_cast<QLabel *>(label->object());
        QVERIFY(labelWidget);
        // The label's text ends where the label ends: it stands against its control.
        QVERIFY(labelWidget->alignment() & Qt::AlignRight || labelWidget->width() == labelWidget->sizeHint().width());
        labelEnds << right(labelWidget);
    }
    // Three copies of the first value equal the list only if all three rows agree, and a failure
    // prints where they differ.
    QCOMPARE(controlLefts, QList<int>(3, controlLefts.first()));
    QCOMPARE(labelEnds, QList<int>(3, labelEnds.first()));
}

void TestScreenReader::shouldNameEveryTabStopInReadingOrder_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QStringList>("stops");
    // One stop per entry, as "object name: role, name", the same form the walk below builds for
    // each stop it reaches.
    const QStringList top{
        QStringLiteral("backButton: Button, Back"),
        QStringLiteral("settingsMenuButton: ButtonMenu, Undo, Redo, Review, Revert, Settings Files and Quit"),
        QStringLiteral("alarmTable: Table, Alarms"),
        QStringLiteral("alarmTableHeader: ColumnHeader, Altitude (m)"),
        QStringLiteral("metricUnitsSwitch: CheckBox, Metric Units"),
        QStringLiteral("climbBeepsSwitch: CheckBox, Climb Beeps"),
        // Its label says what it is, as the row above holds.
        QStringLiteral("hardDeckSpeedCombo: ComboBox, Low"),
        QStringLiteral("newButton: Button, New"),
    };
    const QStringList bottom{QStringLiteral("uploadButton: Button, Upload"),
                             QStringLiteral("upgradeButton: Button, Upgrade"),
                             QStringLiteral("aboutButton: Button, About")};
    QTest::newRow("nothing picked") << false << top + bottom;
    // Edit and Delete are tab stops only while an alarm is picked, and then come between New and
    // Upload.
    QTest::newRow("an alarm picked") << true
                                     << top +
                                            QStringList{QStringLiteral("editButton: Button, Edit"),
                                                        QStringLiteral("deleteButton: Button, Delete")} +
                                            bottom;
}

void TestScreenReader::shouldNameEveryTabStopInReadingOrder()
{
    QFETCH(bool, picked);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    MyApp window(*m_alarms, *m_link);
    window.show();
    window.activateWindow();
    // Without an active window no widget gets the focus, and focusWidget() below would be null.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(findChildNamed<QPushButton>(&window, "connectButton"), Qt::LeftButton);
    QTRY_COMPARE(window.depth(), 2);
    if (picked) {
        m_alarms->selectAlarm(0);
    }

    // A whole round from the first control on screen, as a screen reader's user walks it.
    QWidget *first = findChildNamed<QWidget>(&window, "backButton");
    first->setFocus(Qt::TabFocusReason);
    QStringList heard;
    // The walk normally ends when the focus is back at the first stop. The limit of 40 ends a
    // round that never gets there, and null one that loses the focus.
    for (QWidget *stop = first; stop && heard.size() < 40;) {
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(stop);
        // The header's stop is the sorting column's cell, which it hands the focus to.
        if (auto *header = qobject_cast<AlarmHeaderView *>(stop)) {
            spoken = header->sortColumnCell();
        }
        QVERIFY(spoken);
        // valueToKey() turns the role into its name in the enum, such as CheckBox, so that a
        // failure can be read.
        heard << QStringLiteral("%1: %2, %3")
                     .arg(stop->objectName(),
                          QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(spoken->role())),
                          spoken->text(QAccessible::Name));
        QTest::keyClick(stop, Qt::Key_Tab);
        stop = QApplication::focusWidget();
        if (stop == first) {
            break;
        }
    }
    QTEST(heard, "stops");
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
