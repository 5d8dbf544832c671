/*
 * Opens the about dialog over a visible page window and checks its texts, their layout, its one
 * button, and that it can be opened again after closing. init() shows a fresh page for each test,
 * the tests call open() themselves, and cleanup() removes what is left. m_dialog is a QPointer, so
 * it turns null by itself when the dialog is deleted.
 */
#include "gui/widgets/about_dialog.h"

#include "buildConfig.h"
#include "pageWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldShowTheTitleAndThreeLinesInOrder();
    void shouldHaveOneFlatCloseButton();
    void shouldOpenANewDialogEachTime();

private:
    void open();

    std::unique_ptr<PageWindow> m_page;
    QPointer<CustomAboutDialog> m_dialog;
};

void TestAboutDialog::init()
{
    m_page = std::make_unique<PageWindow>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestAboutDialog::cleanup()
{
    // The dialog goes before the page it was opened over. If it has already deleted itself, the
    // pointer is null and delete does nothing.
    delete m_dialog;
    m_page.reset();
}

// A failed check in here returns only from this helper; the calling test goes on, with the failure
// recorded.
void TestAboutDialog::open()
{
    m_dialog = new CustomAboutDialog(m_page.get());
    m_dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestAboutDialog::shouldShowTheTitleAndThreeLinesInOrder()
{
    open();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("About the app"));
    auto *heading = m_dialog->findChild<QLabel *>(QStringLiteral("heading"));
    auto *version = m_dialog->findChild<QLabel *>(QStringLiteral("versionLabel"));
    auto *copyright = m_dialog->findChild<QLabel *>(QStringLiteral("copyrightLabel"));
    auto *description = m_dialog->findChild<QLabel *>(QStringLiteral("descriptionLabel"));
    QVERIFY(heading && version && copyright && description);

    QCOMPARE(heading->text(), QStringLiteral("About the app"));
    QCOMPARE(version->text(), QStringLiteral("Version: " CORVANE_VERSION));
    QVERIFY(copyright->text().startsWith(QStringLiteral("\u00a9 ")));
    QVERIFY(copyright->text().contains(QStringLiteral("Corvane Instruments")));
    QCOMPARE(description->text(),
             QStringLiteral("Corvane Classic Desktop is a configuration tool for Corvane audible altimeters."));

    QVERIFY(heading->y() < version->y());
    QVERIFY(version->y() < copyright->y());
    QVERIFY(copyright->y() < description->y());
    for (QLabel *line : {version, copyright, description}) {
        QVERIFY(line->alignment() & Qt::AlignLeft);
        QCOMPARE(line->x(), version->x());
        // Each is one line: no wrapping makes the body taller than its three lines.
        QVERIFY(!line->wordWrap());
        // The layout has neither stretched nor squeezed the line, since its height is just what
        // its text asks for.
        QCOMPARE(line->height(), line->sizeHint().height());
    }
}

void TestAboutDialog::shouldHaveOneFlatCloseButton()
{
    open();
    // The search goes through nested widgets too, so a second button anywhere in the dialog would
    // be counted.
    const QList<QPushButton *> buttons = m_dialog->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->objectName(), QStringLiteral("closeButton"));
    QCOMPARE(buttons.first()->text(), QStringLiteral("Close"));
    QVERIFY(buttons.first()->isFlat());
}

void TestAboutDialog::shouldOpenANewDialogEachTime()
{
    open();
    // Kept apart because open() points m_dialog at the second dialog. The wait below shows that
    // Escape gets the first one deleted and not merely hidden.
    QPointer<CustomAboutDialog> first = m_dialog;
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QTRY_VERIFY(first.isNull());
    open();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
             QStringLiteral("Version: " CORVANE_VERSION));
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
