/*
 * Reduces failures on the altimeter's port to one Cause and words it for the user. ofConnect()
 * takes the smallest cause among its failures, ofFailedCall() the cause of its single one;
 * explain() then picks the two sentences by that cause and by what the user was doing. The details
 * are built apart from this, from the failures themselves, so they also name errors that lost to
 * the chosen cause. Nothing is kept between calls. A new cause needs a place in the enum, a way
 * out of causeOf() and its words in explain().
 */
#include "linkTrouble.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace {

// Gives these free functions the translation context of the class. The string must stay equal to
// the name in Q_DECLARE_TR_FUNCTIONS, or the texts would be looked up in another context than the
// class's own.
QString tr(const char *text)
{
    return QCoreApplication::translate("LinkTrouble", text);
}

// The causes a user can tell apart, the most telling first: when a Connect met several, the first of them is what
// the user hears of. A missing library or a refused port stops every attempt until the user acts; an altimeter
// that answered wrongly says more than one that did not answer at all.
enum class Cause
{
    // The position is the rank, because ofConnect() compares the values with std::min: NoAnswer
    // and NoAccess met in one Connect give NoAccess. Moving an entry changes what the user is
    // told.
    LibraryMissing,
    NoAccess,
    PortBusy,
    WrongKey,
    Unplugged,
    NoAnswer,
    ShortAnswer,
    PortFailed,
    ListingFailed,
    // Must stay last: ofConnect() starts from it, and any failure has to rank before it. causeOf()
    // never returns it.
    NoAltimeter,
};

Cause causeOf(const ConnectFailure &failure)
{
    switch (failure.kind) {
    case ConnectFailure::Kind::LibraryNotLoaded:
        return Cause::LibraryMissing;
    case ConnectFailure::Kind::WrongMac:
        return Cause::WrongKey;
    case ConnectFailure::Kind::ReplyTooShort:
        // No bytes at all is silence; even one byte means that the altimeter began to answer.
        return failure.replyBytes == 0 ? Cause::NoAnswer : Cause::ShortAnswer;
    case ConnectFailure::Kind::LibraryError:
        // A library error is told apart by its code below.
        break;
    }
    // The code is compared with the system's errno values, and before portGone is looked at: a
    // port that was refused with EACCES and has since left the list is still NoAccess.
    switch (failure.code) {
    case EACCES:
    case EPERM:
        return Cause::NoAccess;
    case EBUSY:
        return Cause::PortBusy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        // What a port whose USB cable was pulled answers; EIO only counts when the port left the listing.
        return Cause::Unplugged;
    default:
        break;
    }
    // Catches the codes that the switch does not settle. EIO with the port gone is Unplugged; EIO
    // with the port still listed goes on to PortFailed.
    if (failure.portGone) {
        return Cause::Unplugged;
    }
    // An error that names no port cannot be put down to one, so it counts as a failure to list
    // them.
    return failure.portName.isEmpty() ? Cause::ListingFailed : Cause::PortFailed;
}

// Makes the path fit to paste into a shell command as one word. A path of plain characters is
// returned unchanged, which keeps the usual advice easy to read.
QString shellQuoted(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:=@%-]+$"));
    if (plain.match(path).hasMatch()) {
        return path;
    }
    QString quoted = path;
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: /src/it's here becomes '/src/it'\''s here'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The step that tries again once the port is back: a new Connect, from the alarm page by way of Back.
QString connectAgain(LinkTrouble::Exchange exchange)
{
    // A lower-case fragment without a full stop, because accessAdvice() sets it in the middle of
    // its sentences.
    return exchange == LinkTrouble::Exchange::Connect ? tr("press Connect") : tr("go back and press Connect");
}

QString accessAdvice(const PortAccess &access, LinkTrouble::Exchange exchange)
{
#ifdef Q_OS_LINUX
    const QString dialout = tr("Or add yourself to the \"dialout\" group, then log out and back in:\n"
                               "    sudo usermod -aG dialout $USER");
    if (access.ruleInstalled) {
        // The rule is there, so the port was plugged in before it was, or the login predates it.
        return tr("Unplug the altimeter and plug it in again, then %1; if that does not help, log out and back in. "
                  "%2")
            .arg(connectAgain(exchange), dialout);
    }
    // The commands copy the rule from the source tree, so they are offered only when its file was
    // found there.
    if (!access.ruleSource.isEmpty()) {
        // arg() gets its three texts in one call and fills them in one pass. Chained calls would
        // search the inserted path too, and a path with %3 in it would then swallow the text meant
        // for the real %3.
        return tr("Install the altimeter's access rule with these commands, then unplug the altimeter, plug it in "
                  "again and %1:\n    sudo install -m 644 %2 /etc/udev/rules.d/\n"
                  "    sudo udevadm control --reload-rules\n%3")
            .arg(connectAgain(exchange), shellQuoted(access.ruleSource), dialout);
    }
    return tr("Install the corvane-classic package, which gives you the altimeter's port, then unplug the altimeter, "
              "plug it in again and %1. %2")
        .arg(connectAgain(exchange), dialout);
#else
    Q_UNUSED(access)
    Q_UNUSED(exchange)
    return tr("Ask your administrator for access to the altimeter's port.");
#endif
}

