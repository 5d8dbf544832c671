/*
 * Turns the failures of a connection attempt, and the ports it listed, into the text of a message
 * box. The constructor collects one paragraph per distinct failure from describe() and puts the
 * paragraph from describePortsSeen() ahead of them. describeOne() chooses the wording by the kind
 * of failure first and, for library errors, by the errno value. The static functions build text
 * without needing a dialog.
 */
#include "connectErrorDialog.h"

#include "portAccessRule.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <cerrno>

namespace {

QString onPort(const ConnectFailure &failure)
{
    // The colon and space belong to the prefix, so callers can put it before any text; without a
    // port name nothing is left over.
    return failure.portName.isEmpty() ? QString() : ConnectErrorDialog::tr("Port %1: ").arg(failure.portName);
}

QString withCode(const ConnectFailure &failure)
{
    const QString message = failure.message.isEmpty() ? ConnectErrorDialog::tr("unknown error") : failure.message;
    // Code 0 means there is no number to show. "Access denied" with code 13 becomes "Access denied
    // (error 13)", and an empty message with code 5 becomes "unknown error (error 5)".
    return failure.code == 0 ? message : ConnectErrorDialog::tr("%1 (error %2)").arg(message).arg(failure.code);
}

QString permissionAdvice(bool accessRuleInstalled)
{
#ifdef Q_OS_LINUX
    // Starts in lower case because both texts below insert it: at the end of a sentence, or as the
    // second choice of the list.
    const QString dialout = ConnectErrorDialog::tr("add yourself to the \"dialout\" group, which owns the serial "
                                                   "ports, then log out and back in:\n"
                                                   "    sudo usermod -aG dialout $USER");
    if (accessRuleInstalled) {
        // The rule is there, so the port was plugged in before it was, or the user is not at the computer's seat.
        return ConnectErrorDialog::tr("You may not open this serial port, although the udev rule %1 that gives "
                                      "it to the user at the computer is installed. Unplug the altimeter and plug "
                                      "it in again. If that does not help, %2")
            .arg(PortAccessRule::fileName(), dialout);
    }
    return ConnectErrorDialog::tr("You may not open this serial port. Either:\n"
                                  "1. install the udev rule %1 that gives the altimeter's port to the user at the "
                                  "computer: install the corvane-classic package, or copy data/%1 from the source "
                                  "into /etc/udev/rules.d/; then unplug the altimeter and plug it in again; or\n"
                                  "2. %2")
        .arg(PortAccessRule::fileName(), dialout);
#else
    Q_UNUSED(accessRuleInstalled)
    return ConnectErrorDialog::tr("You may not open this serial port. Ask your administrator for access to it.");
#endif
}

QString describeOne(const ConnectFailure &failure, bool accessRuleInstalled)
{
    const QString where = onPort(failure);
    // The kinds that return here have their whole text; LibraryError goes on to the errno advice
    // below. There is no default label, so a kind added without a case would be handled like
    // LibraryError.
    switch (failure.kind) {
    case ConnectFailure::Kind::LibraryNotLoaded:
        // The link's message already says which files it tried.
        return (failure.message.isEmpty() ? ConnectErrorDialog::tr("The serial library libserialport could not be "
                                                                   "loaded.")
                                          : withCode(failure)) +
               QLatin1Char('\n') +
               ConnectErrorDialog::tr("Install it (on Debian: sudo apt install libserialport0), or set "
                                      "LIBSERIALPORT_PATH to the library file or its folder.");
    case ConnectFailure::Kind::ReplyTooShort:
        return ConnectErrorDialog::tr("%1The device answered too little to be an altimeter's settings: %2\n"
                                      "Check that the altimeter is switched on, then press Connect again.")
            .arg(where, withCode(failure));
    case ConnectFailure::Kind::WrongMac:
        return ConnectErrorDialog::tr("%1The device's answer failed the authenticity check, so it was not "
                                      "accepted. The altimeter and this tool may use different device keys "
                                      "(CORVANE_DEVICE_KEY).")
            .arg(where);
    case ConnectFailure::Kind::LibraryError:
        break;
    }
    QString text = where + withCode(failure);
    // The advice goes on a new line below the library's message. A code not listed here, 0
    // included, leaves that message standing alone.
    switch (failure.code) {
    case EACCES:
    case EPERM:
        text += QLatin1Char('\n') + permissionAdvice(accessRuleInstalled);
        break;
    case EBUSY:
        text += QLatin1Char('\n') + ConnectErrorDialog::tr("Another program holds this port. Close it (a serial "
                                                           "terminal, for example), then press Connect again.");
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: // what a Linux tty answers once its USB adapter has been pulled out
        text += QLatin1Char('\n') + ConnectErrorDialog::tr("The port has gone. Check that the altimeter is "
                                                           "plugged in, then press Connect again.");
        break;
    default:
        break;
    }
    return text;
}

} // namespace

