/*
 * Turns what went wrong on the link into text for the user: a plain summary, the next step to
 * take, and technical details. causeOf reduces a failure to one Cause, explain picks the wording
 * from that Cause and the exchange that failed, and technicalAccount puts the library's message,
 * code and port into the details. A Connect can bring several failures, so ofConnect chooses the
 * strongest Cause by enum order and still accounts for the others in the details. ofFailedCall
 * gets a single failure and needs no such choice. No state passes from one call to the next.
 */
#include "gui/link/linkTrouble.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace {

// The causes a user can tell apart, the most telling first: when a Connect met several, the first of them is what
// the user hears of. A missing library or a refused port stops every attempt until the user acts; an altimeter
// that answered wrongly says more than one that did not answer at all.
enum class Cause
{
    // The order of the enumerators is behaviour: ofConnect compares them with <, so a smaller
    // value wins. Moving one, or adding one in the wrong place, changes what the user is told when
    // a Connect met several failures.
    LibraryMissing,
    NoAccess,
    InUse,
    PortBusy,
    WrongKey,
    Unplugged,
    NoAnswer,
    ShortAnswer,
    PortFailed,
    ListingFailed,
    // Must stay last. ofConnect starts from it, so any cause found in a failure replaces it, and
    // it remains only when there were no failures.
    NoAltimeter,
};

// The kind decides where it can; only LibraryError goes on to the error code, then to portGone,
// then to whether a port is named. NoAltimeter is never returned, because a failure always says
// more than that.
Cause causeOf(const ConnectFailure &failure)
{
    switch (failure.kind) {
    case ConnectFailure::Kind::LibraryNotLoaded:
        return Cause::LibraryMissing;
    case ConnectFailure::Kind::WrongMac:
        return Cause::WrongKey;
    case ConnectFailure::Kind::ReplyTooShort:
        // Zero bytes means silence, while a reply of, say, 20 bytes that was still too short means
        // the altimeter is there but was interrupted.
        return failure.replyBytes == 0 ? Cause::NoAnswer : Cause::ShortAnswer;
    case ConnectFailure::Kind::InUse:
        return Cause::InUse;
    case ConnectFailure::Kind::LibraryError:
        break;
    }
    // The codes are compared with errno values. They are checked before portGone, so an EACCES on
    // a port that has since left the listing is still reported as NoAccess.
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
    // Reached by codes that settle nothing alone. EIO with portGone set becomes Unplugged; the
    // same EIO on a named port that is still listed becomes PortFailed.
    if (failure.portGone) {
        return Cause::Unplugged;
    }
    // Without a port name the failure belongs to no single port, so it counts as a failure of the
    // listing. An exception that LinkRunner catches during a Connect arrives with an empty name
    // and code 0, and so ends here too unless portGone is set.
    return failure.portName.isEmpty() ? Cause::ListingFailed : Cause::PortFailed;
}

// Makes a path fit to paste into the shell command that accessAdvice shows. A path of ordinary
// characters stays unquoted and readable; /opt/my rules/a.rules becomes '/opt/my rules/a.rules'.
// An empty path does not match the pattern either and comes back as two quotes.
QString shellQuoted(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:=@%-]+$"));
    if (plain.match(path).hasMatch()) {
        return path;
    }
    QString quoted = path;
    // Nothing can be escaped inside single quotes, so each apostrophe closes the quoted part, adds
    // an escaped apostrophe and opens a new part: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The step that tries again once the port is back: a new Connect, from the alarm page by way of Back.
QString connectAgain(LinkTrouble::Exchange exchange)
{
    return exchange == LinkTrouble::Exchange::Connect ? LinkTrouble::tr("press Connect")
                                                      : LinkTrouble::tr("go back and press Connect");
}

