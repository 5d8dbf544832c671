/*
 * Drives the alarm editor dialog as a user would, through keys and clicks on widgets found by
 * object name, and checks its messages, its layout, what it saves and what its Test button sends.
 * The fixture step before each test shows a fresh page window; open() puts the dialog over it with
 * a callback that records saved alarms, and the tests compare that record after pressing Save.
 * Tests of the Test button first connect a simulated altimeter and then read back the bytes
 * written to its port. Cleanup takes dialog, page, runner and link down in that order, because the
 * earlier ones may still use the later ones.
 */
#include "commaLocale.h"
#include "findChild.h"
#include "gui/controls/focusRing.h"
#include "gui/link/linkRunner.h"
#include "gui/widgets/alarmDetails.h"
#include "linkFixture.h"
#include "pageWindow.h"
#include "simulatorControl.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// These texts are compared with the labels in full, so any change of wording in the dialog has to
// be made here too. The altitude range comes in two versions because the limit is shown in the
// dialog's unit: 8000 m at 3.28 feet a metre is 26240 feet.
const QString notANumber = QStringLiteral("Please enter a valid number");
const QString metresRange = QStringLiteral("Altitude must be between 0 and 8000 meters");
const QString feetRange = QStringLiteral("Altitude must be between 0 and 26240 feet");
const QString durationRange = QStringLiteral("Duration must be between 0 and 10 seconds");

// Altitude 0, tone 0, volume 128 and 1000 ms pass both field checks, so a dialog opened on this
// alarm starts without messages and a message seen later comes from what the test did.
AlarmPtr newAlarm()
{
    return makeAlarm(0, 0, 128, 1000);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each run, data
// rows included. The link, the alarm list and the simulator used here are inherited from the
// fixture.
class TestAlarmDetails : public LinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. QFETCH looks columns up by name and type, so a column and the variable that fetches
    // it must be renamed or retyped together.
    void shouldSayHowToWriteADecimalTypedWithAComma_data();
    void shouldSayHowToWriteADecimalTypedWithAComma();
    void shouldKeepItsSizeWhenMessagesShow_data();
    void shouldKeepItsSizeWhenMessagesShow();
    void shouldKeepTheUnitsWholeAndClearOfTheFocusRing_data();
    void shouldKeepTheUnitsWholeAndClearOfTheFocusRing();

    void shouldOpenANewAlarmWithItsValuesAndNoMessages();
    void shouldRefuseToOpenWithoutAnAlarm();
    void shouldShowTheAltitudeInTheUnitsItIsGiven_data();
    void shouldShowTheAltitudeInTheUnitsItIsGiven();
    void shouldLayOutItsItemsAsAnEditor();
    void shouldListTheTonesZeroToSeven();

    void shouldGiveTheAltitudeChecksMessage_data();
    void shouldGiveTheAltitudeChecksMessage();
    void shouldGiveTheDurationChecksMessage_data();
    void shouldGiveTheDurationChecksMessage();
    void shouldOpenWithMessagesForValuesOutOfRange();

    void shouldShowNoMessageForTypingUntilTheNextDrawing_data();
    void shouldShowNoMessageForTypingUntilTheNextDrawing();
    void shouldKeepAMessageFoundBySaveUntilTheNextSave();
    void shouldShowWhatTheLastDrawingFoundInAFieldWithoutASaveMessage();

    void shouldHandTheNewAlarmToOnSaveAndCloseOnSave();
    void shouldKeepAltitudeAndDurationThroughTheDisplayOnSave_data();
    void shouldKeepAltitudeAndDurationThroughTheDisplayOnSave();
    void shouldNeitherSaveNorCloseWithAWrongField();
    void shouldSaveOnEnterInAFieldThroughTheSameChecks();
    void shouldShowAndKeepAToneOutsideTheList();
    void shouldReplaceAToneOutsideTheListWhenAnotherIsChosen();
    void shouldShowTheSlidersValueWhileItIsDragged();

    void shouldPlayTheCurrentValuesOnTestWithoutWaiting();
    void shouldSendOnTestDurationsTheAltimeterCanPlay_data();
    void shouldSendOnTestDurationsTheAltimeterCanPlay();
    void shouldIgnoreTheAltitudeOnTestAndSendOnEachPress();

    void shouldKeepInputAwayFromTheWindowWhileOpen();

    void shouldReportItsMessagesThroughTheAccessibilityInterface();
    void shouldRoundTripUnderACommaLocale_data();
    void shouldRoundTripUnderACommaLocale();

private:
    // Without a link argument the dialog gets a null runner, which is enough for tests that never
    // press Test. Tests that do press it pass m_runner, and must call connectToAltimeter() first
    // so that it exists.
    AlarmDetails *open(const AlarmPtr &alarm, bool isMetric, LinkRunner *link = nullptr);
    [[nodiscard]] bool connectToAltimeter();
    [[nodiscard]] QByteArray writtenToAltimeter() const;
    // Looks in the dialog opened last. The pointer belongs to that dialog and must not be used
    // once a successful Save has let it go.
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_dialog.data(), name);
    }
    void typeInto(const char *field, const QString &text);
    void clickSave();
    void chooseTone(const QString &text);

    // Parent of the dialog, so it has to outlive it or be the one to delete it.
    std::unique_ptr<PageWindow> m_page;
    // Turns null by itself when the dialog is destroyed; the tests wait for that to see that Save
    // has closed the dialog for good.
    QPointer<AlarmDetails> m_dialog;
    // Holds copies of the alarms, not pointers, so an entry keeps the values of the moment of
    // saving.
    QList<Alarm> m_saved;
    // Gets one entry per saved alarm, in step with m_saved: whether the dialog was still visible
    // when the callback ran.
    QList<bool> m_openDuringSave;
    std::unique_ptr<LinkRunner> m_runner;
};

void TestAlarmDetails::init()
{
    // The qualifier matters: this slot has the same name as the fixture's, and a plain init() here
    // would call itself without end.
    LinkFixture::init();
    m_page = std::make_unique<PageWindow>();
    m_page->show();
    // The dialog is opened over this window, so the window has to be on screen first. If it does
    // not appear, the failure here keeps the test itself from running.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // One test object serves the whole run, so records left by the test or data row before would
    // be counted again.
    m_saved.clear();
    m_openDuringSave.clear();
}