// Returns the two sentences with the details left empty; both callers fill those in afterwards.
// Causes that come from the altimeter's reply name only Connect in their advice, since
// outcomeWording.cpp hands over no failure of those kinds.
LinkTrouble explain(Cause cause, LinkTrouble::Exchange exchange, const PortAccess &access)
{
    using Exchange = LinkTrouble::Exchange;
    switch (cause) {
    case Cause::LibraryMissing:
        return {tr("Corvane Classic could not load libserialport, the library it reaches the altimeter through."),
                tr("Install it, then press Connect again:\n    sudo apt install libserialport0"),
                {}};
    case Cause::NoAccess:
        return {tr("This computer does not let you use the altimeter's port."), accessAdvice(access, exchange), {}};
    case Cause::PortBusy: {
        QString retry;
        switch (exchange) {
        case Exchange::Connect:
            retry = tr("press Connect again");
            break;
        case Exchange::Upload:
            retry = tr("press Upload again");
            break;
        case Exchange::Test:
            retry = tr("press Test again");
            break;
        case Exchange::UploadCheck:
            // The upload is already out at this point, so the retry is a new Connect, which reads
            // the altimeter, and not another Upload.
            retry = tr("go back and press Connect to see what the altimeter holds");
            break;
        }
        return {tr("Another program is using the altimeter's port."),
                tr("Close that program (a serial terminal, for example), then %1.").arg(retry),
                {}};
    }
    case Cause::Unplugged:
        switch (exchange) {
        case Exchange::Connect:
            return {tr("The altimeter was unplugged while Corvane Classic was connecting to it."),
                    tr("Plug it in again, then press Connect."),
                    {}};
        case Exchange::Upload:
            // Saving comes first in the advice because the way back leads through a Connect, after
            // which the alarm page shows what the altimeter holds instead of the settings on
            // screen.
            return {tr("The altimeter was unplugged."),
                    tr("Save the settings on screen from the menu at the top right, plug the altimeter in again, "
                       "then go back and press Connect."),
                    {}};
        case Exchange::Test:
            return {tr("The altimeter was unplugged."), tr("Plug it in again, then go back and press Connect."), {}};
        case Exchange::UploadCheck:
            return {tr("The altimeter was unplugged before it confirmed the upload."),
                    tr("Plug it in again, then go back and press Connect: the alarm page then shows what the "
                       "altimeter holds."),
                    {}};
        }
        // Each exchange returns above; only a value outside the enum gets here and falls to the
        // general text at the end.
        break;
    case Cause::WrongKey:
        return {tr("The altimeter answered, but its answer failed the authenticity check."),
                tr("Press Connect again. If it fails again, the altimeter and Corvane Classic use different device "
                   "keys: contact Corvane support."),
                {}};
    case Cause::NoAnswer:
        return {tr("The altimeter did not answer."),
                tr("Check that it is switched on and plugged in, then press Connect again."),
                {}};
    case Cause::ShortAnswer:
        return {tr("The altimeter's answer was cut short."),
                tr("Check that it is switched on and plugged in, then press Connect again."),
                {}};
    case Cause::PortFailed:
        switch (exchange) {
        case Exchange::Connect:
            return {tr("Corvane Classic could not talk to the altimeter through its port."),
                    tr("Switch the altimeter off and on, then press Connect again."),
                    {}};
        case Exchange::Upload:
            return {tr("The altimeter's port did not take the settings."), tr("Press Upload to try again."), {}};
        case Exchange::Test:
            return {tr("The altimeter's port did not take the test command."), tr("Press Test to try again."), {}};
        case Exchange::UploadCheck:
            return {tr("The altimeter's port failed while Corvane Classic checked the upload."),
                    tr("To check, go back and press Connect: the alarm page then shows what the altimeter holds."),
                    {}};
        }
        break;
    case Cause::ListingFailed:
        return {
            tr("Corvane Classic could not look through this computer's serial ports."), tr("Press Connect again."), {}};
    case Cause::NoAltimeter:
        break;
    }
    return {tr("Corvane Classic found no altimeter."),
            tr("Check that it is switched on and plugged in by its USB cable, then press Connect again."),
            {}};
}

QString withCode(const ConnectFailure &failure)
{
    const QString message = failure.message.isEmpty() ? tr("unknown error") : failure.message;
    // A code of 0 means there is none to show. Otherwise the number follows the message, as in
    // "Permission denied (error 13)"; an empty message with code 5 gives "unknown error (error
    // 5)".
    return failure.code == 0 ? message : tr("%1 (error %2)").arg(message).arg(failure.code);
}