// On Linux the advice depends on how far the udev rule has got: installed, at hand as a file to
// install, or neither. The dialout group is offered as the alternative in all three cases.
QString accessAdvice(const PortAccess &access, LinkTrouble::Exchange exchange)
{
#ifdef Q_OS_LINUX
    // The user's shell expands $USER before sudo runs, so the command names the login user and not
    // root.
    const QString dialout = LinkTrouble::tr("Or add yourself to the \"dialout\" group, then log out and back in:\n"
                                            "    sudo usermod -aG dialout $USER");
    if (access.ruleInstalled) {
        // The rule is there, so the port was plugged in before it was, or the login predates it.
        return LinkTrouble::tr(
                   "Unplug the altimeter and plug it in again, then %1; if that does not help, log out and back in. "
                   "%2")
            .arg(connectAgain(exchange), dialout);
    }
    if (!access.ruleSource.isEmpty()) {
        // The three texts go into one arg call, which fills all the places in a single pass. With
        // chained calls, a percent sign followed by a digit in the path could be taken for a place
        // still to be filled.
        return LinkTrouble::tr(
                   "Install the altimeter's access rule with these commands, then unplug the altimeter, plug it in "
                   "again and %1:\n    sudo install -m 644 %2 /etc/udev/rules.d/\n"
                   "    sudo udevadm control --reload-rules\n%3")
            .arg(connectAgain(exchange), shellQuoted(access.ruleSource), dialout);
    }
    return LinkTrouble::tr(
               "Install the corvane-classic package, which gives you the altimeter's port, then unplug the altimeter, "
               "plug it in again and %1. %2")
        .arg(connectAgain(exchange), dialout);
#else
    Q_UNUSED(access)
    Q_UNUSED(exchange)
    return LinkTrouble::tr("Ask your administrator for access to the altimeter's port.");
#endif
}

// The button that tries again once the port is free.
QString retryOnceFree(LinkTrouble::Exchange exchange)
{
    switch (exchange) {
    case LinkTrouble::Exchange::Connect:
        return LinkTrouble::tr("press Connect again");
    case LinkTrouble::Exchange::Upload:
        return LinkTrouble::tr("press Upload again");
    case LinkTrouble::Exchange::Test:
        return LinkTrouble::tr("press Test again");
    case LinkTrouble::Exchange::UploadCheck:
        break;
    }
    // After an unconfirmed upload there is no button for repeating just the check here, so the
    // step is a Connect, which reads the altimeter.
    return LinkTrouble::tr("go back and press Connect to see what the altimeter holds");
}

