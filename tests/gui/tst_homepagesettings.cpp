/*
 * Checks that the home page's settings panel shows the altimeter's stored settings and that each
 * way of operating a control changes the stored value. Most tests build a Header, load it, operate
 * a control by mouse, keyboard, popup or accessibility action, and then read the value back from
 * m_alarms->deviceSettings(). The control is compared with the stored value afterwards, since it
 * has to follow the provider and not its own idea of the state. A spy on the provider's changed
 * signal counts how many changes each action caused.
 */
#include "gui/controls/toggleSwitch.h"
#include "homePageFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using TestMessage::Header;

// The page's settings panel: the altimeter's values, and the switches and drop-down that change them.
class TestHomePageSettings : public HomePageFixture
{
    Q_OBJECT

private slots:
    void shouldShowTheSettingsPanel_data();
    void shouldShowTheSettingsPanel();
    void shouldShowNotAvailableWithoutSettings();
    void shouldToggleTheStoredFlagWhateverTheSwitchShows_data();
    void shouldToggleTheStoredFlagWhateverTheSwitchShows();
    void shouldSetTheHardDeckSpeedFromTheDropDown_data();
    void shouldSetTheHardDeckSpeedFromTheDropDown();

    void shouldToggleTheStoredFlagThroughTheAccessibleToggleAction_data();
    void shouldToggleTheStoredFlagThroughTheAccessibleToggleAction();
};

void TestHomePageSettings::shouldShowTheSettingsPanel_data()
{
    QTest::addColumn<Header>("header");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("firmwareId");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("climbBeeps");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("jumpCount");

    // The three flags are opposite in the two rows, so a panel that ignored one would fail a row.
    // The firmware bytes must appear as upper case hex with leading zeros kept, 0001ab10 as
    // 0001AB10. The second row takes the largest 16-bit serial number and a jump count of 0, which
    // has to read "0" and not "N/A".
    QTest::newRow("metric, beeps off, low")
        << Header{2417, QByteArray::fromHex("0001ab10"), true, false, false, 275} << "Serial Number: 2417"
        << "Firmware ID: 0001AB10" << true << false << "Low"
        << "Jump Count: 275";
    QTest::newRow("feet, beeps on, high")
        << Header{65535, QByteArray::fromHex("010aff3c"), false, true, true, 0} << "Serial Number: 65535"
        << "Firmware ID: 010AFF3C" << false << true << "High"
        << "Jump Count: 0";
}

void TestHomePageSettings::shouldShowTheSettingsPanel()
{
    QFETCH(Header, header);
    load(header, TestMessage::altitudes({1000}));

    QTEST(find<QLabel>("serialNumberLabel")->text(), "serialNumber");
    QTEST(find<QLabel>("firmwareIdLabel")->text(), "firmwareId");
    QTEST(find<ToggleSwitch>("metricUnitsSwitch")->isChecked(), "metric");
    QTEST(find<ToggleSwitch>("climbBeepsSwitch")->isChecked(), "climbBeeps");
    QTEST(find<QComboBox>("hardDeckSpeedCombo")->currentText(), "speed");
    QTEST(find<QLabel>("jumpCountLabel")->text(), "jumpCount");
    // The order of the items matters as well as their text: the drop-down test chooses by index, 0
    // for Low and 1 for High.
    auto *combo = find<QComboBox>("hardDeckSpeedCombo");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Low"));
    QCOMPARE(combo->itemText(1), QStringLiteral("High"));
}

// Builds the page directly and skips load(), so there are no settings to show. The labels must
// then say N/A, while the controls, which cannot be blank, fall back to metric on, beeps off and
// Low.
void TestHomePageSettings::shouldShowNotAvailableWithoutSettings()
{
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, *m_session, m_urlOpener);

    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: N/A"));
    QCOMPARE(find<QLabel>("firmwareIdLabel")->text(), QStringLiteral("Firmware ID: N/A"));
    QCOMPARE(find<QLabel>("jumpCountLabel")->text(), QStringLiteral("Jump Count: N/A"));
    QVERIFY(find<ToggleSwitch>("metricUnitsSwitch")->isChecked());
    QVERIFY(!find<ToggleSwitch>("climbBeepsSwitch")->isChecked());
    QCOMPARE(find<QComboBox>("hardDeckSpeedCombo")->currentText(), QStringLiteral("Low"));
    QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), 0);
}

void TestHomePageSettings::shouldToggleTheStoredFlagWhateverTheSwitchShows_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<bool>("initially");
    QTest::newRow("metric units on") << "metricUnitsSwitch" << true;
    QTest::newRow("metric units off") << "metricUnitsSwitch" << false;
    QTest::newRow("climb beeps on") << "climbBeepsSwitch" << true;
    QTest::newRow("climb beeps off") << "climbBeepsSwitch" << false;
}

