/*
 * Drives the application's window against a simulated altimeter to check how alarm settings are
 * saved to a file, opened from one, and backed up before an upload. A test connects to the
 * simulator, changes the page with mouse clicks and shortcuts, and then compares what the provider
 * holds, the page shows, the disk contains and the simulated port received. The byte frame the
 * provider builds from its settings serves as the main measure of whether anything changed.
 * Backups and the remembered folder live in a temporary home emptied before every test, while
 * files chosen in dialogs go to a folder made anew for each test.
 */
#include "core/backupStore.h"
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsFile.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using TestMessage::Header;

namespace {

// Names the simulated port both when the altimeter is plugged in and when its written bytes are
// looked up, so the two must stay equal.
const QString portName = QStringLiteral("/dev/ttyUSB0");

// Serial number 4660 and jump count 1234 reappear in the expected file name and backups. The units
// start as feet, which is why a 3000 m alarm is expected as "9840" on the page, and the climb
// beeps start on, so one click on their switch makes an unsent change.
Header altimeterHeader()
{
    return Header{4660, QByteArray::fromHex("0001ab10"), false, true, true, 1234};
}

// Not in altitude order: the file keeps the list order, which is the upload order.
QList<TestMessage::Slot> altimeterAlarms()
{
    // Sorting the altitudes in either direction gives another list than 1200, 3000, 800, so a lost
    // order shows up in a comparison. The last slot carries 65535, the largest 16-bit value, as
    // its duration.
    return {{1200, 3, 128, 1250}, {3000, 7, 200, 1000}, {800, 0, 255, 65535}};
}

// Builds file content that can be told from the simulated altimeter's: serial number 77 instead of
// 4660, and the same tone, duration and other values for each alarm. The altitudes keep the order
// given, and the fixed time of saving makes two calls with the same arguments give equal results.
SavedSettings savedSettings(bool metricUnits, const QList<int> &altitudes)
{
    SavedSettings saved;
    saved.metricUnits = metricUnits;
    for (int altitude : altitudes) {
        saved.alarms.append(Alarm{altitude, 2, 100, true, 1500});
    }
    saved.serialNumber = 77;
    saved.firmwareId = QByteArray::fromHex("01020304");
    saved.jumpCount = 9;
    saved.savedAt = QDateTime(QDate(2026, 5, 1), QTime(12, 30), Qt::UTC);
    return saved;
}

// Reads the provider's own list, in meters and in list order, whatever units the page shows.
// Compare with columnOf, which reads the text on the page.
QList<std::int64_t> altitudesOf(const AlarmProvider &alarms)
{
    QList<std::int64_t> altitudes;
    for (const AlarmPtr &alarm : *alarms.alarms()) {
        altitudes.append(alarm->altitude);
    }
    return altitudes;
}

// Takes the display text from the table's model, row by row, so the result follows both the order
// and the units on the page.
QStringList columnOf(const QTableView *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts.append(table->model()->index(row, column).data().toString());
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around every test and every data
// row. A slot ending in _data supplies the rows for the slot of the same name without that ending.
// QVERIFY and QCOMPARE return just from the function they stand in, so a check that fails inside a
// helper marks the test as failed but lets the caller go on; callers therefore check the pointers
// they get back.
class TestSettingsFiles : public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldOfferSaveAndOpenOnlyOnTheAlarmPage();
    void shouldUploadTheSameFrameAfterSavingChangingAndOpening();
    void shouldAskAboutUnsentChangesOnlyWhenTheOpenedFileDiffers_data();
    void shouldAskAboutUnsentChangesOnlyWhenTheOpenedFileDiffers();
    void shouldAskBeforeAFileReplacesChangesNotUploaded();
    void shouldUndoAnOpenedFileAsOneStep();
    void shouldUploadTheChangesBeforeOpeningWhenAsked();
    void shouldShowNoArrowOverTheOrderOfAnOpenedFile();
    void shouldRefuseABadFileAndChangeNothing_data();
    void shouldRefuseABadFileAndChangeNothing();
    void shouldShowFileNamesAsTheyAre_data();
    void shouldShowFileNamesAsTheyAre();
    void shouldSayWhySettingsCannotBeSaved();
    void shouldKeepWhatOnlyTheAltimeterAcceptsThroughSaveBackupOpenAndUpload();
    void shouldBackUpWhatTheAltimeterHeldBeforeTheFirstByte();
    void shouldKeepTheNewestTwentyBackups();
    void shouldUploadAndSaySoWhenTheBackupCannotBeWritten();
    void shouldStartInTheBackupsAndThenInTheLastFolder();

private:
    void connectToAltimeter(const QByteArray &settings);
    void chooseFromMenu(const char *actionName);
    // Returns after the dialog is visible or the wait has timed out. The result can be null, so
    // check it before use.
    [[nodiscard]] QFileDialog *waitForFileDialog(const char *name);
    void pressShortcut(QKeySequence::StandardKey key);
    static void chooseFile(QFileDialog *dialog, const QString &path);
    [[nodiscard]] QMessageBox *waitForBox(const char *name);
    void openThroughTheShortcut(const QString &path);
    [[nodiscard]] QStringList shownOnPage() const;

    // Shared by all tests of a run. Its data and config folders are emptied in init, not the
    // folder itself.
    QTemporaryDir m_home;
    // Held by pointer because a QTemporaryDir keeps the one folder it made: replacing the object
    // is what gives the next test an empty one.
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestSettingsFiles::initTestCase()
{
    // The backups and the remembered folder go to a home of this run's own, read fresh by every lookup.
    QVERIFY(m_home.isValid());
    // Both variables must be set before the first lookup of a backup or configuration folder, or
    // the run would read and write the user's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Classic"));
    // Stops the run before a single test if the backups would still land outside the temporary
    // home.
    QVERIFY(BackupStore::defaultFolder().startsWith(m_home.path()));
}

void TestSettingsFiles::init()
{
    // Expected texts such as "1.3" and "65.5" need a decimal point, which another locale on the
    // machine could turn into a comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Done before the fixture starts, so that a test finds no backups and no remembered folder
    // from the one before it. On the first run the folders don't exist yet, and removeRecursively
    // reports success for that too.
    QVERIFY(QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively());
    QVERIFY(QDir(m_home.filePath(QStringLiteral("config"))).removeRecursively());
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    // The file dialogs and the menu take keys: the window must have the focus.
    WindowFixture::init(WaitUntil::Active);
}

void TestSettingsFiles::cleanup()
{
    // The fixture is taken down while the test's folder still exists; the folder and its files go
    // afterwards.
    WindowFixture::cleanup();
    m_files.reset();
}

void TestSettingsFiles::connectToAltimeter(const QByteArray &settings)
{
    // The bytes given here are what the simulated altimeter holds at the start, and so what the
    // page shows once connected. They can be compared later with the settings the simulator holds
    // after an upload.
    setPorts({SimulatorControl::altimeter(portName, settings)});
    connectAndWait();
}

void TestSettingsFiles::chooseFromMenu(const char *actionName)
{
    // The tool button shows its menu in a loop of its own; the item is clicked from inside it, as a user would.
    bool clicked = false;
    // Queued before the click on the button, because that click doesn't return until the menu has
    // closed. The zero timer fires inside the menu's loop, when the menu is the active popup.
    // Capturing the flag by reference works since this function stays on the stack until the flag
    // is set or the wait ends.
    QTimer::singleShot(0, this, [actionName, &clicked]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("settingsMenu"));
        QAction *action = nullptr;
        for (QAction *candidate : menu->actions()) {
            if (candidate->objectName() == QLatin1String(actionName)) {
                action = candidate;
            }
        }
        QVERIFY(action);
        // The click goes to the rectangle the menu gives the action, not to the action itself, so
        // an item that is disabled or can't be reached with the mouse isn't triggered.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        clicked = true;
    });
    QTest::mouseClick(find<QToolButton>("settingsMenuButton"), Qt::LeftButton);
    // The checks inside the timer's function leave just that function, so a menu or an item not
    // found shows up here as a flag that stays false.
    QTRY_VERIFY(clicked);
}

