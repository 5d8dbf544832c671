/*
 * Tests how failed connection attempts become a message for the user. The static function diagnose
 * takes the failures, the ports seen, if they were listed, and the state of the port access rule.
 * It returns a LinkTrouble with what happened, what to do, and technical details. The dialog shows
 * the first two as its informative text and the third behind its details button. Most tests call
 * diagnose alone and compare the texts, and others build the dialog to check its buttons and how
 * it displays text. Expected error numbers are those of Linux.
 */
#include "gui/connect/connectErrorDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <cerrno>
#include <utility>

using Kind = ConnectFailure::Kind;

// QTest keeps its table cells as meta-type values, so the types used in columns are declared here,
// after their full definitions and outside any namespace.
Q_DECLARE_METATYPE(ConnectFailure)
Q_DECLARE_METATYPE(PortAccess)

namespace {

// The first value tells whether the access rule is installed, the second where a copy of the rule
// file lies. These three cases lead to three different sets of advice.
const PortAccess ruleInstalled{true, {}};
const PortAccess builtFromSource{false, QStringLiteral("/home/sky diver/corvane/data/60-corvane-classic.rules")};
const PortAccess neither{false, {}};

// An empty port name stands for a failure that belongs to no single port, such as a failed
// listing. The code is an errno value, and 0 means that none was given.
ConnectFailure libraryError(const QString &port, const QString &message, int code, bool portGone = false)
{
    ConnectFailure failure{Kind::LibraryError, port, message, code};
    // Set apart from the code because the same code, EIO, must lead to different advice depending
    // on whether the port has vanished.
    failure.portGone = portGone;
    return failure;
}

ConnectFailure shortReply(const QString &port, int bytes)
{
    ConnectFailure failure{Kind::ReplyTooShort, port,
                           QStringLiteral("The reply held %1 bytes; a settings frame needs at least 17.").arg(bytes),
                           0};
    // The count goes in as a number as well as in the message, since 0 bytes and 12 bytes must be
    // told as different causes.
    failure.replyBytes = bytes;
    return failure;
}

// Whether the parts stand in the text in this order.
bool inOrder(const QString &text, const QStringList &parts)
{
    // Each search starts where the previous match ended. Parts therefore cannot overlap, and a
    // part listed twice must occur twice. With the parts "b" and "a", the text "ab" fails. An
    // empty list passes for any text, so a caller that expects no text has to check that
    // separately.
    qsizetype from = 0;
    for (const QString &part : parts) {
        from = text.indexOf(part, from);
        if (from < 0) {
            // The warning shows the missing part and the whole text, as the caller's QVERIFY would
            // report only that the result was false.
            qWarning("\"%s\" missing or out of order in:\n%s", qPrintable(part), qPrintable(text));
            return false;
        }
        from += part.size();
    }
    return true;
}

} // namespace

// The slots come in pairs, a table and its test, apart from two that need only one case each.
class TestConnectErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    void shouldTellTheMostLikelyCauseInPlainWords_data();
    void shouldTellTheMostLikelyCauseInPlainWords();
    void shouldKeepItsTitleTextAndOkWhateverTheCauses_data();
    void shouldKeepItsTitleTextAndOkWhateverTheCauses();
    void shouldShowPortNamesAndMessagesAsPlainText();
    void shouldNameEachCauseOnce();
    void shouldListThePortsSeenInTheDetails_data();
    void shouldListThePortsSeenInTheDetails();
    void shouldAdviseAccessAsTheToolWasInstalled_data();
    void shouldAdviseAccessAsTheToolWasInstalled();
};

