/*
 * Opens the editor, the about dialog or the upgrade dialog over a page window, leaves it by
 * simulated mouse or key input and checks what is left afterwards. QTest runs init() and cleanup()
 * around every data row, so each row has its own page and dialog. In between, a test calls open(),
 * in some cases change(), and then watches QDialog::finished, m_dialog, m_saved and m_opener for
 * the outcome. Dialogs are chosen by a string, and open() takes anything but "editor" and "about"
 * as the upgrade dialog.
 */
#include "fakeUrlOpener.h"
#include "findChild.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "gui/widgets/upgrade_dialog.h"
#include "pageWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

// Every way of leaving each of the page's dialogs without its action: the dialog closes as rejected, leaves nothing
// behind, and the press that dismissed it does not reach the window under it as well.
class TestDialogDismissal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldLeaveWithoutATrace_data();
    void shouldLeaveWithoutATrace();
    void shouldKeepTheEditorWhenThePressOutsideIsNotConfirmed_data();
    void shouldKeepTheEditorWhenThePressOutsideIsNotConfirmed();
    void shouldOfferOnlyTheCloseButton_data();
    void shouldOfferOnlyTheCloseButton();

private:
    void open(const QString &dialog);
    // What the user changes in the dialog before leaving it: the editor's altitude and tone.
    void change(const QString &dialog);
    template <typename T> [[nodiscard]] T *find(const char *name) const
    {
        return findChildNamed<T>(m_dialog.data(), name);
    }

    std::unique_ptr<PageWindow> m_page;
    FakeUrlOpener m_opener;
    // Turns null by itself once the dialog is destroyed. That is how the tests see that a dialog
    // is gone, and why cleanup() may delete it without checking.
    QPointer<QDialog> m_dialog;
    // Copies of the alarms handed to the editor's save callback; it has to stay empty when the
    // editor is left without saving.
    QList<Alarm> m_saved;
};

void TestDialogDismissal::init()
{
    m_page = std::make_unique<PageWindow>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // One fixture object serves all rows, so records from an earlier row would otherwise count
    // against this one.
    m_saved.clear();
    m_opener.asked.clear();
    m_opener.opened.clear();
}

void TestDialogDismissal::cleanup()
{
    // The dialog goes before the page it was built on. If the test has already closed and
    // destroyed it, this deletes null, which does nothing.
    delete m_dialog;
    m_page.reset();
}

void TestDialogDismissal::open(const QString &dialog)
{
    if (dialog == QLatin1String("editor")) {
        m_dialog = new AlarmDetails(
            makeAlarm(1000, 2, 50, 1500), true, [this](const AlarmPtr &saved) { m_saved << *saved; }, nullptr,
            m_page.get());
    } else if (dialog == QLatin1String("about")) {
        m_dialog = new CustomAboutDialog(m_page.get());
    } else {
        m_dialog = new UpgradeDialog(m_opener, m_page.get());
    }
    // Unlike exec(), open() returns at once, so the test can go on to send input to the dialog.
    m_dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestDialogDismissal::change(const QString &dialog)
{
    if (dialog != QLatin1String("editor")) {
        return;
    }
    auto *altitude = find<QLineEdit>("altitudeField");
    // Selecting everything first makes the typed digits replace the old altitude instead of being
    // added to it.
    altitude->selectAll();
    QTest::keyClick(altitude, Qt::Key_Backspace);
    QTest::keyClicks(altitude, QStringLiteral("2000"));
    auto *tones = find<QComboBox>("toneList");
    const int wanted = tones->findText(QStringLiteral("4"));
    // Key_Down only moves towards higher indexes, so the wanted tone must lie below the current
    // one. A missing tone gives -1 from findText() and fails here too.
    QVERIFY(wanted > tones->currentIndex());
    while (tones->currentIndex() != wanted) {
        const int before = tones->currentIndex();
        QTest::keyClick(tones, Qt::Key_Down);
        // A press that moves nothing would keep the loop running forever, so it fails the check
        // instead.
        QVERIFY(tones->currentIndex() != before);
    }
}

void TestDialogDismissal::shouldKeepTheEditorWhenThePressOutsideIsNotConfirmed_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("values typed") << true;
    QTest::newRow("nothing typed") << false;
}