QFileDialog *TestSettingsFiles::waitForFileDialog(const char *name)
{
    QFileDialog *dialog = nullptr;
    // QTRY_VERIFY returns without a value when it fails, which a function returning a pointer
    // can't do. Wrapping it in a lambda returning nothing keeps the macro usable. The dialog is
    // looked up again at every try, since it may not exist yet at the first.
    [&dialog, name, this]() {
        QTRY_VERIFY((dialog = m_window->findChild<QFileDialog *>(QLatin1String(name))) && dialog->isVisible());
    }();
    return dialog;
}

QMessageBox *TestSettingsFiles::waitForBox(const char *name)
{
    QMessageBox *box = nullptr;
    // Same wrapping as in waitForFileDialog, for the same reason: the macro's bare return needs a
    // function without a result.
    [&box, name, this]() {
        QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QLatin1String(name))) && box->isVisible());
    }();
    return box;
}

void TestSettingsFiles::pressShortcut(QKeySequence::StandardKey key)
{
    // Offscreen, nothing gives the window back the keyboard when a dialog over it closes; a desktop does.
    m_window->activateWindow();
    // If the window doesn't become active, the helper returns before sending the key, which would
    // have no window to take it.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keySequence(m_window.get(), key);
}

// Works on Qt's own widget dialog, whose name field can be found as a child; a dialog drawn by the
// desktop has no such child. The application's handling of the chosen name may run before this
// returns.
void TestSettingsFiles::chooseFile(QFileDialog *dialog, const QString &path)
{
    // Typed into the dialog's file name field, then the dialog's own accept(), as its Save or Open button does.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so going
    // through the base class still runs the file dialog's version, with its checks and signals.
    static_cast<QDialog *>(dialog)->accept();
}

// Returns when the dialog has been destroyed, which is not yet the end of the opening: a question
// or an error box may follow, and the caller waits for the one it expects.
void TestSettingsFiles::openThroughTheShortcut(const QString &path)
{
    pressShortcut(QKeySequence::Open);
    // A QPointer turns null when the dialog is deleted, so the wait at the end sees the deletion
    // without touching a dead object.
    QPointer<QFileDialog> dialog = waitForFileDialog("openSettingsDialog");
    QVERIFY(dialog);
    chooseFile(dialog, path);
    QTRY_VERIFY(!dialog);
}

// Puts the visible state of the alarm page into one list of strings, so a single comparison of two
// calls finds a change in titles, cells, selection, labels, switches, combo box or status line,
// and the failure shows which entry differs.
QStringList TestSettingsFiles::shownOnPage() const
{
    QStringList shown;
    auto *table = find<QTableView>("alarmTable");
    const QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        shown.append(model->headerData(column, Qt::Horizontal).toString());
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // The check state is put beside the text because a ticked and an unticked cell can
            // have the same text. A cell without a check state gives 0.
            cells.append(index.data().toString() + QLatin1Char('/') +
                         QString::number(index.data(Qt::CheckStateRole).toInt()));
        }
        shown.append(cells.join(QLatin1Char(' ')));
    }
    for (const QModelIndex &row : table->selectionModel()->selectedRows()) {
        shown.append(QStringLiteral("selected row %1").arg(row.row()));
    }
    for (const char *label : {"serialNumberLabel", "firmwareIdLabel", "jumpCountLabel"}) {
        shown.append(find<QLabel>(label)->text());
    }
    for (const char *toggle : {"metricUnitsSwitch", "climbBeepsSwitch"}) {
        shown.append(QLatin1String(toggle) + (find<QAbstractButton>(toggle)->isChecked() ? " on" : " off"));
    }
    shown.append(find<QComboBox>("hardDeckSpeedCombo")->currentText());
    const auto *status = find<QLabel>("uploadStatus");
    // A hidden label may still hold an old text, so visibility is tested first and a hidden line
    // counts as no status at all.
    shown.append(status->isVisible() ? status->text() : QStringLiteral("no status"));
    return shown;
}