void TestAlarmDetails::cleanup()
{
    // Deleted while its parent page and the runner it was given still exist. After a Save that
    // closed the dialog the pointer is null and this does nothing; after a refused Save, or a test
    // that ends without waiting, the dialog may still be there.
    delete m_dialog;
    m_page.reset();
    // The runner goes before the link: it may still hold the Test's exchange on it.
    m_runner.reset();
    LinkFixture::cleanup();
}

// Sets up one simulated altimeter and connects to it. The runner is built only after the
// connection succeeds, so on false m_runner stays null; callers wrap the call in QVERIFY to stop
// there.
bool TestAlarmDetails::connectToAltimeter()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    if (!m_link->connectToDevice(*m_alarms)) {
        return false;
    }
    m_runner = std::make_unique<LinkRunner>(*m_link);
    // Starts the record afresh after connecting, so that the tests can compare the whole of what
    // was written and not just its end.
    m_simulator.clearRecord();
    return true;
}

QByteArray TestAlarmDetails::writtenToAltimeter() const
{
    // value() hands back a default entry for a port that is not in the record, so the tests can
    // poll this before the first byte has gone out.
    return m_simulator.record().ports.value(QStringLiteral("/dev/ttyUSB0")).written;
}

AlarmDetails *TestAlarmDetails::open(const AlarmPtr &alarm, bool isMetric, LinkRunner *link)
{
    // The page becomes the parent. Only the latest dialog is tracked: a second call overwrites
    // m_dialog, so a test that opens twice first waits until the earlier dialog is gone.
    m_dialog = new AlarmDetails(
        alarm, isMetric,
        [this](const AlarmPtr &saved) {
            m_saved << *saved;
            // Read inside the callback, because afterwards the dialog may be closed already and
            // the order of saving and closing could no longer be told.
            m_openDuringSave << (m_dialog && m_dialog->isVisible());
        },
        link, m_page.get());
    // Returns while the dialog stays open, so the test can go on to work its widgets; a call that
    // waited for the dialog to close would block here.
    m_dialog->open();
    // Only a warning on failure: QVERIFY returns without a value and so cannot stand in a function
    // that returns a pointer. The caller gets its dialog either way.
    if (!QTest::qWaitForWindowExposed(m_dialog)) {
        qWarning("the alarm editor did not show");
    }
    return m_dialog;
}

void TestAlarmDetails::typeInto(const char *field, const QString &text)
{
    // Empties the field with select-all and Backspace and then sends the text key by key, so the
    // dialog sees typing and not a call to setText(). An empty text leaves the field empty. No
    // Enter is sent, so this alone does not trigger a Save.
    auto *edit = find<QLineEdit>(field);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TestAlarmDetails::clickSave()
{
    QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);
}

void TestAlarmDetails::chooseTone(const QString &text)
{
    // Walks to the wanted entry with the arrow keys, as a user would. Each step changes the
    // selection: going from 0 to 3 presses Down three times and passes 1 and 2, so the dialog may
    // redraw several times. If the entry is already current, no key is pressed and nothing
    // redraws.
    auto *tones = find<QComboBox>("toneList");
    const int wanted = tones->findText(text);
    // A failure here leaves only this helper; the test that called it is marked as failed but runs
    // on.
    QVERIFY(wanted >= 0);
    const Qt::Key key = wanted < tones->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
    while (tones->currentIndex() != wanted) {
        const int before = tones->currentIndex();
        QTest::keyClick(tones, key);
        // Ends the loop when a key does not move the selection, which would otherwise go on
        // forever.
        QVERIFY(tones->currentIndex() != before);
    }
}

void TestAlarmDetails::shouldOpenANewAlarmWithItsValuesAndNoMessages()
{
    open(newAlarm(), true);
    QCOMPARE(find<QLineEdit>("altitudeField")->text(), QStringLiteral("0"));
    // 1000 ms shown in seconds with one decimal; the trailing .0 is part of the expected text.
    QCOMPARE(find<QLineEdit>("durationField")->text(), QStringLiteral("1.0"));
    QCOMPARE(find<QComboBox>("toneList")->currentText(), QStringLiteral("0"));
    QCOMPARE(find<QSlider>("volumeSlider")->value(), 128);
    QCOMPARE(find<QLabel>("volumeValue")->text(), QStringLiteral("128"));
    QVERIFY(!find<QLabel>("altitudeError")->isVisible());
    QVERIFY(!find<QLabel>("durationError")->isVisible());
    QCOMPARE(find<QLabel>("heading")->text(), QStringLiteral("Alarm Details"));
    QVERIFY(m_dialog->isVisible());
}

void TestAlarmDetails::shouldRefuseToOpenWithoutAnAlarm()
{
    // The null alarm is refused by an exception from the constructor, so no dialog object ever
    // comes into being and m_dialog stays null.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AlarmDetails(
                                                        nullptr, true, [](const AlarmPtr &) {}, nullptr, m_page.get()));
    // The page was passed as parent, so a half-built dialog left behind would turn up among its
    // children.
    QVERIFY(m_page->findChildren<QDialog *>().isEmpty());
}

void TestAlarmDetails::shouldShowTheAltitudeInTheUnitsItIsGiven_data()
{
    QTest::addColumn<qint64>("metres");
    QTest::addColumn<bool>("isMetric");
    QTest::addColumn<QString>("altitudeText");
    QTest::addColumn<QString>("unit");

    QTest::newRow("metres") << qint64(1000) << true << "1000"
                            << "meters";
    // Both rows in feet use 3.28 feet a metre: 1000 m gives 3280 and 25 m gives 82. The finer
    // factor 3.28084 would put 1000 m at 3280.84, which rounds to 3281.
    QTest::newRow("feet") << qint64(1000) << false << "3280"
                          << "feet";
    QTest::newRow("feet, rounded") << qint64(25) << false << "82"
                                   << "feet";
}

void TestAlarmDetails::shouldShowTheAltitudeInTheUnitsItIsGiven()
{
    QFETCH(qint64, metres);
    QFETCH(bool, isMetric);
    QFETCH(QString, altitudeText);
    QFETCH(QString, unit);

    open(makeAlarm(metres, 0, 128, 1000), isMetric);
    QCOMPARE(find<QLineEdit>("altitudeField")->text(), altitudeText);
    QCOMPARE(find<QLabel>("altitudeUnit")->text(), unit);
    QCOMPARE(find<QLabel>("durationUnit")->text(), QStringLiteral("seconds"));
}

