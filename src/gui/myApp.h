#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class AlarmProvider;
class ConnectScreen;
class QStackedWidget;
class SerialPortProvider;

// The top-level window: a stack of screens with the connect screen at the bottom, and the named routes that
// can be pushed on it. The two shared objects are handed in and outlive the window.
class MyApp : public QWidget
{
    Q_OBJECT

public:
    using RouteBuilder = std::function<QWidget *()>;

    static constexpr const char *homePageRoute = "/homepage";

    MyApp(AlarmProvider &alarms, SerialPortProvider &link, QWidget *parent = nullptr);

    // Shows the route's page on top of the present screen, under an app bar whose back control pops it.
    // False for a route that is not in the table.
    bool pushNamed(const QString &route);
    // Returns to the screen below the top one; the popped page is deleted. The connect screen is never popped.
    void pop();

    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget *currentPage() const;

signals:
    void pageChanged();

private:
    QWidget *_wrapInAppBar(QWidget *page);

    AlarmProvider &m_alarms;
    SerialPortProvider &m_link;
    QHash<QString, RouteBuilder> m_routes;
    QStackedWidget *const m_screenStack;
    ConnectScreen *const m_connectScreen;
};
