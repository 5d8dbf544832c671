/*
 * Checks how PortAccessRule decides whether its rule is in force, and that the source tree holds
 * the rule itself. The first test builds three folders under a temporary one and hands them over
 * in order; the first that has a file of the rule's name decides, whatever the later ones hold.
 */
#include "gui/link/portAccessRule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Folders standing in for udev's, in udev's order: what each holds under the rule's name.
class TestPortAccessRule : public QObject
{
    Q_OBJECT

private slots:
    void shouldFollowTheFolderThatWinsFirst_data();
    void shouldFollowTheFolderThatWinsFirst();
    void shouldFindTheRuleInTheSourceTreeOfThisBuild();
};

void TestPortAccessRule::shouldFollowTheFolderThatWinsFirst_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("installed");

    // An entry is what the folder holds: "" no file at all, "empty" a file without content,
    // "masked" a link to /dev/null, "rule" a real rule.
    QTest::newRow("nowhere") << QStringList{"", "", ""} << false;
    QTest::newRow("packaged") << QStringList{"", "", "rule"} << true;
    QTest::newRow("copied into the first") << QStringList{"rule", "", ""} << true;
    QTest::newRow("masked by a link to /dev/null") << QStringList{"masked", "", "rule"} << false;
    // The second folder's file has no content, yet it decides: the real rule in the third is not
    // reached.
    QTest::newRow("masked by an empty file") << QStringList{"", "empty", "rule"} << false;
    QTest::newRow("replaced by a copy") << QStringList{"rule", "", "rule"} << true;
}

void TestPortAccessRule::shouldFollowTheFolderThatWinsFirst()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, installed);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList folders;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString folder = root.filePath(QString::number(i));
        QVERIFY(QDir().mkpath(folder));
        folders << folder;
        const QString path = QDir(folder).filePath(PortAccessRule::fileName());
        if (entries.at(i) == QLatin1String("masked")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else if (!entries.at(i).isEmpty()) {
            QFile file(path);
            // Opening for writing creates the file, so "empty" needs no more than this.
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (entries.at(i) == QLatin1String("rule")) {
                file.write("SUBSYSTEM==\"tty\", TAG+=\"uaccess\"\n");
            }
        }
    }

    QCOMPARE(PortAccessRule::isInstalled(folders), installed);
}

void TestPortAccessRule::shouldFindTheRuleInTheSourceTreeOfThisBuild()
{
    // What the advice on a refused port tells a user who built the tool to install.
    QFile rule(PortAccessRule::sourceFile());
    QCOMPARE(QFileInfo(rule).fileName(), PortAccessRule::fileName());
    QVERIFY(QFileInfo(rule).isAbsolute());
    QVERIFY(rule.open(QIODevice::ReadOnly));
    QVERIFY(rule.readAll().contains("TAG+=\"uaccess\""));
}

// No widgets here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPortAccessRule)
#include "tst_portaccessrule.moc"
