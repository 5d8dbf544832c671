#include "connectErrorDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using Kind = ConnectFailure::Kind;

Q_DECLARE_METATYPE(ConnectFailure)

class TestConnectErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    void shouldExplainEachKindOfFailure_data();
    void shouldExplainEachKindOfFailure();
    void shouldKeepItsFirstTextAndOneButtonWhateverTheCauses();
    void shouldShowPortNamesAndMessagesAsPlainText();
    void shouldNameEachCauseOnce();
    void shouldNameThePortsSeenWhenNoneIsTheAltimeter_data();
    void shouldNameThePortsSeenWhenNoneIsTheAltimeter();
    void shouldAdviseTheUdevRuleFirstUntilItIsInstalled_data();
    void shouldAdviseTheUdevRuleFirstUntilItIsInstalled();
};

void TestConnectErrorDialog::shouldExplainEachKindOfFailure_data()
{
    QTest::addColumn<ConnectFailure>("failure");
    QTest::addColumn<QStringList>("explained");

    QTest::newRow("permission denied") << ConnectFailure{Kind::LibraryError, "/dev/ttyUSB0", "Permission denied",
                                                         EACCES}
                                       << QStringList{"Port /dev/ttyUSB0: Permission denied (error 13)",
                                                      "\"dialout\" group", "sudo usermod -aG dialout $USER",
                                                      "log out and back in"};
    QTest::newRow("busy") << ConnectFailure{Kind::LibraryError, "/dev/ttyUSB1", "Device or resource busy", EBUSY}
                          << QStringList{"Port /dev/ttyUSB1: Device or resource busy (error 16)",
                                         "Another program holds this port"};
    QTest::newRow("unplugged") << ConnectFailure{Kind::LibraryError, "/dev/ttyUSB0", "No such file or directory",
                                                 ENOENT}
                               << QStringList{"(error 2)", "plugged in"};
    QTest::newRow("library missing")
        << ConnectFailure{Kind::LibraryNotLoaded, {}, "cannot load /opt/serial/libserialport.so: not found", 0}
        << QStringList{"cannot load /opt/serial/libserialport.so: not found", "sudo apt install libserialport0",
                       "set LIBSERIALPORT_PATH to the library file or its folder"};
    QTest::newRow("short reply") << ConnectFailure{Kind::ReplyTooShort, "/dev/ttyACM0", "12 bytes", 0}
                                 << QStringList{"Port /dev/ttyACM0: ", "12 bytes", "switched on"};
    QTest::newRow("wrong key") << ConnectFailure{Kind::WrongMac, "/dev/ttyACM0", {}, 0}
                               << QStringList{"Port /dev/ttyACM0: ", "authenticity check", "CORVANE_DEVICE_KEY"};
    QTest::newRow("other library error") << ConnectFailure{Kind::LibraryError, "/dev/ttyS0", "Input/output error", EIO}
                                         << QStringList{"Port /dev/ttyS0: Input/output error (error 5)"};
}

void TestConnectErrorDialog::shouldExplainEachKindOfFailure()
{
    QFETCH(ConnectFailure, failure);
    QFETCH(QStringList, explained);

    const QStringList causes = ConnectErrorDialog::describe({failure});

    QCOMPARE(causes.size(), 1);
    for (const QString &part : explained) {
        QVERIFY2(causes.first().contains(part), qPrintable(causes.first()));
    }
    if (failure.code != EACCES) {
        QVERIFY(!causes.first().contains(QLatin1String("dialout")));
    }
    if (failure.code != EBUSY) {
        QVERIFY(!causes.first().contains(QLatin1String("Another program")));
    }
}

void TestConnectErrorDialog::shouldKeepItsFirstTextAndOneButtonWhateverTheCauses()
{
    for (const QList<ConnectFailure> &failures :
         {QList<ConnectFailure>{}, QList<ConnectFailure>{{Kind::WrongMac, "/dev/ttyUSB0", {}, 0}}}) {
        ConnectErrorDialog dialog(failures);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Error"));
        QCOMPARE(dialog.text(), QStringLiteral("Device not found or connection failed"));
        QCOMPARE(dialog.buttons().size(), 1);
        QCOMPARE(dialog.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        QCOMPARE(dialog.informativeText().isEmpty(), failures.isEmpty());
    }
}

void TestConnectErrorDialog::shouldShowPortNamesAndMessagesAsPlainText()
{
    ConnectErrorDialog dialog({{Kind::LibraryError, "<b>COM3</b>", "<i>odd</i>", EIO}});
    dialog.show();
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().contains(QLatin1String("<b>COM3</b>")));
}

