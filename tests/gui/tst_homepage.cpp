/*
 * Tests the alarm page on its own: what it shows, how it changes the settings in the alarm
 * provider, and what it says after an upload or a test tone. Most tests open the page through
 * load(), which decodes a settings frame without a link; those that need an exchange connect to a
 * simulated altimeter first. They then act through clicks, keys or accessible actions and compare
 * three things that must agree: the provider's list and selection, the table with its check boxes,
 * and the count of change notifications. The page holds references to the provider, the runner and
 * the URL opener, so it has to be destroyed before them.
 */
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "fakeUrlOpener.h"
#include "findChild.h"
#include "gui/controls/toggleSwitch.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "gui/pages/uploadStatus.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "gui/widgets/linkRunner.h"
#include "gui/widgets/upgrade_dialog.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <cerrno>

using TestMessage::Header;
using TestMessage::Slot;
using Behaviour = SimulatorControl::Behaviour;

// Lets Header be a column type of the settings panel data. The macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(TestMessage::Header)

class TestHomePage : public LinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldShowTheSettingsPanel_data();
    void shouldShowTheSettingsPanel();
    void shouldShowNotAvailableWithoutSettings();
    void shouldShowEveryAlarmInListOrder();
    void shouldFormatDurations_data();
    void shouldFormatDurations();
    void shouldShowAltitudesInFeetOrMetresWithoutChangingThem();
    void shouldToggleTheStoredFlagWhateverTheSwitchShows_data();
    void shouldToggleTheStoredFlagWhateverTheSwitchShows();
    void shouldSetTheHardDeckSpeedFromTheDropDown_data();
    void shouldSetTheHardDeckSpeedFromTheDropDown();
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
    void shouldOpenTheEditorForARow_data();
    void shouldOpenTheEditorForARow();
    void shouldDeleteTheSelectedRowAndDisableEditAndDelete();
    void shouldShowNoRowForASelectionPastTheEnd();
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

    void shouldKeepOneSelectionWhateverMovesTheHighlight_data();
    void shouldKeepOneSelectionWhateverMovesTheHighlight();
    void shouldSelectThroughTheAccessibleActionOfARowsCheckBox();
    void shouldToggleTheStoredFlagThroughTheAccessibleToggleAction_data();
    void shouldToggleTheStoredFlagThroughTheAccessibleToggleAction();
    void shouldSortByAltitudeFromTheKeyboard();
    void shouldOnlyDismissADialogWithAClickOutside_data();
    void shouldOnlyDismissADialogWithAClickOutside();
    void shouldKeepADialogOpenWhenItsButtonIsDoubleClicked_data();
    void shouldKeepADialogOpenWhenItsButtonIsDoubleClicked();
    void shouldTellTheOpeningDoubleClickFromASeparateClick_data();
    void shouldTellTheOpeningDoubleClickFromASeparateClick();
    void shouldAnnounceDialogsAsModalDialogsOfThePage();

private:
    // Connects to the one port of a new scenario, with the alarms 1000, 3000 and 2000 m, and opens the page.
    void connectAndOpen(Behaviour behaviour, int errorCode = -1);
    // The status line once it shows something, after checking that assistive technology reads the same.
    [[nodiscard]] QString uploadStatus() const;
    // What "Show Details…" under the status line unfolds; empty while it is not offered.
    [[nodiscard]] QString statusDetails();
    // Opens the page on settings that no port stands behind, which is enough for tests that
    // exchange nothing with an altimeter.
    void load(const Header &header, const QList<Slot> &alarmSlots);
    // Any cell of a row can be clicked; tests of the check box or of another column pass that
    // column.
    void clickRow(int row, int column = AlarmTableModel::AltitudeColumn);
    void clickHeader(int section);
    // The display texts of one column from top to bottom, as the user reads them.
    [[nodiscard]] QStringList column(int column) const;
    // The highlighted rows, or {-1} when the check boxes say otherwise.
    [[nodiscard]] QList<int> selectedRows() const;
    // Presses the button and gives the dialog it opened over the page.
    template <typename Dialog> [[nodiscard]] Dialog *openFrom(const char *button);
    // Returns once the editor is destroyed, so the pointer passed in is dead afterwards.
    void saveInEditor(AlarmDetails *editor, const QString &altitude);
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_page.get(), name);
    }

    // Uses the fixture's link and is used by the page, so it is made after the one and released
    // between the two.
    std::unique_ptr<LinkRunner> m_runner;
    // Keeps the URLs it is asked to open, so a test can look at them and no browser starts.
    FakeUrlOpener m_urlOpener;
    // Declared last among the members, so it would be destroyed before the runner and the opener
    // it refers to even without cleanup().
    std::unique_ptr<HomePage> m_page;
};

void TestHomePage::init()
{
    // The fixture has to come first: the runner is built on the link, which is dereferenced in the
    // next line.
    LinkFixture::init();
    m_runner = std::make_unique<LinkRunner>(*m_link);
}

// The page and the runner go first: they may still hold an exchange on the link.
void TestHomePage::cleanup()
{
    m_page.reset();
    m_runner.reset();
    LinkFixture::cleanup();
}

void TestHomePage::load(const Header &header, const QList<Slot> &alarmSlots)
{
    // Goes through the same decoding as an answer from the altimeter, so the page gets its
    // settings the way it does after a connect.
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage(header, alarmSlots));
    // A second load in the same test replaces the page: the old one is destroyed here, and
    // pointers to its widgets with it.
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, m_urlOpener);
    // A fixed size leaves room for the table and the buttons, so the positions worked out for
    // clicks lie on visible widgets.
    m_page->resize(1100, 680);
    m_page->show();
    // A failure here leaves load() only, and the test itself runs on.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Focus alone must not choose a row.
    find<QTableView>("alarmTable")->setFocus();
}

// Unlike load(), this opens the page on a live link, so Upload and Test have a port to talk to.
// The runner is not involved in the connect itself; the link does it directly and the call returns
// when it is done.
void TestHomePage::connectAndOpen(Behaviour behaviour, int errorCode)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), behaviour);
    port.settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    // With -1 the behaviour picks the error itself: a failing write then reports error 5, as the
    // upload rows show. Other values, such as EBUSY, replace it.
    port.errorCode = errorCode;
    setPorts({port});
    QVERIFY(m_link->connectToDevice(*m_alarms));
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, m_urlOpener);
    m_page->resize(1100, 680);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Gives an empty text when the line stays hidden or the accessible name differs, so the caller's
// comparison with the expected words fails.
QString TestHomePage::uploadStatus() const
{
    auto *status = find<QLabel>("uploadStatus");
    // The outcome is on the line once no exchange with the altimeter is under way.
    if (!QTest::qWaitFor([this, status]() { return status->isVisible() && !m_runner->isBusy(); })) {
        return {};
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(status);
    if (!accessible || accessible->text(QAccessible::Name) != status->text()) {
        qWarning("the status line reads differently to assistive technology");
        return {};
    }
    return status->text();
}

// Checks the folding on the way: the details must start folded, unfold on the first press and fold
// again on the second. The button therefore ends as it began, and its caption changes with the
// state.
QString TestHomePage::statusDetails()
{
    auto *button = find<QPushButton>("statusDetailsButton");
    auto *details = find<QLabel>("statusDetails");
    if (!button->isVisible()) {
        // No button means that the outcome has no technical part, which some rows expect; it is
        // not an error.
        return {};
    }
    // The words of the connect error dialog's own button.
    if (details->isVisible() || button->text() != QStringLiteral("Show Details...")) {
        qWarning("the details were not folded away");
        return {};
    }
    QTest::mouseClick(button, Qt::LeftButton);
    if (!details->isVisible() || button->text() != QStringLiteral("Hide Details...")) {
        qWarning("the details did not unfold");
        return {};
    }
    const QString text = details->text();
    QTest::mouseClick(button, Qt::LeftButton);
    // The text is read while unfolded and returned only if the second press hid the label again.
    return details->isVisible() ? QString() : text;
}

void TestHomePage::clickRow(int row, int column)
{
    auto *table = find<QTableView>("alarmTable");
    const QRect cell = table->visualRect(table->model()->index(row, column));
    // An index outside the table gives an invalid rectangle; without this check the click would
    // land in the corner of the viewport.
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestHomePage::clickHeader(int section)
{
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    // A section 120 wide that starts at 40 is clicked at x = 100. sectionViewportPosition already
    // takes scrolling into account, so the point fits the header's viewport.
    const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

QStringList TestHomePage::column(int column) const
{
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row) {
        cells << model->index(row, column).data().toString();
    }
    return cells;
}

// The selection shows twice on screen, as highlight and as ticked box. Each test that asks for the
// selected rows thereby checks that both say the same.
QList<int> TestHomePage::selectedRows() const
{
    auto *table = find<QTableView>("alarmTable");
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const bool ticked =
            table->model()->index(row, AlarmTableModel::CheckColumn).data(Qt::CheckStateRole) == Qt::Checked;
        // Each row is compared in both directions: a tick without a highlight fails as well as a
        // highlight without a tick.
        if (ticked != rows.contains(row)) {
            qWarning("row %d: the check box and the highlight disagree", row);
            // No expected list contains -1, so the test that asked fails, and the warning names
            // the row.
            return {-1};
        }
    }
    return rows;
}

template <typename Dialog> Dialog *TestHomePage::openFrom(const char *button)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    // Looked up right after the click, without waiting, so the page has to create the dialog while
    // it handles the click. Only the exposure of the window is waited for.
    auto *dialog = m_page->findChild<Dialog *>();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) {
        // Callers use the result at once, and a failed check in a helper would not stop them, so
        // the whole run ends here with the name of the button.
        qFatal("%s opened no dialog", button);
    }
    return dialog;
}

