/*
 * Turns the outcome of an upload or a test into translated text: describe() gives the sentences
 * read first, detailsOf() the technical account behind them. Both switch on the outcome's kind and
 * keep no state. When a library call ended the command, both build the same failure through
 * failedCall() and let LinkTrouble explain it, one taking its two sentences and the other its
 * details. The tests inside their Unconfirmed cases therefore have to stay in step, or the details
 * would account for something other than what the sentences say.
 */
#include "gui/link/outcomeWording.h"

#include "core/changeWording.h"
#include "core/settingsChanges.h"
#include "gui/link/linkTrouble.h"
#include "gui/link/portAccessRule.h"

#include <QStringList>

namespace {

// More would only scroll; the first ones tell the user what kind of trouble it is.
constexpr int differencesShown = 4;

// What no edit on the page changes, and so what no change line says: a difference here means the answer came from
// another altimeter, or one that counted a jump in between.
QStringList headerDifferences(const UploadOutcome &outcome)
{
    using Field = SettingsDifference::Field;
    // Precondition: sent and held are both set. They are dereferenced unchecked here, and
    // describe() tests them before it calls.
    const DeviceSettings &sent = *outcome.sent;
    const DeviceSettings &held = *outcome.held;
    QStringList lines;
    for (const SettingsDifference &difference : outcome.differences) {
        QString name;
        QString sentValue;
        QString heldValue;
        switch (difference.field) {
        case Field::SerialNumber:
            name = OutcomeWording::tr("Serial Number");
            sentValue = QString::number(sent.serialNumber);
            heldValue = QString::number(held.serialNumber);
            break;
        case Field::FirmwareId:
            name = OutcomeWording::tr("Firmware ID");
            // Upper-case hex, two digits a byte: the bytes 0x0a 0xff read 0AFF.
            sentValue = QString::fromLatin1(sent.firmwareId.toHex()).toUpper();
            heldValue = QString::fromLatin1(held.firmwareId.toHex()).toUpper();
            break;
        case Field::JumpCount:
            name = OutcomeWording::tr("Jump Count");
            sentValue = QString::number(sent.jumpCount);
            heldValue = QString::number(held.jumpCount);
            break;
        case Field::MetricUnits:
        case Field::ClimbBeeps:
        case Field::HardDeckSpeed:
        case Field::Alarm:
            // Goes on with the next difference of the for loop rather than just leaving the
            // switch, so no line with an empty name and empty values is appended. describe()
            // leaves these fields to ChangeWording.
            continue;
        }
        lines.append(OutcomeWording::tr("%1: sent %2; the altimeter holds %3").arg(name, sentValue, heldValue));
    }
    return lines;
}

// The library call that ended the command, in the connect error dialog's words for the same errors: permission,
// busy, unplugged.
LinkTrouble failedCall(const UploadOutcome &outcome, LinkTrouble::Exchange exchange)
{
    // The kind LibraryError makes LinkTrouble go by the error code: EBUSY, for example, comes out
    // as a port that another program is using.
    ConnectFailure failure{ConnectFailure::Kind::LibraryError, outcome.portName, outcome.message, outcome.code};
    // Some codes do not tell a pulled cable by themselves: with EIO, this flag is what turns a
    // failed port into an unplugged altimeter.
    failure.portGone = outcome.portGone;
    return LinkTrouble::ofFailedCall(failure, exchange, PortAccess::ofThisComputer());
}

// Leaves the details out; detailsOf() hands those over.
QString inPlainWords(const LinkTrouble &trouble)
{
    return trouble.happened + QLatin1Char(' ') + trouble.toDo;
}

// Empty when the outcome names no port, so that callers can put it before their text without a
// check.
QString onPort(const UploadOutcome &outcome)
{
    return outcome.portName.isEmpty() ? QString() : OutcomeWording::tr("Port %1: ").arg(outcome.portName);
}

} // namespace