void TestAlarmDetails::shouldLayOutItsItemsAsAnEditor()
{
    open(newAlarm(), true);
    auto *content = find<QWidget>("content");
    QCOMPARE(content->width(), 400);

    auto *test = find<QPushButton>("testButton");
    auto *cancel = find<QPushButton>("cancelButton");
    auto *save = find<QPushButton>("saveButton");
    QCOMPARE(test->text(), QStringLiteral("Test"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QVERIFY(!test->isFlat());
    QVERIFY(cancel->isFlat());
    QVERIFY(!save->isFlat());
    // Positions are taken relative to the content widget, so nested layouts and the dialog's own
    // margins do not matter. mapTo() needs content to be an ancestor of the widget passed in.
    const auto xOf = [content](QWidget *w) {
        return w->mapTo(content, QPoint(0, 0)).x();
    };
    QVERIFY(xOf(test) < xOf(cancel));
    QVERIFY(xOf(cancel) < xOf(save));
    // The right edge of Save falls exactly on the right edge of the content, so the button row
    // must end without a margin or stretch after it.
    QCOMPARE(xOf(save) + save->width(), content->width());

    // Top to bottom: altitude, duration, tones, volume, buttons.
    const auto yOf = [content](QWidget *w) {
        return w->mapTo(content, QPoint(0, 0)).y();
    };
    QVERIFY(yOf(find<QLabel>("heading")) < yOf(find<QLineEdit>("altitudeField")));
    QVERIFY(yOf(find<QLineEdit>("altitudeField")) < yOf(find<QLineEdit>("durationField")));
    QVERIFY(yOf(find<QLineEdit>("durationField")) < yOf(find<QComboBox>("toneList")));
    QVERIFY(yOf(find<QComboBox>("toneList")) < yOf(find<QSlider>("volumeSlider")));
    QVERIFY(yOf(find<QSlider>("volumeSlider")) < yOf(save));

    // The unit stands after the text it belongs to; both fields are equally long.
    QVERIFY(xOf(find<QLabel>("altitudeUnit")) > xOf(find<QLineEdit>("altitudeField")));
    QCOMPARE(find<QLineEdit>("altitudeField")->width(), find<QLineEdit>("durationField")->width());
    // The slider takes the row between "Volume: " and its value.
    QVERIFY(xOf(find<QLabel>("volumeValue")) > xOf(find<QSlider>("volumeSlider")));
    QVERIFY(find<QSlider>("volumeSlider")->width() > 200);
}

void TestAlarmDetails::shouldListTheTonesZeroToSeven()
{
    open(newAlarm(), true);
    auto *tones = find<QComboBox>("toneList");
    QStringList texts;
    for (int i = 0; i < tones->count(); ++i) {
        texts << tones->itemText(i);
    }
    // Compares the whole list, so a missing, extra or reordered tone fails. An alarm with a tone
    // outside 0 to 7 gets one more entry, but the new alarm has tone 0.
    QCOMPARE(texts, QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(find<QSlider>("volumeSlider")->minimum(), 0);
    // The volume travels to the altimeter as a single byte, so 255 is the most it can hold.
    QCOMPARE(find<QSlider>("volumeSlider")->maximum(), 255);
    QCOMPARE(find<QSlider>("volumeSlider")->singleStep(), 1);
}

void TestAlarmDetails::shouldGiveTheAltitudeChecksMessage_data()
{
    QTest::addColumn<bool>("isMetric");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::addColumn<qint64>("savedMetres");

    QTest::newRow("m: 0") << true << "0"
                          << "" << qint64(0);
    QTest::newRow("m: 8000") << true << "8000"
                             << "" << qint64(8000);
    // In the rows that expect a message the last column is not looked at; its 0 is only a filler.
    QTest::newRow("m: 8001") << true << "8001" << metresRange << qint64(0);
    QTest::newRow("m: -1") << true << "-1" << metresRange << qint64(0);
    QTest::newRow("m: spaces around") << true << "  100  "
                                      << "" << qint64(100);
    QTest::newRow("m: plus sign") << true << "+1500"
                                  << "" << qint64(1500);
    // The altitude is read as a whole number: a fraction or an exponent is not a number here,
    // although the duration field accepts both.
    QTest::newRow("m: fraction") << true << "12.5" << notANumber << qint64(0);
    QTest::newRow("m: exponent") << true << "1e3" << notANumber << qint64(0);
    QTest::newRow("m: empty") << true << "" << notANumber << qint64(0);
    QTest::newRow("m: words") << true << "abc" << notANumber << qint64(0);
    // This is 2^63, one more than a signed 64-bit integer can hold, so reading it fails and the
    // text counts as no number. The row after it, -2^63, just fits; it is read and then fails the
    // range check, which gives the other message.
    QTest::newRow("m: beyond 64 bits") << true << "9223372036854775808" << notANumber << qint64(0);
    QTest::newRow("m: far below") << true << "-9223372036854775808" << metresRange << qint64(0);

    QTest::newRow("ft: 0") << false << "0"
                           << "" << qint64(0);
    QTest::newRow("ft: 3280") << false << "3280"
                              << "" << qint64(1000);
    QTest::newRow("ft: 26240") << false << "26240"
                               << "" << qint64(8000);
    // The limit is checked in whole metres after conversion. 26241 / 3.28 is 8000.3, which rounds
    // to 8000 and passes; 26242 / 3.28 is 8000.6, which rounds to 8001 and is refused.
    QTest::newRow("ft: 26241") << false << "26241"
                               << "" << qint64(8000);
    QTest::newRow("ft: 26242") << false << "26242" << feetRange << qint64(0);
    // The same rounding at the lower end: -1 ft is -0.3 m and becomes 0, while -2 ft is -0.6 m,
    // becomes -1 and is out of range.
    QTest::newRow("ft: -1") << false << "-1"
                            << "" << qint64(0);
    QTest::newRow("ft: -2") << false << "-2" << feetRange << qint64(0);
    QTest::newRow("ft: fraction") << false << "12.5" << notANumber << qint64(0);
    QTest::newRow("ft: exponent") << false << "1e3" << notANumber << qint64(0);
    QTest::newRow("ft: words") << false << "abc" << notANumber << qint64(0);
    QTest::newRow("ft: beyond 64 bits") << false << "99999999999999999999" << notANumber << qint64(0);
}

void TestAlarmDetails::shouldGiveTheAltitudeChecksMessage()
{
    QFETCH(bool, isMetric);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(qint64, savedMetres);

    open(newAlarm(), isMetric);
    typeInto("altitudeField", text);
    clickSave();

    auto *error = find<QLabel>("altitudeError");
    if (message.isEmpty()) {
        QCOMPARE(m_saved.size(), 1);
        QCOMPARE(m_saved.first().altitude, savedMetres);
        // The dialog is not necessarily destroyed by the time the click returns, so the test keeps
        // the event loop running until the pointer turns null.
        QTRY_VERIFY(m_dialog.isNull());
    } else {
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), message);
        // A wrong altitude must not put a message under the duration, which still holds its valid
        // 1.0.
        QVERIFY(!find<QLabel>("durationError")->isVisible());
        QVERIFY(m_saved.isEmpty());
        QVERIFY(m_dialog->isVisible());
    }
}

void TestAlarmDetails::shouldGiveTheDurationChecksMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::addColumn<qint64>("savedMilliseconds");

    // Zero is refused although the message names 0 as the lower bound: the check works on rounded
    // milliseconds and wants at least 1.
    QTest::newRow("zero") << "0" << durationRange << qint64(0);
    QTest::newRow("negative") << "-1" << durationRange << qint64(0);
    QTest::newRow("ten") << "10"
                         << "" << qint64(10000);
    // 10.01 s is 10010 ms, 10 ms over the limit, while exactly 10 s still passes.
    QTest::newRow("just over ten") << "10.01" << durationRange << qint64(0);
    // What rounds to 0 ms would make no sound, like 0 itself.
    QTest::newRow("below half a millisecond") << "0.0004" << durationRange << qint64(0);
    QTest::newRow("just below half a millisecond") << "0.000499999" << durationRange << qint64(0);
    QTest::newRow("a nanosecond") << "1e-9" << durationRange << qint64(0);
    // 0.0005 s is 0.5 ms, which rounds up to 1 and is saved. 0.000499999 s in the row above stays
    // under the half, rounds to 0 and is refused.
    QTest::newRow("half a millisecond") << "0.0005"
                                        << "" << qint64(1);
    QTest::newRow("fraction") << "2.5"
                              << "" << qint64(2500);
    QTest::newRow("leading point") << ".5"
                                   << "" << qint64(500);
    QTest::newRow("exponent") << "1e1"
                              << "" << qint64(10000);
    QTest::newRow("spaces around") << " 3 "
                                   << "" << qint64(3000);
    // Written as a number but larger than a double can hold, so it gets the range message. The
    // word inf further down is no number at all and gets the other one.
    QTest::newRow("too large for a double") << "1e999" << durationRange << qint64(0);
    QTest::newRow("words") << "abc" << notANumber << qint64(0);
    QTest::newRow("NaN") << "NaN" << notANumber << qint64(0);
    QTest::newRow("comma") << "1,5" << notANumber << qint64(0);
    QTest::newRow("empty") << "" << notANumber << qint64(0);
    QTest::newRow("infinity word") << "inf" << notANumber << qint64(0);
}

