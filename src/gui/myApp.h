#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWidget>

#include "core/deviceSettings.h"
#include "gui/widgets/desktopUrlOpener.h"

#include <functional>

enum class AltimeterHolds;

class AlarmDetails;
class AltimeterSession;
class HomePage;
class QAction;
class AlarmProvider;
class ConnectScreen;
class LinkRunner;
class PortWatch;
class QStackedWidget;
class SerialPortProvider;
class SettingsFileActions;

// The top-level window: a stack of screens with the connect screen at the bottom, and the named routes that
// can be pushed on it. The two shared objects are handed in and outlive the window.
class MyApp : public QWidget
{
    Q_OBJECT

public:
    using RouteBuilder = std::function<QWidget *()>;

    static constexpr const char *homePageRoute = "/homepage";

    // The link's calls run on a thread of the window's, which ends with the window.
    MyApp(AlarmProvider &alarms, SerialPortProvider &link, QWidget *parent = nullptr);
    ~MyApp() override;

    // Shows the route's page on top of the present screen, under an app bar whose back control pops it.
    // False for a route that is not in the table.
    bool pushNamed(const QString &route);
    // Returns to the screen below the top one; the popped page is kept, hidden, for the next push. The connect screen
    // is never popped.
    // Asks nothing: the back control asks first about changes the altimeter never got.
    void pop();

    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget *currentPage() const;
    // True while the settings on screen may exist nowhere else: the altimeter lacks them, or what it holds is
    // uncertain.
    [[nodiscard]] bool hasUnsentChanges() const;
    // What the tool knows of the altimeter, which every screen reads.
    [[nodiscard]] AltimeterSession &session() const { return *m_session; }

signals:
    void pageChanged();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What a route shows. build makes its page, once; open readies it for each push with what is known only then, as a
    // new page would be; leave drops what the page follows while it is shown.
    struct Route
    {
        RouteBuilder build;
        std::function<void(QWidget *page)> open;
        std::function<void(QWidget *page)> leave;
    };
    // A route's page under its app bar, hidden among the stack's children while it is not pushed.
    struct BuiltScreen
    {
        QWidget *screen = nullptr;
        QWidget *page = nullptr;
    };

    // Builds the screen of every route, once, while the first Connect waits for the altimeter, so that its arrival
    // only shows the page: built at the push it held the window up for longer than a frame, and built at start-up it
    // would hold memory that a window which never connects does not need.
    void _buildScreens();
    // The route's screen, built now if it is not yet.
    [[nodiscard]] BuiltScreen _screenFor(const QString &route);
    // A screen with the app bar and its Back control, waiting for its page.
    QWidget *_makeAppBarScreen();
    // The page under the app bar, with the page's menu when it has one.
    void _putPageOnScreen(QWidget *screen, QWidget *page);
    // The alarm page on screen, if it is.
    [[nodiscard]] HomePage *_homePage() const;
    void _askBeforeQuitting();
    // The back control: leaves the page at once, or asks first when its changes never reached the altimeter.
    void _leavePage();
    // Unsent changes the user has not yet agreed to leave behind: once agreed, neither Connect nor quitting asks
    // about them again, as there is no way back to them.
    [[nodiscard]] bool _hasChangesToAskAbout() const;
    [[nodiscard]] AlarmDetails *_openEditor() const;
    // An upload or test is under way: leaving the page or quitting would take its Cancel away.
    [[nodiscard]] bool _exchangeToAskAbout() const;
    [[nodiscard]] QString _exchangeUnderWay() const;
    [[nodiscard]] QString _waitQuestion() const;
    [[nodiscard]] QString _uncertainUpload() const;
    [[nodiscard]] AltimeterHolds _altimeterHolds() const;
    void _followTheEndedExchange();
    // Cancels the exchange under way and runs then once its outcome has been delivered.
    void _cancelThen(const std::function<void()> &then);
    void _askBeforeDroppingTheEditor(AlarmDetails *editor);

    AlarmProvider &m_alarms;
    SerialPortProvider &m_link;
    // Before the screens that use it, and gone before the link: quitting stops what it runs.
    LinkRunner *const m_runner;
    AltimeterSession *const m_session;
    // Both screens show what it lists, so it runs while the window is on screen.
    PortWatch *const m_portWatch;
    DesktopUrlOpener m_urlOpener;
    QHash<QString, Route> m_routes;
    QHash<QString, BuiltScreen> m_builtScreens;
    QStackedWidget *const m_screenStack;
    ConnectScreen *const m_connectScreen;
    SettingsFileActions *const m_settingsFiles;
    // The port the altimeter answered on at the last successful Connect.
    QString m_connectedPort;
    bool m_quitConfirmed = false;
    // The upload under way was asked for from the connect screen, which has no status line for its outcome.
    bool m_outcomeNeedsABox = false;
    // The user left the page with unsent changes, confirming it; a successful Connect starts afresh.
    bool m_changesLeftBehind = false;
    QAction *m_quitAction = nullptr;
};