void TestSettingsFiles::shouldOfferSaveAndOpenOnlyOnTheAlarmPage()
{
    // No altimeter is connected yet, so the alarm page isn't open and neither shortcut may bring
    // up a dialog.
    pressShortcut(QKeySequence::Open);
    pressShortcut(QKeySequence::Save);
    // Lets anything the shortcuts queued run first; without it the check below could pass just
    // because a dialog hadn't been made yet.
    QCoreApplication::processEvents();
    QVERIFY(!m_window->findChild<QFileDialog *>());

    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    auto *button = find<QToolButton>("settingsMenuButton");
    auto *back = find<QToolButton>("backButton");
    QVERIFY(button->isVisible());
    // On the other side of the app bar from the back control.
    QVERIFY(button->geometry().left() > back->geometry().right() + m_window->width() / 2);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("Undo, Redo, Review, Revert, Settings Files and Quit"));
    QCOMPARE(accessible->role(), QAccessible::ButtonMenu);
    // The page's history and review first, then the files, then Quit.
    QList<QAction *> items = find<QMenu>("settingsMenu")->actions();
    // Separators are actions as well. Taking them out makes the positions fixed: 5 is Save, 6 is
    // Open and 7 is Quit in the shortcut checks below.
    items.removeIf([](const QAction *item) { return item->isSeparator(); });
    QStringList texts;
    for (const QAction *item : items) {
        texts << item->text();
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Review Changes…"),
                                 QStringLiteral("Revert to the Altimeter's Settings"),
                                 QStringLiteral("Read the Altimeter Again"), QStringLiteral("Save Settings…"),
                                 QStringLiteral("Open Settings…"), QStringLiteral("Quit")}));
    QCOMPARE(items[5]->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(items[6]->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(items[7]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // While the alarm editor is open, the shortcuts belong to it.
    QTest::mouseClick(find<QPushButton>("newButton"), Qt::LeftButton);
    QWidget *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<QWidget *>(QStringLiteral("alarmDetails"))) && editor->isVisible());
    QTest::keySequence(editor, QKeySequence::Save);
    QTest::keySequence(m_window.get(), QKeySequence::Open);
    QCoreApplication::processEvents();
    QVERIFY(!m_window->findChild<QFileDialog *>());
    // The editor has to be gone before the back button is clicked, so the next steps act on the
    // alarm page and not on the editor.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<QWidget *>(QStringLiteral("alarmDetails")));

    QTest::mouseClick(back, Qt::LeftButton);
    // Depth 1 is the window with the alarm page closed again; an open alarm page counts as depth
    // 2. The Open shortcut must be dead once more.
    QCOMPARE(m_window->depth(), 1);
    pressShortcut(QKeySequence::Open);
    QCoreApplication::processEvents();
    QVERIFY(!m_window->findChild<QFileDialog *>());
}

void TestSettingsFiles::shouldUploadTheSameFrameAfterSavingChangingAndOpening()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    // Taken before any change, as the measure for the final upload: what goes out after saving,
    // changing and opening must match it byte for byte.
    const QByteArray altimeterFrame = m_alarms->createMessageFromSettings();

    pressShortcut(QKeySequence::Save);
    QPointer<QFileDialog> save = waitForFileDialog("saveSettingsDialog");
    QVERIFY(save);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // The suggested name is made from the serial number, 4660 for this altimeter.
    QCOMPARE(QFileInfo(save->selectedFiles().value(0)).fileName(), QStringLiteral("altimeter-4660.json"));
    // Name, size, type and date all in view, inside the screen.
    auto *list = save->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    const QHeaderView *columns = list->header();
    // Columns can be moved, so the rightmost one is found by its visual position. Its left edge
    // plus its width must not pass the edge of the viewport, or the last column would need
    // scrolling.
    const int last = columns->logicalIndex(columns->count() - 1);
    QVERIFY(columns->count() >= 4);
    QVERIFY2(columns->sectionViewportPosition(last) + columns->sectionSize(last) <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(columns->sectionViewportPosition(last))
                            .arg(columns->sectionSize(last))
                            .arg(list->viewport()->width())));
    QVERIFY(save->screen()->availableGeometry().size().width() >= save->width());
    // Typed without an ending on purpose: the file has to appear as belly.json, so the dialog adds
    // the ending.
    chooseFile(save, m_files->filePath(QStringLiteral("belly")));
    QTRY_VERIFY(!save);
    const QString saved = m_files->filePath(QStringLiteral("belly.json"));
    QVERIFY(QFileInfo::exists(saved));
    // The status line tells where the file went.
    QCOMPARE(find<QLabel>("uploadStatus")->text(), QStringLiteral("Settings saved to %1").arg(saved));
    QVERIFY(find<QLabel>("uploadStatus")->isVisible());

    // Every kind of change: an option, the order, an alarm gone.
    QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    // Aims 20 pixels into the title, clear of the left border, where a press could resize a
    // column. The first sort is descending, which turns 1200, 3000, 800 into 3000, 1200, 800.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, AlarmTableModel::AltitudeColumn)).center());
    // Row 0 is 3000 after the sort, so deleting it leaves 1200 and 800.
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(altitudesOf(*m_alarms), (QList<std::int64_t>{1200, 800}));

    chooseFromMenu("openSettingsAction");
    QPointer<QFileDialog> open = waitForFileDialog("openSettingsDialog");
    QVERIFY(open);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    chooseFile(open, saved);
    QTRY_VERIFY(!open);
    // The changes on screen exist nowhere else.
    QMessageBox *box = waitForBox("openOverChangesBox");
    QVERIFY(box);
    // The box appears because the units, the order and the number of alarms now differ from what
    // the altimeter holds, and opening would discard that.
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("openAnywayButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("openOverChangesBox")));

    // The deleted alarm is back and the sorted order is gone, so the list comes from the file and
    // not from a merge with the page.
    QCOMPARE(altitudesOf(*m_alarms), (QList<std::int64_t>{1200, 3000, 800}));
    // 3000 m is about 9842.5 ft, shown to the nearest ten as 9840. Feet appearing here also proves
    // that the file brought back the units switched to meters above.
    QCOMPARE(table->model()->index(1, AlarmTableModel::AltitudeColumn).data().toString(), QStringLiteral("9840"));
    QVERIFY(!m_alarms->selectedAlarmIndex());
    // The file holds what the altimeter holds, so after opening it nothing is left to send,
    // although the page was changed in between.
    QVERIFY(!m_window->hasUnsentChanges());

    // The comparison after it covers the port's whole record, so it fails on a stray byte before,
    // between or after the two messages as well as on a changed frame.
    uploadAndWait();
    // The upload, then the request that reads it back.
    QCOMPARE(m_simulator.record().ports.value(portName).written,
             QByteArray(1, '\x33') + altimeterFrame + QByteArray(1, '\x31'));
}

