#pragma once

#include <QList>
#include <QWidget>

class QAction;

// The dark bar above a page pushed on the window: the back control at its left, and for the alarm page the
// settings-file menu (three dots) at its right.
class AppBar : public QWidget
{
    Q_OBJECT

public:
    explicit AppBar(QWidget *parent = nullptr);

    // The menu at the bar's right edge: the page's own actions first (its history, then the review), then the
    // settings files'.
    void addSettingsMenu(const QList<QAction *> &pageActions, const QList<QAction *> &fileActions);

signals:
    // The back control, by a click, Return or the Back key.
    void backRequested();
};
