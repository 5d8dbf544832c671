#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QLabel;
class PortFollower;
class PortWatch;

// The dark bar above a page pushed on the window: the back control at its left, and for the alarm page the
// settings-file menu (three dots) at its right.
class AppBar : public QWidget
{
    Q_OBJECT

public:
    explicit AppBar(QWidget *parent = nullptr);

    // The menu at the bar's right edge: the page's own actions first (its history, then the review), then the
    // settings files', then quit.
    void addSettingsMenu(const QList<QAction *> &pageActions, const QList<QAction *> &fileActions, QAction *quit);
    // Names the connected altimeter beside the back control, and follows its port through the watch's listings:
    // where it is plugged in, and that it is unplugged while it is. watch must outlive the bar.
    void showAltimeter(std::int64_t serialNumber, PortWatch &watch, const QString &portName);
    // The page is left: the bar names no altimeter until the next showAltimeter.
    void forgetAltimeter();

signals:
    // The back control, by a click, Return or the Back key.
    void backRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _showAltimeterText();

    QLabel *const m_altimeter;
    QString m_altimeterText;
    PortFollower *m_follower = nullptr;
};
