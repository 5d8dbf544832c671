/*
 * Drives the upgrade dialog through real mouse clicks while a fake opener stands in for the
 * desktop. init() builds the opener and a visible parent window, a test sets the fake's answers
 * where it needs to, and open() then creates the dialog on top of both. After a click the tests
 * read what the fake recorded: asked for the addresses it was questioned about, opened for those
 * it went on to open. cleanup() takes everything down again, so no state passes from one test to
 * the next.
 */
#include "fakeUrlOpener.h"

#include "buildConfig.h"
#include "findChild.h"
#include "gui/widgets/upgrade_dialog.h"
#include "pageWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestUpgradeDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldShowTheTitleAndButtonsInOrder();
    void shouldPointTheWirelessPageAtHttpsOnTheMakersSite();
    void shouldShowThePictureFittedWithItsProportions();
    void shouldOpenThePageOnceOnVisitWebsiteAndStayOpen();
    void shouldOpenNothingOnVisitWebsiteWhenTheOpenerCannot();
    void shouldShowTheAddressToCopyWhenNoBrowserOpensIt_data();
    void shouldShowTheAddressToCopyWhenNoBrowserOpensIt();
    void shouldOpenThePageTwiceForTwoPresses();
    void shouldStayUsableWhenTheOpenerFails();

private:
    void open();
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        // The search starts at the current dialog, so open() has to come first.
        return findChildNamed<T>(m_dialog.data(), name);
    }

    std::unique_ptr<PageWindow> m_page;
    std::unique_ptr<FakeUrlOpener> m_opener;
    // Becomes null by itself when the dialog is destroyed, which lets a test see that Close
    // deleted it and keeps cleanup() from deleting it twice.
    QPointer<UpgradeDialog> m_dialog;
};

