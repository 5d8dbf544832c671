#pragma once

#include "coverPhoto.h"
#include "providers/serialPortProvider.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AlarmProvider;
class QPushButton;

// The first screen: the cover photo filling the window and the Connect button in its centre.
class ConnectScreen : public QWidget
{
    Q_OBJECT

public:
    using UnsentChangesCheck = std::function<bool()>;

    // hasUnsentChanges: whether the settings on screen differ from the altimeter's, which a new Connect would
    // replace; asked before each attempt.
    ConnectScreen(AlarmProvider &alarms, SerialPortProvider &link, UnsentChangesCheck hasUnsentChanges = {},
                  QWidget *parent = nullptr);

    // The cover photo as decoded for the present size, in device pixels.
    [[nodiscard]] QSize decodedCoverSize() const;

signals:
    void connected();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _connectPressed();
    void _confirmReplacingChanges();
    void _startAttempt();
    void _attemptConnection();
    void _showError(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen);

    AlarmProvider &m_alarms;
    SerialPortProvider &m_link;
    const UnsentChangesCheck m_hasUnsentChanges;
    // Before the button: the decode starts first and runs while the rest of the screen is built.
    CoverPhoto m_coverPhoto;
    QImage m_cover;
    bool m_attemptPending = false;
    QPushButton *const m_connectButton;
};
