#include "gui/pages/uploadStatus.h"

#include "core/settingsChanges.h"
#include "gui/controls/theme.h"
#include "gui/linkTrouble.h"
#include "core/changeWording.h"
#include "gui/widgets/announcement.h"

#include <QAccessible>
#include <QDir>
#include <QStringList>

namespace {

// More would only scroll; the first ones tell the user what kind of trouble it is.
constexpr int differencesShown = 4;

QString quietStyle()
{
    return QStringLiteral("color: %1; font-size: %2px; padding: %3px;")
        .arg(QColor(lightText).name())
        .arg(UploadStatus::fontPixelSize)
        .arg(UploadStatus::padding);
}

QString groundStyle(QRgb text, QRgb ground)
{
    return QStringLiteral("color: %1; background-color: %2; border-radius: 6px; font-size: %3px; padding: %4px;")
        .arg(QColor(text).name(), QColor(ground).name())
        .arg(UploadStatus::fontPixelSize)
        .arg(UploadStatus::padding);
}

QString warningStyle()
{
    return groundStyle(warningText, warningGround);
}

// What no edit on the page changes, and so what no change line says: a difference here means the answer came from
// another altimeter, or one that counted a jump in between.
QStringList headerDifferences(const UploadOutcome &outcome)
{
    using Field = SettingsDifference::Field;
    const DeviceSettings &sent = *outcome.sent;
    const DeviceSettings &held = *outcome.held;
    QStringList lines;
    for (const SettingsDifference &difference : outcome.differences) {
        QString name;
        QString sentValue;
        QString heldValue;
        switch (difference.field) {
        case Field::SerialNumber:
            name = UploadStatus::tr("Serial Number");
            sentValue = QString::number(sent.serialNumber);
            heldValue = QString::number(held.serialNumber);
            break;
        case Field::FirmwareId:
            name = UploadStatus::tr("Firmware ID");
            sentValue = QString::fromLatin1(sent.firmwareId.toHex()).toUpper();
            heldValue = QString::fromLatin1(held.firmwareId.toHex()).toUpper();
            break;
        case Field::JumpCount:
            name = UploadStatus::tr("Jump Count");
            sentValue = QString::number(sent.jumpCount);
            heldValue = QString::number(held.jumpCount);
            break;
        case Field::MetricUnits:
        case Field::ClimbBeeps:
        case Field::HardDeckSpeed:
        case Field::Alarm:
            continue;
        }
        lines.append(UploadStatus::tr("%1: sent %2; the altimeter holds %3").arg(name, sentValue, heldValue));
    }
    return lines;
}

// The library call that ended the command, in the connect error dialog's words for the same errors: permission,
// busy, unplugged.
LinkTrouble failedCall(const UploadOutcome &outcome, LinkTrouble::Exchange exchange)
{
    ConnectFailure failure{ConnectFailure::Kind::LibraryError, outcome.portName, outcome.message, outcome.code};
    failure.portGone = outcome.portGone;
    return LinkTrouble::ofFailedCall(failure, exchange, PortAccess::ofThisComputer());
}

QString inPlainWords(const LinkTrouble &trouble)
{
    return trouble.happened + QLatin1Char(' ') + trouble.toDo;
}

QString onPort(const UploadOutcome &outcome)
{
    return outcome.portName.isEmpty() ? QString() : UploadStatus::tr("Port %1: ").arg(outcome.portName);
}

} // namespace

UploadStatus::UploadStatus(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("uploadStatus"));
    // Port names and library messages are not markup; the advice's command should be copyable.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    hide();
}

