#pragma once

#include "providers/serialPortProvider.h"

#include <QImage>
#include <QList>
#include <QWidget>

class AlarmProvider;
class QPushButton;

// The first screen: the cover photo filling the window and the Connect button in its centre.
class ConnectScreen : public QWidget
{
    Q_OBJECT

public:
    ConnectScreen(AlarmProvider &alarms, SerialPortProvider &link, QWidget *parent = nullptr);

signals:
    void connected();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _connectPressed();
    void _attemptConnection();
    void _showError(const QList<ConnectFailure> &failures);

    AlarmProvider &m_alarms;
    SerialPortProvider &m_link;
    QImage m_cover;
    bool m_attemptPending = false;
    QPushButton *const m_connectButton;
};