// With typed values the press outside must raise a question, and answering Cancel must leave the
// editor open with its values. With nothing typed the same press closes the editor directly.
void TestDialogDismissal::shouldKeepTheEditorWhenThePressOutsideIsNotConfirmed()
{
    QFETCH(bool, changed);
    open(QStringLiteral("editor"));
    if (changed) {
        change(QStringLiteral("editor"));
    }
    QSignalSpy finished(m_dialog.data(), &QDialog::finished);

    QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, {}, QPoint(600, 500));

    if (!changed) {
        // Nothing to lose: the press leaves at once.
        QCOMPARE(finished.count(), 1);
        return;
    }
    QMessageBox *box = nullptr;
    // The box is looked up repeatedly until it exists; the assignment inside the condition keeps
    // the pointer that was found.
    QTRY_VERIFY((box = m_dialog->findChild<QMessageBox *>(QStringLiteral("dropAlarmBox"))));
    // Enter triggers the default button, so an unthinking Enter keeps the typed values.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    // findChild() also finds hidden children, so this waits for the box to be destroyed, not just
    // closed.
    QTRY_VERIFY(!m_dialog->findChild<QMessageBox *>(QStringLiteral("dropAlarmBox")));
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(find<QLineEdit>("altitudeField")->text(), QStringLiteral("2000"));
}

void TestDialogDismissal::shouldOfferOnlyTheCloseButton_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"editor", "about", "upgrade"}) {
        QTest::newRow(dialog) << dialog;
    }
}

void TestDialogDismissal::shouldOfferOnlyTheCloseButton()
{
    QFETCH(QString, dialog);
    open(dialog);
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // CustomizeWindowHint switches off the default title bar hints, which leaves only those the
    // dialog asks for by name.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
}

void TestDialogDismissal::shouldLeaveWithoutATrace_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    for (const char *dialog : {"editor", "about", "upgrade"}) {
        // The editor's way out is Cancel, the others' Close.
        const char *button = qstrcmp(dialog, "editor") == 0 ? "Cancel" : "Close";
        // Five ways for each of three dialogs give 15 rows, with names such as "editor, Cancel"
        // and "about, Escape".
        QTest::addRow("%s, %s", dialog, button) << dialog << "button";
        QTest::addRow("%s, Escape", dialog) << dialog << "escape";
        QTest::addRow("%s, press on a control of the window", dialog) << dialog << "widget";
        QTest::addRow("%s, press on the window over a control", dialog) << dialog << "window over control";
        QTest::addRow("%s, press on an empty part of the window", dialog) << dialog << "window";
    }
}

void TestDialogDismissal::shouldLeaveWithoutATrace()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);

    open(dialog);
    change(dialog);
    // Both spies must exist before the dialog is dismissed, since they record only signals emitted
    // after their creation.
    QSignalSpy pageClicks(m_page->button, &QPushButton::clicked);
    QSignalSpy finished(m_dialog.data(), &QDialog::finished);

    if (how == QLatin1String("button")) {
        const char *button = dialog == QLatin1String("editor") ? "cancelButton" : "closeButton";
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        // In the editor, Escape goes to the altitude field, so the key has to get from a focused
        // input to the dialog. The other dialogs receive it directly.
        QWidget *focused = m_dialog.data();
        if (dialog == QLatin1String("editor")) {
            focused = find<QLineEdit>("altitudeField");
        }
        QTest::keyClick(focused, Qt::Key_Escape);
    } else if (how == QLatin1String("widget")) {
        // This press is delivered straight to the button widget, while the next two branches hand
        // it to the native window and leave Qt to find the target.
        QTest::mouseClick(m_page->button, Qt::LeftButton);
    } else if (how == QLatin1String("window over control")) {
        QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, {}, m_page->button->geometry().center());
    } else {
        QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, {}, QPoint(600, 500));
    }
    // The three presses on the page make the changed editor ask first; its Cancel button and
    // Escape must close it without a question.
    const bool pressOutside = how != QLatin1String("button") && how != QLatin1String("escape");
    if (dialog == QLatin1String("editor") && pressOutside) {
        // What was typed is not dropped by a stray press without asking.
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = m_dialog->findChild<QMessageBox *>(QStringLiteral("dropAlarmBox"))));
        QCOMPARE(finished.count(), 0);
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("closeWithoutSavingButton")), Qt::LeftButton);
    }
    QCOMPARE(finished.count(), 1);
    // The first entry of the spy is the argument list of the first signal, and its first argument
    // is the result code.
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    // Destruction may come later than finished, so it is waited for.
    QTRY_VERIFY(m_dialog.isNull());
    QVERIFY(m_saved.isEmpty());
    QVERIFY(m_opener.asked.isEmpty());
    // The press that dismissed the dialog does not reach the window too; the next one does.
    QCOMPARE(pageClicks.count(), 0);
    // Without this second press, a button that never reacts would pass the check for zero clicks
    // as well.
    QTest::mouseClick(m_page->button, Qt::LeftButton);
    QCOMPARE(pageClicks.count(), 1);
}

QTEST_MAIN(TestDialogDismissal)
#include "tst_dialogdismissal.moc"
