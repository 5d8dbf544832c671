/*
 * Drives the main window over the simulated altimeter by clicking its named buttons and reading
 * its labels back. Each test gets the base fixture's alarm state and link first, then a window
 * that refers to both, and the teardown runs the other way round. Waiting is done by polling the
 * window's or the runner's state.
 */
#include "windowFixture.h"

#include "app/uiLanguage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

WindowFixture::WindowFixture()
{
    UiLanguage::install(*QCoreApplication::instance(), QLocale(QLocale::English, QLocale::UnitedStates));
}

void WindowFixture::init(WaitUntil until)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LinkFixture::init();
    startWindow(until);
}

void WindowFixture::startWindow(WaitUntil until)
{
    m_window = std::make_unique<MyApp>(*m_alarms, *m_link);
    m_window->show();
    if (until == WaitUntil::Active) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
}

void WindowFixture::cleanup()
{
    releaseWindowAndLink();
    verifyEverythingReleased();
}

void WindowFixture::releaseWindowAndLink()
{
    m_window.reset();
    releaseLink();
}

void WindowFixture::pressConnect()
{
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
}

void WindowFixture::connectAndWait()
{
    pressConnect();
    // Depth 2 means the alarm page lies on top of the first one. Clearing the record before that
    // would leave parts of the connection in it.
    QTRY_COMPARE(m_window->depth(), 2);
    m_simulator.clearRecord();
}

void WindowFixture::uploadAndWait()
{
    QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
    waitUntilIdle();
    QVERIFY(find<QLabel>("uploadStatus")->isVisible());
}

void WindowFixture::waitUntilIdle(int timeoutMs)
{
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), timeoutMs);
}

QString WindowFixture::statusText() const
{
    const auto *status = find<QLabel>("uploadStatus");
    return status->isVisibleTo(m_window.get()) ? status->text() : QString();
}

QString WindowFixture::statusDetails()
{
    auto *button = find<QPushButton>("statusDetailsButton");
    if (!button->isVisibleTo(m_window.get())) {
        return {};
    }
    auto *details = find<QLabel>("statusDetails");
    QTest::mouseClick(button, Qt::LeftButton);
    const QString text = details->isVisibleTo(m_window.get()) ? details->text() : QStringLiteral("(folded)");
    // The second click folds the details again, so reading them leaves the window as it was.
    QTest::mouseClick(button, Qt::LeftButton);
    return text;
}

ConnectErrorDialog *WindowFixture::waitForErrorDialog()
{
    ConnectErrorDialog *dialog = nullptr;
    // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
    // cannot hold, so it runs in a void lambda. After a timeout the result may be null or a dialog
    // still hidden.
    [&dialog, this]() {
        QTRY_VERIFY((dialog = m_window->findChild<ConnectErrorDialog *>()) && dialog->isVisible());
    }();
    return dialog;
}