void TestSettingsFiles::shouldAskAboutUnsentChangesOnlyWhenTheOpenedFileDiffers_data()
{
    QTest::addColumn<bool>("differs");
    QTest::addColumn<bool>("reordered"); // the altimeter's alarms, in another order
    QTest::newRow("what the altimeter holds") << false << false;
    // The order alone doesn't count as an unsent change, so this row expects the new order on the
    // page but no question on leaving.
    QTest::newRow("what the altimeter holds, in another order") << false << true;
    QTest::newRow("other alarms") << true << false;
}

void TestSettingsFiles::shouldAskAboutUnsentChangesOnlyWhenTheOpenedFileDiffers()
{
    QFETCH(bool, differs);
    QFETCH(bool, reordered);
    const Header header = altimeterHeader();
    connectToAltimeter(TestMessage::settingsMessage(header, TestMessage::altitudes({1000, 2000})));
    const QString path = m_files->filePath(QStringLiteral("wingsuit.json"));
    // Built from the settings read from the altimeter, so the file agrees with them in every saved
    // value and just the reversal below can make a difference.
    SavedSettings held = SavedSettings::fromDeviceSettings(*m_alarms->deviceSettings(), QDateTime::currentDateTime());
    if (reordered) {
        std::reverse(held.alarms.begin(), held.alarms.end());
    }
    SettingsFile::write(path, held);
    if (differs) {
        // Replaces the file written just above. The units match the altimeter's and the altitudes
        // 2000, 1000 are the same two as in the reordered row, so the unsent change comes from the
        // other values, such as the serial number's neighbors in the options or the tone and
        // duration of the alarms.
        SettingsFile::write(path, savedSettings(header.metricUnits, {2000, 1000}));
    }

    openThroughTheShortcut(path);
    QCOMPARE(altitudesOf(*m_alarms),
             (differs || reordered ? QList<std::int64_t>{2000, 1000} : QList<std::int64_t>{1000, 2000}));
    QCOMPARE(m_window->hasUnsentChanges(), differs);

    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    // With a difference, both ways out are barred: the back button asks and, after Cancel, stays
    // at depth 2, and close() returns false and asks in a box of its own. Without one, both go
    // through at once.
    if (differs) {
        QMessageBox *box = waitForBox("leaveChangesBox");
        QVERIFY(box);
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("leaveChangesBox")));
        QCOMPARE(m_window->depth(), 2);
        QVERIFY(!m_window->close());
        QVERIFY(waitForBox("unsentChangesBox"));
    } else {
        QCOMPARE(m_window->depth(), 1);
        // Going back has left the alarm page, so it is opened again to try the close from depth 2,
        // like in the other branch.
        QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
        QTRY_COMPARE(m_window->depth(), 2);
        QVERIFY(m_window->close());
    }
}

void TestSettingsFiles::shouldAskBeforeAFileReplacesChangesNotUploaded()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), TestMessage::altitudes({1000, 2000})));
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    // Holds the switched climb beeps, so comparing with it after Cancel shows that the user's
    // change survived and not just that the file stayed out.
    const QByteArray changed = m_alarms->createMessageFromSettings();
    const QString path = m_files->filePath(QStringLiteral("tandem.json"));
    SettingsFile::write(path, savedSettings(true, {1500}));

    openThroughTheShortcut(path);
    QMessageBox *box = waitForBox("openOverChangesBox");
    QVERIFY(box);
    QVERIFY(box->informativeText().contains(QLatin1String("\"tandem.json\"")));
    // Pressing Enter without reading must not lose the changes, hence Cancel as the default.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("openOverChangesBox")));
    QCOMPARE(m_alarms->createMessageFromSettings(), changed);

    // Asked a second time, because Cancel has neither opened the file nor settled the question for
    // later attempts.
    openThroughTheShortcut(path);
    box = waitForBox("openOverChangesBox");
    QVERIFY(box);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("openAnywayButton")), Qt::LeftButton);
    QTRY_COMPARE(altitudesOf(*m_alarms), QList<std::int64_t>{1500});
}

void TestSettingsFiles::shouldUndoAnOpenedFileAsOneStep()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), TestMessage::altitudes({1000, 2000})));
    // Opening swaps two alarms for three and may change options as well. Comparing whole frames
    // makes sure that one undo brings back all of it, not just the list.
    const QByteArray before = m_alarms->createMessageFromSettings();
    const QString path = m_files->filePath(QStringLiteral("canopy.json"));
    SettingsFile::write(path, savedSettings(false, {1500, 900, 600}));

    openThroughTheShortcut(path);
    // There are no unsent changes at this point, so no box comes between the dialog and the new
    // list.
    QTRY_COMPARE(altitudesOf(*m_alarms), (QList<std::int64_t>{1500, 900, 600}));

    auto *undo = m_window->findChild<QAction *>(QStringLiteral("undoAction"));
    // The step is named after the file, without its folder.
    QCOMPARE(undo->text(), QStringLiteral("Undo Open canopy.json"));
    undo->trigger();
    QCOMPARE(m_alarms->createMessageFromSettings(), before);
    m_window->findChild<QAction *>(QStringLiteral("redoAction"))->trigger();
    QCOMPARE(altitudesOf(*m_alarms), (QList<std::int64_t>{1500, 900, 600}));
}