// access matters only for NoAccess and portName only for InUse; the other causes ignore them. The
// last member of the result stays empty here, and ofConnect or ofFailedCall fills it as details.
LinkTrouble explain(Cause cause, LinkTrouble::Exchange exchange, const PortAccess &access, const QString &portName)
{
    using Exchange = LinkTrouble::Exchange;
    switch (cause) {
    case Cause::InUse:
        return {LinkTrouble::tr("The altimeter on %1 is in use by another program.").arg(portName),
                LinkTrouble::tr("Close that program (another Corvane Classic, or a script running corvane-classic), "
                                "then %1.")
                    .arg(retryOnceFree(exchange)),
                {}};
    case Cause::LibraryMissing:
        return {LinkTrouble::tr(
                    "Corvane Classic could not load libserialport, the library it reaches the altimeter through."),
                LinkTrouble::tr("Install it, then press Connect again:\n    sudo apt install libserialport0"),
                {}};
    case Cause::NoAccess:
        return {LinkTrouble::tr("This computer does not let you use the altimeter's port."),
                accessAdvice(access, exchange),
                {}};
    case Cause::PortBusy: {
        QString retry;
        switch (exchange) {
        case Exchange::Connect:
            retry = LinkTrouble::tr("press Connect again");
            break;
        case Exchange::Upload:
            retry = LinkTrouble::tr("press Upload again");
            break;
        case Exchange::Test:
            retry = LinkTrouble::tr("press Test again");
            break;
        case Exchange::UploadCheck:
            retry = LinkTrouble::tr("go back and press Connect to see what the altimeter holds");
            break;
        }
        return {LinkTrouble::tr("Another program is using the altimeter's port."),
                LinkTrouble::tr("Close that program (a serial terminal, for example), then %1.").arg(retry),
                {}};
    }
    case Cause::Unplugged:
        switch (exchange) {
        case Exchange::Connect:
            return {LinkTrouble::tr("The altimeter was unplugged while Corvane Classic was connecting to it."),
                    LinkTrouble::tr("Plug it in again, then press Connect."),
                    {}};
        case Exchange::Upload:
            return {LinkTrouble::tr("The altimeter was unplugged."),
                    LinkTrouble::tr("Plug it in again, then press Upload: the port is opened afresh. Your settings "
                                    "stay on screen."),
                    {}};
        case Exchange::Test:
            return {LinkTrouble::tr("The altimeter was unplugged."),
                    LinkTrouble::tr("Plug it in again, then press Test: the port is opened afresh."),
                    {}};
        case Exchange::UploadCheck:
            return {LinkTrouble::tr("The altimeter was unplugged before it confirmed the upload."),
                    LinkTrouble::tr("Plug it in again, then press Upload to send your settings again and check them."),
                    {}};
        }
        // Each of the four exchanges above has returned, so this is reached only by a value
        // outside them, which then gets the general text at the end. The same holds for PortFailed
        // below.
        break;
    case Cause::WrongKey:
        return {LinkTrouble::tr("The altimeter answered, but its answer failed the authenticity check."),
                LinkTrouble::tr(
                    "Press Connect again. If it fails again, the altimeter and Corvane Classic use different device "
                    "keys: contact Corvane support."),
                {}};
    case Cause::NoAnswer:
        return {LinkTrouble::tr("The altimeter did not answer."),
                LinkTrouble::tr("Check that it is switched on and plugged in, then press Connect again."),
                {}};
    case Cause::ShortAnswer:
        return {LinkTrouble::tr("The altimeter's answer was cut short."),
                LinkTrouble::tr("Check that it is switched on and plugged in, then press Connect again."),
                {}};
    case Cause::PortFailed:
        switch (exchange) {
        case Exchange::Connect:
            return {LinkTrouble::tr("Corvane Classic could not talk to the altimeter through its port."),
                    LinkTrouble::tr("Switch the altimeter off and on, then press Connect again."),
                    {}};
        case Exchange::Upload:
            return {LinkTrouble::tr("The altimeter's port did not take the settings."),
                    LinkTrouble::tr("Press Upload to try again."),
                    {}};
        case Exchange::Test:
            return {LinkTrouble::tr("The altimeter's port did not take the test command."),
                    LinkTrouble::tr("Press Test to try again."),
                    {}};
        case Exchange::UploadCheck:
            return {LinkTrouble::tr("The altimeter's port failed while Corvane Classic checked the upload."),
                    LinkTrouble::tr("To check what it holds, press Read the Altimeter Again."),
                    {}};
        }
        break;
    case Cause::ListingFailed:
        return {LinkTrouble::tr("Corvane Classic could not look through this computer's serial ports."),
                LinkTrouble::tr("Press Connect again."),
                {}};
    case Cause::NoAltimeter:
        break;
    }
    return {LinkTrouble::tr("Corvane Classic found no altimeter."),
            LinkTrouble::tr("Check that it is switched on and plugged in by its USB cable, then press Connect again."),
            {}};
}

// Code 0 stands for no code and is left out: a message "Busy" with code 16 reads "Busy (error
// 16)", with code 0 just "Busy".
QString withCode(const ConnectFailure &failure)
{
    const QString message = failure.message.isEmpty() ? LinkTrouble::tr("unknown error") : failure.message;
    return failure.code == 0 ? message : LinkTrouble::tr("%1 (error %2)").arg(message).arg(failure.code);
}

// The failure as the library and the link told it.
QString technicalAccount(const ConnectFailure &failure)
{
    const QString where = failure.portName.isEmpty() ? QString() : LinkTrouble::tr("Port %1: ").arg(failure.portName);
    switch (failure.kind) {
    // The port prefix is left out here, since a library that did not load concerns no particular
    // port. This also lets repeated load failures yield the same text, which ofConnect then lists
    // once.
    case ConnectFailure::Kind::LibraryNotLoaded:
        return (failure.message.isEmpty() ? LinkTrouble::tr("The serial library libserialport could not be loaded.")
                                          : withCode(failure)) +
               QLatin1Char('\n') +
               LinkTrouble::tr(
                   "LIBSERIALPORT_PATH, or --serial-library on the command line, names the library's file or its "
                   "folder; unset, the installed libserialport0 is used.");
    case ConnectFailure::Kind::WrongMac:
        return where +
               LinkTrouble::tr("The reply's MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key "
                               "when it is not set).");
    case ConnectFailure::Kind::ReplyTooShort:
    case ConnectFailure::Kind::InUse:
        return where + withCode(failure);
    case ConnectFailure::Kind::LibraryError:
        break;
    }
    QString text = where + withCode(failure);
    // Added whatever the code was, so the details show that the port had gone even where the code
    // alone chose the cause.
    if (failure.portGone) {
        text += QLatin1Char('\n') + LinkTrouble::tr("The port was no longer listed afterwards.");
    }
    return text;
}