void TestHomePage::saveInEditor(AlarmDetails *editor, const QString &altitude)
{
    auto *field = editor->findChild<QLineEdit *>("altitudeField");
    // New opens with "0" and Edit with the present altitude in the field; typed keys would be
    // added to that text.
    field->clear();
    // Typed key by key, so the field's own input handling sees it as it would a user's typing.
    QTest::keyClicks(field, altitude);
    QTest::mouseClick(editor->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    // Save closes and destroys the editor, perhaps only in a later turn of the event loop. Without
    // the wait, a later openFrom could find the old one.
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
}

void TestHomePage::shouldShowTheSettingsPanel_data()
{
    QTest::addColumn<Header>("header");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("firmwareId");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("climbBeeps");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("jumpCount");

    // The header holds, in this order, serial number, firmware bytes, metric units, climb beeps,
    // high hard deck speed and jump count. The firmware shows as upper-case hex with its leading
    // zeros: bytes 00 01 ab 10 read 0001AB10.
    QTest::newRow("metric, beeps off, low")
        << Header{2417, QByteArray::fromHex("0001ab10"), true, false, false, 275} << "Serial Number: 2417"
        << "Firmware ID: 0001AB10" << true << false << "Low"
        << "Jump Count: 275";
    // 65535 is the largest number that 16 bits hold, and a jump count of 0 must show as 0, not as
    // N/A.
    QTest::newRow("feet, beeps on, high")
        << Header{65535, QByteArray::fromHex("010aff3c"), false, true, true, 0} << "Serial Number: 65535"
        << "Firmware ID: 010AFF3C" << false << true << "High"
        << "Jump Count: 0";
}

void TestHomePage::shouldShowTheSettingsPanel()
{
    QFETCH(Header, header);
    load(header, TestMessage::altitudes({1000}));

    // QTEST compares with the value of the named column in the current data row, so these columns
    // need no QFETCH.
    QTEST(find<QLabel>("serialNumberLabel")->text(), "serialNumber");
    QTEST(find<QLabel>("firmwareIdLabel")->text(), "firmwareId");
    QTEST(find<ToggleSwitch>("metricUnitsSwitch")->isChecked(), "metric");
    QTEST(find<ToggleSwitch>("climbBeepsSwitch")->isChecked(), "climbBeeps");
    QTEST(find<QComboBox>("hardDeckSpeedCombo")->currentText(), "speed");
    QTEST(find<QLabel>("jumpCountLabel")->text(), "jumpCount");
    auto *combo = find<QComboBox>("hardDeckSpeedCombo");
    // Other tests choose by index and rely on this order: 0 is Low and 1 is High.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Low"));
    QCOMPARE(combo->itemText(1), QStringLiteral("High"));
}

void TestHomePage::shouldShowNotAvailableWithoutSettings()
{
    // Built directly because load() would decode settings first. The page is not shown, as only
    // texts and states are read.
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, m_urlOpener);

    QCOMPARE(find<QLabel>("serialNumberLabel")->text(), QStringLiteral("Serial Number: N/A"));
    QCOMPARE(find<QLabel>("firmwareIdLabel")->text(), QStringLiteral("Firmware ID: N/A"));
    QCOMPARE(find<QLabel>("jumpCountLabel")->text(), QStringLiteral("Jump Count: N/A"));
    // With no settings to read, the options fall back to metric units on, climb beeps off and low
    // speed, and the table is empty.
    QVERIFY(find<ToggleSwitch>("metricUnitsSwitch")->isChecked());
    QVERIFY(!find<ToggleSwitch>("climbBeepsSwitch")->isChecked());
    QCOMPARE(find<QComboBox>("hardDeckSpeedCombo")->currentText(), QStringLiteral("Low"));
    QCOMPARE(find<QTableView>("alarmTable")->model()->rowCount(), 0);
}

void TestHomePage::shouldShowEveryAlarmInListOrder()
{
    // A slot holds altitude, tone, volume and duration in milliseconds. The first one therefore
    // reads 1200, tone 2, volume 100 and 1.0 s, and the others carry both ends of the tone and
    // volume ranges.
    load(Header{}, {Slot{1200, 2, 100, 1000}, Slot{3000, 7, 255, 2500}, Slot{600, 0, 0, 0}});

    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (m)"));
    QCOMPARE(model->headerData(AlarmTableModel::DurationColumn, Qt::Horizontal).toString(), QStringLiteral("Duration"));
    QCOMPARE(model->headerData(AlarmTableModel::ToneColumn, Qt::Horizontal).toString(), QStringLiteral("Tone"));
    QCOMPARE(model->headerData(AlarmTableModel::VolumeColumn, Qt::Horizontal).toString(), QStringLiteral("Volume"));
    // The list is in neither sort order, so this also shows that opening the page leaves the slot
    // order alone.
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1200", "3000", "600"}));
    QCOMPARE(column(AlarmTableModel::DurationColumn), QStringList({"1.0", "2.5", "0.0"}));
    QCOMPARE(column(AlarmTableModel::ToneColumn), QStringList({"2", "7", "0"}));
    QCOMPARE(column(AlarmTableModel::VolumeColumn), QStringList({"100", "255", "0"}));
    // Opening the page chooses no alarm, even though load() has given the table the focus.
    QCOMPARE(selectedRows(), QList<int>());
}

void TestHomePage::shouldFormatDurations_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1000") << 1000 << "1.0";
    // 1.25 is exact in binary and lies right between 1.2 and 1.3, so this row settles ties: they
    // go up, where rounding to even would give 1.2.
    QTest::newRow("1250 rounds its half up") << 1250 << "1.3";
    // The double nearest to 1.15 is slightly smaller than 1.15, so it rounds down to 1.1. Rounding
    // the whole milliseconds in integers would give 1.2 and change what the user sees.
    QTest::newRow("1150 lies below its half as a double") << 1150 << "1.1";
    // The double nearest to 1.05 is slightly larger than 1.05 and rounds up, so 1050 and 1150 ms
    // both show as 1.1.
    QTest::newRow("1050 lies above its half as a double") << 1050 << "1.1";
    QTest::newRow("0") << 0 << "0.0";
    QTest::newRow("500") << 500 << "0.5";
    // The largest 16-bit number of milliseconds: 65.535 s rounds to 65.5.
    QTest::newRow("65535") << 65535 << "65.5";
}

void TestHomePage::shouldFormatDurations()
{
    QFETCH(int, milliseconds);
    load(Header{}, {Slot{1000, 1, 1, milliseconds}});
    // value(0) gives an empty text when the table has no row, so the comparison fails cleanly
    // instead of reading past the end.
    QTEST(column(AlarmTableModel::DurationColumn).value(0), "shown");
}

void TestHomePage::shouldShowAltitudesInFeetOrMetresWithoutChangingThem()
{
    Header feet;
    feet.metricUnits = false;
    load(feet, TestMessage::altitudes({1000, 25}));
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (ft)"));
    // Both values fit 3.28 feet to the metre: 1000 gives 3280 and 25 gives 82.
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3280", "82"}));

    QTest::mouseClick(find<ToggleSwitch>("metricUnitsSwitch"), Qt::LeftButton);

    // The switch changes a flag and the way altitudes are shown. The alarms stay in metres, which
    // the last two checks read from the provider.
    QVERIFY(m_alarms->deviceSettings()->metricUnits);
    QCOMPARE(model->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal).toString(),
             QStringLiteral("Altitude (m)"));
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "25"}));
    QCOMPARE(m_alarms->alarms()->at(0)->altitude, 1000);
    QCOMPARE(m_alarms->alarms()->at(1)->altitude, 25);
}

void TestHomePage::shouldToggleTheStoredFlagWhateverTheSwitchShows_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<bool>("initially");
    QTest::newRow("metric units on") << "metricUnitsSwitch" << true;
    QTest::newRow("metric units off") << "metricUnitsSwitch" << false;
    QTest::newRow("climb beeps on") << "climbBeepsSwitch" << true;
    QTest::newRow("climb beeps off") << "climbBeepsSwitch" << false;
}

void TestHomePage::shouldToggleTheStoredFlagWhateverTheSwitchShows()
{
    QFETCH(QString, switchName);
    QFETCH(bool, initially);
    // Chooses both the header field that is set up and the stored flag that is read back, so one
    // test body serves both switches.
    const bool metric = switchName == QLatin1String("metricUnitsSwitch");
    Header header;
    (metric ? header.metricUnits : header.climbBeeps) = initially;
    load(header, TestMessage::altitudes({1000}));
    // Asks the provider anew on each call, since the flag changes several times below.
    auto stored = [this, metric]() {
        return metric ? m_alarms->deviceSettings()->metricUnits : m_alarms->deviceSettings()->climbBeeps;
    };
    auto *toggle = find<ToggleSwitch>(qPrintable(switchName));
    QCOMPARE(toggle->isChecked(), initially);
    QCOMPARE(toggle->accessibleName(), metric ? QStringLiteral("Metric Units") : QStringLiteral("Climb Beeps"));
    // Created after load(), so the notifications of decoding are not counted.
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    QTest::mouseClick(toggle, Qt::LeftButton);
    // One click gives one notification. Two would mean that updating the switch from the stored
    // flag had toggled it again.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored(), !initially);
    QCOMPARE(toggle->isChecked(), !initially);

    // The switch shows the stored flag even when something else changed it behind the switch's back.
    (metric ? m_alarms->toggleUnits() : m_alarms->toggleClimbBeeps());
    // The call above went straight to the provider, so the switch can only have learned of it
    // through the notification.
    QCOMPARE(toggle->isChecked(), initially);
    toggle->setFocus();
    // The keyboard must start from the corrected state: the flag is back at its first value, so
    // Space inverts that.
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(stored(), !initially);
    QCOMPARE(toggle->isChecked(), !initially);
}

void TestHomePage::shouldSetTheHardDeckSpeedFromTheDropDown_data()
{
    QTest::addColumn<bool>("initiallyHigh");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("high");
    QTest::newRow("High from Low") << false << 1 << true;
    QTest::newRow("Low from High") << true << 0 << false;
    // Choosing the item that is already current still counts as a choice: the flag stays high, and
    // one notification is expected all the same.
    QTest::newRow("High again") << true << 1 << true;
}