void TestSettingsFiles::shouldUploadTheChangesBeforeOpeningWhenAsked()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), TestMessage::altitudes({1000, 2000})));
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    const QByteArray changed = m_alarms->createMessageFromSettings();
    const QString path = m_files->filePath(QStringLiteral("accuracy.json"));
    SettingsFile::write(path, savedSettings(true, {1500}));

    openThroughTheShortcut(path);
    QMessageBox *box = waitForBox("openOverChangesBox");
    QVERIFY(box);
    // Starts an upload that is still running when the click returns, so the wait below covers both
    // the upload and the opening that follows it.
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("uploadFirstButton")), Qt::LeftButton);

    // The changes reach the altimeter first; only once it confirmed them does the file take their place.
    QTRY_COMPARE(altitudesOf(*m_alarms), QList<std::int64_t>{1500});
    // The frame is longer than the settings message inside it, so just its first messageSize bytes
    // are compared with what the simulator stores. They are the page's changes, not the file's
    // single alarm at 1500.
    QCOMPARE(m_simulator.settings(QStringLiteral("/dev/ttyUSB0")), changed.left(AlarmProvider::messageSize));
}

void TestSettingsFiles::shouldShowNoArrowOverTheOrderOfAnOpenedFile()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    auto *table = find<QTableView>("alarmTable");
    QHeaderView *header = table->horizontalHeader();
    // Computed once and used for both clicks, so that the second one lands on the same title.
    const QPoint altitudeTitle(header->sectionViewportPosition(AlarmTableModel::AltitudeColumn) + 20, 10);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, altitudeTitle);
    // The cast gives both sides the type int, which QCOMPARE requires of its two arguments.
    QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    const QString path = m_files->filePath(QStringLiteral("freefly.json"));
    // In meters, so the column shows the file's numbers unrounded. The order 1500, 900, 2500 is
    // neither ascending nor descending: an arrow over it would be untrue in both directions.
    SettingsFile::write(path, savedSettings(true, {1500, 900, 2500}));

    // A re-sort alone is no change: the file opens without a question.
    openThroughTheShortcut(path);

    QTRY_COMPARE(columnOf(table, AlarmTableModel::AltitudeColumn), QStringList({"1500", "900", "2500"}));
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("openOverChangesBox")));
    // Section -1 is Qt's way of saying that no column carries the sort arrow.
    QCOMPARE(header->sortIndicatorSection(), -1);
    // The next click sorts, opposite to the last sort's direction, and shows it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, altitudeTitle);
    // The last sort was descending, so this one is ascending even though a file was opened in
    // between: 1500, 900, 2500 becomes 900, 1500, 2500.
    QCOMPARE(columnOf(table, AlarmTableModel::AltitudeColumn), QStringList({"900", "1500", "2500"}));
    QCOMPARE(header->sortIndicatorSection(), int(AlarmTableModel::AltitudeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestSettingsFiles::shouldRefuseABadFileAndChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    // Starts from a file written by the real writer, so each variant below has one fault and is
    // refused for that fault alone. The lambda returns the bytes by value, and its temporary
    // folder goes when it ends.
    QJsonObject valid = QJsonDocument::fromJson([] {
                            QTemporaryDir dir;
                            const QString path = dir.filePath(QStringLiteral("valid.json"));
                            SettingsFile::write(path, savedSettings(true, {1000, 2000}));
                            QFile file(path);
                            (void)file.open(QIODevice::ReadOnly);
                            return file.readAll();
                        }())
                            .object();
    // Works on a copy, so a row's fault doesn't carry over into the next row.
    const auto variant = [&valid](const QString &key, const QJsonValue &value) {
        QJsonObject changed = valid;
        changed.insert(key, value);
        return QJsonDocument(changed).toJson();
    };
    const QJsonArray validAlarms = valid.value(QLatin1String("alarms")).toArray();
    // The index counts from 0 while the messages count from 1: index 1 is reported as "alarm 2".
    // toObject() gives a copy, so the changed alarm has to be put back into the array.
    const auto alarmsWith = [&validAlarms](int index, const QString &key, const QJsonValue &value) {
        QJsonArray alarms = validAlarms;
        QJsonObject alarm = alarms[index].toObject();
        alarm.insert(key, value);
        alarms[index] = alarm;
        return alarms;
    };
    QJsonArray tooMany;
    // One more than the 20 alarms allowed. Each is valid by itself, which leaves the count as the
    // reason to refuse.
    for (int i = 0; i < 21; ++i) {
        tooMany.append(validAlarms[0]);
    }

    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << QStringLiteral("it is not JSON");
    QTest::newRow("another format") << variant(QStringLiteral("format"), QStringLiteral("other"))
                                    << QStringLiteral("it is not a Corvane Classic settings file");
    QTest::newRow("newer major version") << variant(QStringLiteral("version"), QStringLiteral("2.0"))
                                         << QStringLiteral(
                                                "it was saved by a newer version of Corvane Classic (file format 2.0)");
    QTest::newRow("21 alarms") << variant(QStringLiteral("alarms"), tooMany)
                               << QStringLiteral("there are 21 alarms; the altimeter takes at most 20");
    // 65536 is the first number that doesn't fit into 16 bits. Cut to that width it would become
    // 0, a valid altitude, so it has to be refused and not stored.
    QTest::newRow("altitude out of range")
        << variant(QStringLiteral("alarms"), alarmsWith(1, QStringLiteral("altitude"), 65536))
        << QStringLiteral("alarm 2: \"altitude\" must be between 0 and 65535 meters, not 65536");
    // The text "2" looks like a number, but a JSON string isn't converted: the type must match as
    // well as the value.
    QTest::newRow("tone as text") << variant(QStringLiteral("alarms"),
                                             alarmsWith(0, QStringLiteral("tone"), QStringLiteral("2")))
                                  << QStringLiteral("alarm 1: \"tone\" must be a whole number");
    // Inserting an undefined value into a QJsonObject removes the key, so this row has no options
    // at all, not empty ones.
    QTest::newRow("no options") << variant(QStringLiteral("options"), QJsonValue::Undefined)
                                << QStringLiteral("\"options\" is missing");
}

void TestSettingsFiles::shouldRefuseABadFileAndChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    // Leaves an unsent change on the page. The file must then be refused before the question about
    // unsent changes is asked, as the error box is the one waited for.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    auto *table = find<QTableView>("alarmTable");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn)).center());
    // A tone sent is over once its editor closed: its line goes with it, and a refused file puts none back.
    QTest::mouseClick(find<QPushButton>("editButton"), Qt::LeftButton);
    QWidget *editor = nullptr;
    QTRY_VERIFY((editor = m_window->findChild<QWidget *>(QStringLiteral("alarmDetails"))) && editor->isVisible());
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("testButton")), Qt::LeftButton);
    QTRY_COMPARE(find<QLabel>("uploadStatus")->text(), QStringLiteral("Test tone sent to the altimeter."));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<QWidget *>(QStringLiteral("alarmDetails")));
    // Taken after the tone's line has gone, so the snapshot holds the settled page. The selected
    // row and the switched beeps are part of it.
    const QStringList shownBefore = shownOnPage();
    QVERIFY(!shownBefore.contains(QStringLiteral("Test tone sent to the altimeter.")));
    const QByteArray before = m_alarms->createMessageFromSettings();
    // The shared pointer is kept so that the later comparison checks for the same object:
    // replacing the settings with an equal copy would fail it too.
    const std::shared_ptr<const DeviceSettings> settingsBefore = m_alarms->deviceSettings();
    const QString path = m_files->filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered content before the application reads the file.
    file.close();

    openThroughTheShortcut(path);
    QPointer<QMessageBox> box = waitForBox("settingsFileErrorBox");
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Settings Not Opened"));
    // Just the beginning is compared, since a message may go on with details after the problem. On
    // failure the whole text is printed.
    QVERIFY2(box->text().startsWith(QStringLiteral("Cannot open \"bad.json\": ") + problem), qPrintable(box->text()));
    QCOMPARE(box->informativeText(), QStringLiteral("Nothing on the alarm page has changed."));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!box);

    QCOMPARE(shownOnPage(), shownBefore);
    QCOMPARE(m_alarms->deviceSettings(), settingsBefore);
    QCOMPARE(m_alarms->createMessageFromSettings(), before);
    // Checked in the provider as well as in the table, because the two keep the selection
    // separately and could drift apart. Nothing was sorted, so index 1 and row 1 are the same
    // alarm.
    QCOMPARE(m_alarms->selectedAlarmIndex(), std::optional<std::int64_t>(1));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 1);
    QVERIFY(m_window->hasUnsentChanges());
}