void TestUpgradeDialog::init()
{
    m_opener = std::make_unique<FakeUrlOpener>();
    m_page = std::make_unique<PageWindow>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestUpgradeDialog::cleanup()
{
    // The dialog goes first because it is a child of the page and was given a reference to the
    // opener. Deleting null does nothing, which covers tests that never opened a dialog or have
    // already closed it.
    delete m_dialog;
    m_page.reset();
    m_opener.reset();
}

void TestUpgradeDialog::open()
{
    m_dialog = new UpgradeDialog(*m_opener, m_page.get());
    // Returns while the dialog is still showing, so the test can go on to click in it.
    m_dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestUpgradeDialog::shouldShowTheTitleAndButtonsInOrder()
{
    open();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Upgrade to Wireless"));
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("heading"))->text(), QStringLiteral("Upgrade to Wireless"));
    QPushButton *visit = find<QPushButton>("visitWebsiteButton");
    QPushButton *close = find<QPushButton>("closeButton");
    QVERIFY(visit && close);
    QCOMPARE(visit->text(), QStringLiteral("Visit Website"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(visit->isFlat());
    QVERIFY(!close->isFlat());
    QVERIFY(visit->x() < close->x());
    // Counts every push button below the dialog, so an extra one fails here even if the two named
    // ones are right.
    QCOMPARE(m_dialog->findChildren<QPushButton *>().size(), 2);
}

void TestUpgradeDialog::shouldPointTheWirelessPageAtHttpsOnTheMakersSite()
{
    const QUrl url = UpgradeDialog::wirelessPageUrl();
    QVERIFY(url.isValid());
    // The host macro is joined to its neighbours as adjacent string literals, so it must itself be
    // a quoted literal.
    QCOMPARE(url.toString(), QStringLiteral("https://" CORVANE_WEBSITE_HOST "/products/corvane-wireless"));
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
}

void TestUpgradeDialog::shouldShowThePictureFittedWithItsProportions()
{
    const QPixmap original(QStringLiteral(":/lib/images/blue_quillet.png"));
    QVERIFY(!original.isNull());
    open();
    auto *picture = m_dialog->findChild<QLabel *>(QStringLiteral("pictureLabel"));
    QVERIFY(picture->isVisible());
    const QPixmap shown = picture->pixmap();
    // Measured in device-independent units: at a pixel ratio of 2, a pixmap 800 pixels wide counts
    // as 400.
    const QSizeF shownSize = shown.deviceIndependentSize();
    QVERIFY(shownSize.width() <= 400 && shownSize.height() <= 400);
    // One side must reach 400, so a picture that is merely small enough does not pass.
    QVERIFY(qFuzzyCompare(shownSize.width(), 400.0) || qFuzzyCompare(shownSize.height(), 400.0));
    const double originalRatio = double(original.width()) / original.height();
    // The tolerance leaves room for sides rounded to whole pixels. A 2:1 picture fits as 400 by
    // 200; at 400 by 201 the ratio is about 1.99, off by 0.01, and still passes.
    QVERIFY(qAbs(shownSize.width() / shownSize.height() - originalRatio) < 0.02);
    // The body is only as tall as the picture.
    QCOMPARE(picture->height(), qRound(shownSize.height()));
}

void TestUpgradeDialog::shouldOpenThePageOnceOnVisitWebsiteAndStayOpen()
{
    open();
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    // Retries while events are processed, so the page may be opened after the click itself has
    // returned.
    QTRY_COMPARE(m_opener->opened.size(), 1);
    QCOMPARE(m_opener->asked, QList<QUrl>{UpgradeDialog::wirelessPageUrl()});
    QCOMPARE(m_opener->opened, QList<QUrl>{UpgradeDialog::wirelessPageUrl()});
    QVERIFY(m_dialog->isVisible());
}

void TestUpgradeDialog::shouldOpenNothingOnVisitWebsiteWhenTheOpenerCannot()
{
    m_opener->answer = false;
    open();
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    QTRY_COMPARE(m_opener->asked.size(), 1);
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(m_dialog->isVisible());
    // The refusal must not bring up a further dialog, such as a message box, on top of this one.
    QCOMPARE(m_dialog->findChildren<QDialog *>().size(), 0);
}

void TestUpgradeDialog::shouldShowTheAddressToCopyWhenNoBrowserOpensIt_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("fails");
    QTest::newRow("a browser opens it") << true << true << false;
    QTest::newRow("no browser") << false << true << false;
    QTest::newRow("the browser does not start") << true << false << false;
    // The other two flags are good here, so only the failure can make the address appear.
    QTest::newRow("the desktop's services fail") << true << true << true;
}

void TestUpgradeDialog::shouldShowTheAddressToCopyWhenNoBrowserOpensIt()
{
    QFETCH(bool, opens);
    QFETCH(bool, starts);
    QFETCH(bool, fails);
    m_opener->answer = opens;
    m_opener->starts = starts;
    m_opener->failOnAsk = fails;
    open();
    auto *address = find<QLabel>("websiteAddress");
    // Hidden until a press has failed, so the check after the click proves a change.
    QVERIFY(!address->isVisible());

    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    QTRY_COMPARE(m_opener->asked.size(), 1);

    // Any one of the three obstacles is enough. The first row gives false || false || false, so
    // the address stays hidden; each other row has exactly one true term.
    const bool shown = !opens || !starts || fails;
    QTRY_COMPARE(address->isVisible(), shown);
    if (shown) {
        // Only the end is compared, which leaves the dialog free to put words before the address.
        // On failure the actual text is printed.
        QVERIFY2(address->text().endsWith(UpgradeDialog::wirelessPageUrl().toString()), qPrintable(address->text()));
        QCOMPARE(address->textFormat(), Qt::PlainText);
        QVERIFY(address->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    }
}

void TestUpgradeDialog::shouldOpenThePageTwiceForTwoPresses()
{
    open();
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    // Follows without waiting for the first press to take effect, so neither press may be dropped
    // or merged with the other.
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    QTRY_COMPARE(m_opener->opened.size(), 2);
    QCOMPARE(m_opener->asked.size(), 2);
    QVERIFY(m_dialog->isVisible());
}

void TestUpgradeDialog::shouldStayUsableWhenTheOpenerFails()
{
    m_opener->failOnAsk = true;
    open();
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    QTRY_COMPARE(m_opener->asked.size(), 1);
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(m_dialog->isVisible());

    // The same dialog is used again, now with an opener that works.
    m_opener->failOnAsk = false;
    QTest::mouseClick(find<QPushButton>("visitWebsiteButton"), Qt::LeftButton);
    // One, not two: the failed press was recorded in asked but never reached opened.
    QTRY_COMPARE(m_opener->opened.size(), 1);
    QTest::mouseClick(find<QPushButton>("closeButton"), Qt::LeftButton);
    // Close must destroy the dialog, not just hide it. The check retries because the deletion may
    // only happen once control is back in the event loop.
    QTRY_VERIFY(m_dialog.isNull());
}

QTEST_MAIN(TestUpgradeDialog)
#include "tst_upgradedialog.moc"