void TestHomePage::shouldSetTheHardDeckSpeedFromTheDropDown()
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
    // The popup's own list view takes the keys; setting the combo box's index from code would not
    // count as a choice by the user.
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // Only moves the highlight in the open list; Return in the next line makes the choice and
    // closes the list.
    list->setCurrentIndex(list->model()->index(chosen, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());

    // One notification for each choice, also when the page sets the combo box again in answer to
    // it.
    QCOMPARE(changed.count(), 1);
    QTEST(m_alarms->deviceSettings()->hardDeckSpeedHigh, "high");
    QCOMPARE(combo->currentIndex(), chosen);
}

void TestHomePage::shouldOpenUnsortedWithoutAnArrow()
{
    // Highest first, as an altimeter often keeps them: still no arrow claims an order the page never made.
    for (const QList<int> &slotOrder : {QList<int>{1000, 3000, 2000}, QList<int>{3000, 2000, 1000}}) {
        // Builds a new page for each order, so the header and its arrow start fresh. The header
        // pointer is fetched inside the loop for the same reason.
        load(Header{}, TestMessage::altitudes(slotOrder));
        QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
        // Section -1 means that no column carries an arrow.
        QCOMPARE(header->sortIndicatorSection(), -1);
        QStringList inSlotOrder;
        for (int altitude : slotOrder) {
            inSlotOrder << QString::number(altitude);
        }
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), inSlotOrder);

        // The first click sorts highest first and shows it.
        clickHeader(AlarmTableModel::AltitudeColumn);
        // For the second order the list does not move at all, yet the click must still count as a
        // sort, highest first, and bring the arrow.
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
}

void TestHomePage::shouldSortInPlaceOnEachAltitudeHeaderClick()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000, 3000}));
    // A copy of the entries, which are shared pointers. It keeps the first order to compare with,
    // while the provider's own list is sorted.
    const AlarmList before = *m_alarms->alarms();
    // The shared list itself, not a copy: the checks below need to know that it is still the same
    // object.
    const SharedAlarmList list = m_alarms->alarms();
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    // The spy is already running, so this click accounts for the one notification that is expected
    // after each sort.
    clickRow(1);
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();

    clickHeader(AlarmTableModel::AltitudeColumn);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "3000", "2000", "1000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Equal altitudes keep their order: the two 3000 m alarms are the very entries of positions 1 and 3.
    QCOMPARE(m_alarms->alarms()->at(0), before.at(1));
    QCOMPARE(m_alarms->alarms()->at(1), before.at(3));
    // The pointers are equal, so the list was sorted in place. The device settings share the same
    // object; a new list in one place only would let the table and the uploaded frame drift apart.
    QCOMPARE(m_alarms->alarms(), list);
    QCOMPARE(m_alarms->deviceSettings()->alarms, list);
    // The selection follows the picked alarm, the first 3000 m one, without a notification.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    QCOMPARE(changed.count(), 1);

    clickHeader(AlarmTableModel::AltitudeColumn);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000", "3000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
    // Compared as pointers, so this is the very alarm that was picked and not the other one at
    // 3000 m.
    QCOMPARE(m_alarms->selectedAlarm(), before.at(1));
    // Lowest first the list is 1000, 2000, 3000, 3000. Equal entries keep their order in this
    // direction too, so the picked alarm, the first of the two, is at row 2 and not at 3.
    QCOMPARE(selectedRows(), QList<int>({2}));
    QCOMPARE(changed.count(), 1);
}

void TestHomePage::shouldKeepTheOrderOfManyEqualAltitudesWhenSorting()
{
    // More than 16 entries: below that, std::sort keeps equal entries in order by chance.
    QList<int> metres;
    for (int i = 0; i < 20; ++i) {
        // Of the 20 alarms, those at positions 1, 5, 9, 13 and 17 are at 3000 m and the other
        // fifteen at 1000 m, which leaves long runs of equal altitudes.
        metres.append(i % 4 == 1 ? 3000 : 1000);
    }
    load(Header{}, TestMessage::altitudes(metres));
    const AlarmList before = *m_alarms->alarms();
    // The expected lists are built by picking the entries of each altitude in their old order,
    // which is what a stable sort yields, without sorting anything here.
    AlarmList highFirst;
    AlarmList lowFirst;
    for (const int altitude : {3000, 1000}) {
        for (const AlarmPtr &alarm : before) {
            if (alarm->altitude == altitude) {
                highFirst.append(alarm);
            }
        }
    }
    // Lowest first is not the other list reversed: within one altitude the entries keep the order
    // they had at the start.
    for (const int altitude : {1000, 3000}) {
        for (const AlarmPtr &alarm : before) {
            if (alarm->altitude == altitude) {
                lowFirst.append(alarm);
            }
        }
    }

    clickHeader(AlarmTableModel::AltitudeColumn);
    // Compares the entries as pointers. By altitude alone, two swapped alarms of equal height
    // would go unnoticed.
    QVERIFY(*m_alarms->alarms() == highFirst);
    clickHeader(AlarmTableModel::AltitudeColumn);
    QVERIFY(*m_alarms->alarms() == lowFirst);
}

void TestHomePage::shouldKeepTheArrowOnAltitudeWhenAnotherHeaderIsClicked()
{
    load(Header{}, {Slot{1000, 5, 10, 1000}, Slot{3000, 1, 20, 2000}, Slot{2000, 3, 30, 3000}});
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    // The check box column is among them: it has no visible title but its header can be clicked
    // like any other.
    const QList<int> others{AlarmTableModel::ToneColumn, AlarmTableModel::DurationColumn, AlarmTableModel::CheckColumn};

    // Before any sort, another column neither sorts nor gets an arrow.
    for (int section : others) {
        clickHeader(section);
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "3000", "2000"}));
    }
    // Two clicks on the altitude header leave the list lowest first. The loop below then shows
    // that the other headers change neither the column, the direction nor the list.
    clickHeader(AlarmTableModel::AltitudeColumn);
    clickHeader(AlarmTableModel::AltitudeColumn);
    for (int section : others) {
        clickHeader(section);
        QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000"}));
    }
}

void TestHomePage::shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("meaning"); // a word the tooltip and the description must hold
    // This column shows only check boxes, so its display title is empty and its meaning has to
    // come from the tooltip and the accessible texts.
    QTest::newRow("selection") << int(AlarmTableModel::CheckColumn) << QString() << "selected alarm";
    QTest::newRow("duration") << int(AlarmTableModel::DurationColumn) << "Duration" << "seconds";
    QTest::newRow("tone") << int(AlarmTableModel::ToneColumn) << "Tone" << "0 to 7";
    QTest::newRow("volume") << int(AlarmTableModel::VolumeColumn) << "Volume" << "0 to 255";
}

void TestHomePage::shouldSayWhatTheColumnsMeanWithoutChangingTheirTitles()
{
    QFETCH(int, column);
    QFETCH(QString, title);
    QFETCH(QString, meaning);
    connectAndOpen(Behaviour::Altimeter);
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();

    QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), title);
    // The same explanation has to reach mouse users through the tooltip and screen readers through
    // the description.
    for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole)}) {
        const QString said = model->headerData(column, Qt::Horizontal, role).toString();
        QVERIFY2(said.contains(meaning, Qt::CaseInsensitive), qPrintable(said));
    }
    if (column == AlarmTableModel::CheckColumn) {
        // With an empty title a screen reader would have nothing to read, so this one column has
        // an accessible name of its own.
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Selected alarm"));
    }
}

void TestHomePage::shouldSelectAClickedRowAndKeepItSelected()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *edit = find<QPushButton>("editButton");
    auto *remove = find<QPushButton>("deleteButton");
    // Edit and Delete need a chosen alarm and are off until there is one.
    QVERIFY(!edit->isEnabled());
    QVERIFY(!remove->isEnabled());
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    clickRow(1);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QVERIFY(edit->isEnabled());
    QVERIFY(remove->isEnabled());

    // A second click on the chosen row, in another column, leaves it chosen rather than clearing
    // it.
    clickRow(1, AlarmTableModel::VolumeColumn);
    // The second click sends a notification although the selection stays the same, hence two after
    // two clicks.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));

    // Moving to another row replaces the selection; there is one at most.
    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

void TestHomePage::shouldSelectARowThroughItsCheckBox()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    // The click lands on the box itself, which must choose the row just as a click on any other
    // cell does.
    clickRow(2, AlarmTableModel::CheckColumn);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
    // The ticked box is the selection; clicking it again does not clear it.
    clickRow(2, AlarmTableModel::CheckColumn);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

void TestHomePage::shouldMoveTheSelectionWithTheKeyboard()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(0);
    auto *table = find<QTableView>("alarmTable");
    table->setFocus();

    // The provider's selection follows the current row of the table, so one key press is enough
    // and nothing has to be confirmed.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    // On the row that is already chosen, Space leaves the tick in place, like a second click on
    // its box.
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
    QCOMPARE(selectedRows(), QList<int>({2}));
}

void TestHomePage::shouldChooseTheFirstRowWithTheFirstArrow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("down") << int(Qt::Key_Down);
    QTest::newRow("up") << int(Qt::Key_Up);
}

void TestHomePage::shouldChooseTheFirstRowWithTheFirstArrow()
{
    QFETCH(int, key);
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *table = find<QTableView>("alarmTable");
    // load() has put the focus on the table; the next check makes sure that this has not chosen a
    // row yet.
    QVERIFY(table->hasFocus());
    QVERIFY(!m_alarms->selectedAlarmIndex());

    // With nothing chosen, both keys lead to row 0. Down must not skip it and start at row 1, and
    // Up must not be lost.
    QTest::keyClick(table, Qt::Key(key));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    // From there on the arrows move as usual.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
}

void TestHomePage::shouldOpenTheEditorForARow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << QStringLiteral("return");
    QTest::newRow("Enter on the keypad") << QStringLiteral("enter");
    QTest::newRow("double click") << QStringLiteral("double click");
}