// The names hold what Qt may take for rich text. Refusals quote the name in the box's main text
// and the question in its informative text, so a row also gives the name of the label to look in,
// as QMessageBox calls it.
void TestSettingsFiles::shouldShowFileNamesAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what"); // "not settings", "a pipe", or "other settings" with changes on screen
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");

    // Read as markup, the tag would vanish from view and the rest of the name would turn bold.
    QTest::newRow("refused, in bold markup") << "<b>x.json"
                                             << "not settings"
                                             << "settingsFileErrorBox"
                                             << "qt_msgbox_label";
    // Read as markup, the entities would show as angle brackets, which is the name of another
    // file.
    QTest::newRow("refused, with entities") << "&lt;jump&gt;.json"
                                            << "not settings"
                                            << "settingsFileErrorBox"
                                            << "qt_msgbox_label";
    QTest::newRow("a pipe, in italic markup") << "<i>pipe.json"
                                              << "a pipe"
                                              << "settingsFileErrorBox"
                                              << "qt_msgbox_label";
    QTest::newRow("asked about, in bold markup") << "<b>tandem.json"
                                                 << "other settings"
                                                 << "openOverChangesBox"
                                                 << "qt_msgbox_informativelabel";
}

void TestSettingsFiles::shouldShowFileNamesAsTheyAre()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QString, box);
    QFETCH(QString, label);
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    const QString path = m_files->filePath(name);
    if (what == QLatin1String("a pipe")) {
        // Opening a pipe for reading normally waits until something opens it for writing, and
        // nothing here does. The row passes just when the pipe is refused without that wait.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (what == QLatin1String("other settings")) {
        // The question about replacing changes needs a change on the page, or the file would open
        // without a box.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        SettingsFile::write(path, savedSettings(true, {1500}));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty array is valid JSON but not a settings object. The bytes reach the disk when
        // the file object goes out of scope at the end of this branch.
        QCOMPARE(file.write("[]"), 2);
    }
    const QByteArray before = m_alarms->createMessageFromSettings();

    openThroughTheShortcut(path);
    // The temporary byte array lives until the end of the statement, so the pointer stays valid
    // for the whole wait.
    QMessageBox *shown = waitForBox(box.toLatin1().constData());
    QVERIFY(shown);
    auto *text = shown->findChild<QLabel *>(label);
    QVERIFY(text);
    // The raw name in the text and the plain text format below belong together: an unescaped name
    // in a rich text label would pass this check and still be shown wrongly.
    QVERIFY2(text->text().contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(text->text()));
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(m_alarms->createMessageFromSettings(), before);
}