void TestConnectErrorDialog::shouldTellTheMostLikelyCauseInPlainWords_data()
{
    QTest::addColumn<QList<ConnectFailure>>("failures");
    QTest::addColumn<QList<SeenPort>>("ports"); // the listing the attempt got
    QTest::addColumn<QString>("happened");
    QTest::addColumn<QString>("toDo");
    QTest::addColumn<QStringList>("details"); // in this order
    QTest::addColumn<bool>("unplugged");      // a cause a pulled cable gives

    // A port carries its name, its USB manufacturer if it has one, and whether it may be the
    // altimeter.
    const SeenPort altimeter{"/dev/ttyUSB0", QStringLiteral("ZELK"), true};
    const QList<SeenPort> withAltimeter{altimeter};
    const QString checkSwitchedOn = QStringLiteral("Check that it is switched on and plugged in, then press Connect "
                                                   "again.");
    const QString plugInAgain = QStringLiteral("Plug it in again, then press Connect.");

    // Zero bytes count as no answer at all, while the 12 bytes of the next row count as an answer
    // cut short. The plain words leave the number out, and only the details give it.
    QTest::newRow("no answer") << QList<ConnectFailure>{shortReply("/dev/ttyUSB0", 0)} << withAltimeter
                               << "The altimeter did not answer." << checkSwitchedOn
                               << QStringList{"Port /dev/ttyUSB0: The reply held 0 bytes; a settings frame needs at "
                                              "least 17.",
                                              "/dev/ttyUSB0: USB manufacturer \"ZELK\", the altimeter's"}
                               << false;
    QTest::newRow("answer cut short") << QList<ConnectFailure>{shortReply("/dev/ttyUSB0", 12)} << withAltimeter
                                      << "The altimeter's answer was cut short." << checkSwitchedOn
                                      << QStringList{"Port /dev/ttyUSB0: The reply held 12 bytes"} << false;
    // The symbol EBUSY goes in and the number 16 comes out in the details.
    QTest::newRow("busy") << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "Device or resource busy", EBUSY)}
                          << withAltimeter << "Another program is using the altimeter's port."
                          << "Close that program (a serial terminal, for example), then press Connect again."
                          << QStringList{"Port /dev/ttyUSB0: Device or resource busy (error 16)"} << false;
    // A Linux tty answers EIO to a pulled cable and to a fault alike: the listing tells them apart.
    QTest::newRow("port gone from the listing")
        << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "Input/output error", EIO, true)} << withAltimeter
        << "The altimeter was unplugged while Corvane Classic was connecting to it." << plugInAgain
        << QStringList{"Port /dev/ttyUSB0: Input/output error (error 5)", "The port was no longer listed afterwards."}
        << true;
    // The same code and listing as the row above, but the port is still there, so the advice is to
    // switch the altimeter off and on.
    QTest::newRow("input/output error on a port still there")
        << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "Input/output error", EIO)} << withAltimeter
        << "Corvane Classic could not talk to the altimeter through its port."
        << "Switch the altimeter off and on, then press Connect again."
        << QStringList{"Port /dev/ttyUSB0: Input/output error (error 5)"} << false;
    // With code 0, the expected details give the message alone, without an error number.
    QTest::newRow("read without an error code")
        << QList<ConnectFailure>{libraryError("/dev/ttyUSB0",
                                              "Reading from /dev/ttyUSB0 failed with result -2 and no error code.", 0)}
        << withAltimeter << "Corvane Classic could not talk to the altimeter through its port."
        << "Switch the altimeter off and on, then press Connect again."
        << QStringList{"Port /dev/ttyUSB0: Reading from /dev/ttyUSB0 failed with result -2 and no error code."}
        << false;
    // The port failed to open and the listing is empty, so the details tell both. ENOENT on a
    // named port is enough to say unplugged, without the flag for a vanished port.
    QTest::newRow("port gone before its lookup")
        << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "No such file or directory", ENOENT)} << QList<SeenPort>{}
        << "The altimeter was unplugged while Corvane Classic was connecting to it." << plugInAgain
        << QStringList{"Port /dev/ttyUSB0: No such file or directory (error 2)", "No serial port was found."} << true;
    // ENODEV, too, means unplugged by itself, even though the listing still shows the port and no
    // flag is set.
    QTest::newRow("no device") << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "No such device", ENODEV)}
                               << withAltimeter
                               << "The altimeter was unplugged while Corvane Classic was connecting to it."
                               << plugInAgain << QStringList{"Port /dev/ttyUSB0: No such device (error 19)"} << true;
    // The name of the key setting belongs in the details; the user reads only that the device keys
    // differ.
    QTest::newRow("wrong key")
        << QList<ConnectFailure>{{Kind::WrongMac, "/dev/ttyUSB0", "The reply's MAC does not match the device key.", 0}}
        << withAltimeter << "The altimeter answered, but its answer failed the authenticity check."
        << "Press Connect again. If it fails again, the altimeter and Corvane Classic use "
           "different device keys: contact Corvane support."
        << QStringList{"Port /dev/ttyUSB0: The reply's MAC does not match the device key", "CORVANE_DEVICE_KEY"}
        << false;
    // No port was reached, so the port name is empty. The command to type stands on its own
    // indented line, so that it can be copied whole.
    QTest::newRow("library missing")
        << QList<ConnectFailure>{{Kind::LibraryNotLoaded, {}, "cannot load /opt/serial/libserialport.so: not found", 0}}
        << QList<SeenPort>{}
        << "Corvane Classic could not load libserialport, the library it reaches the altimeter "
           "through."
        << "Install it, then press Connect again:\n    sudo apt install libserialport0"
        << QStringList{"cannot load /opt/serial/libserialport.so: not found", "LIBSERIALPORT_PATH"} << false;
    // An EIO with an empty port name means that looking through the ports failed, not that one
    // port did. It must not be told as trouble with the altimeter.
    QTest::newRow("listing failed") << QList<ConnectFailure>{libraryError({}, "Input/output error", EIO)}
                                    << QList<SeenPort>{}
                                    << "Corvane Classic could not look through this computer's serial ports."
                                    << "Press Connect again." << QStringList{"Input/output error (error 5)"} << false;
    // No failures and an empty listing: nothing was tried, and the details still say why.
    QTest::newRow("no serial port") << QList<ConnectFailure>{} << QList<SeenPort>{}
                                    << "Corvane Classic found no altimeter."
                                    << "Check that it is switched on and plugged in by its USB cable, then press "
                                       "Connect again."
                                    << QStringList{"No serial port was found."} << false;
    // Several ports, several causes: the one that stops every attempt until the user acts is told.
    QTest::newRow("busy before a wrong key and no answer")
        << QList<ConnectFailure>{shortReply("/dev/ttyUSB0", 0),
                                 {Kind::WrongMac, "/dev/ttyUSB1", "The reply's MAC does not match the device key.", 0},
                                 libraryError("/dev/ttyUSB2", "Device or resource busy", EBUSY)}
        << QList<SeenPort>{} << "Another program is using the altimeter's port."
        << "Close that program (a serial terminal, for example), then press Connect again."
        << QStringList{"Port /dev/ttyUSB0: The reply held 0 bytes", "Port /dev/ttyUSB1: The reply's MAC",
                       "Port /dev/ttyUSB2: Device or resource busy (error 16)"}
        << false;
    // Without the busy port, the failed authenticity check outranks the port that stayed silent,
    // although the silent one comes first.
    QTest::newRow("wrong key before no answer")
        << QList<ConnectFailure>{shortReply("/dev/ttyUSB0", 0),
                                 {Kind::WrongMac, "/dev/ttyUSB1", "The reply's MAC does not match the device key.", 0}}
        << QList<SeenPort>{} << "The altimeter answered, but its answer failed the authenticity check."
        << "Press Connect again. If it fails again, the altimeter and Corvane Classic use different device keys: "
           "contact Corvane support."
        << QStringList{"Port /dev/ttyUSB0: The reply held 0 bytes", "Port /dev/ttyUSB1: The reply's MAC"} << false;
}