void TestAlarmDetails::shouldGiveTheDurationChecksMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(qint64, savedMilliseconds);

    open(newAlarm(), true);
    typeInto("durationField", text);
    clickSave();

    auto *error = find<QLabel>("durationError");
    if (message.isEmpty()) {
        QCOMPARE(m_saved.size(), 1);
        QCOMPARE(m_saved.first().duration, savedMilliseconds);
        QTRY_VERIFY(m_dialog.isNull());
    } else {
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), message);
        QVERIFY(!find<QLabel>("altitudeError")->isVisible());
        QVERIFY(m_saved.isEmpty());
        QVERIFY(m_dialog->isVisible());
    }
}

void TestAlarmDetails::shouldOpenWithMessagesForValuesOutOfRange()
{
    // As read from an altimeter: 9000 m and 20 s are beyond what the editor accepts.
    open(makeAlarm(9000, 2, 100, 20000), true);
    // The field shows the alarm's own 20 s and not a value cut to the limit, so the user sees what
    // is wrong before changing it.
    QCOMPARE(find<QLineEdit>("durationField")->text(), QStringLiteral("20.0"));
    QVERIFY(find<QLabel>("durationError")->isVisible());
    QCOMPARE(find<QLabel>("durationError")->text(), durationRange);
    QVERIFY(find<QLabel>("altitudeError")->isVisible());
    QCOMPARE(find<QLabel>("altitudeError")->text(), metresRange);
}

void TestAlarmDetails::shouldShowNoMessageForTypingUntilTheNextDrawing_data()
{
    // Names the two actions that make the dialog draw itself again and check its fields. Both must
    // bring out the same messages, so the test runs once for each.
    QTest::addColumn<QString>("drawing");
    QTest::newRow("slider moved") << "slider";
    QTest::newRow("tone chosen") << "tone";
}

void TestAlarmDetails::shouldShowNoMessageForTypingUntilTheNextDrawing()
{
    QFETCH(QString, drawing);

    open(newAlarm(), true);
    typeInto("altitudeField", QStringLiteral("abc"));
    // Can be read as a number but exceeds 10, while abc cannot be read at all; the two fields must
    // therefore end up with different messages.
    typeInto("durationField", QStringLiteral("11"));
    QVERIFY(!find<QLabel>("altitudeError")->isVisible());
    QVERIFY(!find<QLabel>("durationError")->isVisible());

    if (drawing == QLatin1String("slider")) {
        // One step of the slider adds 1, taking the volume from 128 to 129, and the changed value
        // is what causes the drawing.
        QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Right);
        QCOMPARE(find<QLabel>("volumeValue")->text(), QStringLiteral("129"));
    } else {
        chooseTone(QStringLiteral("3"));
    }
    QVERIFY(find<QLabel>("altitudeError")->isVisible());
    QCOMPARE(find<QLabel>("altitudeError")->text(), notANumber);
    QVERIFY(find<QLabel>("durationError")->isVisible());
    QCOMPARE(find<QLabel>("durationError")->text(), durationRange);

    // Correcting the texts lets the messages lag until the next drawing, which clears them.
    typeInto("altitudeField", QStringLiteral("100"));
    typeInto("durationField", QStringLiteral("2"));
    QVERIFY(find<QLabel>("altitudeError")->isVisible());
    if (drawing == QLatin1String("slider")) {
        QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Left);
    } else {
        // Has to differ from the 3 chosen before. Choosing 3 again would press no key, so nothing
        // would redraw and the old messages would stay.
        chooseTone(QStringLiteral("4"));
    }
    QVERIFY(!find<QLabel>("altitudeError")->isVisible());
    QVERIFY(!find<QLabel>("durationError")->isVisible());
    QVERIFY(m_saved.isEmpty());
}

