/*
 * Feeds argument lists to CommandLine::parse and checks what comes back, first as a parsed value
 * and then as printed output. The first test compares the action, the serial library and parts of
 * the text. The second passes the same kind of lists on to answer() and checks the stream written
 * to and the exit status. Both run from tables in which each row is a complete command line,
 * program name first.
 */
#include "app/commandLine.h"

#include "buildConfig.h"

#include <QTest>

#include <sstream>

using Action = CommandLine::Action;

// The test tables hold their cells as Qt meta types, which these two lines declare for the enum
// and the optional string.
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void shouldTellWhatTheArgumentsAskFor_data();
    void shouldTellWhatTheArgumentsAskFor();
    void shouldAnswerHelpAndVersionOnStandardOutputAndRefusalsOnStandardError_data();
    void shouldAnswerHelpAndVersionOnStandardOutputAndRefusalsOnStandardError();
};

// The cells of a row must follow the order of the addColumn calls, because QTest checks each value
// against the type of the next column. The strict column is false just for the rows that carry
// Qt's own options.
void TestCommandLine::shouldTellWhatTheArgumentsAskFor_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<Action>("action");
    QTest::addColumn<std::optional<QString>>("serialLibrary");
    QTest::addColumn<QStringList>("textHolds");

    // No value at all, which the comparison keeps apart from an option given with an empty string.
    const std::optional<QString> none;
    QTest::newRow("nothing") << QStringList{"corvane-classic"} << true << Action::Start << none << QStringList{};
    QTest::newRow("library, separate") << QStringList{"corvane-classic", "--serial-library", "/opt/sim"} << true
                                       << Action::Start << std::optional<QString>("/opt/sim") << QStringList{};
    QTest::newRow("library, joined") << QStringList{"corvane-classic", "--serial-library=serialport"} << true
                                     << Action::Start << std::optional<QString>("serialport") << QStringList{};
    // Empty is a value of its own: the platform's file name, as for an empty variable, whatever the variable says.
    QTest::newRow("library, empty") << QStringList{"corvane-classic", "--serial-library", ""} << true << Action::Start
                                    << std::optional<QString>("") << QStringList{};
    // The option comes last with nothing after it. That must be refused, not read as an empty
    // value, and the message has to name the option and point to the help.
    QTest::newRow("library without value") << QStringList{"corvane-classic", "--serial-library"} << true
                                           << Action::Refuse << none << QStringList{"serial-library", "Try --help."};
    QTest::newRow("unknown option") << QStringList{"corvane-classic", "--bogus"} << true << Action::Refuse << none
                                    << QStringList{"bogus", "Try --help."};
    QTest::newRow("stray argument") << QStringList{"corvane-classic", "settings.json"} << true << Action::Refuse << none
                                    << QStringList{"settings.json", "Try --help."};
    QTest::newRow("version") << QStringList{"corvane-classic", "--version"} << true << Action::ShowVersion << none
                             << QStringList{CORVANE_VERSION "\n"};
    QTest::newRow("version, short") << QStringList{"corvane-classic", "-v"} << true << Action::ShowVersion << none
                                    << QStringList{CORVANE_VERSION "\n"};
    // The program is called by its full path here, yet the usage line must hold "Usage:
    // corvane-classic". A text that repeated /usr/bin/ would fail this row.
    QTest::newRow("help") << QStringList{"/usr/bin/corvane-classic", "--help"} << true << Action::ShowHelp << none
                          << QStringList{"Usage: corvane-classic", "--serial-library <path>", "LIBSERIALPORT_PATH",
                                         "--version"};
    QTest::newRow("help, short") << QStringList{"corvane-classic", "-h"} << true << Action::ShowHelp << none
                                 << QStringList{"--serial-library <path>"};
    // Before the application object has taken Qt's own options away.
    QTest::newRow("Qt option, then version")
        << QStringList{"corvane-classic", "-platform", "offscreen", "--version"} << false << Action::ShowVersion << none
        << QStringList{CORVANE_VERSION "\n"};
    // Not strict, so neither the unknown -platform nor the loose word offscreen may lead to a
    // refusal. In strict mode "--bogus" and "settings.json" above do.
    QTest::newRow("Qt option only") << QStringList{"corvane-classic", "-platform", "offscreen"} << false
                                    << Action::Start << none << QStringList{};
}

void TestCommandLine::shouldTellWhatTheArgumentsAskFor()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, strict);
    QFETCH(Action, action);
    QFETCH(std::optional<QString>, serialLibrary);
    QFETCH(QStringList, textHolds);

    const CommandLine commandLine = CommandLine::parse(arguments, strict);

    QCOMPARE(commandLine.action(), action);
    QCOMPARE(commandLine.serialLibrary(), serialLibrary);
    // Only fragments are compared, so the wording around them may change without touching the
    // table. An empty list asks nothing of the text.
    for (const QString &part : textHolds) {
        QVERIFY2(commandLine.text().contains(part), qPrintable(commandLine.text()));
    }
    // The fragment check would let extra words through. The version has to be the whole answer,
    // one line and nothing more.
    if (action == Action::ShowVersion) {
        QCOMPARE(commandLine.text(), QStringLiteral(CORVANE_VERSION "\n"));
    }
}

// An empty status means there is nothing to answer and the program should go on starting, which is
// different from 0, the status after help or version.
void TestCommandLine::shouldAnswerHelpAndVersionOnStandardOutputAndRefusalsOnStandardError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<bool>("toOutput");

    QTest::newRow("start") << QStringList{"corvane-classic"} << std::optional<int>() << false;
    QTest::newRow("help") << QStringList{"corvane-classic", "--help"} << std::optional<int>(0) << true;
    QTest::newRow("version") << QStringList{"corvane-classic", "--version"} << std::optional<int>(0) << true;
    QTest::newRow("refused") << QStringList{"corvane-classic", "--bogus"} << std::optional<int>(1) << false;
}

void TestCommandLine::shouldAnswerHelpAndVersionOnStandardOutputAndRefusalsOnStandardError()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<int>, status);
    QFETCH(bool, toOutput);

    std::ostringstream out;
    std::ostringstream errors;
    // Parses without the strict argument, so the "refused" row also pins the default: an unknown
    // option must not be let through.
    QCOMPARE(CommandLine::parse(arguments).answer(out, errors), status);

    QCOMPARE(!out.str().empty(), toOutput);
    // The error stream has no column of its own, its expectation follows from the status. No
    // status counts as 0 and wants silence, as do help and version, while 1 for "--bogus" wants a
    // message.
    QCOMPARE(!errors.str().empty(), status.value_or(0) != 0);
    if (!errors.str().empty()) {
        QVERIFY2(QString::fromStdString(errors.str()).startsWith(QLatin1String("corvane-classic: ")),
                 errors.str().c_str());
    }
}

// Creates a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
