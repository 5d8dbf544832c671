#include "gui/connect/connectScreen.h"

#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "gui/connect/connectErrorDialog.h"
#include "gui/connect/connectStatusLabel.h"
#include "gui/controls/announcement.h"
#include "gui/controls/overrideCursorGuard.h"
#include "gui/controls/pillButton.h"
#include "gui/controls/theme.h"
#include "gui/controls/windowSize.h"
#include "gui/link/linkRunner.h"
#include "gui/link/portWatch.h"
#include "gui/widgets/unsentChangesBox.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// Between the button and the line under it.
constexpr int statusGap = 14;

} // namespace

ConnectScreen::ConnectScreen(AlarmProvider &alarms, LinkRunner &runner, PortWatch &portWatch,
                             UnsentChangesCheck hasUnsentChanges, QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_runner(runner), m_portWatch(portWatch),
      m_hasUnsentChanges(std::move(hasUnsentChanges)), m_coverPhoto(defaultWindowSize * devicePixelRatioF()),
      m_connectButton(new PillButton(tr("Connect"), this)), m_status(new ConnectStatusLabel(this)),
      m_cancelExchangeButton(new QPushButton(tr("Cancel"), this))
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

    m_status->setObjectName(QStringLiteral("connectStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    // Port names are not markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    connect(&m_portWatch, &PortWatch::changed, this, &ConnectScreen::_showPorts);
    _showPorts();

    // Connect stays enabled, and keeps the focus, while an upload or test from the alarm page still runs: a press
    // then waits its turn, and the line says what it waits for.
    m_cancelExchangeButton->setObjectName(QStringLiteral("connectCancelButton"));
    m_cancelExchangeButton->setToolTip(tr("Stop waiting for the altimeter and close its port"));
    m_cancelExchangeButton->hide();
    connect(m_cancelExchangeButton, &QPushButton::clicked, &m_runner, &LinkRunner::cancel);
    connect(&m_runner, &LinkRunner::exchangeChanged, this, &ConnectScreen::_exchangeChanged);
    connect(&m_runner, &LinkRunner::connectFinished, this, &ConnectScreen::_attemptFinished);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_connectButton, 0, 0, Qt::AlignCenter);
    // Outside the layout, which would lift the button off the centre by half the line's height.
    m_connectButton->installEventFilter(this);
    _exchangeChanged();
}

ConnectScreen::~ConnectScreen() = default;

bool ConnectScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_connectButton && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        _placeStatus();
    }
    return QWidget::eventFilter(watched, event);
}

void ConnectScreen::_placeStatus()
{
    // What is hidden is placed as it shows. Sizing the empty line and the Cancel before the first listing has
    // answered would load two more fonts before the window can first appear.
    if (m_status->isHidden() && m_cancelExchangeButton->isHidden()) {
        return;
    }
    m_status->adjustSize();
    const QRect button = m_connectButton->geometry();
    m_status->move(button.center().x() + 1 - m_status->width() / 2, button.bottom() + statusGap);
    if (m_cancelExchangeButton->isHidden()) {
        return;
    }
    m_cancelExchangeButton->adjustSize();
    m_cancelExchangeButton->move(button.center().x() + 1 - m_cancelExchangeButton->width() / 2,
                                 m_status->geometry().bottom() + statusGap);
}

QString ConnectScreen::_exchangeUnderWay() const
{
    switch (m_runner.currentExchange()) {
    case LinkRunner::Exchange::Upload:
        return m_runner.isCancelling() ? tr("Cancelling the upload…")
                                       : tr("The upload from the alarm page is still under way.");
    case LinkRunner::Exchange::Test:
        return m_runner.isCancelling() ? tr("Cancelling the test tone…")
                                       : tr("The test tone from the alarm page is still under way.");
    case LinkRunner::Exchange::Read:
        return tr("The alarm page is still reading the altimeter.");
    case LinkRunner::Exchange::Connect:
    case LinkRunner::Exchange::None:
        break;
    }
    return {};
}