void TestHomePage::shouldOpenTheEditorForARow()
{
    QFETCH(QString, how);
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    auto *table = find<QTableView>("alarmTable");
    // Starts from row 0 so that each way has to move to row 1 as well as open the editor; the
    // expected 2000 m is not the alarm chosen here.
    clickRow(0);
    if (how == QLatin1String("double click")) {
        const QRect cell = table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn));
        // Both the selection and the editor have to follow from this gesture, on a row that was
        // not selected before it.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        QTest::keyClick(table, Qt::Key_Down);
        // Enter on the keypad is a key code of its own and arrives with the keypad modifier, so it
        // needs its own row beside Return.
        QTest::keyClick(table, how == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter,
                        how == QLatin1String("enter") ? Qt::KeypadModifier : Qt::NoModifier);
    }

    auto *editor = m_page->findChild<AlarmDetails *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    // The field shows the altitude of the alarm that was opened, which proves that the selection
    // had moved before the editor read it.
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("2000"));
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
}

void TestHomePage::shouldDeleteTheSelectedRowAndDisableEditAndDelete()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(1);
    auto *remove = find<QPushButton>("deleteButton");

    QTest::mouseClick(remove, Qt::LeftButton);

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "1000"}));
    // Deleting clears the selection instead of passing it to a neighbour, so a second press of
    // Delete cannot remove another alarm.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
    QCOMPARE(selectedRows(), QList<int>());
    // Both buttons go off together, as they depend on the same selection.
    QVERIFY(!remove->isEnabled());
    QVERIFY(!find<QPushButton>("editButton")->isEnabled());
}

void TestHomePage::shouldShowNoRowForASelectionPastTheEnd()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    clickRow(2);
    // A new Connect reads a shorter list; decoding keeps the selection.
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage(Header{}, TestMessage::altitudes({500})));

    // The selection still says index 2 while the list has a single row.
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500"}));
    QCOMPARE(selectedRows(), QList<int>());
    // The buttons follow the presence of a selection, not of its row, so they stay on in this
    // state.
    QVERIFY(find<QPushButton>("editButton")->isEnabled());
    auto *remove = find<QPushButton>("deleteButton");
    QVERIFY(remove->isEnabled());
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Delete finds no alarm at index 2: the list stays as it is and no notification goes out.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500"}));

    // An ordinary click gets out of this state, because it replaces the stale index with one that
    // has a row.
    clickRow(0);
    QCOMPARE(selectedRows(), QList<int>({0}));
}

void TestHomePage::shouldDisableNewWhenTheAltimeterIsFull_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("19") << 19 << true;
    // 20 is the most the altimeter holds; New is on up to 19 and off from there.
    QTest::newRow("20") << 20 << false;
}

void TestHomePage::shouldDisableNewWhenTheAltimeterIsFull()
{
    QFETCH(int, count);
    QFETCH(bool, enabled);
    QList<int> metres;
    for (int i = 0; i < count; ++i) {
        // 300, 400, 500 and so on, all different; with 19 alarms the last is at 2100 m.
        metres << 300 + 100 * i;
    }
    load(Header{}, TestMessage::altitudes(metres));
    auto *newButton = find<QPushButton>("newButton");

    QCOMPARE(newButton->isEnabled(), enabled);
    // The tooltip gives the limit as the reason only while the button is off.
    QCOMPARE(newButton->toolTip().contains(QLatin1String("at most 20")), !enabled);

    if (count == 19) {
        // The 20th alarm fills the altimeter: New turns off as soon as it is in the list.
        saveInEditor(openFrom<AlarmDetails>("newButton"), QStringLiteral("250"));
        // 250 m is below every other altitude, and the count shows that the alarm was really added
        // before the button went off.
        QCOMPARE(m_alarms->alarms()->size(), 20);
        QVERIFY(!newButton->isEnabled());
        // Which row goes does not matter; with one alarm fewer, New has to come back and drop its
        // explanation.
        clickRow(4);
        QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
        QVERIFY(newButton->isEnabled());
        QVERIFY(newButton->toolTip().isEmpty());
    }
}

void TestHomePage::shouldSortHighestFirstAfterANewAlarmIsSaved()
{
    load(Header{}, TestMessage::altitudes({3000, 1000}));

    auto *editor = openFrom<AlarmDetails>("newButton");
    // The editor for a new alarm opens with altitude 0, not with that of some other alarm.
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("0"));
    saveInEditor(editor, QStringLiteral("2000"));

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    // Saving a new alarm sorts highest first and sets the arrow to match, even though no header
    // was clicked.
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The new alarm stays selected where the sort put it.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    // Only the altitude was typed. The rest is what the editor offers for a new alarm: tone 0,
    // volume 128 and 1000 ms.
    QCOMPARE(*m_alarms->alarms()->at(1), (Alarm{2000, 0, 128, true, 1000}));
    QVERIFY(find<QPushButton>("editButton")->isEnabled());
}

void TestHomePage::shouldKeepTheDirectionAfterAnEditedAlarmIsSaved()
{
    // The list is lowest first already, but no header has been clicked. The page's direction is
    // ascending until a header click or a new alarm changes it.
    load(Header{}, TestMessage::altitudes({1000, 2000, 3000}));
    clickRow(2);

    auto *editor = openFrom<AlarmDetails>("editButton");
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("3000"));
    // 500 is lower than the others, so the alarm moves from row 2 to row 0 and the selection has
    // to move with it.
    saveInEditor(editor, QStringLiteral("500"));

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"500", "1000", "2000"}));
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The edited alarm stays selected where the sort put it.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(0));
    QCOMPARE(selectedRows(), QList<int>({0}));
    // The edit replaced an alarm; it did not add one beside the old.
    QCOMPARE(m_alarms->alarms()->size(), 3);
}

void TestHomePage::shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt_data()
{
    QTest::addColumn<QList<int>>("altitudes"); // in slot order
    // Counts in the order before the move; rowAfter counts in the order after it.
    QTest::addColumn<int>("pickedRow");        // -1: the alarm New adds
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<QStringList>("afterDelete");

    // The alarm picked at row 0 is at 1200 m. Highest first the list is 1700, 1200, 900, 600, so
    // it must be found at row 1, and Delete must leave the other three.
    QTest::newRow("header sort") << QList<int>{1200, 1700, 600, 900} << 0 << "header"
                                 << QStringList{"1700", "1200", "900", "600"} << 1 << QStringList{"1700", "900", "600"};
    // The list as the altimeter keeps it, highest first; saving sorts it in the page's direction, lowest first.
    QTest::newRow("edit of the duration")
        << QList<int>{1700, 1200, 900, 600} << 1 << "edit" << QStringList{"600", "900", "1200", "1700"} << 2
        << QStringList{"600", "900", "1700"};
    // 2000 m goes between 3000 and 1000, so the new alarm is at row 1, and deleting it restores
    // the old list.
    QTest::newRow("new alarm") << QList<int>{3000, 1000} << -1 << "new" << QStringList{"3000", "2000", "1000"} << 1
                               << QStringList{"3000", "1000"};
}

void TestHomePage::shouldEditAndDeleteThePickedAlarmWhereverTheListMovedIt()
{
    QFETCH(QList<int>, altitudes);
    QFETCH(int, pickedRow);
    QFETCH(QString, move);
    QFETCH(int, rowAfter);
    load(Header{}, TestMessage::altitudes(altitudes));
    // Held as a shared pointer, so the checks at the end can tell this very alarm from another
    // with equal values.
    AlarmPtr picked;
    if (move == QLatin1String("new")) {
        saveInEditor(openFrom<AlarmDetails>("newButton"), QStringLiteral("2000"));
        picked = m_alarms->alarms()->at(rowAfter);
        QCOMPARE(picked->altitude, 2000);
    } else {
        clickRow(pickedRow);
        // Taken before the list moves, since the row number means another alarm afterwards.
        picked = m_alarms->alarms()->at(pickedRow);
        if (move == QLatin1String("header")) {
            clickHeader(AlarmTableModel::AltitudeColumn);
        } else {
            auto *editor = openFrom<AlarmDetails>("editButton");
            // Only the duration changes, so the new order cannot come from the altitude that was
            // typed.
            auto *duration = editor->findChild<QLineEdit *>("durationField");
            duration->clear();
            QTest::keyClicks(duration, QStringLiteral("2.5"));
            QTest::mouseClick(editor->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
            QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
            // The edit made a new alarm in the picked one's place.
            QCOMPARE(*m_alarms->alarms()->at(rowAfter),
                     (Alarm{picked->altitude, picked->tone, picked->volume, true, 2500}));
            // Alarms are constant objects, so the edit put a new one in the list. The checks below
            // need that one; the old pointer is no longer in the list.
            picked = m_alarms->alarms()->at(rowAfter);
        }
    }
    QTEST(column(AlarmTableModel::AltitudeColumn), "shown");

    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(rowAfter));
    // Compares pointers: the selection has to lead to the alarm itself, not only to a row with a
    // fitting number.
    QCOMPARE(m_alarms->selectedAlarm(), picked);
    QCOMPARE(selectedRows(), QList<int>({rowAfter}));
    // Edit opens the picked alarm...
    auto *editor = openFrom<AlarmDetails>("editButton");
    // The editor finds its alarm through the selection, so a selection left at the old row would
    // show another altitude here.
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QString::number(picked->altitude));
    QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    // ...and Delete removes it and nothing else.
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    // Asks for the entry by its pointer; the column check that follows shows that the others are
    // still there, in order.
    QVERIFY(!m_alarms->alarms()->contains(picked));
    QTEST(column(AlarmTableModel::AltitudeColumn), "afterDelete");
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::nullopt);
}

void TestHomePage::shouldEditInTheUnitsOnScreen()
{
    Header feet;
    feet.metricUnits = false;
    load(feet, TestMessage::altitudes({1000, 25}));
    clickRow(0);

    auto *editor = openFrom<AlarmDetails>("editButton");
    // The editor converts as the table does: 1000 m is offered as 3280 ft.
    QCOMPARE(editor->findChild<QLineEdit *>("altitudeField")->text(), QStringLiteral("3280"));
    saveInEditor(editor, QStringLiteral("3280"));

    // Saved unchanged in feet, the alarm keeps its metres; the page then sorts in its present direction, up.
    QCOMPARE(m_alarms->alarms()->at(1)->altitude, 1000);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"82", "3280"}));
}

