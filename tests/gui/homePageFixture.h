#pragma once

// The alarm page over the link fixture's altimeter, state and link, with the runner the page drives the link
// through, made afresh for each test. As with LinkFixture, a test class derives from it in place of QObject.

#include "fakeUrlOpener.h"
#include "findChild.h"
#include "gui/link/altimeterSession.h"
#include "gui/link/linkRunner.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "gui/widgets/alarmDetails.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QList>
#include <QMetaType>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TestMessage::Header)

class HomePageFixture : public LinkFixture
{
    Q_OBJECT

protected:
    // The page speaks English as on an English desktop, "1 change" beside "2 changes".
    HomePageFixture();
    ~HomePageFixture() override = default;

protected slots:
    void init();
    void cleanup();

protected:
    // Connects to the one port of a new scenario, with the alarms 1000, 3000 and 2000 m, and opens the page.
    void connectAndOpen(SimulatorControl::Behaviour behaviour, int errorCode = -1);
    // The status line once it shows something, after checking that assistive technology reads the same.
    [[nodiscard]] QString uploadStatus() const;
    // What "Show Details…" under the status line unfolds; empty while it is not offered.
    [[nodiscard]] QString statusDetails();
    void load(const TestMessage::Header &header, const QList<TestMessage::Slot> &alarmSlots);
    void clickRow(int row, int column = AlarmTableModel::AltitudeColumn);
    void clickHeader(int section);
    [[nodiscard]] QStringList column(int column) const;
    [[nodiscard]] QList<int> selectedRows() const;
    // Presses the button and gives the dialog it opened over the page.
    template <typename Dialog> [[nodiscard]] Dialog *openFrom(const char *button);
    void saveInEditor(AlarmDetails *editor, const QString &altitude);
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_page.get(), name);
    }

    std::unique_ptr<LinkRunner> m_runner;
    std::unique_ptr<AltimeterSession> m_session;
    FakeUrlOpener m_urlOpener;
    std::unique_ptr<HomePage> m_page;
};

template <typename Dialog> Dialog *HomePageFixture::openFrom(const char *button)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    auto *dialog = m_page->findChild<Dialog *>();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) {
        qFatal("%s opened no dialog", button);
    }
    return dialog;
}