QString OutcomeWording::describe(const UploadOutcome &outcome, Command command)
{
    using Kind = UploadOutcome::Kind;
    const bool upload = command == Command::Upload;
    switch (outcome.kind) {
    case Kind::NotConnected:
        return upload ? tr("Nothing was uploaded: no altimeter is connected. Go back and press Connect.")
                      : tr("No test tone was sent: no altimeter is connected. Go back and press Connect.");
    case Kind::Failed:
        // The parentheses are needed: + binds tighter than ?:, so without them the newline and the
        // advice would join only the test's sentence, and a failed upload would lose both.
        return (upload ? tr("The upload failed.") : tr("The test tone could not be sent.")) + QLatin1Char('\n') +
               inPlainWords(failedCall(outcome, upload ? LinkTrouble::Exchange::Upload : LinkTrouble::Exchange::Test));
    case Kind::Sent:
        return upload ? tr("The upload was sent.") : tr("Test tone sent to the altimeter.");
    // This kind, Unconfirmed and NotKept are worded for an upload whatever the command is.
    case Kind::Confirmed:
        return tr("Upload checked: the settings are on the altimeter.");
    case Kind::Unconfirmed: {
        const QString check = tr("To check what it holds, press Read the Altimeter Again.");
        // Without a message there is no library error to explain, only silence. This is tested
        // before the byte count, in the same order as in detailsOf().
        if (outcome.message.isEmpty()) {
            return tr("The upload was sent, but the altimeter did not answer, so it is not confirmed.") +
                   QLatin1Char('\n') + check;
        }
        const QString headline = tr("The upload was sent, but it is not confirmed.") + QLatin1Char('\n');
        // An answer that began but did not come whole: 12 bytes, say, end here, while 0 bytes go
        // on to the failed call below.
        if (outcome.answerBytes > 0) {
            return headline + tr("The altimeter's answer was cut short.") + QLatin1Char(' ') + check;
        }
        // UploadCheck and not Upload, since the settings are already out: for a busy port the
        // advice is then to connect and see what the altimeter holds, not to upload again.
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
    case Kind::InUse: {
        const ConnectFailure failure{ConnectFailure::Kind::InUse, outcome.portName, {}, 0};
        return (upload ? tr("Nothing was uploaded.") : tr("No test tone was sent.")) + QLatin1Char('\n') +
               inPlainWords(LinkTrouble::ofFailedCall(
                   failure, upload ? LinkTrouble::Exchange::Upload : LinkTrouble::Exchange::Test,
                   PortAccess::ofThisComputer()));
    }
    case Kind::OtherAltimeter:
        // The choice is made first and arg() fills the chosen sentence, so both must keep the %1
        // for the serial number.
        return (upload ? tr("Nothing was uploaded: the altimeter plugged in is another one, serial number %1.")
                       : tr("No test tone was sent: the altimeter plugged in is another one, serial number %1."))
                   .arg(outcome.otherSerialNumber) +
               QLatin1Char('\n') +
               tr("Plug in the altimeter this page shows, or go back and press Connect to read the one plugged in.");
    case Kind::NotKept: {
        QStringList lines{tr("The altimeter did not keep the settings.")};
        if (outcome.wrongMac) {
            // Extends the headline instead of adding a line; the list holds just that one entry at
            // this point.
            lines.first() += QLatin1Char(' ') + tr("Its answer failed the authenticity check.");
        }
        // With either copy missing there is nothing to compare, and the text goes straight on to
        // the closing advice.
        if (outcome.sent && outcome.held) {
            // Alarms matched by what they are, as the review words them: an order the altimeter kept otherwise
            // names no alarm the user never touched. Altitudes in the units the page shows, so the user finds them.
            const QStringList differences =
                headerDifferences(outcome) +
                ChangeWording::describe(SettingsChanges::between(*outcome.sent, *outcome.held),
                                        outcome.sent->metricUnits);
            // The two copies may show no difference that gets a line; the heading would then
            // announce an empty list.
            if (!differences.isEmpty()) {
                lines.append(tr("What the altimeter holds differs from what was sent:"));
            }
            // mid() takes what there is, so two differences give two lines. The header lines stand
            // first in the list and are thus the last to be cut.
            lines.append(differences.mid(0, differencesShown));
            // With 6 differences, 4 are shown and this is 2. With 4 it is 0 and with 1 it is -3,
            // and no closing count is added.
            const qsizetype more = differences.size() - differencesShown;
            if (more > 0) {
                // The count goes in as tr()'s third argument so that the translation can choose
                // the plural form; %n is replaced by the number.
                lines.append(tr("and %n more differences", nullptr, static_cast<int>(more)));
            }
        }
        lines.append(tr("Your settings are still on screen: press Upload to try again."));
        return lines.join(QLatin1Char('\n'));
    }
    }
    // Reached only by a value that no case names. As there is no default label, a compiler that
    // warns of unhandled enumerators can point out a kind added later.
    return {};
}

QString OutcomeWording::detailsOf(const UploadOutcome &outcome, Command command)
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
            // The message goes out as it stands, without the error code, because a cut-short
            // answer is not passed through failedCall().
            return onPort(outcome) + outcome.message;
        }
        return failedCall(outcome, LinkTrouble::Exchange::UploadCheck).details;
    case Kind::NotKept:
        if (outcome.wrongMac) {
            return onPort(outcome) + tr("The answer's MAC does not match the device key (CORVANE_DEVICE_KEY, or the "
                                        "built-in key when it is not set).");
        }
        // Without a failed authenticity check there is no account to add: describe() already lists
        // the values that differ.
        break;
    case Kind::NotConnected:
    case Kind::Sent:
    case Kind::Confirmed:
    case Kind::Cancelled:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
    case Kind::InUse:
        break;
    }
    return {};
}