void TestAlarmDetails::shouldKeepAMessageFoundBySaveUntilTheNextSave()
{
    open(newAlarm(), true);
    // An altitude message found by Save outlives later drawings even when the text has been
    // corrected in between; only another Save looks at it afresh. This differs from messages found
    // by a drawing, which the next drawing may clear.
    typeInto("altitudeField", QStringLiteral("abc"));
    clickSave();
    QCOMPARE(find<QLabel>("altitudeError")->text(), notANumber);

    typeInto("altitudeField", QStringLiteral("1200"));
    // Causes a drawing while the altitude text is already right, and the tone change after it
    // causes more. None of them may take away the message that came from Save.
    QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Right);
    chooseTone(QStringLiteral("2"));
    QVERIFY(find<QLabel>("altitudeError")->isVisible());
    QCOMPARE(find<QLabel>("altitudeError")->text(), notANumber);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_saved.isEmpty());

    clickSave();
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved.first().altitude, qint64(1200));
    QCOMPARE(m_saved.first().tone, qint64(2));
    // The slider went up one step from 128, so values changed while the message was showing are
    // saved as well.
    QCOMPARE(m_saved.first().volume, qint64(129));
    QTRY_VERIFY(m_dialog.isNull());
}

void TestAlarmDetails::shouldShowWhatTheLastDrawingFoundInAFieldWithoutASaveMessage()
{
    // The duration is out of range from the start; a Save that finds only the altitude wrong leaves the
    // duration with the message of the last drawing, the opening.
    open(makeAlarm(0, 0, 128, 20000), true);
    // Typing alone does not check the field. A field shows what the last Save found wrong in it
    // or, if that Save found nothing, what the last drawing found; here that is still the 20 s
    // from the opening.
    typeInto("durationField", QStringLiteral("5"));
    typeInto("altitudeField", QStringLiteral("-5"));
    clickSave();
    QCOMPARE(find<QLabel>("altitudeError")->text(), metresRange);
    QVERIFY(find<QLabel>("durationError")->isVisible());
    QCOMPARE(find<QLabel>("durationError")->text(), durationRange);

    // The next drawing finds the duration right and clears it; the altitude keeps the message of the Save.
    QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Right);
    QVERIFY(!find<QLabel>("durationError")->isVisible());
    QCOMPARE(find<QLabel>("altitudeError")->text(), metresRange);
}

void TestAlarmDetails::shouldHandTheNewAlarmToOnSaveAndCloseOnSave()
{
    open(newAlarm(), true);
    typeInto("altitudeField", QStringLiteral("1234"));
    typeInto("durationField", QStringLiteral("2.5"));
    chooseTone(QStringLiteral("5"));
    // Sets the value from code and not by key, and the label beside the slider still has to
    // follow.
    find<QSlider>("volumeSlider")->setValue(200);
    QCOMPARE(find<QLabel>("volumeValue")->text(), QStringLiteral("200"));
    clickSave();

    QCOMPARE(m_saved.size(), 1);
    // The order here is altitude, tone, volume, a flag and then duration. makeAlarm() takes
    // altitude, tone, volume and duration and has no argument for the flag.
    const Alarm expected{1234, 5, 200, true, 2500};
    QCOMPARE(m_saved.first(), expected);
    // One entry, and it is true: the callback runs exactly once, before the dialog closes.
    QCOMPARE(m_openDuringSave, QList<bool>{true});
    QTRY_VERIFY(m_dialog.isNull());
    // Counted again once the dialog is gone, because closing must not hand the alarm over a second
    // time.
    QCOMPARE(m_saved.size(), 1);
}

void TestAlarmDetails::shouldKeepAltitudeAndDurationThroughTheDisplayOnSave_data()
{
    QTest::addColumn<qint64>("metres");
    QTest::addColumn<bool>("isMetric");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<qint64>("savedMilliseconds");

    QTest::newRow("1000 m in feet") << qint64(1000) << false << qint64(1000) << qint64(1000);
    // 1 m is 3.28 ft and shows as 3; Save turns 3 ft into 0.91 m, which rounds back to 1. Rounding
    // to whole feet is off by half a foot at most, about 0.15 m, so rounding to metres finds the
    // original again.
    QTest::newRow("1 m in feet") << qint64(1) << false << qint64(1000) << qint64(1000);
    QTest::newRow("25 m in feet") << qint64(25) << false << qint64(1000) << qint64(1000);
    QTest::newRow("7999 m in feet") << qint64(7999) << false << qint64(1000) << qint64(1000);
    QTest::newRow("8000 m in feet") << qint64(8000) << false << qint64(1000) << qint64(1000);
    QTest::newRow("8000 m") << qint64(8000) << true << qint64(10000) << qint64(10000);
    // One decimal is shown, and Save takes what is shown.
    QTest::newRow("1250 ms") << qint64(500) << true << qint64(1250) << qint64(1300);
}

void TestAlarmDetails::shouldKeepAltitudeAndDurationThroughTheDisplayOnSave()
{
    QFETCH(qint64, metres);
    QFETCH(bool, isMetric);
    QFETCH(qint64, milliseconds);
    QFETCH(qint64, savedMilliseconds);

    // Nothing is typed before Save, so a changed value could only come from the way the dialog
    // shows and reads back its fields. Tone 3 and volume 77 are unlike the defaults, so a lost one
    // would show.
    open(makeAlarm(metres, 3, 77, milliseconds), isMetric);
    clickSave();
    QCOMPARE(m_saved.size(), 1);
    const Alarm expected{metres, 3, 77, true, savedMilliseconds};
    QCOMPARE(m_saved.first(), expected);
}

void TestAlarmDetails::shouldNeitherSaveNorCloseWithAWrongField()
{
    open(newAlarm(), false);
    typeInto("altitudeField", QStringLiteral("30000"));
    typeInto("durationField", QStringLiteral("abc"));
    clickSave();
    // Pressed a second time to show that a refused Save does not let the next one through. Both
    // messages are expected afterwards: a wrong altitude must not stop the duration from being
    // checked.
    clickSave();
    QVERIFY(m_saved.isEmpty());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(find<QLabel>("altitudeError")->text(), feetRange);
    QCOMPARE(find<QLabel>("durationError")->text(), notANumber);
}