void TestHomePage::shouldLeaveTheListAsItWasWhenTheEditorIsCancelled()
{
    load(Header{}, TestMessage::altitudes({1000, 3000}));
    clickRow(1);
    // Taken after the click, as is the spy below, so choosing the row counts neither as a change
    // nor as a notification.
    const AlarmList before = *m_alarms->alarms();
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    // Cancel has to hold for both ways into the editor: for New no alarm may be added, for Edit
    // none replaced.
    for (const char *button : {"newButton", "editButton"}) {
        auto *editor = openFrom<AlarmDetails>(button);
        // Something is typed first, so there is an edit to throw away.
        QTest::keyClicks(editor->findChild<QLineEdit *>("altitudeField"), QStringLiteral("7"));
        QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    }

    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "3000"}));
}

void TestHomePage::shouldOpenNoEditorForASelectionPastTheEnd()
{
    load(Header{}, TestMessage::altitudes({3000, 2000}));
    // The provider takes an index beyond the two alarms. The page has to live with it, since a
    // connect that reads a shorter list leads to the same state.
    m_alarms->selectAlarm(5);
    auto *edit = find<QPushButton>("editButton");
    QVERIFY(edit->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    // Lets anything that was queued by the click run first; otherwise an editor that opened a
    // moment later would be overlooked.
    QCoreApplication::processEvents();

    QVERIFY(!m_page->findChild<AlarmDetails *>());
    QCOMPARE(m_alarms->alarms()->size(), 2);
}

void TestHomePage::shouldReturnFromAboutWithSelectionAndOrderUnchanged()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    // After the sort, highest first, row 1 is the 2000 m alarm. This gives the page an order and a
    // selection that returning from the dialog could lose.
    clickHeader(AlarmTableModel::AltitudeColumn);
    clickRow(1);

    auto *about = openFrom<CustomAboutDialog>("aboutButton");
    QTest::mouseClick(about->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<CustomAboutDialog *>());

    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(find<QTableView>("alarmTable")->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(selectedRows(), QList<int>({1}));
}

void TestHomePage::shouldOpenTheWirelessPageFromUpgrade()
{
    load(Header{}, TestMessage::altitudes({1000}));

    auto *upgrade = openFrom<UpgradeDialog>("upgradeButton");
    QTest::mouseClick(upgrade->findChild<QPushButton *>("visitWebsiteButton"), Qt::LeftButton);
    // The request ends in the fake opener, whose list must hold exactly one URL after one press.
    QTRY_COMPARE(m_urlOpener.opened.size(), 1);
    QCOMPARE(m_urlOpener.opened.first(), UpgradeDialog::wirelessPageUrl());
    // Visiting the page leaves the dialog open; only its Close button takes it away in this test.
    QVERIFY(upgrade->isVisible());

    QTest::mouseClick(upgrade->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<UpgradeDialog *>());
}

void TestHomePage::shouldUploadTheListInItsCurrentOrder()
{
    SimulatorControl::Scenario scenario;
    const QByteArray settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    scenario.ports = {SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"), settings)};
    m_simulator.setScenario(scenario);
    QVERIFY(m_link->connectToDevice(*m_alarms));
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, m_urlOpener);
    m_page->show();
    // On screen the order is now 3000, 2000, 1000 while the altimeter still holds 1000, 3000,
    // 2000, so the check at the end can tell which one was sent.
    clickHeader(AlarmTableModel::AltitudeColumn);
    // Drops the traffic of the connect; the record then holds only what Upload writes.
    m_simulator.clearRecord();

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    // Built from the same settings the page uploads. Nothing changes them after the click, so it
    // equals the bytes that went out.
    const QByteArray frame = m_alarms->createMessageFromSettings();
    QCOMPARE(frame.size(), AlarmProvider::frameSize);
    // The command and the frame, then the settings request of the read-back.
    QTRY_COMPARE(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).written,
                 QByteArray("3") + frame + QByteArray("1"));
    // Read from the simulator's own memory: the slots of the altimeter take the order on screen.
    QCOMPARE(TestMessage::altitudesIn(m_simulator.settings(QStringLiteral("/dev/ttyUSB0"))),
             QList<int>({3000, 2000, 1000}));
}

void TestHomePage::shouldShowWhatTheUploadCameTo_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<int>("errorCode");
    // With 1 the expected bytes are "3", the frame and "1"; with 2 they end in "11".
    QTest::addColumn<int>("requests");        // settings requests after the frame; -1: nothing was written
    // Each text is a part of the status and not the whole of it.
    QTest::addColumn<QStringList>("shown");   // in this order
    QTest::addColumn<QStringList>("details"); // in this order; none: no details are offered
    // A confirmation needs the read-back, so even this row expects one request after the frame. It
    // offers no details, as there is nothing technical to tell.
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
                                              "go back and press Connect"}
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
    // The scenario replaces the error with EBUSY, which is 16 on Linux. The status explains it in
    // words, and the number appears only in the details.
    QTest::newRow("busy") << Behaviour::FailingWrite << EBUSY << -1
                          << QStringList{"The upload failed.", "Another program is using the altimeter's port."}
                          << QStringList{"(error 16)"};
    // EACCES is 13 on Linux. The way to get access belongs to the details as well, while the group
    // the user has to join is named in the status.
    QTest::newRow("no permission") << Behaviour::FailingWrite << EACCES << -1
                                   << QStringList{"The upload failed.",
                                                  "This computer does not let you use the altimeter's port.",
                                                  "\"dialout\" group"}
                                   << QStringList{"(error 13)", "60-corvane-classic.rules"};
}

void TestHomePage::shouldShowWhatTheUploadCameTo()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(int, errorCode);
    QFETCH(int, requests);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, details);
    connectAndOpen(behaviour, errorCode);
    // The sort makes the list on screen differ from what the altimeter holds; without it an
    // altimeter that keeps its old settings could not be told from one that took the new ones.
    clickHeader(AlarmTableModel::AltitudeColumn);
    // Taken before the upload, to compare with the bytes written and, at the end, with what the
    // page would send then.
    const QByteArray frame = m_alarms->createMessageFromSettings();
    m_simulator.clearRecord();

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    const QString status = uploadStatus();
    // Each search starts at the place where the last text was found, so the parts have to appear
    // in the order of the list.
    qsizetype from = 0;
    for (const QString &part : shown) {
        from = status.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(status));
    }
    // The port, the library's message and its code wait behind "Show Details…".
    for (const char *technical : {"/dev/", "(error", "bytes"}) {
        QVERIFY2(!status.contains(QLatin1String(technical)), qPrintable(status));
    }
    const QString unfolded = statusDetails();
    // Details are offered exactly when the row expects some; an empty list means that the button
    // must not be there.
    QCOMPARE(unfolded.isEmpty(), details.isEmpty());
    from = 0;
    for (const QString &part : details) {
        from = unfolded.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(unfolded));
    }
    // Expects the command "3", the frame and one "1" per settings request, or no bytes at all when
    // requests is -1.
    QCOMPARE(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).written,
             requests >= 0 ? QByteArray("3") + frame + QByteArray(requests, '1') : QByteArray());
    // Whatever the altimeter answered, the page keeps the user's list and order.
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    // The same frame as before the click: a failed upload leaves the settings as they were, and a
    // read-back does not overwrite them.
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
}

void TestHomePage::shouldShowWhatATestCameToLikeAnUpload_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("failed");
    // Sending is all that can be said here: no answer follows a test tone, so the text claims no
    // more than that it was sent.
    QTest::newRow("sent") << Behaviour::Altimeter << QStringList{"Test tone sent to the altimeter."} << QString()
                          << false;
    // The same port error as for an upload, but the words speak of the test command, and the
    // details look just as they do there.
    QTest::newRow("writes fail") << Behaviour::FailingWrite
                                 << QStringList{"The test tone could not be sent.",
                                                "The altimeter's port did not take the test command."}
                                 << QStringLiteral("Port /dev/ttyUSB0: Input/output error (error 5)") << true;
}

void TestHomePage::shouldShowWhatATestCameToLikeAnUpload()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QStringList, shown);
    QFETCH(QString, details);
    QFETCH(bool, failed);
    connectAndOpen(behaviour);
    // An editor for a new alarm is enough; Test needs no saved alarm.
    auto *editor = openFrom<AlarmDetails>("newButton");
    m_simulator.clearRecord();
    auto *inEditor = editor->findChild<QLabel *>("testStatus");
    // Hidden until there is an outcome, so the text checked below comes from this test tone.
    QVERIFY(!inEditor->isVisible());

    QTest::mouseClick(editor->findChild<QPushButton *>("testButton"), Qt::LeftButton);

    // Waits until the runner is idle, so the outcome is complete when the editor's copy of it is
    // compared.
    const QString status = uploadStatus();
    for (const QString &part : shown) {
        QVERIFY2(status.contains(part), qPrintable(status));
    }
    // The editor hides the page's status line: the outcome shows inside it as well, a failure in the error colour.
    QTRY_VERIFY(inEditor->isVisible());
    QCOMPARE(inEditor->text(), status);
    // The label for a wrong altitude has the error colour in its palette, so the test needs no
    // colour value of its own. A tone that was sent must not have this colour.
    const QColor errorColour = editor->findChild<QLabel *>("altitudeError")->palette().color(QPalette::WindowText);
    QCOMPARE(inEditor->palette().color(QPalette::WindowText) == errorColour, failed);
    // Maps the label into the editor and checks that it lies wholly inside, so a long failure text
    // is not cut off by the dialog's edge.
    QVERIFY(
        QRect(QPoint(0, 0), editor->size()).contains(QRect(inEditor->mapTo(editor, QPoint(0, 0)), inEditor->size())));
    // The editor has to go first: while it is open, a click on the page behind it would only
    // dismiss it, and statusDetails() could not press the button.
    QTest::mouseClick(editor->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
    QCOMPARE(statusDetails(), details);
    // No read-back follows a test command.
    QVERIFY(m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).reads.isEmpty());
}

