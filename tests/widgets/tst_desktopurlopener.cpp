#include "desktopUrlOpener.h"

#include <QGuiApplication>
#include <QTest>

class TestDesktopUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void canStartBrowser_data();
    void canStartBrowser();
    void cannotOpenWithoutAScreen();
    void cannotOpenWhatIsNoWebAddress_data();
    void cannotOpenWhatIsNoWebAddress();
};

void TestDesktopUrlOpener::canStartBrowser_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("hasXdgOpen");
    QTest::addColumn<bool>("hasBrowserVariable");
    QTest::addColumn<bool>("expected");

    QTest::newRow("xcb with xdg-open") << "xcb" << true << false << true;
    QTest::newRow("wayland with BROWSER") << "wayland" << false << true << true;
    QTest::newRow("xcb with neither") << "xcb" << false << false << false;
    QTest::newRow("offscreen with both") << "offscreen" << true << true << false;
    QTest::newRow("minimal with both") << "minimal" << true << true << false;
}

void TestDesktopUrlOpener::canStartBrowser()
{
    QFETCH(QString, platform);
    QFETCH(bool, hasXdgOpen);
    QFETCH(bool, hasBrowserVariable);
    QFETCH(bool, expected);

    QCOMPARE(DesktopUrlOpener::canStartBrowser(platform, hasXdgOpen, hasBrowserVariable), expected);
}

void TestDesktopUrlOpener::cannotOpenWithoutAScreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    qputenv("BROWSER", "true");
    DesktopUrlOpener opener;
    QVERIFY(!opener.canOpen(QUrl(QStringLiteral("https://www.corvane.com/products/corvane-wireless"))));
    qunsetenv("BROWSER");
}

void TestDesktopUrlOpener::cannotOpenWhatIsNoWebAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
    QTest::newRow("no host") << QUrl(QStringLiteral("https:///products"));
}

void TestDesktopUrlOpener::cannotOpenWhatIsNoWebAddress()
{
    QFETCH(QUrl, url);
    DesktopUrlOpener opener;
    QVERIFY(!opener.canOpen(url));
}

QTEST_MAIN(TestDesktopUrlOpener)
#include "tst_desktopurlopener.moc"