void UploadStatus::showOutcome(const UploadOutcome &outcome, Command command, const QString &note)
{
    using Kind = UploadOutcome::Kind;
    const QString warning = warningStyle();
    const bool wentWell = outcome.kind == Kind::Confirmed || outcome.kind == Kind::Sent;
    QString style;
    switch (outcome.kind) {
    case Kind::Confirmed:
    case Kind::Sent:
        style = note.isEmpty() ? quietStyle() : warning;
        break;
    case Kind::Unconfirmed:
    case Kind::Cancelled:
        style = warning;
        break;
    case Kind::NotConnected:
    case Kind::Failed:
    case Kind::NotKept:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
        style = groundStyle(failureText, failureGround);
        break;
    }
    QString text = describe(outcome, command);
    if (!note.isEmpty()) {
        text += QLatin1Char('\n') + note;
    }
    _setStatus(text, style, detailsOf(outcome, command));
    if (!wentWell || !note.isEmpty()) {
        // A screen reader announces trouble the user did not look for.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void UploadStatus::showProgress(const QString &text)
{
    _setStatus(text, quietStyle());
}

void UploadStatus::showSaved(const QString &path)
{
    _setStatus(tr("Settings saved to %1").arg(QDir::toNativeSeparators(path)), quietStyle());
}

void UploadStatus::showUnplugged()
{
    _setStatus(tr("The altimeter was unplugged. Plug it in again, then press Upload or Test: your settings stay on "
                  "screen, and Save Settings… keeps them in a file."),
               warningStyle());
    // Nobody pressed anything: a screen reader must say it of its own accord.
    announceChange(this, QAccessible::Alert);
}

void UploadStatus::showPluggedInAgain()
{
    _setStatus(tr("The altimeter is plugged in again. Upload and Test reach it again; your settings stay on screen."),
               quietStyle());
    announceChange(this, QAccessible::Alert);
}

void UploadStatus::clearOutcome()
{
    _setStatus({}, {});
    hide();
}

void UploadStatus::_setStatus(const QString &text, const QString &style, const QString &details)
{
    setStyleSheet(style);
    m_message = text;
    m_folded = false;
    setText(text);
    setAccessibleName(text);
    setVisible(!text.isEmpty());
    if (details != m_details) {
        m_details = details;
        emit detailsChanged(m_details);
    }
    emit statusChanged();
}

void UploadStatus::setFolded(bool folded)
{
    m_folded = folded;
    setText(folded ? m_message.section(QLatin1Char('\n'), 0, 0) : m_message);
}

QString UploadStatus::describe(const UploadOutcome &outcome, Command command)
{
    using Kind = UploadOutcome::Kind;
    const bool upload = command == Command::Upload;
    switch (outcome.kind) {
    case Kind::NotConnected:
        return upload ? tr("Nothing was uploaded: no altimeter is connected. Go back and press Connect.")
                      : tr("No test tone was sent: no altimeter is connected. Go back and press Connect.");
    case Kind::Failed:
        return (upload ? tr("The upload failed.") : tr("The test tone could not be sent.")) + QLatin1Char('\n') +
               inPlainWords(failedCall(outcome, upload ? LinkTrouble::Exchange::Upload : LinkTrouble::Exchange::Test));
    case Kind::Sent:
        return upload ? tr("The upload was sent.") : tr("Test tone sent to the altimeter.");
    case Kind::Confirmed:
        return tr("Upload checked: the settings are on the altimeter.");
    case Kind::Unconfirmed: {
        const QString check =
            tr("To check, go back and press Connect: the alarm page then shows what the altimeter holds.");
        if (outcome.message.isEmpty()) {
            return tr("The upload was sent, but the altimeter did not answer, so it is not confirmed.") +
                   QLatin1Char('\n') + check;
        }
        const QString headline = tr("The upload was sent, but it is not confirmed.") + QLatin1Char('\n');
        if (outcome.answerBytes > 0) {
            return headline + tr("The altimeter's answer was cut short.") + QLatin1Char(' ') + check;
        }
        return headline + inPlainWords(failedCall(outcome, LinkTrouble::Exchange::UploadCheck));
    }
    case Kind::Cancelled:
        return upload ? tr("The upload was cancelled, and the altimeter's port is closed. The altimeter may hold "
                           "the new settings, its old ones, or part of a frame.") +
                            QLatin1Char('\n') +
                            tr("Press Upload to send your settings again: it opens the port afresh. Your settings "
                               "stay on screen.")
                      : tr("The test tone was cancelled, and the altimeter's port is closed. The next Test or Upload "
                           "opens it afresh.");
    case Kind::Unplugged:
        return (upload ? tr("Nothing was uploaded: the altimeter is unplugged.")
                       : tr("No test tone was sent: the altimeter is unplugged.")) +
               QLatin1Char('\n') +
               (upload ? tr("Plug it in again, then press Upload; your settings stay on screen.")
                       : tr("Plug it in again, then press Test."));
    case Kind::NotAnswering:
        return (upload ? tr("Nothing was uploaded: the altimeter did not answer when its port was opened again.")
                       : tr("No test tone was sent: the altimeter did not answer when its port was opened again.")) +
               QLatin1Char('\n') +
               tr("Check that it is switched on and plugged in, then press %1 again.")
                   .arg(upload ? tr("Upload") : tr("Test"));
    case Kind::OtherAltimeter:
        return (upload ? tr("Nothing was uploaded: the altimeter plugged in is another one, serial number %1.")
                       : tr("No test tone was sent: the altimeter plugged in is another one, serial number %1."))
                   .arg(outcome.otherSerialNumber) +
               QLatin1Char('\n') +
               tr("Plug in the altimeter this page shows, or go back and press Connect to read the one plugged in.");
    case Kind::NotKept: {
        QStringList lines{tr("The altimeter did not keep the settings.")};
        if (outcome.wrongMac) {
            lines.first() += QLatin1Char(' ') + tr("Its answer failed the authenticity check.");
        }
        if (outcome.sent && outcome.held) {
            // Alarms matched by what they are, as the review words them: an order the altimeter kept otherwise
            // names no alarm the user never touched. Altitudes in the units the page shows, so the user finds them.
            const QStringList differences =
                headerDifferences(outcome) +
                ChangeWording::describe(SettingsChanges::between(*outcome.sent, *outcome.held),
                                        outcome.sent->metricUnits);
            if (!differences.isEmpty()) {
                lines.append(tr("What the altimeter holds differs from what was sent:"));
            }
            lines.append(differences.mid(0, differencesShown));
            const qsizetype more = differences.size() - differencesShown;
            if (more == 1) {
                lines.append(tr("and 1 more difference"));
            } else if (more > 1) {
                lines.append(tr("and %1 more differences").arg(more));
            }
        }
        lines.append(tr("Your settings are still on screen: press Upload to try again."));
        return lines.join(QLatin1Char('\n'));
    }
    }
    return {};
}

QString UploadStatus::detailsOf(const UploadOutcome &outcome, Command command)
{
    using Kind = UploadOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Failed:
        return failedCall(outcome,
                          command == Command::Upload ? LinkTrouble::Exchange::Upload : LinkTrouble::Exchange::Test)
            .details;
    case Kind::Unconfirmed:
        if (outcome.message.isEmpty()) {
            return onPort(outcome) + tr("no answer to the settings request after the upload.");
        }
        if (outcome.answerBytes > 0) {
            return onPort(outcome) + outcome.message;
        }
        return failedCall(outcome, LinkTrouble::Exchange::UploadCheck).details;
    case Kind::NotKept:
        if (outcome.wrongMac) {
            return onPort(outcome) + tr("The answer's MAC does not match the device key (CORVANE_DEVICE_KEY, or the "
                                        "built-in key when it is not set).");
        }
        break;
    case Kind::NotConnected:
    case Kind::Sent:
    case Kind::Confirmed:
    case Kind::Cancelled:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
        break;
    }
    return {};
}