// The failure as the library and the link told it.
QString technicalAccount(const ConnectFailure &failure)
{
    const QString where = failure.portName.isEmpty() ? QString() : tr("Port %1: ").arg(failure.portName);
    switch (failure.kind) {
    case ConnectFailure::Kind::LibraryNotLoaded:
        // The port is left out here, since a library that did not load has reached none. Without a
        // message a sentence of our own takes its place, and no code is added to it.
        return (failure.message.isEmpty() ? tr("The serial library libserialport could not be loaded.")
                                          : withCode(failure)) +
               QLatin1Char('\n') +
               tr("LIBSERIALPORT_PATH, or --serial-library on the command line, names the library's file or its "
                  "folder; unset, the installed libserialport0 is used.");
    case ConnectFailure::Kind::WrongMac:
        return where + tr("The reply's MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key "
                          "when it is not set).");
    case ConnectFailure::Kind::ReplyTooShort:
        return where + withCode(failure);
    case ConnectFailure::Kind::LibraryError:
        break;
    }
    QString text = where + withCode(failure);
    // Tells why an error such as EIO was explained as an unplugged altimeter.
    if (failure.portGone) {
        text += QLatin1Char('\n') + tr("The port was no longer listed afterwards.");
    }
    return text;
}

QString accessAccount(const PortAccess &access)
{
#ifdef Q_OS_LINUX
    return access.ruleInstalled ? tr("The udev rule %1 is installed.").arg(PortAccessRule::fileName())
                                : tr("The udev rule %1 is not installed.").arg(PortAccessRule::fileName());
#else
    Q_UNUSED(access)
    return {};
#endif
}

// Each port with its USB manufacturer, or that there were none.
QString portsAccount(const QList<SeenPort> &ports)
{
    if (ports.isEmpty()) {
        return tr("No serial port was found.");
    }
    // Decides the heading only: without a candidate, it says at once that none of the ports below
    // is the altimeter.
    const bool anyCandidate =
        std::any_of(ports.cbegin(), ports.cend(), [](const SeenPort &port) { return port.candidate; });
    QStringList lines{anyCandidate ? tr("Serial ports found:")
                                   : tr("None of the serial ports found is the altimeter:")};
    QStringList otherPorts;
    for (const SeenPort &port : ports) {
        // The manufacturer is optional and is dereferenced only inside this branch. A port without
        // one is gathered for the shared line, even if it is a candidate.
        if (port.manufacturer) {
            lines.append(port.candidate
                             ? tr("    %1: USB manufacturer \"%2\", the altimeter's").arg(port.name, *port.manufacturer)
                             : tr("    %1: USB manufacturer \"%2\"").arg(port.name, *port.manufacturer));
        } else {
            otherPorts.append(port.name);
        }
    }
    if (!otherPorts.isEmpty()) {
        // A desktop can list dozens of built-in ports; one line keeps them from burying the rest.
        lines.append(tr("    %1: no USB manufacturer").arg(otherPorts.join(QStringLiteral(", "))));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

LinkTrouble LinkTrouble::ofConnect(const QList<ConnectFailure> &failures,
                                   const std::optional<QList<SeenPort>> &portsSeen, const PortAccess &access)
{
    // Stays as it is when the list of failures is empty: nothing went wrong, but no altimeter was
    // found either.
    Cause cause = Cause::NoAltimeter;
    QStringList details;
    for (const ConnectFailure &failure : failures) {
        cause = std::min(cause, causeOf(failure));
        const QString account = technicalAccount(failure);
        // Several attempts can fail in the same way; the same account is listed once, at its first
        // place.
        if (!details.contains(account)) {
            details.append(account);
        }
    }
    // Asks for the chosen cause, not for each failure: a refused port that lost to a missing
    // library adds no word about the rule.
    if (cause == Cause::NoAccess) {
        details.append(accessAccount(access));
    }
    // No value means that there is no listing to tell of, and nothing is added. An empty list is a
    // finding of its own and gives "No serial port was found."
    if (portsSeen) {
        details.append(portsAccount(*portsSeen));
    }
    LinkTrouble trouble = explain(cause, Exchange::Connect, access);
    trouble.details = details.join(QLatin1Char('\n'));
    return trouble;
}

// Handles one failure, so there is nothing to rank and no port list to add; the exchange decides
// which button the advice names.
LinkTrouble LinkTrouble::ofFailedCall(const ConnectFailure &failure, Exchange exchange, const PortAccess &access)
{
    const Cause cause = causeOf(failure);
    LinkTrouble trouble = explain(cause, exchange, access);
    trouble.details = technicalAccount(failure);
    if (cause == Cause::NoAccess) {
        trouble.details += QLatin1Char('\n') + accessAccount(access);
    }
    return trouble;
}