// Flips one flag three times: by mouse, by the provider itself and by the Space key. Starting from
// true, the stored value runs false, true, false, and the switch must show the same after each
// step.
void TestHomePageSettings::shouldToggleTheStoredFlagWhateverTheSwitchShows()
{
    QFETCH(QString, switchName);
    QFETCH(bool, initially);
    // Picks which of the two flags the row is about. The conditional expression below yields the
    // member itself, so the assignment writes into the header that gets loaded.
    const bool metric = switchName == QLatin1String("metricUnitsSwitch");
    Header header;
    (metric ? header.metricUnits : header.climbBeeps) = initially;
    load(header, TestMessage::altitudes({1000}));
    // Asks the provider afresh on each call, so a settings object replaced by a toggle is not read
    // through an old pointer.
    auto stored = [this, metric]() {
        return metric ? m_alarms->deviceSettings()->metricUnits : m_alarms->deviceSettings()->climbBeeps;
    };
    auto *toggle = find<ToggleSwitch>(qPrintable(switchName));
    QCOMPARE(toggle->isChecked(), initially);
    QCOMPARE(toggle->accessibleName(), metric ? QStringLiteral("Metric Units") : QStringLiteral("Climb Beeps"));
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored(), !initially);
    QCOMPARE(toggle->isChecked(), !initially);

    // The switch shows the stored flag even when something else changed it behind the switch's back.
    (metric ? m_alarms->toggleUnits() : m_alarms->toggleClimbBeeps());
    QCOMPARE(toggle->isChecked(), initially);
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(stored(), !initially);
    QCOMPARE(toggle->isChecked(), !initially);
}

void TestHomePageSettings::shouldSetTheHardDeckSpeedFromTheDropDown_data()
{
    QTest::addColumn<bool>("initiallyHigh");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("high");
    QTest::newRow("High from Low") << false << 1 << true;
    QTest::newRow("Low from High") << true << 0 << false;
    // Chooses the item that is already current and still expects one change signal. QComboBox
    // emits activated for such a choice but not currentIndexChanged, so a page listening to the
    // latter would fail here.
    QTest::newRow("High again") << true << 1 << true;
}

void TestHomePageSettings::shouldSetTheHardDeckSpeedFromTheDropDown()
{
    QFETCH(bool, initiallyHigh);
    QFETCH(int, chosen);
    Header header;
    header.hardDeckSpeedHigh = initiallyHigh;
    load(header, TestMessage::altitudes({1000}));
    auto *combo = find<QComboBox>("hardDeckSpeedCombo");
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    // Choosing an item is what the user does: open the list, move to the item, confirm it.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // Making an item current in the popup's list does not choose it yet; Return does, and closes
    // the popup. The waits around it keep the key from arriving before the list is shown and the
    // checks from running before it has closed.
    list->setCurrentIndex(list->model()->index(chosen, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());

    QCOMPARE(changed.count(), 1);
    QTEST(m_alarms->deviceSettings()->hardDeckSpeedHigh, "high");
    QCOMPARE(combo->currentIndex(), chosen);
}

// Borrows the rows of the mouse and keyboard test, so both tests cover the same four cases;
// columns added there appear here too.
void TestHomePageSettings::shouldToggleTheStoredFlagThroughTheAccessibleToggleAction_data()
{
    shouldToggleTheStoredFlagWhateverTheSwitchShows_data();
}

// Operates the switch as a screen reader would, through its accessible interface. The interface
// has to offer a toggle action, carry the right name and report itself as checkable, with a
// checked state that follows the stored flag.
void TestHomePageSettings::shouldToggleTheStoredFlagThroughTheAccessibleToggleAction()
{
    QFETCH(QString, switchName);
    QFETCH(bool, initially);
    const bool metric = switchName == QLatin1String("metricUnitsSwitch");
    Header header;
    (metric ? header.metricUnits : header.climbBeeps) = initially;
    load(header, TestMessage::altitudes({1000}));
    auto stored = [this, metric]() {
        return metric ? m_alarms->deviceSettings()->metricUnits : m_alarms->deviceSettings()->climbBeeps;
    };
    QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(find<ToggleSwitch>(qPrintable(switchName)));
    QVERIFY(toggle && toggle->actionInterface());
    QCOMPARE(toggle->text(QAccessible::Name), metric ? QStringLiteral("Metric Units") : QStringLiteral("Climb Beeps"));
    QVERIFY(toggle->state().checkable);
    // The state's members are bit fields, so the value is converted to bool to give QCOMPARE two
    // operands of the same type.
    QCOMPARE(bool(toggle->state().checked), initially);
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    // Toggles there and back: from true the stored flag must become false, then true again. That
    // makes the two change signals expected below.
    for (bool expected : {!initially, initially}) {
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(stored(), expected);
        QCOMPARE(bool(toggle->state().checked), expected);
    }
    QCOMPARE(changed.count(), 2);
    // The page shows what the settings hold, not only the switch.
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(stored(), !initially);
    // A third toggle has left the flag at !initially, so a page that began in metres now heads the
    // column in feet, and the other way round. Climb beeps have no such column title to check.
    if (metric) {
        QCOMPARE(find<QTableView>("alarmTable")->model()->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal),
                 initially ? QStringLiteral("Altitude (ft)") : QStringLiteral("Altitude (m)"));
    }
}

QTEST_MAIN(TestHomePageSettings)
#include "tst_homepagesettings.moc"