QString accessAccount(const PortAccess &access)
{
#ifdef Q_OS_LINUX
    return access.ruleInstalled ? LinkTrouble::tr("The udev rule %1 is installed.").arg(PortAccessRule::fileName())
                                : LinkTrouble::tr("The udev rule %1 is not installed.").arg(PortAccessRule::fileName());
#else
    Q_UNUSED(access)
    return {};
#endif
}

// Each port with its USB manufacturer, or that there were none.
QString portsAccount(const QList<SeenPort> &ports)
{
    if (ports.isEmpty()) {
        return LinkTrouble::tr("No serial port was found.");
    }
    // Only the heading depends on this. The ports are listed either way, so a user whose altimeter
    // was not recognised can see what was found instead.
    const bool anyCandidate =
        std::any_of(ports.cbegin(), ports.cend(), [](const SeenPort &port) { return port.candidate; });
    QStringList lines{anyCandidate ? LinkTrouble::tr("Serial ports found:")
                                   : LinkTrouble::tr("None of the serial ports found is the altimeter:")};
    QStringList otherPorts;
    for (const SeenPort &port : ports) {
        if (port.manufacturer) {
            lines.append(port.candidate
                             ? LinkTrouble::tr("    %1: USB manufacturer \"%2\", the altimeter's")
                                   .arg(port.name, *port.manufacturer)
                             : LinkTrouble::tr("    %1: USB manufacturer \"%2\"").arg(port.name, *port.manufacturer));
        } else {
            // Ports without a manufacturer are gathered and named last, on one line: ttyS0 and
            // ttyS1 give "ttyS0, ttyS1: no USB manufacturer".
            otherPorts.append(port.name);
        }
    }
    if (!otherPorts.isEmpty()) {
        // A desktop can list dozens of built-in ports; one line keeps them from burying the rest.
        lines.append(LinkTrouble::tr("    %1: no USB manufacturer").arg(otherPorts.join(QStringLiteral(", "))));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

LinkTrouble LinkTrouble::ofConnect(const QList<ConnectFailure> &failures,
                                   const std::optional<QList<SeenPort>> &portsSeen, const PortAccess &access)
{
    Cause cause = Cause::NoAltimeter;
    QString causePort;
    QStringList details;
    for (const ConnectFailure &failure : failures) {
        // Strictly less, so among failures with the same cause the first keeps its port. With
        // NoAnswer on one port and then WrongKey on another, WrongKey and the second port are
        // taken.
        if (causeOf(failure) < cause) {
            cause = causeOf(failure);
            causePort = failure.portName;
        }
        const QString account = technicalAccount(failure);
        // Compares whole texts, port included: the same error on two named ports gives two
        // entries, an exact repeat only one.
        if (!details.contains(account)) {
            details.append(account);
        }
    }
    // Tests the winning cause. A refused port that lost to LibraryMissing keeps its own account
    // but adds no line about the rule.
    if (cause == Cause::NoAccess) {
        details.append(accessAccount(access));
    }
    // No list and an empty list differ: without a list nothing is said about ports, while an empty
    // one adds that no serial port was found.
    if (portsSeen) {
        details.append(portsAccount(*portsSeen));
    }
    LinkTrouble trouble = explain(cause, Exchange::Connect, access, causePort);
    trouble.details = details.join(QLatin1Char('\n'));
    return trouble;
}

// For a call other than a whole Connect: the one failure decides both the wording and the port,
// and no account of the ports found is added.
LinkTrouble LinkTrouble::ofFailedCall(const ConnectFailure &failure, Exchange exchange, const PortAccess &access)
{
    const Cause cause = causeOf(failure);
    LinkTrouble trouble = explain(cause, exchange, access, failure.portName);
    trouble.details = technicalAccount(failure);
    if (cause == Cause::NoAccess) {
        trouble.details += QLatin1Char('\n') + accessAccount(access);
    }
    return trouble;
}
