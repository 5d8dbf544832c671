#include "findChild.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// The alarm page from the keyboard alone: where the focus is after Connect, and what Return and Enter do.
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
};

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
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != page &&
                    !QApplication::focusWidget()->objectName().isEmpty());
    }
    const QList<QWidget *> stops = tabStops();
    QVERIFY2(stops.size() >= fewestStops, qPrintable(QString::number(stops.size())));
    for (QWidget *stop : stops) {
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(stop);
        QVERIFY(spoken);
        const QString what = QStringLiteral("%1 (%2)").arg(stop->objectName(), stop->metaObject()->className());
        QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what + QStringLiteral(" says nothing")));
        if (spoken->role() == QAccessible::ComboBox) {
            // A drop-down's own name is its chosen item: what it is comes from the label it is the buddy of.
            const auto labels = spoken->relations(QAccessible::Label);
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
    find<QWidget>("alarmTable")->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> stops = tabStops();
    QVERIFY(stops.contains(find<QWidget>("statusDetailsButton")));
    QCOMPARE(stops.contains(scroll), scroll->verticalScrollBar()->maximum() > 0);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
