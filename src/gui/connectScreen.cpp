#include "connectScreen.h"

#include "connectErrorDialog.h"
#include "overrideCursorGuard.h"
#include "pageColour.h"
#include "pillButton.h"
#include "providers/serialPortProvider.h"
#include "unsentChangesBox.h"
#include "windowSize.h"

#include <QFont>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <memory>
#include <utility>

ConnectScreen::ConnectScreen(AlarmProvider &alarms, SerialPortProvider &link, UnsentChangesCheck hasUnsentChanges,
                             QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_link(link), m_hasUnsentChanges(std::move(hasUnsentChanges)),
      m_coverPhoto(defaultWindowSize * devicePixelRatioF()), m_connectButton(new PillButton(tr("Connect"), this))
{
    setObjectName(QStringLiteral("connectScreen"));

    QFont font = m_connectButton->font();
    font.setPixelSize(20);
    m_connectButton->setFont(font);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_connectButton->setToolTip(tr("Find the altimeter on the serial ports and read its settings"));
    m_connectButton->setCursor(Qt::PointingHandCursor);
    m_connectButton->setDefault(true);
    connect(m_connectButton, &QPushButton::clicked, this, &ConnectScreen::_connectPressed);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_connectButton, 0, 0, Qt::AlignCenter);
}

void ConnectScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cover = m_coverPhoto.imageFor(size() * devicePixelRatioF());
}

QSize ConnectScreen::decodedCoverSize() const
{
    return m_cover.size();
}

void ConnectScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_cover.isNull()) {
        painter.fillRect(rect(), QColor(pageColour));
        return;
    }
    // Proportions kept until the picture covers the screen, centred, the overflow cut equally on both sides.
    const QSize shown = m_cover.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_cover);
}

void ConnectScreen::_connectPressed()
{
    // A double click queues its second press before the first attempt has run; one attempt answers both,
    // else a second alarm page would be pushed over the first.
    if (m_attemptPending) {
        return;
    }
    if (m_hasUnsentChanges && m_hasUnsentChanges()) {
        _confirmReplacingChanges();
        return;
    }
    _startAttempt();
}

void ConnectScreen::_confirmReplacingChanges()
{
    askAboutUnsentChanges(this, QStringLiteral("replaceChangesBox"),
                          tr("Connecting reads the altimeter's settings again and shows them instead of your changes."),
                          tr("Connect Anyway"), QStringLiteral("connectAnywayButton"), [this]() { _startAttempt(); });
}

void ConnectScreen::_startAttempt()
{
    if (m_attemptPending) {
        return;
    }
    m_attemptPending = true;
    // The attempt blocks the UI thread; let the event loop show the busy cursor before it starts.
    auto cursor = std::make_shared<OverrideCursorGuard>(Qt::WaitCursor);
    QTimer::singleShot(0, this, [this, cursor]() {
        m_attemptPending = false;
        _attemptConnection();
    });
}

void ConnectScreen::_attemptConnection()
{
    QList<ConnectFailure> failures;
    try {
        if (m_link.connectToDevice(m_alarms)) {
            emit connected();
            return;
        }
        failures = m_link.lastFailures();
    } catch (const std::exception &error) {
        // The link promises not to throw; should it still, the user sees the cause instead of a crash.
        failures = m_link.lastFailures();
        failures.append(
            ConnectFailure{ConnectFailure::Kind::LibraryError, QString(), QString::fromLocal8Bit(error.what()), 0});
    }
    _showError(failures, m_link.lastPortsSeen());
}

void ConnectScreen::_showError(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen)
{
    auto *dialog = new ConnectErrorDialog(failures, portsSeen, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