void TestAlarmDetails::shouldSaveOnEnterInAFieldThroughTheSameChecks()
{
    open(newAlarm(), true);
    typeInto("altitudeField", QStringLiteral("9000"));
    QTest::keyClick(find<QLineEdit>("altitudeField"), Qt::Key_Return);
    QVERIFY(m_saved.isEmpty());
    QCOMPARE(find<QLabel>("altitudeError")->text(), metresRange);

    typeInto("altitudeField", QStringLiteral("900"));
    QTest::keyClick(find<QLineEdit>("altitudeField"), Qt::Key_Return);
    // Exactly one alarm: Return must not count twice, once for the field and once for a default
    // button.
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved.first().altitude, qint64(900));
    QTRY_VERIFY(m_dialog.isNull());
}

void TestAlarmDetails::shouldShowAndKeepAToneOutsideTheList()
{
    open(makeAlarm(1000, 12, 128, 1000), true);
    auto *tones = find<QComboBox>("toneList");
    QCOMPARE(tones->currentText(), QStringLiteral("12"));
    // The eight regular tones plus the alarm's own 12, which stands last at index 8.
    QCOMPARE(tones->count(), 9);
    QCOMPARE(tones->itemText(8), QStringLiteral("12"));
    // A drawing does not lose it either.
    QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Right);
    QCOMPARE(tones->currentText(), QStringLiteral("12"));
    clickSave();
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved.first().tone, qint64(12));
}

void TestAlarmDetails::shouldReplaceAToneOutsideTheListWhenAnotherIsChosen()
{
    open(makeAlarm(1000, 255, 128, 1000), true);
    chooseTone(QStringLiteral("6"));
    clickSave();
    QCOMPARE(m_saved.size(), 1);
    // The extra entry for 255 is only an offer to keep the old tone; once another is chosen, that
    // one is saved.
    QCOMPARE(m_saved.first().tone, qint64(6));
}