void TestSettingsFiles::shouldSayWhySettingsCannotBeSaved()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    const QString path = m_files->filePath(QStringLiteral("kept.json"));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    // Content to recognize afterwards: the failed save must leave these seven bytes in place.
    earlier.write("earlier");
    earlier.close();

    chooseFromMenu("saveSettingsAction");
    QPointer<QFileDialog> save = waitForFileDialog("saveSettingsDialog");
    QVERIFY(save);
    // The dialog would ask before replacing; here the answer is given.
    save->setOption(QFileDialog::DontConfirmOverwrite);
    // The file system refuses the file part of the way through, as a full disk would; the dialog hands over the
    // name, and the file is written, before chooseFile returns. The remembered folder is shorter than the limit.
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Just the soft limit is lowered, so the process may raise it again. A settings file is longer
    // than 300 bytes, which makes the write fail after it has begun.
    small.rlim_cur = 300;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and the application can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    chooseFile(save, path);
    // The limit holds for the whole process, test log included, so it is lifted right after the
    // save. The signal handler goes back after it, when the limit can no longer be hit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QTRY_VERIFY(!save);

    QMessageBox *box = waitForBox("settingsFileErrorBox");
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Settings Not Saved"));
    // The second half is the system's own text for the error, which shows that the cause reaches
    // the user.
    QCOMPARE(box->text(), QStringLiteral("Cannot save \"kept.json\": File too large."));
    QCOMPARE(box->informativeText(), QStringLiteral("A file that was there before is left as it was."));
    // Had the save written straight into the file, the earlier content would be cut or overwritten
    // by now.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void TestSettingsFiles::shouldKeepWhatOnlyTheAltimeterAcceptsThroughSaveBackupOpenAndUpload()
{
    // Altitudes up to the 16 bits of the message, far above the editor's 8000 m, with a tone and a duration beyond
    // the editor's as well.
    Header header = altimeterHeader();
    // Meters let the altitude column show the stored numbers exactly; in feet they would be
    // converted and rounded.
    header.metricUnits = true;
    connectToAltimeter(
        TestMessage::settingsMessage(header, {{9000, 3, 128, 1250}, {65535, 255, 255, 65535}, {8001, 0, 1, 1000}}));
    const QByteArray held = m_alarms->createMessageFromSettings();
    // Made with an empty time of saving. A file carries a real one, so it is cleared in what is
    // read back before the comparison.
    const SavedSettings heldSaved = SavedSettings::fromDeviceSettings(*m_alarms->deviceSettings(), {});

    pressShortcut(QKeySequence::Save);
    QPointer<QFileDialog> save = waitForFileDialog("saveSettingsDialog");
    QVERIFY(save);
    const QString path = m_files->filePath(QStringLiteral("high.json"));
    chooseFile(save, path);
    QTRY_VERIFY(!save);
    QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("settingsFileErrorBox")));
    SavedSettings saved = SettingsFile::read(path);
    saved.savedAt = {};
    QCOMPARE(saved, heldSaved);

    // Nothing was changed on the page, yet the upload goes ahead and makes a backup all the same.
    uploadAndWait();
    QCOMPARE(find<QLabel>("uploadStatus")->text(),
             QStringLiteral("Upload checked: the settings are on the altimeter."));
    const BackupStore store;
    QCOMPARE(store.backups().size(), 1);
    SavedSettings backup = SettingsFile::read(store.backups().first());
    backup.savedAt = {};
    QCOMPARE(backup, heldSaved);

    // Another list on the page, then the file in its place.
    auto *table = find<QTableView>("alarmTable");
    // Row 1 is the alarm at 65535, the largest altitude the message can hold. It is deleted here
    // so that the file has to bring it back.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, AlarmTableModel::AltitudeColumn)).center());
    QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(altitudesOf(*m_alarms), (QList<std::int64_t>{9000, 8001}));
    openThroughTheShortcut(path);
    QMessageBox *box = waitForBox("openOverChangesBox");
    QVERIFY(box);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("openAnywayButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("openOverChangesBox")));

    QCOMPARE(columnOf(table, AlarmTableModel::AltitudeColumn), (QStringList{"9000", "65535", "8001"}));
    // 1250 shows as 1.3 and 65535 as 65.5: a thousandth of the stored value, rounded to one
    // decimal. The rounding stays on the page, since the frame compared at the end still holds the
    // exact values.
    QCOMPARE(columnOf(table, AlarmTableModel::DurationColumn), (QStringList{"1.3", "65.5", "1.0"}));
    QCOMPARE(columnOf(table, AlarmTableModel::ToneColumn), (QStringList{"3", "255", "0"}));
    QVERIFY(!m_window->hasUnsentChanges());
    // Drops the bytes of the first upload, so that the comparison sees the second one alone.
    m_simulator.clearRecord();
    uploadAndWait();
    QCOMPARE(m_simulator.record().ports.value(portName).written, QByteArray(1, '\x33') + held + QByteArray(1, '\x31'));
}