void TestConnectErrorDialog::shouldTellTheMostLikelyCauseInPlainWords()
{
    QFETCH(QList<ConnectFailure>, failures);
    QFETCH(QList<SeenPort>, ports);
    QFETCH(QString, happened);
    QFETCH(QString, toDo);
    QFETCH(QStringList, details);
    QFETCH(bool, unplugged);

    const LinkTrouble trouble = ConnectErrorDialog::diagnose(failures, ports, ruleInstalled);

    // Compared whole, so any change of wording in the dialog has to be made in the table too.
    QCOMPARE(trouble.happened, happened);
    QCOMPARE(trouble.toDo, toDo);
    QVERIFY(inOrder(trouble.details, details));
    // The plain words hold nothing technical: no port, code, count, key or variable.
    const QString plain = trouble.happened + QLatin1Char('\n') + trouble.toDo;
    // Matched without regard to case and also inside longer words: "MAC" would refuse "machine" as
    // well. A refused port is not in this table because its advice can hold udev commands. It has
    // a test of its own.
    for (const char *technical :
         {"/dev/", "error", "errno", "bytes", "MAC", "CORVANE_DEVICE_KEY", "LIBSERIALPORT_PATH", "udev"}) {
        QVERIFY2(!plain.contains(QLatin1String(technical), Qt::CaseInsensitive), qPrintable(plain));
    }
    // Checked in both directions: a pulled cable must be named where it is the cause, and must not
    // be suggested where it is not.
    QCOMPARE(plain.contains(QLatin1String("unplugged")), unplugged);

    // Built from the same inputs as the call above, so the dialog must show just what diagnose
    // returned, with an empty line between the two plain texts.
    ConnectErrorDialog dialog(failures, ports, ruleInstalled);
    QCOMPARE(dialog.text(), QStringLiteral("Device not found or connection failed"));
    QCOMPARE(dialog.informativeText(), happened + QStringLiteral("\n\n") + toDo);
    QCOMPARE(dialog.detailedText(), trouble.details);
}