void TestAlarmDetails::shouldShowTheSlidersValueWhileItIsDragged()
{
    open(newAlarm(), true);
    auto *slider = find<QSlider>("volumeSlider");
    // With the volume at 128 of 255 the handle sits near the middle, so the press lands on it and
    // starts a drag. The slider-down check below would fail if it had hit the groove beside the
    // handle.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
    QTest::mouseMove(slider, QPoint(slider->width() - 2, slider->height() / 2));
    QVERIFY(slider->isSliderDown());
    QVERIFY(slider->value() > 128);
    const QString shown = QString::number(slider->value());
    QCOMPARE(find<QLabel>("volumeValue")->text(), shown);
    // The tooltip may come up or go away a little after the mouse event, so both checks wait for
    // it while the text is compared at once.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), shown);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestAlarmDetails::shouldPlayTheCurrentValuesOnTestWithoutWaiting()
{
    QVERIFY(connectToAltimeter());
    open(newAlarm(), true, m_runner.get());
    chooseTone(QStringLiteral("5"));
    find<QSlider>("volumeSlider")->setValue(200);
    QTest::mouseClick(find<QPushButton>("testButton"), Qt::LeftButton);
    // Started, not awaited: the bytes go out from the link's own thread.
    // 0x32, then tone 5, 1000 ms as 03 E8 and volume 200.
    QTRY_COMPARE(writtenToAltimeter(), QByteArray::fromHex("32 05 03e8 c8"));
    // Test only plays the alarm: the dialog stays open and nothing reaches the save callback.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_saved.isEmpty());
    QVERIFY(!find<QLabel>("altitudeError")->isVisible());
    QVERIFY(!find<QLabel>("durationError")->isVisible());
}

void TestAlarmDetails::shouldSendOnTestDurationsTheAltimeterCanPlay_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QByteArray>("sent"); // the four bytes after 0x32; empty: nothing is sent

    // The bytes are tone 2, the duration in milliseconds with the high byte first, and volume 128
    // as 80. 20 s is 20000 ms or 4E20; Test sends it although Save stops at 10 s.
    QTest::newRow("refused by Save, still played") << "20" << QByteArray::fromHex("02 4e20 80");
    // The duration has two bytes, so 65535 ms (FFFF) is the longest that fits. One millisecond
    // more must send nothing, since it would wrap round to 0.
    QTest::newRow("longest the altimeter plays") << "65.535" << QByteArray::fromHex("02 ffff 80");
    QTest::newRow("zero") << "0" << QByteArray::fromHex("02 0000 80");
    // 1234.6 ms rounds to 1235, which is 04D3.
    QTest::newRow("rounded to the millisecond") << "1.2346" << QByteArray::fromHex("02 04d3 80");
    QTest::newRow("one millisecond too long") << "65.536" << QByteArray();
    // 70000 ms does not fit in two bytes; cut down to them it would become 70000 - 65536 = 4464
    // ms, so it is refused and not sent wrongly.
    QTest::newRow("70 seconds would play as 4.5") << "70" << QByteArray();
    QTest::newRow("negative") << "-1" << QByteArray();
    // -0.4 ms rounds to 0, so it goes out like a plain zero. The sign is judged after rounding,
    // not on the text.
    QTest::newRow("below half a millisecond under zero") << "-0.0004" << QByteArray::fromHex("02 0000 80");
    QTest::newRow("infinite") << "1e999" << QByteArray();
    // A 1 with 400 zeros times 1e-10 is 1e390, still beyond a double. Taking the negative exponent
    // as a sign of a tiny number would send 0 here.
    QTest::newRow("huge despite a negative exponent")
        << QStringLiteral("1%1e-10").arg(QString(400, QLatin1Char('0'))) << QByteArray();
    QTest::newRow("words") << "abc" << QByteArray();
    QTest::newRow("NaN") << "NaN" << QByteArray();
    QTest::newRow("comma") << "1,5" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestAlarmDetails::shouldSendOnTestDurationsTheAltimeterCanPlay()
{
    QFETCH(QString, duration);
    QFETCH(QByteArray, sent);

    QVERIFY(connectToAltimeter());
    open(makeAlarm(1000, 2, 128, 1000), true, m_runner.get());
    typeInto("durationField", duration);
    QTest::mouseClick(find<QPushButton>("testButton"), Qt::LeftButton);
    // A second, good press shows when the first one has had its turn; Test waits while one is on its way.
    QTRY_VERIFY(!m_runner->isBusy());
    // A text that Test refuses sends nothing, and nothing sent cannot be waited for. This valid
    // press follows so that its bytes mark the point where the first press must have left its own,
    // if it had any.
    typeInto("durationField", QStringLiteral("1"));
    QTest::mouseClick(find<QPushButton>("testButton"), Qt::LeftButton);
    const QByteArray marker = QByteArray::fromHex("32 02 03e8 80");
    // The character 2 is the byte 0x32 that starts the command; the table leaves it out. For a
    // refused duration only the marker is expected.
    const QByteArray expected = (sent.isEmpty() ? QByteArray() : QByteArray("2") + sent) + marker;
    // Waits for the marker at the end and then compares everything, so stray bytes before it fail
    // the test.
    QTRY_VERIFY(writtenToAltimeter().endsWith(marker));
    QCOMPARE(writtenToAltimeter(), expected);
    QVERIFY(m_dialog->isVisible());
    // Test gives no message for a duration it does not send; messages come from Save and from
    // drawings, and typing causes neither.
    QVERIFY(!find<QLabel>("durationError")->isVisible());
}

void TestAlarmDetails::shouldIgnoreTheAltitudeOnTestAndSendOnEachPress()
{
    QVERIFY(connectToAltimeter());
    // Tone 12 is 0c, 1500 ms is 05dc and volume 255 is ff. The altitude is no part of the command,
    // which is why unreadable text in its field must not hold Test back.
    open(makeAlarm(1000, 12, 255, 1500), false, m_runner.get());
    typeInto("altitudeField", QStringLiteral("not a number"));
    QTest::mouseClick(find<QPushButton>("testButton"), Qt::LeftButton);
    // Test waits while one is on its way.
    QTRY_VERIFY(find<QPushButton>("testButton")->isEnabled());
    // A click on a disabled button is lost, so without the wait above this press could vanish and
    // only one command would arrive.
    QTest::mouseClick(find<QPushButton>("testButton"), Qt::LeftButton);
    const QByteArray once = QByteArray::fromHex("32 0c 05dc ff");
    QTRY_COMPARE(writtenToAltimeter(), once + once);
    QVERIFY(m_dialog->isVisible());
}

void TestAlarmDetails::shouldKeepInputAwayFromTheWindowWhileOpen()
{
    open(newAlarm(), true);
    QSignalSpy pageClicks(m_page->button, &QPushButton::clicked);
    // Space would press the page's button if the key got through; the spy counts that. Escape sent
    // to the page must in turn not find its way to the dialog and close it.
    QTest::keyClick(m_page->button, Qt::Key_Space);
    QTest::keyClick(m_page.get(), Qt::Key_Escape);
    QCOMPARE(pageClicks.count(), 0);
    QVERIFY(m_dialog->isVisible());
}

void TestAlarmDetails::shouldReportItsMessagesThroughTheAccessibilityInterface()
{
    open(makeAlarm(9000, 2, 50, 20000), true);
    // The names are stems: adding Error gives the label and adding Field gives the line edit. A
    // field added to the dialog can be tested here by following the same naming.
    const QList<QPair<const char *, QString>> fields{{"altitude", metresRange}, {"duration", durationRange}};
    for (const auto &[name, message] : fields) {
        // qPrintable() points into a temporary string that lives only to the end of this
        // statement, so its result goes straight into find() and must not be kept in a variable.
        auto *label = find<QLabel>(qPrintable(QString::fromLatin1(name) + QStringLiteral("Error")));
        QAccessibleInterface *error = QAccessible::queryAccessibleInterface(label);
        QVERIFY(error);
        QVERIFY(!error->state().invisible);
        QCOMPARE(error->text(QAccessible::Name), message);
        QAccessibleInterface *field =
            QAccessible::queryAccessibleInterface(find<QLineEdit>(qPrintable(QString::fromLatin1(name) + "Field")));
        // Only contained, not equal, because the description also carries the unit, as the last
        // check of this test shows with seconds alone.
        QVERIFY(field->text(QAccessible::Description).contains(message));
    }

    typeInto("altitudeField", QStringLiteral("abc"));
    typeInto("durationField", QStringLiteral("2"));
    clickSave();
    // The opening had put the range message here; Save replaces it, and the accessible name must
    // change along with the label.
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLabel>("altitudeError"))->text(QAccessible::Name), notANumber);
    QVERIFY(QAccessible::queryAccessibleInterface(find<QLineEdit>("altitudeField"))
                ->text(QAccessible::Description)
                .contains(notANumber));

    // The next drawing finds the duration good: its message goes, for the screen reader as on screen.
    QTest::keyClick(find<QSlider>("volumeSlider"), Qt::Key_Right);
    QVERIFY(QAccessible::queryAccessibleInterface(find<QLabel>("durationError"))->state().invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLineEdit>("durationField"))->text(QAccessible::Description),
             QStringLiteral("seconds"));
}

void TestAlarmDetails::shouldRoundTripUnderACommaLocale_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: saved as shown
    QTest::addColumn<qint64>("saved");
    QTest::newRow("1500 untouched") << qint64(1500) << "1.5"
                                    << "" << qint64(1500);
    // 1250 ms is 1.25 s, exactly between 1.2 and 1.3. The upper one is shown, and since Save reads
    // the shown text, the alarm comes back with 1300 ms.
    QTest::newRow("1250 untouched rounds half up") << qint64(1250) << "1.3"
                                                   << "" << qint64(1300);
    QTest::newRow("10000 untouched") << qint64(10000) << "10.0"
                                     << "" << qint64(10000);
    QTest::newRow("typed with a point") << qint64(1000) << "1.0"
                                        << "2.75" << qint64(2750);
    QTest::newRow("typed with an exponent") << qint64(1000) << "1.0"
                                            << "25e-1" << qint64(2500);
}