void TestSettingsFiles::shouldBackUpWhatTheAltimeterHeldBeforeTheFirstByte()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    // A copy, because the provider's settings are replaced once the upload is confirmed.
    const DeviceSettings held = *m_alarms->deviceSettings();
    const SavedSettings heldSaved = SavedSettings::fromDeviceSettings(held, {});
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    const BackupStore store;
    // Connecting and changing the page make no backup, so the one counted below comes from the
    // upload.
    QVERIFY(store.backups().isEmpty());

    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    // The click has returned: the backup is there, made before the upload was handed to the link's thread.
    QCOMPARE(store.backups().size(), 1);
    SavedSettings backup = SettingsFile::read(store.backups().first());
    QCOMPARE(backup.serialNumber, std::int64_t(4660));
    QCOMPARE(backup.jumpCount, std::int64_t(1234));
    // The page has the beeps switched off by now, while the backup still has them on: it keeps
    // what the altimeter held, not what is about to be sent.
    QVERIFY(backup.climbBeeps);
    backup.savedAt = {};
    QCOMPARE(backup, heldSaved);
    waitUntilIdle();
    QCOMPARE(find<QLabel>("uploadStatus")->text(),
             QStringLiteral("Upload checked: the settings are on the altimeter."));
    // One leading byte, the frame, and one byte asking for the settings back. Making the backup
    // sends nothing extra to the altimeter.
    QCOMPARE(m_simulator.record().ports.value(portName).written.size(), 1 + AlarmProvider::frameSize + 1);

    // The confirmed upload is what the altimeter holds now, and what the next backup keeps.
    QTest::mouseClick(find<QWidget>("metricUnitsSwitch"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    QCOMPARE(store.backups().size(), 2);
    // The list is sorted newest first. This backup has the beeps off, as the first upload left
    // them, and the store made before both uploads still sees it, so the folder is read at each
    // call.
    QVERIFY(!SettingsFile::read(store.backups().first()).climbBeeps);
    QTRY_COMPARE(find<QLabel>("uploadStatus")->text(),
                 QStringLiteral("Upload checked: the settings are on the altimeter."));
}

void TestSettingsFiles::shouldKeepTheNewestTwentyBackups()
{
    BackupStore store;
    SavedSettings old = savedSettings(true, {1000});
    QStringList older;
    for (int i = 0; i < BackupStore::keptBackups; ++i) {
        // A day apart, so the age of the backups is beyond doubt. Prepending puts the newest at
        // the front, the same order as backups() gives.
        old.savedAt = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).addDays(i);
        older.prepend(store.save(old));
    }
    // A file that isn't a backup: it must neither be deleted nor counted when old backups are
    // dropped.
    const QString notes = QDir(store.folder()).filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));

    uploadAndWait();

    const QStringList backups = store.backups();
    QCOMPARE(backups.size(), BackupStore::keptBackups);
    // Serial number 4660 marks the backup of the simulated altimeter; the prepared ones have 77.
    QCOMPARE(SettingsFile::read(backups.first()).serialNumber, std::int64_t(4660));
    // The store was full, so one backup more pushes out exactly one: the new file is followed by
    // the prepared ones in their old order, without the oldest.
    QCOMPARE(backups.mid(1), older.mid(0, BackupStore::keptBackups - 1));
    QVERIFY(!QFileInfo::exists(older.last()));
    QVERIFY(QFileInfo::exists(notes));
}

void TestSettingsFiles::shouldUploadAndSaySoWhenTheBackupCannotBeWritten()
{
    // A file where the folder should be: no backup can be made.
    QVERIFY(QDir().mkpath(QFileInfo(BackupStore::defaultFolder()).path()));
    // The parent folder has been made, and this file now takes the name the backup folder needs,
    // so creating the folder fails whatever rights the user has.
    QFile blocker(BackupStore::defaultFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    const QByteArray frame = m_alarms->createMessageFromSettings();

    uploadAndWait();

    QCOMPARE(m_simulator.record().ports.value(portName).written, QByteArray(1, '\x33') + frame + QByteArray(1, '\x31'));
    // The failed backup doesn't hold up the upload or its confirmation: the changes count as sent.
    QVERIFY(!m_window->hasUnsentChanges());
    const QString status = find<QLabel>("uploadStatus")->text();
    // The result of the upload comes first and the backup's failure on a line after it. The
    // comparison stops before the folder's path, which differs from run to run; the reason behind
    // it is checked separately.
    QVERIFY2(status.startsWith(QStringLiteral("Upload checked: the settings are on the altimeter.\n"
                                              "The settings the altimeter held before this upload could not be "
                                              "backed up. Cannot save a backup in ")),
             qPrintable(status));
    QVERIFY(status.contains(QLatin1String("the folder cannot be made")));
}

void TestSettingsFiles::shouldStartInTheBackupsAndThenInTheLastFolder()
{
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    // The upload makes the first backup and with it the folder in which the dialog is expected to
    // start.
    uploadAndWait();
    const QString backups = BackupStore::defaultFolder();

    pressShortcut(QKeySequence::Open);
    QPointer<QFileDialog> open = waitForFileDialog("openSettingsDialog");
    QVERIFY(open);
    // Compared as QDir objects, so that two spellings of the same folder count as equal.
    QCOMPARE(QDir(open->directory()), QDir(backups));
    const QString first = QDir(m_files->path()).filePath(QStringLiteral("a/first.json"));
    QVERIFY(QDir().mkpath(QFileInfo(first).path()));
    // The same settings as the altimeter's, so the file opens without a question and leaves
    // nothing unsent to block closing the window later.
    SettingsFile::write(first,
                        SavedSettings::fromDeviceSettings(*m_alarms->deviceSettings(), QDateTime::currentDateTime()));
    chooseFile(open, first);
    QTRY_VERIFY(!open);

    pressShortcut(QKeySequence::Save);
    QPointer<QFileDialog> save = waitForFileDialog("saveSettingsDialog");
    QVERIFY(save);
    // Opening and saving share one remembered folder: the file opened from a decides where Save
    // starts, and the file saved to b decides where the next Open does.
    QCOMPARE(QDir(save->directory()), QDir(QFileInfo(first).path()));
    const QString second = QDir(m_files->path()).filePath(QStringLiteral("b/second.json"));
    QVERIFY(QDir().mkpath(QFileInfo(second).path()));
    chooseFile(save, second);
    QTRY_VERIFY(!save);
    QVERIFY(QFileInfo::exists(second));

    // Remembered beyond this window.
    QVERIFY(m_window->close());
    // A second window in the same process. It can know the folder just from what the first one
    // stored, not from a member of the closed window.
    startWindow(WaitUntil::Active);
    connectToAltimeter(TestMessage::settingsMessage(altimeterHeader(), altimeterAlarms()));
    pressShortcut(QKeySequence::Open);
    open = waitForFileDialog("openSettingsDialog");
    QVERIFY(open);
    QCOMPARE(QDir(open->directory()), QDir(QFileInfo(second).path()));
    // Leaves without choosing a file, so no opening is under way when cleanup takes the window
    // down.
    open->reject();
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a source file,
// so its generated meta-object code has to be included after it.
QTEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
