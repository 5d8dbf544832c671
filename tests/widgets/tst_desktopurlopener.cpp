/*
 * Checks which addresses the opener accepts and what it answers when a page cannot be shown. Two
 * tests take their addresses from the matching _data slots, one URL per row, and ask canOpen()
 * alone. The third goes on to call open(), so it first makes sure that the platform is the
 * offscreen one.
 */
#include "gui/widgets/desktopUrlOpener.h"

#include <QGuiApplication>
#include <QTest>

class TestDesktopUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void shouldOfferToOpenAWebAddress_data();
    void shouldOfferToOpenAWebAddress();
    void shouldAnswerThatNothingOpenedWithoutAScreen();
    void shouldOpenNothingThatIsNoWebAddress_data();
    void shouldOpenNothingThatIsNoWebAddress();
};

void TestDesktopUrlOpener::shouldOfferToOpenAWebAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("https") << QUrl(QStringLiteral("https://www.corvane.com/products/corvane-wireless"));
    QTest::newRow("http") << QUrl(QStringLiteral("http://www.corvane.com/"));
}

void TestDesktopUrlOpener::shouldOfferToOpenAWebAddress()
{
    QFETCH(QUrl, url);
    DesktopUrlOpener opener;
    QVERIFY(opener.canOpen(url));
}

void TestDesktopUrlOpener::shouldAnswerThatNothingOpenedWithoutAScreen()
{
    // Whatever browser the environment names, a platform without a screen starts none, and the answer says so:
    // the Upgrade dialog then shows the address to copy.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // A command named true normally exits with success, so starting it would look like a browser
    // that worked. The expected false therefore has to come from the missing screen.
    qputenv("BROWSER", "true");
    DesktopUrlOpener opener;
    const QUrl url(QStringLiteral("https://www.corvane.com/products/corvane-wireless"));
    QVERIFY(opener.canOpen(url));
    QVERIFY(!opener.open(url));
    qunsetenv("BROWSER");
}

void TestDesktopUrlOpener::shouldOpenNothingThatIsNoWebAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
    // The three slashes leave the host empty, so the https scheme alone must not be enough.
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
