#pragma once

// The whole window over the simulated altimeter, as the user drives it: the link fixture's altimeter, state and
// link, and MyApp on top of them, made afresh for each test. As with LinkFixture, a test class derives from it in
// place of QObject, and one that declares its own init() or cleanup() calls these from it.
//
// Link the target `corvane_window_fixture` and give the test LIBSERIALPORT_PATH (see simulatorControl.h).

#include "findChild.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/link/linkRunner.h"
#include "gui/myApp.h"
#include "linkFixture.h"

#include <QString>

#include <memory>

class WindowFixture : public LinkFixture
{
    Q_OBJECT

protected:
    // Tests that type into the window need it active; the others need it only on screen.
    enum class WaitUntil
    {
        Exposed,
        Active
    };

    // The window speaks English as on an English desktop, "1 change" beside "2 changes".
    WindowFixture();
    ~WindowFixture() override = default;

protected slots:
    void init() { init(WaitUntil::Exposed); }
    void cleanup();

protected:
    // Texts and numbers are compared in English, whatever the desktop that runs the test speaks.
    void init(WaitUntil until);

    void startWindow(WaitUntil until = WaitUntil::Exposed);

    // The window goes first: it may still hold an exchange on the link.
    void releaseWindowAndLink();

    void pressConnect();

    // Connects to the scenario set before, waits for the alarm page and empties the record, so that what the
    // test then reads of it is its own.
    void connectAndWait();

    void uploadAndWait();

    [[nodiscard]] LinkRunner *runner() const { return m_window->findChild<LinkRunner *>(); }

    // Until every exchange asked for has delivered its outcome to the window.
    void waitUntilIdle(int timeoutMs = 5000);

    // The status line under the page's buttons; empty while it is hidden.
    [[nodiscard]] QString statusText() const;

    // What "Show Details…" under the status line shows; empty while it is not offered.
    [[nodiscard]] QString statusDetails();

    [[nodiscard]] ConnectErrorDialog *waitForErrorDialog();

    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_window.get(), name);
    }

    std::unique_ptr<MyApp> m_window;
};