void TestAlarmDetails::shouldRoundTripUnderACommaLocale()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(qint64, saved);
    // Created before the dialog so that opening, typing and saving all happen during its lifetime.
    // It needs a name, since an unnamed temporary would be destroyed at the end of the line.
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);

    open(makeAlarm(1000, 2, 50, milliseconds), false);
    QCOMPARE(find<QLineEdit>("durationField")->text(), shown);
    // Also shows that no thousands separator gets into the number; the field could not be read
    // back as a whole number with one in it.
    QCOMPARE(find<QLineEdit>("altitudeField")->text(), QStringLiteral("3280"));
    QVERIFY(!find<QLabel>("durationError")->isVisible());
    if (!typed.isEmpty()) {
        typeInto("durationField", typed);
    }
    clickSave();
    // The first dialog must be gone before the second one is opened below, because m_dialog can
    // follow only one.
    QTRY_VERIFY(m_dialog.isNull());
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved.first().duration, saved);
    QCOMPARE(m_saved.first().altitude, 1000);

    // The comma stays refused whatever the locale says.
    open(makeAlarm(1000, 2, 50, milliseconds), true);
    typeInto("durationField", QStringLiteral("1,5"));
    clickSave();
    QCOMPARE(find<QLabel>("durationError")->text(), notANumber);
    // Still the one alarm from the first dialog; the refused text added none.
    QCOMPARE(m_saved.size(), 1);
}

void TestAlarmDetails::shouldSayHowToWriteADecimalTypedWithAComma_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint"); // empty: no hint
    // The hint appears when exchanging the comma for a point gives a number. With two commas or
    // with letters that would still be no number, so there is nothing to suggest.
    QTest::newRow("a comma for a point") << "2,5"
                                         << "Use a point: 2.5";
    QTest::newRow("spaces around") << " 0,75 "
                                   << "Use a point: 0.75";
    QTest::newRow("two commas") << "1,2,5"
                                << "";
    QTest::newRow("words") << "a,b"
                           << "";
    QTest::newRow("a point already") << "2.5"
                                     << "";
}

void TestAlarmDetails::shouldSayHowToWriteADecimalTypedWithAComma()
{
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);
    open(makeAlarm(1000, 2, 50, 1000), true);
    typeInto("durationField", typed);

    clickSave();

    auto *shown = find<QLabel>("decimalHint");
    // One column gives both expectations: without a hint the label must be hidden as well as
    // empty.
    QCOMPARE(shown->isVisible(), !hint.isEmpty());
    QCOMPARE(shown->text(), hint);
    if (!hint.isEmpty()) {
        // The specified message stays as it is, and nothing is saved: the comma is never read as a point.
        QCOMPARE(find<QLabel>("durationError")->text(), notANumber);
        QVERIFY(m_saved.isEmpty());
        // The hint stands at the end of the field's description, after the message, so a screen
        // reader gives the reason first and the remedy second.
        QVERIFY(find<QLineEdit>("durationField")->accessibleDescription().endsWith(hint));
    }
}

void TestAlarmDetails::shouldKeepItsSizeWhenMessagesShow_data()
{
    QTest::addColumn<bool>("isMetric");
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("duration");
    QTest::newRow("altitude not a number") << true << QStringLiteral("abc") << QStringLiteral("1.0");
    QTest::newRow("both out of range, in feet") << false << QStringLiteral("99999") << QStringLiteral("0");
    // This row makes the decimal hint appear together with the message, the case that needs the
    // most room under one field.
    QTest::newRow("a comma for a point") << true << QStringLiteral("1000") << QStringLiteral("2,5");
}

void TestAlarmDetails::shouldKeepItsSizeWhenMessagesShow()
{
    QFETCH(bool, isMetric);
    QFETCH(QString, altitude);
    QFETCH(QString, duration);
    open(newAlarm(), isMetric);
    // Taken before a message shows; the dialog must already hold the room for them, or fields and
    // buttons would move under the user's pointer.
    const QSize opened = m_dialog->size();
    QVERIFY(!find<QLabel>("altitudeError")->isVisible());
    typeInto("altitudeField", altitude);
    typeInto("durationField", duration);

    clickSave();

    QVERIFY(find<QLabel>("altitudeError")->isVisible() || find<QLabel>("durationError")->isVisible());
    // Lets pending layout work run first. Without it the old size could be compared before the
    // dialog had a chance to grow.
    QCoreApplication::processEvents();
    QCOMPARE(m_dialog->size(), opened);
    // Nothing the dialog holds is drawn over another: each message stands under its field, above the next one.
    const auto bottom = [this](const char *name) {
        // The bottom is the first line below the widget, so two widgets that touch have equal
        // values and still pass the comparisons below.
        return find<QWidget>(name)->mapTo(m_dialog, QPoint(0, find<QWidget>(name)->height())).y();
    };
    const auto top = [this](const char *name) {
        return find<QWidget>(name)->mapTo(m_dialog, QPoint(0, 0)).y();
    };
    QVERIFY(bottom("altitudeField") <= top("altitudeError"));
    QVERIFY(bottom("altitudeError") <= top("durationField"));
    // Labels that stay hidden in a row are compared too, so their geometry has to be in order even
    // while only another message shows.
    QVERIFY(bottom("durationError") <= top("decimalHint"));
    QVERIFY(bottom("decimalHint") <= top("toneList"));
}

void TestAlarmDetails::shouldKeepTheUnitsWholeAndClearOfTheFocusRing_data()
{
    QTest::addColumn<bool>("isMetric");
    QTest::newRow("meters") << true;
    QTest::newRow("feet") << false;
}

void TestAlarmDetails::shouldKeepTheUnitsWholeAndClearOfTheFocusRing()
{
    QFETCH(bool, isMetric);
    open(newAlarm(), isMetric);
    // The first pair spells out its type, from which the list takes its element type; the second
    // can then be written in bare braces.
    for (const auto &[fieldName, unitName] :
         {std::pair<const char *, const char *>{"altitudeField", "altitudeUnit"}, {"durationField", "durationUnit"}}) {
        auto *field = find<QLineEdit>(fieldName);
        auto *unit = find<QLabel>(unitName);
        const int fieldRight = field->mapTo(m_dialog, QPoint(field->width(), 0)).x();
        const int unitLeft = unit->mapTo(m_dialog, QPoint(0, 0)).x();
        // The focus ring is drawn outside the field, so the unit has to start beyond the ring's
        // width with 4 pixels to spare. The unit's name is the failure text, which tells the two
        // pairs apart.
        QVERIFY2(unitLeft >= fieldRight + FocusRing::width + 4, unitName);
        // A label narrower than its text would cut the unit off.
        QVERIFY2(unit->width() >= unit->fontMetrics().horizontalAdvance(unit->text()), unitName);
    }
}

// The test class is defined in this .cpp and has Q_OBJECT, so its moc code is included below,
// where the class is already known to it.
QTEST_MAIN(TestAlarmDetails)
#include "tst_alarmdetails.moc"
