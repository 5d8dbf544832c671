#include "connectScreen.h"

#include "connectErrorDialog.h"
#include "overrideCursorGuard.h"
#include "providers/serialPortProvider.h"

#include <QFont>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <memory>

ConnectScreen::ConnectScreen(AlarmProvider &alarms, SerialPortProvider &link, QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_link(link), m_cover(QStringLiteral(":/lib/images/cover_photo.jpg")),
      m_connectButton(new QPushButton(tr("Connect"), this))
{
    setObjectName(QStringLiteral("connectScreen"));

    QFont font = m_connectButton->font();
    font.setPixelSize(20);
    m_connectButton->setFont(font);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_connectButton->setToolTip(tr("Find the altimeter on the serial ports and read its settings"));
    m_connectButton->setCursor(Qt::PointingHandCursor);
    m_connectButton->setDefault(true);
    m_connectButton->setStyleSheet(
        QStringLiteral("QPushButton { color: #0b2a5b; background-color: rgba(255, 255, 255, 235); border: none;"
                       " border-radius: 24px; padding: 12px 44px; font-weight: 600; }"
                       "QPushButton:hover { background-color: white; }"
                       "QPushButton:pressed { background-color: #d6e4f5; }"
                       "QPushButton:focus { border: 2px solid #5aa9f0; }"));
    connect(m_connectButton, &QPushButton::clicked, this, &ConnectScreen::_connectPressed);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_connectButton, 0, 0, Qt::AlignCenter);
}

void ConnectScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Scaled here rather than in paintEvent, once per size, so that painting stays a copy and the first frame
    // does not wait for it: proportions kept until the picture covers the screen.
    const QSize device = size() * devicePixelRatioF();
    if (!m_cover.isNull() && m_scaledCover.size() != m_cover.size().scaled(device, Qt::KeepAspectRatioByExpanding)) {
        m_scaledCover = m_cover.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
}

void ConnectScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_scaledCover.isNull()) {
        painter.fillRect(rect(), QColor(0x0b, 0x2a, 0x5b));
        return;
    }
    // Centred: the overflow is cut equally on both sides.
    const QSize device = size() * devicePixelRatioF();
    const QRect source((m_scaledCover.width() - device.width()) / 2, (m_scaledCover.height() - device.height()) / 2,
                       device.width(), device.height());
    painter.drawPixmap(rect(), m_scaledCover, source);
}

void ConnectScreen::_connectPressed()
{
    // The attempt blocks the UI thread; let the event loop show the busy cursor before it starts.
    auto cursor = std::make_shared<OverrideCursorGuard>(Qt::WaitCursor);
    QTimer::singleShot(0, this, [this, cursor]() { _attemptConnection(); });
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
    _showError(failures);
}

void ConnectScreen::_showError(const QList<ConnectFailure> &failures)
{
    auto *dialog = new ConnectErrorDialog(failures, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
