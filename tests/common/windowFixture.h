#pragma once

// The whole window over the simulated altimeter, as the user drives it: the link fixture's altimeter, state and
// link, and MyApp on top of them, made afresh for each test.

#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/myApp.h"
#include "gui/link/linkRunner.h"
#include "linkFixture.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>

class WindowFixture : public LinkFixture
{
protected:
    // Tests that type into the window need it active; the others need it only on screen.
    enum class WaitUntil
    {
        Exposed,
        Active
    };

    WindowFixture() = default;
    ~WindowFixture() = default;

    // Texts and numbers are compared in English, whatever the desktop that runs the test speaks.
    void init(WaitUntil until = WaitUntil::Exposed)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LinkFixture::init();
        startWindow(until);
    }

    void startWindow(WaitUntil until = WaitUntil::Exposed)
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

    void cleanup()
    {
        releaseWindowAndLink();
        verifyEverythingReleased();
    }

    // The window goes first: it may still hold an exchange on the link.
    void releaseWindowAndLink()
    {
        m_window.reset();
        releaseLink();
    }

    void pressConnect() { QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton); }

    // Connects to the scenario set before, waits for the alarm page and empties the record, so that what the
    // test then reads of it is its own.
    void connectAndWait()
    {
        pressConnect();
        QTRY_COMPARE(m_window->depth(), 2);
        m_simulator.clearRecord();
    }

    void uploadAndWait()
    {
        QTest::mouseClick(find<QPushButton>("uploadButton"), Qt::LeftButton);
        waitUntilIdle();
        QVERIFY(find<QLabel>("uploadStatus")->isVisible());
    }

    [[nodiscard]] LinkRunner *runner() const { return m_window->findChild<LinkRunner *>(); }

    // Until every exchange asked for has delivered its outcome to the window.
    void waitUntilIdle(int timeoutMs = 5000) { QTRY_VERIFY_WITH_TIMEOUT(!runner()->isBusy(), timeoutMs); }

    // The status line under the page's buttons; empty while it is hidden.
    [[nodiscard]] QString statusText() const
    {
        const auto *status = find<QLabel>("uploadStatus");
        return status->isVisibleTo(m_window.get()) ? status->text() : QString();
    }

    // What "Show Details…" under the status line shows; empty while it is not offered.
    [[nodiscard]] QString statusDetails()
    {
        auto *button = find<QPushButton>("statusDetailsButton");
        if (!button->isVisibleTo(m_window.get())) {
            return {};
        }
        auto *details = find<QLabel>("statusDetails");
        QTest::mouseClick(button, Qt::LeftButton);
        const QString text = details->isVisibleTo(m_window.get()) ? details->text() : QStringLiteral("(folded)");
        QTest::mouseClick(button, Qt::LeftButton);
        return text;
    }

    [[nodiscard]] ConnectErrorDialog *waitForErrorDialog()
    {
        ConnectErrorDialog *dialog = nullptr;
        [&dialog, this]() {
            QTRY_VERIFY((dialog = m_window->findChild<ConnectErrorDialog *>()) && dialog->isVisible());
        }();
        return dialog;
    }

    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_window.get(), name);
    }

    std::unique_ptr<MyApp> m_window;
};
