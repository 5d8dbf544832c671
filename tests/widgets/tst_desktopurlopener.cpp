/*
 * Checks when DesktopUrlOpener considers a web browser startable, without launching one. The
 * decision is tested in two halves: canStartBrowser() is fed hand-built Desktop values, so those
 * rows don't depend on the machine, while currentDesktop() is run against environment variables
 * and a PATH set up by the test. canOpen() is then asked about whole URLs. Two tests expect the
 * platform name "offscreen", so the program has to run on that Qt platform.
 */
#include "gui/widgets/desktopUrlOpener.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// Lets a Desktop be stored in a QVariant, which is how QTest carries column values from a _data()
// function to QFETCH.
Q_DECLARE_METATYPE(DesktopUrlOpener::Desktop)

class TestDesktopUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void shouldTellWhetherTheDesktopCanStartABrowser_data();
    void shouldTellWhetherTheDesktopCanStartABrowser();
    void shouldReadTheDesktopAsQtDoes();
    void shouldOpenNothingWithoutAScreen();
    void shouldOpenNothingThatIsNoWebAddress_data();
    void shouldOpenNothingThatIsNoWebAddress();
};

void TestDesktopUrlOpener::shouldTellWhetherTheDesktopCanStartABrowser_data()
{
    using Desktop = DesktopUrlOpener::Desktop;
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<bool>("expected");

    // The values follow the member order of Desktop: platform name, a flag that is true in the
    // portal row, desktop environment, browser variable, then the programs found.
    QTest::newRow("xcb with xdg-open") << Desktop{"xcb", false, "", "", {"xdg-open"}} << true;
    QTest::newRow("wayland with BROWSER") << Desktop{"wayland", false, "", "w3m", {}} << true;
    QTest::newRow("xcb with nothing") << Desktop{"xcb", false, "XFCE", "", {}} << false;
    QTest::newRow("flatpak or snap: the portal") << Desktop{"wayland", true, "GNOME", "", {}} << true;
    QTest::newRow("KDE with kfmclient") << Desktop{"xcb", false, "KDE", "", {"kfmclient"}} << true;
    // Paired with the row above: kfmclient counts when the environment is KDE, so the same program
    // under XFCE gives false.
    QTest::newRow("kfmclient outside KDE") << Desktop{"xcb", false, "XFCE", "", {"kfmclient"}} << false;
    QTest::newRow("GNOME with gnome-open") << Desktop{"xcb", false, "GNOME", "", {"gnome-open"}} << true;
    QTest::newRow("gnome-open outside GNOME") << Desktop{"xcb", false, "KDE", "", {"gnome-open"}} << false;
    QTest::newRow("firefox alone") << Desktop{"xcb", false, "", "", {"firefox"}} << true;
    QTest::newRow("google-chrome alone") << Desktop{"wayland", false, "", "", {"google-chrome"}} << true;
    QTest::newRow("opera alone") << Desktop{"xcb", false, "", "", {"opera"}} << true;
    // Every other source of a browser is present here, so only the platform name can make the
    // answer false.
    QTest::newRow("offscreen with everything")
        << Desktop{"offscreen", true, "GNOME", "firefox", {"xdg-open", "firefox"}} << false;
    QTest::newRow("minimal with everything")
        << Desktop{"minimal", true, "KDE", "firefox", {"xdg-open", "kfmclient"}} << false;
}

void TestDesktopUrlOpener::shouldTellWhetherTheDesktopCanStartABrowser()
{
    QFETCH(DesktopUrlOpener::Desktop, desktop);
    QFETCH(bool, expected);

    QCOMPARE(DesktopUrlOpener::canStartBrowser(desktop), expected);
}

void TestDesktopUrlOpener::shouldReadTheDesktopAsQtDoes()
{
    // Kept so that the real search path can be put back at the end, since the environment is
    // shared by the whole process.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char *name : {"firefox", "my-browser"}) {
        QFile program(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    // PATH now holds just the temporary folder, so browsers installed on the machine can't enter
    // the result.
    qputenv("PATH", folder.path().toLocal8Bit());
    qputenv("XDG_CURRENT_DESKTOP", "kde");
    qputenv("BROWSER", "my-browser");
    qunsetenv("DEFAULT_BROWSER");

    DesktopUrlOpener::Desktop desktop = DesktopUrlOpener::currentDesktop();
    QCOMPARE(desktop.platformName, QStringLiteral("offscreen"));
    // "kde" was set above, so this also pins the conversion to upper case.
    QCOMPARE(desktop.desktopEnvironment, QStringLiteral("KDE"));
    QCOMPARE(desktop.browserVariable, QStringLiteral("my-browser"));
    // my-browser is executable and on PATH too, yet is absent: the list holds known names, not
    // whatever the folder contains.
    QCOMPARE(desktop.executables, QStringList({"firefox"}));
    // A variable naming no program is what Qt ignores too.
    qputenv("BROWSER", "no-such-browser");
    QVERIFY(DesktopUrlOpener::currentDesktop().browserVariable.isEmpty());

    qputenv("PATH", path);
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("BROWSER");
}

void TestDesktopUrlOpener::shouldOpenNothingWithoutAScreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // Names a command usually found on PATH, so the refusal should come from the platform and not
    // from a lack of programs.
    qputenv("BROWSER", "true");
    DesktopUrlOpener opener;
    QVERIFY(!opener.canOpen(QUrl(QStringLiteral("https://www.corvane.com/products/corvane-wireless"))));
    qunsetenv("BROWSER");
}

void TestDesktopUrlOpener::shouldOpenNothingThatIsNoWebAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
    // With three slashes the host is empty and "/products" is the path, although the scheme is
    // valid.
    QTest::newRow("no host") << QUrl(QStringLiteral("https:///products"));
}

void TestDesktopUrlOpener::shouldOpenNothingThatIsNoWebAddress()
{
    QFETCH(QUrl, url);
    DesktopUrlOpener opener;
    QVERIFY(!opener.canOpen(url));
}

QTEST_MAIN(TestDesktopUrlOpener)
#include "tst_desktopurlopener.moc"