void TestConnectErrorDialog::shouldNameEachCauseOnce()
{
    const ConnectFailure busy{Kind::LibraryError, "/dev/ttyUSB0", "Device or resource busy", EBUSY};
    const ConnectFailure other{Kind::WrongMac, "/dev/ttyUSB1", {}, 0};
    QCOMPARE(ConnectErrorDialog::describe({busy, other, busy}).size(), 2);
}

void TestConnectErrorDialog::shouldNameThePortsSeenWhenNoneIsTheAltimeter_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QList<SeenPort>>("ports");
    QTest::addColumn<QStringList>("explained"); // in this order; none: nothing is said about the ports
    const SeenPort builtIn0{"/dev/ttyS0", std::nullopt, false};
    const SeenPort builtIn1{"/dev/ttyS1", std::nullopt, false};
    const SeenPort adapter{"/dev/ttyUSB0", QStringLiteral("FTDI"), false};
    const SeenPort altimeter{"/dev/ttyUSB1", QStringLiteral("ZELK"), true};
    QTest::newRow("no listing") << false << QList<SeenPort>{} << QStringList{};
    QTest::newRow("no ports") << true << QList<SeenPort>{}
                              << QStringList{"No serial port was found at all.", "plugged in and switched on"};
    QTest::newRow("none is the altimeter")
        << true << QList<SeenPort>{builtIn0, adapter, builtIn1}
        << QStringList{"None of the serial ports found is the altimeter:", "/dev/ttyUSB0: USB manufacturer \"FTDI\"",
                       "/dev/ttyS0, /dev/ttyS1: no USB manufacturer",
                       "Check first that the altimeter is plugged in and switched on"};
    QTest::newRow("the altimeter among them") << true << QList<SeenPort>{builtIn0, altimeter} << QStringList{};
}

void TestConnectErrorDialog::shouldNameThePortsSeenWhenNoneIsTheAltimeter()
{
    QFETCH(bool, listed);
    QFETCH(QList<SeenPort>, ports);
    QFETCH(QStringList, explained);
    const std::optional<QList<SeenPort>> seen = listed ? std::optional(ports) : std::nullopt;
    const QString busy = ConnectErrorDialog::describe({{Kind::LibraryError, "/dev/ttyS1", "Busy", EBUSY}}).first();

    const QString described = ConnectErrorDialog::describePortsSeen(seen);
    ConnectErrorDialog dialog({{Kind::LibraryError, "/dev/ttyS1", "Busy", EBUSY}}, seen);

    QCOMPARE(described.isEmpty(), explained.isEmpty());
    qsizetype from = 0;
    for (const QString &part : explained) {
        from = described.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(described));
    }
    QCOMPARE(dialog.text(), QStringLiteral("Device not found or connection failed"));
    // What to check first leads; the causes follow it.
    QCOMPARE(dialog.informativeText(), described.isEmpty() ? busy : described + QStringLiteral("\n\n") + busy);
}

void TestConnectErrorDialog::shouldAdviseTheUdevRuleFirstUntilItIsInstalled_data()
{
    QTest::addColumn<bool>("ruleInstalled");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QString>("absent");

    QTest::newRow("not installed") << false
                                   << QStringList{"60-corvane-classic.rules", "/etc/udev/rules.d/", "plug it in again",
                                                  "\"dialout\" group", "sudo usermod -aG dialout $USER"}
                                   << QStringLiteral("is installed");
    // Installed and still refused: the port came before the rule, or the user is not at the seat.
    QTest::newRow("installed") << true
                               << QStringList{"60-corvane-classic.rules", "is installed", "plug it in again",
                                              "\"dialout\" group", "sudo usermod -aG dialout $USER"}
                               << QStringLiteral("/etc/udev/rules.d/");
}

void TestConnectErrorDialog::shouldAdviseTheUdevRuleFirstUntilItIsInstalled()
{
    QFETCH(bool, ruleInstalled);
    QFETCH(QStringList, inOrder);
    QFETCH(QString, absent);

    for (const int code : {EACCES, EPERM}) {
        const QStringList causes = ConnectErrorDialog::describe(
            {{Kind::LibraryError, "/dev/ttyUSB0", "Permission denied", code}}, ruleInstalled);
        QCOMPARE(causes.size(), 1);
        const QString &text = causes.first();
        qsizetype from = 0;
        for (const QString &part : inOrder) {
            from = text.indexOf(part, from);
            QVERIFY2(from >= 0, qPrintable(QStringLiteral("%1 missing or out of order in: %2").arg(part, text)));
        }
        QVERIFY2(!text.contains(absent), qPrintable(text));
    }
}

QTEST_MAIN(TestConnectErrorDialog)
#include "tst_connecterrordialog.moc"