void TestHomePage::shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise_data()
{
    QTest::addColumn<QString>("editedTo"); // the highest alarm's new altitude; empty: no edit
    QTest::addColumn<QString>("status");
    // On screen the order is 3000, 2000, 1000 and the altimeter answers with 1000, 3000, 2000. The
    // alarms are the same, so none is named.
    QTest::newRow("a re-sorted list alone")
        << QString()
        << "The altimeter did not keep the settings.\nYour settings are still on screen: press Upload to "
           "try again.";
    // 3500 stands against the 3000 m alarm that the altimeter kept. It is reported as one changed
    // alarm, named by the altitude that was sent, and the moved slots are not mentioned.
    QTest::newRow("a re-sorted list and one edited alarm names only that alarm")
        << QStringLiteral("3500")
        << "The altimeter did not keep the settings.\nWhat the altimeter holds differs from what was sent:\nAlarm at "
           "3500 m changed: altitude 3500 m → 3000 m\nYour settings are still on screen: press Upload to try again.";
}

void TestHomePage::shouldNameOnlyTheAlarmsTheAltimeterHoldsOtherwise()
{
    QFETCH(QString, editedTo);
    QFETCH(QString, status);
    connectAndOpen(Behaviour::KeepsOldSettings);
    clickHeader(AlarmTableModel::AltitudeColumn);
    if (!editedTo.isEmpty()) {
        // After the sort, row 0 is the highest alarm, 3000 m. Raised to 3500 it stays at the top.
        clickRow(0);
        saveInEditor(openFrom<AlarmDetails>("editButton"), editedTo);
    }

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);

    // Compared as a whole and not in parts, so an alarm named too many would fail here.
    QCOMPARE(uploadStatus(), status);
}

void TestHomePage::shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent_data()
{
    QTest::addColumn<UploadOutcome>("outcome");
    QTest::addColumn<QString>("status");

    // Serial number, firmware and jump count are the same in each result, so two settings made
    // here differ only in the alarms and the two options passed in.
    const auto settings = [](const QList<Alarm> &alarms, bool metric = true, bool climbBeeps = false) {
        DeviceSettings settings;
        settings.serialNumber = 1234;
        settings.firmwareId = QByteArray::fromHex("0a0b0c0d");
        settings.jumpCount = 99;
        settings.metricUnits = metric;
        settings.climbBeeps = climbBeeps;
        // A new list for each settings object. The list is shared by pointer, so one list for both
        // sides would hide any difference between them.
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
        // Worked out by the same function for each row; the texts below then test how the
        // differences are told.
        outcome.differences = settingsDifferences(sent, held);
        return outcome;
    };
    // The highest and the lowest alarm have the same tone, volume and duration and differ only in
    // altitude; the middle one differs in all but the way it is written.
    const Alarm high{3000, 3, 128, true, 1500};
    const Alarm middle{2000, 2, 200, true, 1000};
    const Alarm low{1000, 3, 128, true, 1500};
    const QString headline = QStringLiteral("The altimeter did not keep the settings.\n");
    const QString lead = QStringLiteral("What the altimeter holds differs from what was sent:\n");
    const QString tryAgain = QStringLiteral("Your settings are still on screen: press Upload to try again.");

    // The same three alarms in other slots give no list of differences, only the headline and what
    // to do next.
    QTest::newRow("a re-sorted list alone")
        << notKept(settings({high, middle, low}), settings({low, high, middle})) << headline + tryAgain;
    // Two things differ, the option and the tone of the 2000 m alarm. Options come before alarms,
    // and the moved slots of the others are left out.
    QTest::newRow("a re-sorted list and one edited alarm names only that alarm")
        << notKept(settings({high, middle, low}, true, true),
                   settings({low, Alarm{2000, 5, 200, true, 1000}, high}, true, false))
        << headline + lead + "Climb Beeps: On → Off\nAlarm at 2000 m changed: tone 2 → 5\n" + tryAgain;
    // The altitude is told in the units of the settings that were sent, here feet, though the
    // altimeter holds metric: 2000 m at 3.28 feet to the metre is 6560 ft.
    QTest::newRow("in feet, as the page showed them")
        << notKept(settings({high, middle}, false), settings({high}, true))
        << headline + lead + "Metric Units: Off → On\nAlarm removed: 6560 ft, 1.0 s, tone 2, volume 200\n" + tryAgain;
    // "Added" and "removed" are seen from the altimeter's side: what it holds and was not sent is
    // added.
    QTest::newRow("an alarm the altimeter holds that was not sent")
        << notKept(settings({high}), settings({high, low}))
        << headline + lead + "Alarm added: 1000 m, 1.5 s, tone 3, volume 128\n" + tryAgain;
    // Starts equal to what is sent in the next row, so only the three values set below differ. It
    // is extended further down for the row with six differences.
    DeviceSettings other = settings({middle});
    other.serialNumber = 4321;
    other.firmwareId = QByteArray::fromHex("0a0b0c0e");
    other.jumpCount = 100;
    // The user cannot change these three on the page, but a difference in them still has to be
    // told. They come first and in the form "sent … holds …", without an arrow.
    QTest::newRow("serial number, firmware and jump count still said")
        << notKept(settings({middle}), other)
        << headline + lead +
               "Serial Number: sent 1234; the altimeter holds 4321\nFirmware ID: sent 0A0B0C0D; the altimeter holds "
               "0A0B0C0E\nJump Count: sent 99; the altimeter holds 100\n" +
               tryAgain;
    // Two options and three removed alarms make five. Four are written out and the rest is
    // counted, here in the singular.
    QTest::newRow("five differences")
        << notKept(settings({high, middle, low}, true, true), settings({}, false, false))
        << headline + lead +
               "Metric Units: On → Off\nClimb Beeps: On → Off\nAlarm removed: 3000 m, 1.5 s, tone 3, volume 128\n"
               "Alarm removed: 2000 m, 1.0 s, tone 2, volume 200\nand 1 more difference\n" +
               tryAgain;
    // Replaces the list and the climb flag of the object used above; that row has already stored
    // its own outcome.
    other.alarms = settings({Alarm{2500, 2, 200, true, 1000}}).alarms;
    other.climbBeeps = true;
    // Serial number, firmware, jump count and climb beeps fill the four lines. The two alarms sent
    // against the one at 2500 m make two more, so the last line is in the plural.
    QTest::newRow("six differences")
        << notKept(settings({middle, low}), other)
        << headline + lead +
               "Serial Number: sent 1234; the altimeter holds 4321\nFirmware ID: sent 0A0B0C0D; the altimeter holds "
               "0A0B0C0E\nJump Count: sent 99; the altimeter holds 100\nClimb Beeps: Off → On\nand 2 more "
               "differences\n" +
               tryAgain;
    // The failed check changes the headline, but what the answer holds is still compared and told;
    // both alarms are at 3000 m and only the duration differs.
    QTest::newRow("an answer that failed the authenticity check")
        << notKept(settings({high}), settings({Alarm{3000, 3, 128, true, 2000}}), true)
        << "The altimeter did not keep the settings. Its answer failed the authenticity check.\n" + lead +
               "Alarm at 3000 m changed: duration 1.5 s → 2.0 s\n" + tryAgain;
}

void TestHomePage::shouldReportWhatTheAltimeterHoldsThatDiffersFromWhatWasSent()
{
    QFETCH(UploadOutcome, outcome);
    // Calls the text function directly. No page or link takes part, which is why outcomes can be
    // tested here that a simulated altimeter does not easily give.
    QTEST(UploadStatus::describe(outcome, UploadStatus::Command::Upload), "status");
}

void TestHomePage::shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails_data()
{
    QTest::addColumn<UploadOutcome>("outcome");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("details");

    // The answer came but was too short, so the upload is neither confirmed nor refuted. The
    // status says how to find out, and the byte counts go to the details.
    UploadOutcome cutShort;
    cutShort.kind = UploadOutcome::Kind::Unconfirmed;
    cutShort.portName = QStringLiteral("/dev/ttyUSB0");
    cutShort.message = QStringLiteral("The answer held 60 bytes; a settings frame has 157.");
    cutShort.answerBytes = 60;
    QTest::newRow("answer cut short") << cutShort
                                      << "The upload was sent, but it is not confirmed.\nThe altimeter's answer was "
                                         "cut short. To check, go back and press Connect: the alarm page then shows "
                                         "what the altimeter holds."
                                      << "Port /dev/ttyUSB0: The answer held 60 bytes; a settings frame has 157.";
    // sent, held and differences stay empty here, so the text has no list of differences and goes
    // straight on to what the user can do.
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
    // The port is known, yet no details are expected: the status already says everything,
    // including that the altimeter may hold either settings or part of a frame.
    UploadOutcome cancelled;
    cancelled.kind = UploadOutcome::Kind::Cancelled;
    cancelled.portName = QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("cancelled") << cancelled
                               << "The upload was cancelled, and the altimeter's port is closed. The altimeter may "
                                  "hold the new settings, its old ones, or part of a frame.\nPress Upload to send your "
                                  "settings again: it opens the port afresh. Your settings stay on screen."
                               << QString();
}

void TestHomePage::shouldKeepTheTechnicalPartsOfAnOutcomeForItsDetails()
{
    QFETCH(UploadOutcome, outcome);
    QTEST(UploadStatus::describe(outcome, UploadStatus::Command::Upload), "status");
    // The same outcome gives both texts, so each row shows which words go to the status line and
    // which wait behind the button.
    QTEST(UploadStatus::detailsOf(outcome, UploadStatus::Command::Upload), "details");
}

void TestHomePage::shouldDropTheConfirmationOnceTheScreenDiffers()
{
    connectAndOpen(Behaviour::Altimeter);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QCOMPARE(uploadStatus(), QStringLiteral("Upload checked: the settings are on the altimeter."));

    // Choosing a row does not change what would be uploaded, so the confirmation may stay.
    clickRow(0);
    QVERIFY(find<QLabel>("uploadStatus")->isVisible());
    // The order of the list is part of the frame. After a sort the altimeter no longer holds what
    // is on screen, and the line would claim something untrue.
    clickHeader(AlarmTableModel::AltitudeColumn);
    QVERIFY(!find<QLabel>("uploadStatus")->isVisible());
}