// No value for the ports means no listing is known, so the box explains the failures alone.
ConnectErrorDialog::ConnectErrorDialog(const QList<ConnectFailure> &failures, QWidget *parent)
    : ConnectErrorDialog(failures, std::nullopt, parent)
{
}

ConnectErrorDialog::ConnectErrorDialog(const QList<ConnectFailure> &failures,
                                       const std::optional<QList<SeenPort>> &portsSeen, QWidget *parent)
    : QMessageBox(QMessageBox::Critical, tr("Error"), tr("Device not found or connection failed"), QMessageBox::Ok,
                  parent)
{
    setObjectName(QStringLiteral("connectErrorDialog"));
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::WindowModal);
    // A theme's check-mark icon on the only button adds nothing but noise.
    button(QMessageBox::Ok)->setIcon(QIcon());
    // QMessageBox gives its text label this object name internally. Should the lookup find
    // nothing, the heading merely stays in normal weight.
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        QFont heading = label->font();
        heading.setBold(true);
        label->setFont(heading);
    }

    QStringList causes = describe(failures);
    const QString seen = describePortsSeen(portsSeen);
    if (!seen.isEmpty()) {
        // Nothing was the altimeter, so what the user should check first leads.
        causes.prepend(seen);
    }
    // With no failures and nothing to say about the ports, the box keeps just its heading.
    if (!causes.isEmpty()) {
        // Must come before the lookup below: QMessageBox creates the informative label when it
        // first gets such a text.
        setInformativeText(causes.join(QStringLiteral("\n\n")));
        // Port names and library messages are not markup; the advice's command should be copyable.
        if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        // Wide enough that a library message with its paths does not wrap into a narrow column.
        if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
            // A spacer of no height in a new last row, spanning all columns, forces a minimum
            // width of 520 pixels.
            grid->addItem(new QSpacerItem(520, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
    }
}

QStringList ConnectErrorDialog::describe(const QList<ConnectFailure> &failures)
{
    // The rule is looked up on disk at each call, so one installed while the program runs changes
    // the next advice.
    return describe(failures, PortAccessRule::isInstalled());
}

QStringList ConnectErrorDialog::describe(const QList<ConnectFailure> &failures, bool accessRuleInstalled)
{
    QStringList causes;
    for (const ConnectFailure &failure : failures) {
        const QString cause = describeOne(failure, accessRuleInstalled);
        // Whole paragraphs are compared: the same library error on two named ports stays twice,
        // while repeats that name no port merge into one.
        if (!causes.contains(cause)) {
            causes.append(cause);
        }
    }
    return causes;
}

QString ConnectErrorDialog::describePortsSeen(const std::optional<QList<SeenPort>> &portsSeen)
{
    // No listing and an empty listing differ: the first says nothing, the second reports that no
    // port was found.
    if (!portsSeen) {
        return {};
    }
    const QString check = tr("Check first that the altimeter is plugged in and switched on, then press Connect again.");
    if (portsSeen->isEmpty()) {
        return tr("No serial port was found at all.") + QLatin1Char('\n') + check;
    }
    QStringList usbPorts;
    QStringList otherPorts;
    for (const SeenPort &port : *portsSeen) {
        // One candidate is enough to drop whatever was gathered so far, since the paragraph would
        // otherwise claim that no port was the altimeter.
        if (port.candidate) {
            return {};
        }
        if (port.manufacturer) {
            usbPorts.append(tr("    %1: USB manufacturer \"%2\"").arg(port.name, *port.manufacturer));
        } else {
            otherPorts.append(port.name);
        }
    }
    // For example, ttyACM0 with manufacturer "Maker" plus ttyS0 and ttyS1 without one give four
    // lines: this heading, one for ttyACM0, one for "ttyS0, ttyS1" together, and the check.
    QStringList lines{tr("None of the serial ports found is the altimeter:")};
    lines.append(usbPorts);
    if (!otherPorts.isEmpty()) {
        // A desktop can list dozens of built-in ports; one line keeps them from burying the rest.
        lines.append(tr("    %1: no USB manufacturer").arg(otherPorts.join(QStringLiteral(", "))));
    }
    lines.append(check);
    return lines.join(QLatin1Char('\n'));
}