void TestConnectErrorDialog::shouldKeepItsTitleTextAndOkWhateverTheCauses_data()
{
    QTest::addColumn<QList<ConnectFailure>>("failures");
    QTest::newRow("no cause") << QList<ConnectFailure>{};
    // The message is empty here, but a failure must still leave something in the details, as the
    // test below demands whenever there is one.
    QTest::newRow("wrong key") << QList<ConnectFailure>{{Kind::WrongMac, "/dev/ttyUSB0", {}, 0}};
    QTest::newRow("busy") << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "Device or resource busy", EBUSY)};
    QTest::newRow("refused") << QList<ConnectFailure>{libraryError("/dev/ttyUSB0", "Permission denied", EACCES)};
    QTest::newRow("no answer") << QList<ConnectFailure>{shortReply("/dev/ttyUSB0", 0)};
    QTest::newRow("library missing") << QList<ConnectFailure>{
        {Kind::LibraryNotLoaded, {}, "cannot load /opt/serial/libserialport.so: not found", 0}};
}

void TestConnectErrorDialog::shouldKeepItsTitleTextAndOkWhateverTheCauses()
{
    QFETCH(QList<ConnectFailure>, failures);
    ConnectErrorDialog dialog(failures);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Error"));
    QCOMPARE(dialog.text(), QStringLiteral("Device not found or connection failed"));
    // The button text may hold an ampersand that marks its shortcut key, depending on the
    // platform, so it is taken out before comparing.
    QCOMPARE(dialog.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
    QCOMPARE(dialog.defaultButton(), dialog.button(QMessageBox::Ok));
    // Holds for the row without any failure too: the user is always told something besides the
    // fixed first line.
    QVERIFY(!dialog.informativeText().isEmpty());
    // Besides OK, only the message box's own "Show Details…", and only when there are details.
    QCOMPARE(dialog.detailedText().isEmpty(), failures.isEmpty());
    // QMessageBox adds its details button by itself once a detailed text is set. An empty text
    // must therefore stay unset or empty, or a button that reveals nothing would appear.
    QCOMPARE(dialog.buttons().size(), failures.isEmpty() ? 1 : 2);
    for (QAbstractButton *button : dialog.buttons()) {
        if (button != dialog.button(QMessageBox::Ok)) {
            // The extra button must not be one that accepts or rejects, which would give the user
            // a second answer beside OK.
            QCOMPARE(dialog.buttonRole(button), QMessageBox::ActionRole);
            QVERIFY2(button->text().startsWith(QLatin1String("Show Details")), qPrintable(button->text()));
        }
    }
}

void TestConnectErrorDialog::shouldShowPortNamesAndMessagesAsPlainText()
{
    // Both the port name and the message hold markup. Shown as rich text, the tags would disappear
    // and the user would read a name that does not exist.
    ConnectErrorDialog dialog({libraryError("<b>COM3</b>", "<i>odd</i>", EIO)});
    dialog.show();
    // QMessageBox gives its inner label this object name. It is a detail of Qt, so the pointer is
    // checked before use and a renamed label fails the test instead of crashing it.
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    // A label left on automatic detection would take text with such tags for rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    auto *details = dialog.findChild<QTextEdit *>();
    QVERIFY(details);
    // toPlainText returns the text as displayed. Tags that had been read as markup would be
    // missing from it.
    QVERIFY2(details->toPlainText().contains(QLatin1String("Port <b>COM3</b>: <i>odd</i> (error 5)")),
             qPrintable(details->toPlainText()));
}

void TestConnectErrorDialog::shouldNameEachCauseOnce()
{
    const ConnectFailure busy = libraryError("/dev/ttyUSB0", "Device or resource busy", EBUSY);
    const ConnectFailure other{Kind::WrongMac, "/dev/ttyUSB1", {}, 0};
    // The two equal failures are parted by another one, so comparing only neighbours would not be
    // enough to drop the second. No listing is passed, which means that a port name can come only
    // from the failures.
    const QString details = ConnectErrorDialog::diagnose({busy, other, busy}, std::nullopt, neither).details;
    QCOMPARE(details.count(QLatin1String("Device or resource busy")), 1);
    QCOMPARE(details.count(QLatin1String("/dev/ttyUSB1")), 1);
}

void TestConnectErrorDialog::shouldListThePortsSeenInTheDetails_data()
{
    // Needed beside the list because an empty list means that the ports were looked through and
    // none was found, while no listing means that nothing is known. Only the first may say "No
    // serial port was found."
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QList<SeenPort>>("ports");
    QTest::addColumn<QString>("happened");
    QTest::addColumn<QStringList>("details"); // in this order; none: nothing is said about the ports
    // No manufacturer at all, as for a port that is not on USB.
    const SeenPort builtIn0{"/dev/ttyS0", std::nullopt, false};
    const SeenPort builtIn1{"/dev/ttyS1", std::nullopt, false};
    const SeenPort adapter{"/dev/ttyUSB0", QStringLiteral("FTDI"), false};
    const SeenPort altimeter{"/dev/ttyUSB1", QStringLiteral("ZELK"), true};
    QTest::newRow("no listing") << false << QList<SeenPort>{} << "Corvane Classic found no altimeter." << QStringList{};
    QTest::newRow("no ports") << true << QList<SeenPort>{} << "Corvane Classic found no altimeter."
                              << QStringList{"No serial port was found."};
    // The input order is built-in, USB, built-in. The expected text puts the port with a
    // manufacturer first, on a line of its own, and gathers the other two on one line in their own
    // order.
    QTest::newRow("none is the altimeter")
        << true << QList<SeenPort>{builtIn0, adapter, builtIn1} << "Corvane Classic found no altimeter."
        << QStringList{
               "None of the serial ports found is the altimeter:", "    /dev/ttyUSB0: USB manufacturer \"FTDI\"",
               "    /dev/ttyS0, /dev/ttyS1: no USB manufacturer"};
    // The altimeter was there: what went wrong with it is told, and the ports follow it.
    QTest::newRow("the altimeter among them")
        << true << QList<SeenPort>{builtIn0, altimeter} << "Another program is using the altimeter's port."
        << QStringList{"Port /dev/ttyUSB1: Busy (error 16)",
                       "Serial ports found:", "    /dev/ttyUSB1: USB manufacturer \"ZELK\", the altimeter's",
                       "    /dev/ttyS0: no USB manufacturer"};
}

void TestConnectErrorDialog::shouldListThePortsSeenInTheDetails()
{
    QFETCH(bool, listed);
    QFETCH(QList<SeenPort>, ports);
    QFETCH(QString, happened);
    QFETCH(QStringList, details);
    // std::nullopt stands for the missing listing, so the list in the row is ignored when the
    // first column is false.
    const std::optional<QList<SeenPort>> seen = listed ? std::optional(ports) : std::nullopt;
    QList<ConnectFailure> failures;
    // Only a port marked as a candidate gets a failure, as only such a port would have been tried.
    // In this table that is the one row with the altimeter, so the others must report that none
    // was found.
    for (const SeenPort &port : ports) {
        if (port.candidate) {
            failures.append(libraryError(port.name, "Busy", EBUSY));
        }
    }

    const LinkTrouble trouble = ConnectErrorDialog::diagnose(failures, seen, neither);

    QCOMPARE(trouble.happened, happened);
    QVERIFY(inOrder(trouble.details, details));
    // inOrder accepts anything when no parts are expected, so the row without a listing needs this
    // check that nothing at all was said.
    QCOMPARE(trouble.details.isEmpty(), details.isEmpty());
}

void TestConnectErrorDialog::shouldAdviseAccessAsTheToolWasInstalled_data()
{
    QTest::addColumn<PortAccess>("access");
    QTest::addColumn<QStringList>("advice"); // in this order
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("code");

    struct Installation
    {
        // Becomes the first half of the row name, as in "built from source, EPERM".
        const char *name;
        PortAccess access;
        QStringList advice;
        // A phrase that belongs to another installation's advice and must not turn up in this one.
        // Copying the rule makes no sense where it is already installed, nor where there is no
        // file to copy.
        QString absent;
        QString details;
    };
    const QList<Installation> installations{
        // Installed and still refused: the port came before the rule, or the login did.
        {"packaged rule in place", ruleInstalled,
         QStringList{"Unplug the altimeter and plug it in again, then press Connect", "log out and back in",
                     "Or add yourself to the \"dialout\" group, then log out and back in:",
                     "\n    sudo usermod -aG dialout $USER"},
         QStringLiteral("sudo install"), QStringLiteral("The udev rule 60-corvane-classic.rules is installed.")},
        // The path has a space: the command must still work when pasted.
        {"built from source", builtFromSource,
         QStringList{"Install the altimeter's access rule with these commands, then unplug the altimeter, plug it "
                     "in again and press Connect:",
                     "\n    sudo install -m 644 '/home/sky diver/corvane/data/60-corvane-classic.rules' "
                     "/etc/udev/rules.d/\n",
                     "    sudo udevadm control --reload-rules\n", "\"dialout\" group",
                     "\n    sudo usermod -aG dialout $USER"},
         QStringLiteral("log out and back in. Or"), QStringLiteral("60-corvane-classic.rules is not installed.")},
        {"neither packaged nor in a source tree", neither,
         QStringList{"Install the corvane-classic package", "plug it in again and press Connect", "\"dialout\" group",
                     "\n    sudo usermod -aG dialout $USER"},
         QStringLiteral("sudo install"), QStringLiteral("60-corvane-classic.rules is not installed.")},
    };
    // A tty refuses with either code; the advice must not depend on which.
    const QList<std::pair<const char *, int>> refusals{{"EACCES", EACCES}, {"EPERM", EPERM}};
    // Every installation meets both codes, three times two, which makes six rows. The texts are
    // the same for both codes and only the number in the details differs.
    for (const Installation &installation : installations) {
        for (const auto &[codeName, code] : refusals) {
            QTest::addRow("%s, %s", installation.name, codeName)
                << installation.access << installation.advice << installation.absent << installation.details << code;
        }
    }
}

void TestConnectErrorDialog::shouldAdviseAccessAsTheToolWasInstalled()
{
    // The silent port is passed first and the refused one second, so a diagnosis that simply took
    // the first failure would tell the wrong cause.
    QFETCH(PortAccess, access);
    QFETCH(QStringList, advice);
    QFETCH(QString, absent);
    QFETCH(QString, details);
    QFETCH(int, code);

    // A refused port outweighs one that did not answer.
    const LinkTrouble trouble = ConnectErrorDialog::diagnose(
        {shortReply("/dev/ttyUSB1", 0), libraryError("/dev/ttyUSB0", "Permission denied", code)}, std::nullopt, access);
    QCOMPARE(trouble.happened, QStringLiteral("This computer does not let you use the altimeter's port."));
    // The order matters to someone following the steps: the access rule comes before the group,
    // which is the alternative.
    QVERIFY(inOrder(trouble.toDo, advice));
    QVERIFY2(!trouble.toDo.contains(absent), qPrintable(trouble.toDo));
    // The number is built from the row's code, so the details show which refusal came, although
    // the advice does not depend on it.
    QVERIFY(inOrder(trouble.details,
                    {QStringLiteral("Port /dev/ttyUSB0: Permission denied (error %1)").arg(code), details}));
}

// Creates a full QApplication, which the dialogs need. The variant without a GUI would not do
// here, since widgets cannot be built under it.
QTEST_MAIN(TestConnectErrorDialog)
#include "tst_connecterrordialog.moc"