void TestHomePage::shouldKeepOneSelectionWhateverMovesTheHighlight_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected");
    // Starting from row 0, a right click on row 2 moves the selection there, as a left click
    // would.
    QTest::newRow("right click") << "right click" << 2;
    // The press is on row 1 and the release on row 2; the selection has to end where the highlight
    // does.
    QTest::newRow("press dragged to another row") << "drag" << 2;
    // In many views this gesture clears a row. Here the row stays chosen, so the highlight never
    // goes off while Edit and Delete are still on.
    QTest::newRow("Ctrl+click on the selected row") << "ctrl click" << 0;
    // The last of the four rows, reached in one step.
    QTest::newRow("Ctrl+End") << "end" << 3;
    QTest::newRow("accessible selection of a row") << "accessible" << 1;
    // Assistive technology may ask to clear the selection; row 0 has to remain chosen after that
    // too.
    QTest::newRow("accessible clearing") << "accessible clear" << 0;
}

void TestHomePage::shouldKeepOneSelectionWhateverMovesTheHighlight()
{
    QFETCH(QString, how);
    QFETCH(int, selected);
    load(Header{}, TestMessage::altitudes({4000, 3000, 2000, 1000}));
    clickRow(0);
    auto *table = find<QTableView>("alarmTable");
    // The position is worked out when it is needed, in the coordinates of the table's viewport.
    const auto centreOf = [table](int row) {
        return table->visualRect(table->model()->index(row, AlarmTableModel::AltitudeColumn)).center();
    };

    if (how == QLatin1String("right click")) {
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, centreOf(2));
    } else if (how == QLatin1String("drag")) {
        // Through the window, as the X server delivers it, so the view's own press, move and release all run.
        QWindow *window = m_page->windowHandle();
        // Through the screen position into the page's coordinates. The page is a window of its
        // own, so these are the coordinates of its QWindow as well.
        const auto at = [this, table](const QPoint &point) {
            return m_page->mapFromGlobal(table->viewport()->mapToGlobal(point));
        };
        QTest::mousePress(window, Qt::LeftButton, {}, at(centreOf(1)));
        // Built by hand so that it carries the held left button; the view takes a move for a drag
        // only with a button down.
        QMouseEvent move(QEvent::MouseMove, centreOf(2), table->viewport()->mapToGlobal(centreOf(2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(centreOf(2)));
    } else if (how == QLatin1String("ctrl click")) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(0));
    } else if (how == QLatin1String("end")) {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    } else if (how == QLatin1String("accessible")) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        // The interface says whether it accepted the request; the provider's selection is checked
        // below like that of the other ways.
        QVERIFY(view->tableInterface()->selectRow(1));
    } else {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        // Two ways to empty the highlight, one through the accessible interface and one through
        // the view itself. The page has to bring row 0 back after both.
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
    // Exactly one alarm went, and the check above says which.
    QCOMPARE(m_alarms->alarms()->size(), 3);
}

void TestHomePage::shouldSelectThroughTheAccessibleActionOfARowsCheckBox()
{
    load(Header{}, TestMessage::altitudes({3000, 2000, 1000}));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(find<QTableView>("alarmTable"));
    QVERIFY(view && view->tableInterface());
    QAccessibleInterface *deleteButton = QAccessible::queryAccessibleInterface(find<QPushButton>("deleteButton"));
    // The accessible state of the button is checked along with the selection, as a screen reader
    // user learns from it whether Delete can be used.
    QVERIFY(deleteButton->state().disabled);

    // Two rows in turn: the second must take over from the first, which selectedRows() confirms by
    // allowing one ticked box only.
    for (int row : {2, 0}) {
        QAccessibleInterface *box = view->tableInterface()->cellAt(row, AlarmTableModel::CheckColumn);
        QVERIFY(box && box->actionInterface());
        // The spoken number counts from 1, so the box in row 2 is named "Select alarm 3".
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Select alarm %1").arg(row + 1));
        QVERIFY(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

        QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(row));
        QCOMPARE(selectedRows(), QList<int>({row}));
        // Asks the table for the cell again, so the state is read after the action has taken
        // effect.
        QVERIFY(view->tableInterface()->cellAt(row, AlarmTableModel::CheckColumn)->state().checked);
        QVERIFY(!deleteButton->state().disabled);
    }
}

void TestHomePage::shouldToggleTheStoredFlagThroughTheAccessibleToggleAction_data()
{
    // The same four cases as for mouse and keyboard, so both tests cover the same switches and
    // start values.
    shouldToggleTheStoredFlagWhateverTheSwitchShows_data();
}

void TestHomePage::shouldToggleTheStoredFlagThroughTheAccessibleToggleAction()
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
    // A screen reader needs this to announce the control as one that can be on or off.
    QVERIFY(toggle->state().checkable);
    // The state is a bit field, which cannot be passed to QCOMPARE by reference; the cast makes a
    // plain bool of it.
    QCOMPARE(bool(toggle->state().checked), initially);
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);

    // There and back: the first action inverts the flag and the second restores it, and the
    // announced state has to follow both times.
    for (bool expected : {!initially, initially}) {
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(stored(), expected);
        QCOMPARE(bool(toggle->state().checked), expected);
    }
    // Two actions, two notifications; setting the switch from the stored flag must not send
    // another.
    QCOMPARE(changed.count(), 2);
    // The page shows what the settings hold, not only the switch.
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(stored(), !initially);
    // Three actions in all leave the flag inverted. If metric units were on at the start, the
    // column title is now in feet.
    if (metric) {
        QCOMPARE(find<QTableView>("alarmTable")->model()->headerData(AlarmTableModel::AltitudeColumn, Qt::Horizontal),
                 initially ? QStringLiteral("Altitude (ft)") : QStringLiteral("Altitude (m)"));
    }
}

void TestHomePage::shouldSortByAltitudeFromTheKeyboard()
{
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    table->setFocus();
    QVERIFY(table->hasFocus());

    // Tab has to leave the table for its header; if it moved on from cell to cell, sorting would
    // be out of reach without a mouse.
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(header->hasFocus());
    // Works like the first click on the header: highest first.
    QTest::keyClick(header, Qt::Key_Space);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"3000", "2000", "1000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Return does the same as Space, and as the second sort it turns the direction round.
    QTest::keyClick(header, Qt::Key_Return);
    QCOMPARE(column(AlarmTableModel::AltitudeColumn), QStringList({"1000", "2000", "3000"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Read from the frame that an upload would send, so the order made with the keyboard also
    // reaches the altimeter.
    QCOMPARE(TestMessage::altitudesIn(m_alarms->createMessageFromSettings()), QList<int>({1000, 2000, 3000}));
}

void TestHomePage::shouldOnlyDismissADialogWithAClickOutside_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    const QStringList dialogs{"about", "upgrade", "editor"};
    // The first five are object names of widgets. "header" and "row" are not; the test works out a
    // point in the table for them.
    const QStringList targets{"deleteButton",     "uploadButton", "newButton", "metricUnitsSwitch",
                              "climbBeepsSwitch", "header",       "row"};
    const QStringList gestures{"window double click", "widget double click", "window click", "window press and drag"};
    for (const QString &dialog : dialogs) {
        for (const QString &target : targets) {
            for (const QString &gesture : gestures) {
                // Three dialogs, seven targets and four gestures give 84 rows.
                QTest::addRow("%s, %s over %s", qPrintable(dialog), qPrintable(gesture), qPrintable(target))
                    << dialog << target << gesture;
            }
        }
    }
}

void TestHomePage::shouldOnlyDismissADialogWithAClickOutside()
{
    QFETCH(QString, dialog);
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    // Gives the Edit button an alarm to open, and a selection that the gesture could wrongly move.
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    // A copy of the settings with their flags as they are now; its alarm list is still the shared
    // one, so the list is compared through the copy above.
    const DeviceSettings settingsBefore = *m_alarms->deviceSettings();
    auto *table = find<QTableView>("alarmTable");
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    // Counts finished uploads, since one target is the Upload button and its click must not get
    // through.
    QSignalSpy uploads(m_page.get(), &HomePage::uploadFinished);

    // Turns null when the dialog is destroyed, so the wait below can use it without touching a
    // dead object.
    QPointer<QDialog> open;
    if (dialog == QLatin1String("about")) {
        open = openFrom<CustomAboutDialog>("aboutButton");
    } else if (dialog == QLatin1String("upgrade")) {
        open = openFrom<UpgradeDialog>("upgradeButton");
    } else {
        open = openFrom<AlarmDetails>("editButton");
    }

    QWidget *under = nullptr;
    QPoint point;
    if (target == QLatin1String("header")) {
        under = table->horizontalHeader()->viewport();
        QHeaderView *header = table->horizontalHeader();
        point = QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) +
                           header->sectionSize(AlarmTableModel::AltitudeColumn) / 2,
                       header->height() / 2);
    } else if (target == QLatin1String("row")) {
        // Row 2 is not the selected one, so a click that got through to the table would show as a
        // changed selection.
        under = table->viewport();
        point = table->visualRect(table->model()->index(2, AlarmTableModel::AltitudeColumn)).center();
    } else {
        under = find<QWidget>(qPrintable(target));
        point = under->rect().center();
    }
    QWindow *window = m_page->windowHandle();
    // The same point in window coordinates, for the gestures that are sent to the window and find
    // their widget from there.
    const QPoint inWindow = m_page->mapFromGlobal(under->mapToGlobal(point));

    if (gesture == QLatin1String("window double click")) {
        // Sent to the window, so Qt decides who receives it while the dialog is open. The first
        // click dismisses the dialog, and the second must not reach what lies under it.
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    } else if (gesture == QLatin1String("window click")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    } else if (gesture == QLatin1String("window press and drag")) {
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
        // The release comes 40 pixels below the press, so it may fall on another widget; that must
        // not act on it either.
        const QPoint further = inWindow + QPoint(0, 40);
        QMouseEvent move(QEvent::MouseMove, further, window->mapToGlobal(further), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, further);
    } else {
        // What the page's widgets receive of a double click: press, release, double click, release.
        QTest::mousePress(under, Qt::LeftButton, {}, point);
        // The short delays keep the presses close enough in time to belong to one double click.
        QTest::mouseRelease(under, Qt::LeftButton, {}, point, 10);
        QTest::mouseDClick(under, Qt::LeftButton, {}, point, 10);
        QTest::mouseRelease(under, Qt::LeftButton, {}, point, 10);
    }
    QTRY_VERIFY(open.isNull());
    // Runs what is still queued, so a late effect on the page would show in the checks that
    // follow.
    QCoreApplication::processEvents();

    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(selectedRows(), QList<int>({1}));
    QCOMPARE(m_alarms->deviceSettings()->metricUnits, settingsBefore.metricUnits);
    QCOMPARE(m_alarms->deviceSettings()->climbBeeps, settingsBefore.climbBeeps);
    // The spy started after the row was chosen. Not even a notification without a visible effect
    // is allowed.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(uploads.count(), 0);
    // The gesture closed the dialog and opened no other, which matters for the targets that open
    // one themselves.
    QVERIFY(!m_page->findChild<QDialog *>());
    // Ascending is the direction before any sort; a click on the header that got through would
    // have made it descending.
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // The next click is the user's own again.
    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
}

