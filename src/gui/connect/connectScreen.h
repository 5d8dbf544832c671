#pragma once

#include "core/providers/serialPortProvider.h"
#include "gui/connect/coverPhoto.h"
#include "gui/widgets/unsentChangesBox.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AlarmProvider;
class LinkRunner;
class OverrideCursorGuard;
class PortWatch;
class QLabel;
class QPushButton;
struct ConnectResult;

// The first screen: the cover photo filling the window, the Connect button in its centre, and under it a line that
// says what is plugged in.
class ConnectScreen : public QWidget
{
    Q_OBJECT

public:
    // hasUnsentChanges: whether the settings on screen differ from the altimeter's, which a new Connect would
    // replace; asked before each attempt.
    // runner: what Connect goes through, off the GUI thread; portWatch: what the line under the button tells of.
    // Both must outlive the screen.
    ConnectScreen(AlarmProvider &alarms, LinkRunner &runner, PortWatch &portWatch,
                  UnsentChangesCheck hasUnsentChanges = {}, QWidget *parent = nullptr);
    ~ConnectScreen() override;

    // Whether what the altimeter holds is known, for the question's words; known without it.
    void setAltimeterHolds(std::function<AltimeterHolds()> holds) { m_altimeterHolds = std::move(holds); }

    // How the question before replacing unsent changes uploads them first; without it, it offers no Upload.
    void setUploadThen(std::function<void(const std::function<void()> &next)> uploadThen)
    {
        m_uploadThen = std::move(uploadThen);
    }

    // The cover photo as decoded for the present size, in device pixels.
    [[nodiscard]] QSize decodedCoverSize() const;

signals:
    // portName: the port the altimeter answered on.
    void connected(const QString &portName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _connectPressed();
    void _confirmReplacingChanges();
    void _startAttempt();
    void _attemptFinished(const ConnectResult &result);
    void _showError(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen);
    // What the port watch last saw, unless Connect is under way: then the line says what it waits for.
    void _showPorts();
    [[nodiscard]] QString _describePorts() const;
    void _setStatus(const QString &text, const QString &details = {});
    // Centred under the button, whatever the line's length; the Cancel of an exchange under way under the line.
    void _placeStatus();
    // An upload or test still running from the alarm page holds the link: the line says so and Cancel stops it.
    void _exchangeChanged();
    [[nodiscard]] QString _exchangeUnderWay() const;

    AlarmProvider &m_alarms;
    LinkRunner &m_runner;
    PortWatch &m_portWatch;
    const UnsentChangesCheck m_hasUnsentChanges;
    std::function<void(const std::function<void()> &next)> m_uploadThen;
    std::function<AltimeterHolds()> m_altimeterHolds;
    // Before the button: the decode starts first and runs while the rest of the screen is built.
    CoverPhoto m_coverPhoto;
    QImage m_cover;
    bool m_attemptPending = false;
    QPushButton *const m_connectButton;
    // What is plugged in, or what the screen is waiting for while Connect runs.
    QLabel *const m_status;
    QPushButton *const m_cancelExchangeButton;
    std::unique_ptr<OverrideCursorGuard> m_busyCursor;
};