void ConnectScreen::_exchangeChanged()
{
    const QString underWay = _exchangeUnderWay();
    m_cancelExchangeButton->setVisible(!underWay.isEmpty());
    m_cancelExchangeButton->setEnabled(!m_runner.isCancelling());
    if (m_attemptPending && !underWay.isEmpty()) {
        _setStatus(underWay + QLatin1Char(' ') + tr("Connect follows once it has ended."));
    } else {
        _showPorts();
    }
    _placeStatus();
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(CoverPhoto::coverRect(m_cover.size(), size()), m_cover);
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
    askAboutUnsentChanges(
        this, QStringLiteral("replaceChangesBox"), tr("Upload Your Changes Before Connecting?"),
        tr("Connecting reads the altimeter's settings again and shows them instead of your changes."),
        tr("Connect Anyway"), QStringLiteral("connectAnywayButton"), [this]() { _startAttempt(); }, m_uploadThen,
        m_altimeterHolds ? m_altimeterHolds() : AltimeterHolds::Known);
}

void ConnectScreen::_startAttempt()
{
    if (m_attemptPending) {
        return;
    }
    m_attemptPending = true;
    m_busyCursor = std::make_unique<OverrideCursorGuard>(Qt::WaitCursor);
    // Queued behind an exchange still under way, the attempt waits its turn, and the line says for what.
    const QString underWay = _exchangeUnderWay();
    _setStatus(underWay.isEmpty() ? tr("Looking for the altimeter…")
                                  : underWay + QLatin1Char(' ') + tr("Connect follows once it has ended."));
    m_runner.connectToDevice();
}

void ConnectScreen::_attemptFinished(const ConnectResult &result)
{
    if (!m_attemptPending) {
        return;
    }
    m_attemptPending = false;
    m_busyCursor.reset();
    _showPorts();
    // The selection is a position in the list that this attempt replaces: kept, it would tick an alarm the user
    // never picked, and Delete would remove it.
    m_alarms.clearSelection();
    // What the link read reaches the alarm state here, on the GUI thread, in the order it was read: a refused
    // reply is decoded all the same, as the link hands it over before it checks the MAC.
    for (const QByteArray &message : result.messages) {
        try {
            m_alarms.updateReceivedMessage(message);
        } catch (const std::out_of_range &) {
            // Too short to decode: the link has said so among the failures.
        }
    }
    if (result.connected) {
        emit connected(result.portName);
        return;
    }
    _showError(result.failures, result.portsSeen);
}

void ConnectScreen::_showError(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen)
{
    auto *dialog = new ConnectErrorDialog(failures, portsSeen, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ConnectScreen::_showPorts()
{
    if (m_attemptPending) {
        return;
    }
    const QString underWay = _exchangeUnderWay();
    if (!underWay.isEmpty()) {
        _setStatus(underWay + QLatin1Char(' ') + tr("Wait for it to end, or cancel it."));
        return;
    }
    _setStatus(_describePorts(), m_portWatch.failure());
}

QString ConnectScreen::_describePorts() const
{
    if (!m_portWatch.failure().isEmpty()) {
        return tr("The serial ports cannot be listed right now. Press Connect to find out why.");
    }
    if (m_portWatch.isStillLooking()) {
        return tr("Still looking through the serial ports…");
    }
    if (!m_portWatch.listing()) {
        return {};
    }
    const QStringList &altimeters = m_portWatch.listing()->altimeters;
    if (altimeters.isEmpty()) {
        return tr("Plug your altimeter in by USB.");
    }
    if (altimeters.size() == 1) {
        return tr("Altimeter found on %1.").arg(altimeters.first());
    }
    const QString ports =
        tr("%1 and %2").arg(altimeters.mid(0, altimeters.size() - 1).join(QStringLiteral(", ")), altimeters.last());
    return tr("%n altimeters found, on %1. Connect reads the first one that answers.", nullptr,
              static_cast<int>(altimeters.size()))
        .arg(ports);
}

void ConnectScreen::_setStatus(const QString &text, const QString &details)
{
    // The library's own words, for whoever wants them, without crowding the line.
    m_status->setToolTip(details);
    m_status->setAccessibleDescription(details);
    if (text == m_status->text()) {
        return;
    }
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    _placeStatus();
    // A screen reader tells what changed under the button, though the focus stays on Connect.
    announceChange(m_status, QAccessible::NameChanged);
}