void TestHomePage::shouldKeepADialogOpenWhenItsButtonIsDoubleClicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("gesture");
    // Every button of the page that opens a dialog over it in these tests. Edit needs a selected
    // row, which the test provides.
    const QStringList buttons{"newButton", "editButton", "upgradeButton", "aboutButton"};
    const QStringList gestures{"window double click", "widget double click"};
    for (const QString &button : buttons) {
        for (const QString &gesture : gestures) {
            QTest::addRow("%s on %s", qPrintable(gesture), qPrintable(button)) << button << gesture;
        }
    }
}

void TestHomePage::shouldKeepADialogOpenWhenItsButtonIsDoubleClicked()
{
    QFETCH(QString, button);
    QFETCH(QString, gesture);
    load(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    clickRow(1);
    const AlarmList before = *m_alarms->alarms();
    const DeviceSettings settingsBefore = *m_alarms->deviceSettings();
    auto *table = find<QTableView>("alarmTable");
    auto *pushButton = find<QPushButton>(qPrintable(button));
    // Counts the clicks the button itself reports, to tell a click it received from one that the
    // dialog took.
    QSignalSpy clicks(pushButton, &QPushButton::clicked);
    QSignalSpy changed(m_alarms.get(), &AlarmProvider::changed);
    QSignalSpy uploads(m_page.get(), &HomePage::uploadFinished);
    const bool throughWindow = gesture == QLatin1String("window double click");
    QWindow *window = m_page->windowHandle();
    const QPoint centre = pushButton->rect().center();
    const QPoint inWindow = m_page->mapFromGlobal(pushButton->mapToGlobal(centre));
    // Looks at visible dialogs only; one that is hidden but not yet destroyed does not count.
    const auto openDialogs = [this] {
        QList<QDialog *> shown;
        for (QDialog *dialog : m_page->findChildren<QDialog *>()) {
            if (dialog->isVisible()) {
                shown << dialog;
            }
        }
        return shown;
    };
    // A failed QCOMPARE leaves only the lambda, so the test asks currentTestFailed() after the
    // first call. It runs once with the dialog open and once after it is dismissed.
    const auto verifyPageUnchanged = [&] {
        QCOMPARE(*m_alarms->alarms(), before);
        QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
        QCOMPARE(selectedRows(), QList<int>({1}));
        QCOMPARE(m_alarms->deviceSettings()->metricUnits, settingsBefore.metricUnits);
        QCOMPARE(m_alarms->deviceSettings()->climbBeeps, settingsBefore.climbBeeps);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(uploads.count(), 0);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Still 1 at the second call: the click that dismisses the dialog never becomes a click of
        // the button under it.
        QCOMPARE(clicks.count(), 1);
    };

    if (throughWindow) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    } else {
        // What the button receives of a double click: press, release, double click, release.
        QTest::mousePress(pushButton, Qt::LeftButton, {}, centre);
        // The delays of 10 ms keep the four events within one double click.
        QTest::mouseRelease(pushButton, Qt::LeftButton, {}, centre, 10);
        QTest::mouseDClick(pushButton, Qt::LeftButton, {}, centre, 10);
        QTest::mouseRelease(pushButton, Qt::LeftButton, {}, centre, 10);
    }
    QCoreApplication::processEvents();

    // The first click opened the dialog; the second belongs to the same gesture and leaves it open.
    const QList<QDialog *> shown = openDialogs();
    // Exactly one: the second click neither closes the dialog nor opens another on top.
    QCOMPARE(shown.size(), 1);
    QPointer<QDialog> open = shown.first();
    verifyPageUnchanged();
    // Goes no further with a page that is already wrong; the next failure would only hide the
    // first one.
    if (QTest::currentTestFailed()) {
        return;
    }

    // A click of its own, later, even on the same button, only dismisses the dialog.
    if (throughWindow) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    } else {
        QTest::mouseClick(pushButton, Qt::LeftButton, {}, centre);
    }
    // Waits for the dialog to be destroyed, not merely hidden.
    QTRY_VERIFY(open.isNull());
    QCoreApplication::processEvents();
    QVERIFY(openDialogs().isEmpty());
    verifyPageUnchanged();

    // Shows that nothing goes on swallowing clicks once the dialog is gone.
    clickRow(2);
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(2));
}

void TestHomePage::shouldTellTheOpeningDoubleClickFromASeparateClick_data()
{
    QTest::addColumn<QString>("target");
    // Pixels to the right of the middle of the target.
    QTest::addColumn<int>("offset");
    // Milliseconds from the press of the first click to the press of the second.
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("staysOpen");
    const QStyleHints *hints = QGuiApplication::styleHints();
    // The limits come from the platform's settings, so the rows stay on the right side of them
    // where they differ from the usual values.
    const int interval = hints->mouseDoubleClickInterval();
    const int distance = hints->mouseDoubleClickDistance();
    QTest::newRow("second click in place") << "aboutButton" << 0 << interval / 2 << true;
    // Just over half the allowed distance: with 5 pixels this is 5 / 2 + 1 = 3. A hand that moves
    // a little must still count as one double click.
    QTest::newRow("second click slightly off") << "aboutButton" << distance / 2 + 1 << interval / 2 << true;
    // 50 ms past the limit, so the same place alone does not make it a double click.
    QTest::newRow("click in place after the interval") << "aboutButton" << 0 << interval + 50 << false;
    // Fast enough for a double click, but on another button. It is a click of its own, so it
    // dismisses the dialog; Delete under it must not act.
    QTest::newRow("quick click over another button") << "deleteButton" << 0 << interval / 2 << false;
}

void TestHomePage::shouldTellTheOpeningDoubleClickFromASeparateClick()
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
    // In the coordinates of the window, as floating point because the window system's events take
    // it so.
    const auto centreOf = [this](const char *name) {
        QWidget *button = find<QWidget>(name);
        return QPointF(m_page->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    };

    // The window system's own events, with the times between them that a user's hand leaves.
    const int start = QTest::lastMouseTimestamp + 1000;
    // Press and release 20 ms apart with explicit times. The tests' ordinary click functions
    // choose the times themselves, and here the time between two clicks is the very thing under
    // test.
    const auto click = [window](const QPointF &at, int time) {
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, time);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, time + 20);
    };
    click(centreOf("aboutButton"), start);
    // The first click has to have opened the dialog by the time its events are handled; there is
    // no wait here, as that would take real time out of the measured gap.
    QPointer<CustomAboutDialog> dialog = m_page->findChild<CustomAboutDialog *>();
    QVERIFY(dialog);
    click(centreOf(qPrintable(target)) + QPointF(offset, 0), start + delay);
    // Moves the test clock past the events made by hand, so a later simulated click is not older
    // than they are or taken for part of a double click.
    QTest::lastMouseTimestamp = start + delay + 20 + QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();

    // The null check comes first: after a dismissal the dialog may already be destroyed.
    QCOMPARE(!dialog.isNull() && dialog->isVisible(), staysOpen);
    // Only the opening click reached the button, also in the rows where the second one falls on
    // the same place.
    QCOMPARE(aboutClicks.count(), 1);
    QCOMPARE(*m_alarms->alarms(), before);
    QCOMPARE(selectedRows(), QList<int>({1}));
    // With the target on Delete, this and the list above show that the click was used up by the
    // dismissal.
    QCOMPARE(changed.count(), 0);
}

void TestHomePage::shouldAnnounceDialogsAsModalDialogsOfThePage()
{
    load(Header{}, TestMessage::altitudes({1000}));
    // Without a chosen row the Edit button would be off and its dialog could not open.
    clickRow(0);
    const QList<QPair<const char *, QString>> dialogs{{"aboutButton", QStringLiteral("About the app")},
                                                      {"upgradeButton", QStringLiteral("Upgrade to Wireless")},
                                                      {"editButton", QStringLiteral("Alarm Details")}};
    for (const auto &[button, title] : dialogs) {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
        // Searches for any dialog, so the one from the round before must be destroyed by now; the
        // wait at the end of the loop sees to that.
        auto *dialog = m_page->findChild<QDialog *>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The window manager keeps it over the page and treats it as the page's dialog.
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), m_page->windowHandle());
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        // Tells a screen reader that the page behind cannot be used meanwhile; without it the
        // reader would go on offering the page's controls.
        QVERIFY(accessible->state().modal);
        QCOMPARE(accessible->text(QAccessible::Name), title);
        // Each of the three dialogs closes with Escape, so a keyboard user can leave it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!m_page->findChild<QDialog *>());
    }
}

// As the class is declared in this source file, its moc code is included after it; the macro
// supplies the main function with a GUI application, which the widgets need.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
