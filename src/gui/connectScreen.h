#pragma once

#include "coverPhoto.h"
#include "providers/serialPortProvider.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AlarmProvider;
class LinkRunner;
class OverrideCursorGuard;
class QLabel;
class QPushButton;
struct ConnectResult;

// The first screen: the cover photo filling the window and the Connect button in its centre.
class ConnectScreen : public QWidget
{
    Q_OBJECT

public:
    using UnsentChangesCheck = std::function<bool()>;

    // hasUnsentChanges: whether the settings on screen differ from the altimeter's, which a new Connect would
    // replace; asked before each attempt.
    // runner: what Connect goes through, off the GUI thread; it must outlive the screen.
    ConnectScreen(AlarmProvider &alarms, LinkRunner &runner, UnsentChangesCheck hasUnsentChanges = {},
                  QWidget *parent = nullptr);
    ~ConnectScreen() override;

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
    void _attemptFinished(const ConnectResult &result);
    void _showError(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen);

    AlarmProvider &m_alarms;
    LinkRunner &m_runner;
    const UnsentChangesCheck m_hasUnsentChanges;
    // Before the button: the decode starts first and runs while the rest of the screen is built.
    CoverPhoto m_coverPhoto;
    QImage m_cover;
    bool m_attemptPending = false;
    QPushButton *const m_connectButton;
    // Says what the screen is waiting for while Connect runs.
    QLabel *const m_status;
    std::unique_ptr<OverrideCursorGuard> m_busyCursor;
};
