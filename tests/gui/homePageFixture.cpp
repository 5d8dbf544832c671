/*
 * Puts a HomePage on screen for GUI tests and lets them work it as a user would. After init, a
 * test opens the page with load, which decodes a message without connecting, or with
 * connectAndOpen, which goes through a simulated port. The other helpers need that page: they find
 * its widgets by object name, click or type, and read back what is shown. Those that return text
 * or rows report a broken page by a warning and a value that the test's comparison should reject.
 */
#include "homePageFixture.h"

#include "app/uiLanguage.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

using TestMessage::Header;
using TestMessage::Slot;
using Behaviour = SimulatorControl::Behaviour;

// Fixes the language to US English, because helpers compare button texts such as "Show Details..."
// whatever the machine's locale. The application object must already exist, as it is dereferenced
// here.
HomePageFixture::HomePageFixture()
{
    UiLanguage::install(*QCoreApplication::instance(), QLocale(QLocale::English, QLocale::UnitedStates));
}

void HomePageFixture::init()
{
    LinkFixture::init();
    m_runner = std::make_unique<LinkRunner>(*m_link);
    m_session = std::make_unique<AltimeterSession>(*m_alarms, *m_runner);
    // Nothing of the tests' goes into the user's backup folder.
    m_session->setBackUp({});
}

// The page and the runner go first: they may still hold an exchange on the link.
void HomePageFixture::cleanup()
{
    // The reverse of the order of construction: the page was built on the session and the runner,
    // and the session on the runner.
    m_page.reset();
    m_session.reset();
    m_runner.reset();
    LinkFixture::cleanup();
}

void HomePageFixture::load(const Header &header, const QList<Slot> &alarmSlots)
{
    // Decoded before the page is built, so the page starts out with the alarms in place.
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage(header, alarmSlots));
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, *m_session, m_urlOpener);
    m_page->resize(1100, 680);
    m_page->show();
    // A failed QVERIFY marks the test as failed but leaves just this function; the calling test
    // goes on.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Focus alone must not choose a row.
    find<QTableView>("alarmTable")->setFocus();
}

void HomePageFixture::connectAndOpen(Behaviour behaviour, int errorCode)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), behaviour);
    // The altitudes are not in ascending order, so sorting by them visibly moves rows.
    port.settings = TestMessage::settingsMessage(Header{}, TestMessage::altitudes({1000, 3000, 2000}));
    port.errorCode = errorCode;
    setPorts({port});
    // If connecting fails, the function ends here: the session is not told and m_page stays empty.
    QVERIFY(m_link->connectToDevice(*m_alarms));
    m_session->connected();
    m_page = std::make_unique<HomePage>(*m_alarms, *m_runner, *m_session, m_urlOpener);
    m_page->resize(1100, 680);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Waits until the status line is visible and the runner idle, then returns its text. A timeout, or
// an accessible name that differs from the text, gives an empty string.
QString HomePageFixture::uploadStatus() const
{
    auto *status = find<QLabel>("uploadStatus");
    // The outcome is on the line once no exchange with the altimeter is under way.
    if (!QTest::qWaitFor([this, status]() { return status->isVisible() && !m_runner->isBusy(); })) {
        return {};
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(status);
    if (!accessible || accessible->text(QAccessible::Name) != status->text()) {
        qWarning("the status line reads differently to assistive technology");
        return {};
    }
    return status->text();
}

// Unfolds the details, reads them and folds them again, so the page is left as it was found. The
// result is empty when there is no visible button, and also when a step of the folding fails.
QString HomePageFixture::statusDetails()
{
    auto *button = find<QPushButton>("statusDetailsButton");
    auto *details = find<QLabel>("statusDetails");
    if (!button->isVisible()) {
        return {};
    }
    // The words of the connect error dialog's own button.
    if (details->isVisible() || button->text() != QStringLiteral("Show Details...")) {
        qWarning("the details were not folded away");
        return {};
    }
    QTest::mouseClick(button, Qt::LeftButton);
    if (!details->isVisible() || button->text() != QStringLiteral("Hide Details...")) {
        qWarning("the details did not unfold");
        return {};
    }
    const QString text = details->text();
    QTest::mouseClick(button, Qt::LeftButton);
    return details->isVisible() ? QString() : text;
}

void HomePageFixture::clickRow(int row, int column)
{
    auto *table = find<QTableView>("alarmTable");
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // table. A row or column that does not exist gives an invalid rectangle.
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void HomePageFixture::clickHeader(int section)
{
    QHeaderView *header = find<QTableView>("alarmTable")->horizontalHeader();
    // The middle of the section: one that starts at 100 and is 80 wide is clicked at 140.
    const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

QStringList HomePageFixture::column(int column) const
{
    // This is the model the view itself uses, so the cells come in the order of its rows.
    const QAbstractItemModel *model = find<QTableView>("alarmTable")->model();
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row) {
        cells << model->index(row, column).data().toString();
    }
    return cells;
}

QList<int> HomePageFixture::selectedRows() const
{
    auto *table = find<QTableView>("alarmTable");
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const bool ticked =
            table->model()->index(row, AlarmTableModel::CheckColumn).data(Qt::CheckStateRole) == Qt::Checked;
        if (ticked != rows.contains(row)) {
            qWarning("row %d: the check box and the highlight disagree", row);
            // No row has the number -1, so this cannot pass for a real selection or for an empty
            // one.
            return {-1};
        }
    }
    return rows;
}

void HomePageFixture::saveInEditor(AlarmDetails *editor, const QString &altitude)
{
    auto *field = editor->findChild<QLineEdit *>("altitudeField");
    field->clear();
    QTest::keyClicks(field, altitude);
    QTest::mouseClick(editor->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    // The editor must be gone from the page before the test goes on; an input that keeps it open
    // fails here by timeout. The caller must not use its editor pointer afterwards.
    QTRY_VERIFY(!m_page->findChild<AlarmDetails *>());
}
