/*
 * Works the connected alarm page with synthetic key presses. init sets the simulated altimeter
 * before the fixture's own init and connects last, so each test begins with the alarm page
 * showing. The button test takes a button and a key from its data rows, gives that button the
 * focus, presses the key and checks what opened or closed.
 */
#include "findChild.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The alarm page from the keyboard alone: where the focus is after Connect, and what Return and Enter do.
class TestKeyboard : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldGiveTheAlarmListTheFocusAfterConnect();
    void shouldPressTheFocusedButtonWithReturnOrEnter_data();
    void shouldPressTheFocusedButtonWithReturnOrEnter();
};

void TestKeyboard::init()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    // Keyboard focus exists only in an active window: focusWidget() would return null otherwise.
    WindowFixture::init(WaitUntil::Active);
    connectAndWait();
}

void TestKeyboard::cleanup()
{
    WindowFixture::cleanup();
}

void TestKeyboard::shouldGiveTheAlarmListTheFocusAfterConnect()
{
    QCOMPARE(QApplication::focusWidget(), find<QTableView>("alarmTable"));
}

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
    auto *pressed = m_window->findChild<QAbstractButton *>(button);
    QVERIFY(pressed);
    pressed->setFocus(Qt::TabFocusReason);

    if (button == QLatin1String("settingsMenuButton")) {
        // The menu runs its own loop: look at it from inside, then close it.
        auto *menu = find<QMenu>("settingsMenu");
        bool opened = false;
        // Armed before the key press, because the click does not return while the menu's loop
        // runs.
        QTimer::singleShot(200, menu, [menu, &opened]() {
            opened = menu->isVisible();
            menu->close();
        });
        QTest::keyClick(pressed, Qt::Key(key));
        // The lambda writes to a local by reference, so the function stays here until the timer
        // has fired.
        QTRY_VERIFY(opened);
        return;
    }
    QTest::keyClick(pressed, Qt::Key(key));

    if (button == QLatin1String("newButton")) {
        QTRY_VERIFY(m_window->findChild<AlarmDetails *>());
    } else if (button == QLatin1String("aboutButton")) {
        QTRY_VERIFY(m_window->findChild<CustomAboutDialog *>());
    } else {
        // Back goes from depth 2 to 1 without a question, since nothing was changed.
        QTRY_COMPARE(m_window->depth(), 1);
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
