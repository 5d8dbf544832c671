#include "gui/pages/homepage.h"

#include "core/changeWording.h"
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsChanges.h"
#include "core/settingsFileError.h"
#include "core/units.h"
#include "gui/controls/buttonTextIcon.h"
#include "gui/controls/overrideCursorGuard.h"
#include "gui/controls/returnPressesButton.h"
#include "gui/controls/theme.h"
#include "gui/link/linkRunner.h"
#include "gui/link/portFollower.h"
#include "gui/pages/alarmHeaderView.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/alarmTableView.h"
#include "gui/pages/pageGap.h"
#include "gui/pages/pageHistory.h"
#include "gui/pages/reviewChangesDialog.h"
#include "gui/pages/settingsPanel.h"
#include "gui/pages/statusLine.h"
#include "gui/pages/uploadStatus.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "gui/widgets/upgrade_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr int buttonWidth = 135;
constexpr int logoHeight = 50;
// An exchange that takes longer than this is offered a Cancel: a slowly storing altimeter needs up to two seconds.
constexpr int offerCancelAfterMs = 3000;
// The room between the button rows at the usual window size. A shorter window takes it back before anything else.
constexpr int rowGap = 14;
// What is left of a gap between the panel and the button rows at the smallest window: they never touch.
constexpr int rowGapKept = 6;
// Below this height the status line shows fewer lines at once.
constexpr int compactPageHeight = 560;

QPushButton *makeButton(const QString &icon, const QString &label, const QString &name)
{
    auto *button = new QPushButton(label);
    ButtonTextIcon::install(button, QStringLiteral(":/lib/icons/%1.png").arg(icon));
    button->setObjectName(name);
    button->setFixedWidth(buttonWidth);
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(36);
    return button;
}

// A key as the desktop's language writes it, for a tooltip.
QString keyName(QKeySequence::StandardKey key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

QHBoxLayout *evenRow(QWidget *a, QWidget *b, QWidget *c)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(a);
    row->addStretch();
    row->addWidget(b);
    row->addStretch();
    row->addWidget(c);
    row->addStretch();
    return row;
}

// A group with a name, which a screen reader says as the focus enters it: a plain widget's role is one it passes
// over in silence.
QAccessibleInterface *pageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("HomePage") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    }
    return nullptr;
}

} // namespace

HomePage::HomePage(AlarmProvider &alarms, LinkRunner &runner, AltimeterSession &session, UrlOpener &urlOpener,
                   QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_runner(runner), m_session(session), m_urlOpener(urlOpener),
      m_model(new AlarmTableModel(alarms, this)), m_table(new AlarmTableView(this)), m_logo(new QLabel(this)),
      m_settingsPanel(new SettingsPanel(this)), m_newButton(makeButton("add", tr("New"), "newButton")),
      m_editButton(makeButton("edit", tr("Edit"), "editButton")),
      m_deleteButton(makeButton("delete", tr("Delete"), "deleteButton")),
      m_uploadButton(makeButton("upload", tr("Upload"), "uploadButton")),
      m_upgradeButton(makeButton("info", tr("Upgrade"), "upgradeButton")),
      m_aboutButton(makeButton("info", tr("About"), "aboutButton")), m_uploadStatus(new UploadStatus(this)),
      m_statusLine(new StatusLine(m_uploadStatus, this)), m_cancelExchangeButton(new QPushButton(tr("Cancel"), this)),
      m_readAgainButton(new QPushButton(tr("Read the Altimeter Again"), this)), m_offerCancel(new QTimer(this)),
      m_history(new PageHistory(alarms, this)), m_unsentLine(new QPushButton(this))
{
    setObjectName(QStringLiteral("homePage"));
    static const bool accessibleInstalled = (QAccessible::installFactory(&pageAccessible), true);
    Q_UNUSED(accessibleInstalled)

    _setUpTable();
    _setUpLogo();
    _connectSettingsPanel();
    _connectButtons();

    auto *leftHalf = m_leftHalf = new QWidget(this);
    leftHalf->setObjectName(QStringLiteral("leftHalf"));
    leftHalf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *leftLayout = new QVBoxLayout(leftHalf);
    leftLayout->setContentsMargins(16, 16, 8, 12);
    leftLayout->addWidget(m_table, 1);
    leftLayout->addWidget(m_logo, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto *rightHalf = m_rightHalf = new QWidget(this);
    rightHalf->setObjectName(QStringLiteral("rightHalf"));
    rightHalf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *rightLayout = new QVBoxLayout(rightHalf);
    // The top margin gives way first on a short window, so that the gaps between the rows can keep some room.
    rightLayout->setContentsMargins(8, 4, 16, 12);
    rightLayout->setSpacing(0);
    addPageGap(rightLayout, 12);
    rightLayout->addWidget(m_settingsPanel, 1);
    addPageGap(rightLayout, rowGap, rowGapKept);
    rightLayout->addLayout(evenRow(m_newButton, m_editButton, m_deleteButton));
    addPageGap(rightLayout, rowGap, rowGapKept);
    rightLayout->addLayout(evenRow(m_uploadButton, m_upgradeButton, m_aboutButton));
    rightLayout->addWidget(m_unsentLine, 0, Qt::AlignHCenter);
    addPageGap(rightLayout, rowGap);
    rightLayout->addWidget(m_statusLine);
    m_cancelExchangeButton->setObjectName(QStringLiteral("cancelExchangeButton"));
    m_cancelExchangeButton->setFixedWidth(buttonWidth);
    m_cancelExchangeButton->setMinimumHeight(32);
    m_cancelExchangeButton->setToolTip(tr("Stop waiting for the altimeter and close its port"));
    m_readAgainButton->setObjectName(QStringLiteral("readAgainButton"));
    m_readAgainButton->setMinimumHeight(32);
    m_readAgainButton->setToolTip(tr("Ask the altimeter what it holds now; the screen stays as it is"));
    // Cancel shows only while an exchange runs, and reading again only while none does: the line needs no more room
    // than its widest control, and Cancel, as wide as the buttons, stands under their middle column.
    m_statusLine->addControl(m_cancelExchangeButton);
    m_statusLine->addControl(m_readAgainButton);
    m_cancelExchangeButton->hide();
    m_readAgainButton->hide();
    connect(m_readAgainButton, &QPushButton::clicked, this, &HomePage::readTheAltimeterAgain);
    m_offerCancel->setSingleShot(true);
    m_offerCancel->setInterval(offerCancelAfterMs);
    connect(m_offerCancel, &QTimer::timeout, this, [this]() {
        m_cancelExchangeButton->show();
        // A Test's own Cancel went with the editor: the line says what this one stops.
        if (m_runner.currentExchange() == LinkRunner::Exchange::Test && !findChild<AlarmDetails *>()) {
            _say(Message::Exchange, tr("The test tone has not reached the altimeter yet. Cancel stops sending it and "
                                       "closes the altimeter's port."));
        }
    });
    // Not disabled once pressed, which would hand its focus to a neighbour: a second press changes nothing.
    connect(m_cancelExchangeButton, &QPushButton::clicked, &m_runner, &LinkRunner::cancel);
    connect(&m_runner, &LinkRunner::busyChanged, this, &HomePage::_exchangeBusy);
    connect(&m_runner, &LinkRunner::exchangeChanged, this, [this]() {
        const LinkRunner::Exchange exchange = m_runner.currentExchange();
        m_cancelExchangeButton->setToolTip(exchange == LinkRunner::Exchange::Test
                                               ? tr("Stop sending the test tone and close the altimeter's port")
                                               : tr("Stop waiting for the altimeter and close its port"));
        m_cancelExchangeButton->setAccessibleDescription(m_cancelExchangeButton->toolTip());
    });
    connect(&m_session, &AltimeterSession::reported, this, &HomePage::_sessionReported);
    connect(&m_session, &AltimeterSession::changed, this, &HomePage::_followTheSession);
    connect(&m_session, &AltimeterSession::uploadStarted, this, [this]() {
        // The read-back waits while the altimeter stores the frame, up to two seconds: the user sees why.
        _say(Message::Exchange, tr("Uploading, then checking that the altimeter kept the settings…"));
    });
    connect(&m_session, &AltimeterSession::readStarted, this,
            [this]() { _say(Message::Exchange, tr("Reading what the altimeter holds…")); });
    _exchangeBusy(m_runner.isBusy());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftHalf, 1);
    layout->addWidget(rightHalf, 1);

    _setUpHistory();
    m_unsentLine->setObjectName(QStringLiteral("unsentChangesLine"));
    m_unsentLine->setFlat(true);
    m_unsentLine->setCursor(Qt::PointingHandCursor);
    m_unsentLine->setToolTip(tr("Review what Upload will change on the altimeter"));
    m_unsentLine->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-size: 14px; text-decoration: underline; "
                       "border: none; padding: 2px 6px; }"));
    // The buttons above stay where they are whether or not the line shows.
    QSizePolicy linePolicy = m_unsentLine->sizePolicy();
    linePolicy.setRetainSizeWhenHidden(true);
    m_unsentLine->setSizePolicy(linePolicy);
    m_unsentLine->hide();
    connect(m_unsentLine, &QPushButton::clicked, this, &HomePage::reviewChanges);

    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        ReturnPressesButton::install(button);
    }

    connect(&m_alarms, &AlarmProvider::changed, this, &HomePage::_rebuild);
    _rebuild();
}

void HomePage::_setUpHistory()
{
    m_history->setSortKeeper(
        [this]() -> std::optional<bool> {
            if (m_sortedList.lock() != m_alarms.alarms()) {
                return std::nullopt;
            }
            return _sortAscending;
        },
        [this](std::optional<bool> ascending) {
            if (ascending) {
                _sortAscending = *ascending;
                m_sortedList = m_alarms.alarms();
            } else {
                m_sortedList.reset();
            }
        });
    QUndoStack *stack = m_history->stack();
    m_undoAction = stack->createUndoAction(this, tr("Undo"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = stack->createRedoAction(this, tr("Redo"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!redoKeys.contains(ctrlY)) {
        redoKeys.append(ctrlY);
    }
    m_redoAction->setShortcuts(redoKeys);
    m_reviewAction = new QAction(tr("Review Changes…"), this);
    m_reviewAction->setObjectName(QStringLiteral("reviewChangesAction"));
    connect(m_reviewAction, &QAction::triggered, this, &HomePage::reviewChanges);
    m_revertAction = new QAction(tr("Revert to the Altimeter's Settings"), this);
    m_revertAction->setObjectName(QStringLiteral("revertAction"));
    connect(m_revertAction, &QAction::triggered, this, &HomePage::revertToTheAltimeter);
    m_readAgainAction = new QAction(tr("Read the Altimeter Again"), this);
    m_readAgainAction->setObjectName(QStringLiteral("readAgainAction"));
    connect(m_readAgainAction, &QAction::triggered, this, &HomePage::readTheAltimeterAgain);
    connect(m_history, &PageHistory::stepRestored, this, [this](const QString &name, bool undone) {
        const QString step = (undone ? tr("Undone: %1.") : tr("Redone: %1.")).arg(name);
        if (m_session.holds() != AltimeterSession::Holds::Known) {
            _say(Message::Moment, step);
        } else if (m_session.changesOnScreen().isEmpty()) {
            _say(Message::Moment, tr("The screen matches the altimeter again."));
        } else {
            _say(Message::Moment,
                 step + QLatin1Char(' ') + tr("The altimeter does not have this yet: press Upload to send it."));
        }
    });
}

QList<QAction *> HomePage::pageActions() const
{
    return {m_undoAction, m_redoAction, m_reviewAction, m_revertAction, m_readAgainAction};
}

void HomePage::_refreshMarks()
{
    // While uncertain nothing is marked: a mark would claim what the altimeter does not hold.
    const SettingsChanges changes = m_session.changesOnScreen();
    // A row is marked when its alarm, by value, is one the altimeter does not hold; equal alarms count one by one.
    QList<Alarm> unsent;
    for (const AlarmChange &change : changes.alarms) {
        if (change.after) {
            unsent.append(*change.after);
        }
    }
    QSet<int> marked;
    const AlarmList &alarms = *m_alarms.alarms();
    for (int row = static_cast<int>(alarms.size()) - 1; row >= 0; --row) {
        const qsizetype found = unsent.indexOf(*alarms.at(row));
        if (found >= 0) {
            unsent.removeAt(found);
            marked.insert(row);
        }
    }
    m_model->setUnsentRows(marked);

    m_settingsPanel->markUnsent(changes);

    const int count = changes.count();
    m_unsentLine->setText(tr("%n changes not on the altimeter yet", nullptr, count));
    m_unsentLine->setAccessibleName(m_unsentLine->text());
    m_unsentLine->setVisible(count > 0);
    // Marked as the action to take without a new place or a new text: drawn as the page's default, in bold.
    const bool uncertain = m_session.isUncertain();
    const bool emphasised = count > 0 || uncertain;
    QFont font = m_uploadButton->font();
    font.setBold(emphasised);
    m_uploadButton->setFont(font);
    m_uploadButton->setDefault(emphasised);
    m_uploadButton->setAccessibleDescription(count > 0   ? m_unsentLine->text()
                                             : uncertain ? _uncertainLine()
                                                         : QString());
    m_reviewAction->setEnabled(m_alarms.deviceSettings() != nullptr);
    m_revertAction->setEnabled(count > 0);
    m_readAgainAction->setEnabled(m_session.holds() != AltimeterSession::Holds::Nothing);
    m_readAgainButton->setVisible(uncertain && !m_runner.isBusy());
}

void HomePage::reviewChanges()
{
    const SettingsChanges changes = m_session.changesOnScreen();
    auto *review = new ReviewChangesDialog(ChangeWording::rows(changes, _isMetric()),
                                           ChangeWording::describe(changes, _isMetric()),
                                           m_session.isUncertain() ? _uncertainLine() : QString(), this);
    connect(review, &ReviewChangesDialog::uploadRequested, this, &HomePage::upload);
    review->open();
}

void HomePage::revertToTheAltimeter()
{
    const std::optional<DeviceSettings> held = m_session.settingsOnAltimeter();
    if (!held || !held->alarms || m_session.changesOnScreen().isEmpty()) {
        return;
    }
    const DeviceSettings heldSettings = *held;
    m_history->record(m_revertAction->text(), [this, heldSettings]() {
        m_alarms.restoreState(heldSettings, *heldSettings.alarms, std::nullopt);
    });
    _say(Message::Moment, tr("The screen matches the altimeter again."));
}

void HomePage::applyOpenedFile(const SavedSettings &saved, const QString &fileName)
{
    m_history->record(tr("Open %1").arg(fileName), [this, &saved]() { m_alarms.applySavedSettings(saved); });
    if (m_session.holds() != AltimeterSession::Holds::Known) {
        _say(Message::Moment, tr("Opened %1: its settings are on screen.").arg(fileName));
    } else if (m_session.changesOnScreen().isEmpty()) {
        _say(Message::Moment, tr("Opened %1: the altimeter already holds these settings.").arg(fileName));
    } else {
        _say(Message::Moment,
             tr("Opened %1: its settings are on screen. Press Upload to send them to the altimeter.").arg(fileName));
    }
}

void HomePage::readTheAltimeterAgain()
{
    if (m_session.readAgain() == AltimeterSession::Start::LinkBusy) {
        _say(Message::Exchange, tr("The altimeter is busy. Press Read the Altimeter Again once it is done."));
    }
}

QString HomePage::_altitudeText(const AlarmPtr &alarm) const
{
    const bool metric = _isMetric();
    return QStringLiteral("%1 %2").arg(QString::number(Units::displayAltitude(alarm->altitude, metric)),
                                       metric ? tr("m") : tr("ft"));
}

void HomePage::_setUpTable()
{
    m_table->setModel(m_model);
    AlarmHeaderView *header = m_table->alarmHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == AlarmTableModel::AltitudeColumn) {
            _sort(!_sortAscending);
        } else {
            // The header moves its arrow to any clicked section; only the altitude column sorts.
            _rebuild();
        }
    });
    connect(m_table, &AlarmTableView::rowChosen, this, &HomePage::_rowClicked);
    connect(m_table, &AlarmTableView::rowOpened, this, [this](int row) {
        m_alarms.selectAlarm(row);
        _editAlarm();
    });
}

void HomePage::_setUpLogo()
{
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAccessibleName(tr("Corvane"));
    QPixmap logo(QStringLiteral(":/lib/images/vector_logo_short_proto.png"));
    if (!logo.isNull()) {
        const qreal ratio = devicePixelRatioF();
        logo = logo.scaledToHeight(qRound(logoHeight * ratio), Qt::SmoothTransformation);
        logo.setDevicePixelRatio(ratio);
    }
    m_logo->setPixmap(logo);
    m_logo->setFixedHeight(logoHeight);
}

void HomePage::_connectSettingsPanel()
{
    // The rebuild sets the switches with their signals blocked, so only the user's changes arrive here, each
    // exactly once.
    connect(m_settingsPanel, &SettingsPanel::metricUnitsToggled, this, [this]() {
        m_history->record(_isMetric() ? tr("Metric Units Off") : tr("Metric Units On"),
                          [this]() { m_alarms.toggleUnits(); });
        m_settingsPanel->showSettings(m_alarms.deviceSettings().get());
    });
    connect(m_settingsPanel, &SettingsPanel::climbBeepsToggled, this, [this]() {
        const auto settings = m_alarms.deviceSettings();
        m_history->record(settings && settings->climbBeeps ? tr("Climb Beeps Off") : tr("Climb Beeps On"),
                          [this]() { m_alarms.toggleClimbBeeps(); });
        m_settingsPanel->showSettings(m_alarms.deviceSettings().get());
    });
    connect(m_settingsPanel, &SettingsPanel::hardDeckSpeedChosen, this, [this](bool high) {
        m_history->record(high ? tr("Hard Deck Speed High") : tr("Hard Deck Speed Low"),
                          [this, high]() { m_alarms.toggleHardDeckSpeed(high); });
    });
}

void HomePage::_connectButtons()
{
    // The keys a desktop user tries on a list act as its buttons do, and only when the buttons would. Delete acts
    // from the list alone, so that it never removes an alarm while the user is on another control.
    const auto keyFor = [this](QPushButton *button, const QKeySequence &keys, const QString &objectName,
                               QWidget *where) {
        auto *action = new QAction(button->text(), where);
        action->setObjectName(objectName);
        action->setShortcut(keys);
        action->setShortcutContext(where == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, button, [button]() {
            if (button->isEnabled() && button->isVisible()) {
                button->click();
            }
        });
        where->addAction(action);
    };
    keyFor(m_newButton, QKeySequence::New, QStringLiteral("newAlarmAction"), this);
    keyFor(m_deleteButton, QKeySequence::Delete, QStringLiteral("deleteAlarmAction"), m_table);
    m_editButton->setToolTip(tr("Edit the selected alarm (%1 in the list)")
                                 .arg(QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)));
    m_deleteButton->setToolTip(tr("Delete the selected alarm (%1 in the list)").arg(keyName(QKeySequence::Delete)));
    connect(m_newButton, &QPushButton::clicked, this, &HomePage::_newAlarm);
    connect(m_editButton, &QPushButton::clicked, this, &HomePage::_editAlarm);
    connect(m_deleteButton, &QPushButton::clicked, this, &HomePage::_deleteAlarm);
    connect(m_uploadButton, &QPushButton::clicked, this, &HomePage::upload);
    connect(m_upgradeButton, &QPushButton::clicked, this, &HomePage::_showUpgradeDialog);
    connect(m_aboutButton, &QPushButton::clicked, this, &HomePage::_showAboutDialog);
}

void HomePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(pageColour));
    gradient.setColorAt(1, QColor(gradientBottom));
    painter.fillRect(rect(), gradient);
}

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_statusLine->setCompact(height() < compactPageHeight);
}

void HomePage::showSaved(const QString &path)
{
    _say(Message::Moment, tr("Settings saved to %1").arg(QDir::toNativeSeparators(path)));
}

void HomePage::_newAlarm()
{
    auto *editor = new AlarmDetails(
        m_alarms.createNewAlarm(), _isMetric(), [this](const AlarmPtr &alarm) { _onNewAlarmSaved(alarm); }, &m_runner,
        this);
    _followTests(editor);
    editor->open();
}

void HomePage::_editAlarm()
{
    const AlarmPtr alarm = m_alarms.selectedAlarm();
    if (!alarm) {
        return;
    }
    auto *editor = new AlarmDetails(
        alarm, _isMetric(), [this](const AlarmPtr &edited) { _onEditedAlarmSaved(edited); }, &m_runner, this);
    _followTests(editor);
    editor->open();
}

void HomePage::_followTests(AlarmDetails *editor)
{
    connect(editor, &AlarmDetails::testFinished, this, [editor](const UploadOutcome &outcome) {
        const bool wentWell = outcome.kind == UploadOutcome::Kind::Sent;
        editor->showTestOutcome(OutcomeWording::describe(outcome, OutcomeWording::Command::Test), !wentWell);
    });
    // A tone sent is over once its editor has closed; trouble with the altimeter stays on the line.
    connect(editor, &QDialog::finished, this, [this]() {
        if (m_message == Message::Moment && m_lastTestWentWell) {
            _say(Message::None, {});
        }
        // The editor said what its Test is doing; with it gone the page's line says it, before Cancel is offered.
        if (m_runner.currentExchange() == LinkRunner::Exchange::Test) {
            _say(Message::Exchange, tr("Sending the test tone…"));
        }
    });
}

void HomePage::_deleteAlarm()
{
    const auto selected = m_alarms.selectedAlarmIndex();
    // Delete is disabled once nothing is selected: the focus goes to the table first, on the row that takes the
    // deleted one's place, so that the next key acts on the list and not on whatever button follows.
    m_table->setFocus(Qt::OtherFocusReason);
    const AlarmPtr removed = m_alarms.selectedAlarm();
    if (removed) {
        m_history->record(
            tr("Delete Alarm %1").arg(_altitudeText(removed)), [this]() { m_alarms.deleteSelectedAlarm(); },
            PageHistory::Selection::of(removed), PageHistory::Selection::none());
    } else {
        m_alarms.deleteSelectedAlarm();
    }
    const int rows = m_model->rowCount();
    if (selected && rows > 0) {
        const int row = std::min(static_cast<int>(*selected), rows - 1);
        m_table->selectionModel()->setCurrentIndex(m_model->index(row, AlarmTableModel::AltitudeColumn),
                                                   QItemSelectionModel::NoUpdate);
    }
}

void HomePage::_showUpgradeDialog()
{
    (new UpgradeDialog(m_urlOpener, this))->open();
}

void HomePage::_showAboutDialog()
{
    (new CustomAboutDialog(this))->open();
}

void HomePage::_onNewAlarmSaved(const AlarmPtr &alarm)
{
    m_history->record(
        tr("New Alarm %1").arg(_altitudeText(alarm)),
        [this, &alarm]() {
            m_alarms.addAlarm(alarm);
            _sort(false);
        },
        PageHistory::Selection::none(), PageHistory::Selection::of(alarm));
}

void HomePage::_onEditedAlarmSaved(const AlarmPtr &alarm)
{
    const AlarmPtr old = m_alarms.selectedAlarm();
    m_history->record(
        tr("Edit Alarm %1").arg(old ? _altitudeText(old) : _altitudeText(alarm)),
        [this, &alarm]() {
            m_alarms.modifySelectedAlarm(alarm);
            _sort(_sortAscending);
        },
        PageHistory::Selection::of(old), PageHistory::Selection::of(alarm));
}

bool HomePage::_isMetric() const
{
    return Units::isMetric(m_alarms.deviceSettings().get());
}

void HomePage::_sort(bool ascending)
{
    // In place and without a notification: the list order is the slot order of the next upload. The selection
    // moves with its alarm, so that Delete never removes an alarm the user did not pick.
    m_alarms.reorderAlarms([ascending](AlarmList &list) {
        std::stable_sort(list.begin(), list.end(), [ascending](const AlarmPtr &a, const AlarmPtr &b) {
            return ascending ? a->altitude < b->altitude : b->altitude < a->altitude;
        });
    });
    _sortAscending = ascending;
    m_sortedList = m_alarms.alarms();
    _rebuild();
}

void HomePage::_rebuild()
{
    const auto settings = m_alarms.deviceSettings();
    // A screen reader says the name of the page the focus enters, so that Connect is heard to have opened it.
    setAccessibleName(settings ? tr("Alarm page of altimeter %1").arg(settings->serialNumber) : tr("Alarm page"));
    m_settingsPanel->showSettings(settings.get());

    m_model->refresh();
    const auto selected = m_alarms.selectedAlarmIndex();
    m_table->showSelectedRow(selected && *selected >= 0 && *selected < m_model->rowCount()
                                 ? std::optional<int>(static_cast<int>(*selected))
                                 : std::nullopt);
    const bool sorted = m_sortedList.lock() == m_alarms.alarms();
    m_table->horizontalHeader()->setSortIndicator(sorted ? AlarmTableModel::AltitudeColumn : -1,
                                                  _sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    _keepHalvesWideEnough();

    const bool full = m_alarms.alarms()->size() >= AlarmProvider::slotCount;
    m_newButton->setEnabled(!full);
    m_newButton->setToolTip(full ? tr("The altimeter holds at most %n alarms.", nullptr, AlarmProvider::slotCount)
                                 : tr("Add an alarm (%1)").arg(keyName(QKeySequence::New)));
    const bool hasSelection = m_alarms.selectedAlarmIndex().has_value();
    m_editButton->setEnabled(hasSelection);
    m_deleteButton->setEnabled(hasSelection);

    _followTheSession();
}

void HomePage::_keepHalvesWideEnough()
{
    if (!m_leftHalf || !m_rightHalf) {
        return;
    }
    const AlarmHeaderView *header = m_table->alarmHeader();
    const QMargins leftMargins = m_leftHalf->layout()->contentsMargins();
    const int left = header->contentsWidth() + 2 * m_table->frameWidth() +
                     m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + leftMargins.left() +
                     leftMargins.right();
    const int right = m_rightHalf->layout()->minimumSize().width();
    const int half = std::max(left, right);
    m_leftHalf->setMinimumWidth(half);
    m_rightHalf->setMinimumWidth(half);
}

void HomePage::upload()
{
    switch (m_session.upload()) {
    case AltimeterSession::Start::Started:
    case AltimeterSession::Start::AlreadyUploading:
        break;
    case AltimeterSession::Start::LinkBusy:
        // Upload stays enabled during an exchange, so that it keeps the focus; a press then says why it waits.
        _say(Message::Exchange,
             m_runner.currentExchange() == LinkRunner::Exchange::Test
                 ? tr("A test tone is still being sent to the altimeter. Press Upload again once it has ended.")
                 : tr("The altimeter is busy. Press Upload again once it is done."));
        break;
    }
}

HomePage::~HomePage() = default;

void HomePage::_exchangeBusy(bool busy)
{
    m_statusLine->setBusy(busy);
    // Cancel's place is kept from the start, so that nothing on the line moves when it is offered.
    QSizePolicy cancelPolicy = m_cancelExchangeButton->sizePolicy();
    cancelPolicy.setRetainSizeWhenHidden(busy);
    m_cancelExchangeButton->setSizePolicy(cancelPolicy);
    if (busy) {
        if (!m_busyCursor) {
            m_busyCursor = std::make_unique<OverrideCursorGuard>(Qt::WaitCursor);
        }
        m_offerCancel->start();
        // Its place goes to Cancel; the focus stays on the page's main row rather than going to a neighbour.
        if (m_readAgainButton->hasFocus()) {
            m_uploadButton->setFocus(Qt::OtherFocusReason);
        }
        m_readAgainButton->hide();
        return;
    }
    m_busyCursor.reset();
    m_offerCancel->stop();
    if (m_readAgainAction) {
        _refreshMarks();
    }
    if (m_cancelExchangeButton->hasFocus()) {
        m_uploadButton->setFocus(Qt::OtherFocusReason);
    }
    m_cancelExchangeButton->hide();
}

void HomePage::_sessionReported(const AltimeterSession::Report &report)
{
    using Exchange = AltimeterSession::Report::Exchange;
    switch (report.exchange) {
    case Exchange::Upload:
        _sayOutcome(report.outcome, OutcomeWording::Command::Upload, report.notes.join(QLatin1Char('\n')));
        break;
    case Exchange::Test:
        m_lastTestWentWell = report.outcome.kind == UploadOutcome::Kind::Sent;
        _sayOutcome(report.outcome, OutcomeWording::Command::Test);
        break;
    case Exchange::Read:
        if (report.outcome.kind == UploadOutcome::Kind::Confirmed) {
            _say(Message::Moment,
                 m_session.changesOnScreen().isEmpty()
                     ? tr("The altimeter was read: it holds what the screen shows.")
                     : tr("The altimeter was read: the marks show what it does not hold yet. The "
                          "screen is as you left it."),
                 true);
        } else {
            m_message = m_session.isUncertain() ? Message::Uncertain : Message::Problem;
            m_uploadStatus->showWarning(
                (report.outcome.kind == UploadOutcome::Kind::Unplugged
                     ? tr("The altimeter could not be read: it is unplugged. Plug it in again, then read it again.")
                     : tr("The altimeter could not be read. Check that it is switched on and plugged in, then read "
                          "it again.")) +
                    (m_session.isUncertain() ? QLatin1Char('\n') + _uncertainLine() : QString()),
                OutcomeWording::detailsOf(report.outcome, OutcomeWording::Command::Upload),
                UploadStatus::Mark::NotDone);
        }
        break;
    }
    _refreshMarks();
}

void HomePage::_sayOutcome(const UploadOutcome &outcome, OutcomeWording::Command command, const QString &note)
{
    using Kind = UploadOutcome::Kind;
    QStringList notes;
    if (!note.isEmpty()) {
        notes.append(note);
    }
    const bool wentWell = outcome.kind == Kind::Confirmed || outcome.kind == Kind::Sent;
    if (m_session.isUncertain()) {
        // A cancelled upload's own words say it already.
        if (outcome.kind != Kind::Cancelled) {
            notes.append(_uncertainLine());
        }
        m_message = Message::Uncertain;
    } else {
        m_message = wentWell ? Message::Moment : Message::Problem;
    }
    m_messageScreen = m_alarms.createMessageFromSettings();
    m_uploadStatus->showOutcome(outcome, command, notes.join(QLatin1Char('\n')));
}

void HomePage::_say(Message about, const QString &text, bool done)
{
    m_message = text.isEmpty() ? Message::None : about;
    m_messageScreen = m_alarms.createMessageFromSettings();
    if (text.isEmpty()) {
        m_uploadStatus->clearOutcome();
        _followTheSession();
        return;
    }
    // While uncertain every message carries it, so that no line reads as if the altimeter held something known.
    if (m_session.isUncertain() && about != Message::Exchange) {
        m_uploadStatus->showWarning(text + QLatin1Char('\n') + _uncertainLine());
    } else if (done) {
        m_uploadStatus->showDone(text);
    } else {
        m_uploadStatus->showProgress(text);
    }
}

QString HomePage::_uncertainLine() const
{
    return tr("The altimeter may hold your new settings, its old ones or part of them: upload again, or read the "
              "altimeter again, before you jump.");
}

void HomePage::_followTheSession()
{
    const bool uncertain = m_session.isUncertain();
    const bool screenChanged = m_alarms.createMessageFromSettings() != m_messageScreen;
    switch (m_message) {
    case Message::Moment:
        if (screenChanged) {
            m_message = Message::None;
            m_uploadStatus->clearOutcome();
        }
        break;
    case Message::Uncertain:
        if (!uncertain) {
            m_message = Message::None;
            m_uploadStatus->clearOutcome();
        }
        break;
    case Message::None:
    case Message::Exchange:
    case Message::Problem:
    case Message::Unplugged:
        break;
    }
    if (uncertain && m_message == Message::None) {
        m_message = Message::Uncertain;
        m_messageScreen = m_alarms.createMessageFromSettings();
        m_uploadStatus->showWarning(_uncertainLine());
    }
    _refreshMarks();
}

void HomePage::_rowClicked(int row)
{
    m_alarms.selectAlarm(row);
}

void HomePage::startVisit(PortWatch &watch, const QString &portName)
{
    // What the user did on an earlier visit belongs to the settings that Connect has just replaced.
    m_history->stack()->clear();
    _sortAscending = true;
    m_sortedList.reset();
    m_lastTestWentWell = false;
    m_table->selectionModel()->clearCurrentIndex();
    m_table->scrollToTop();

    delete m_portFollower;
    m_portFollower = new PortFollower(watch, portName, this);
    connect(m_portFollower, &PortFollower::unplugged, this, [this]() {
        // The handle died with the cable, even if the altimeter comes back under the same name: the link closes it,
        // and the next Upload or Test opens the port afresh. The settings stay on screen.
        m_runner.closePortIfGone();
        m_message = Message::Unplugged;
        m_uploadStatus->showUnplugged();
    });
    connect(m_portFollower, &PortFollower::pluggedInAgain, this, [this]() {
        m_message = Message::Moment;
        m_messageScreen = m_alarms.createMessageFromSettings();
        m_uploadStatus->showPluggedInAgain();
    });

    connect(&m_runner, &LinkRunner::busyChanged, this, &HomePage::_exchangeBusy, Qt::UniqueConnection);
    _exchangeBusy(m_runner.isBusy());
    _say(Message::None, {});
    _rebuild();
}

void HomePage::endVisit()
{
    delete m_portFollower;
    m_portFollower = nullptr;
    // The page is hidden: a busy cursor or a Cancel of its own would stand for nothing the user can see.
    disconnect(&m_runner, &LinkRunner::busyChanged, this, &HomePage::_exchangeBusy);
    _exchangeBusy(false);
    // They go as they would with a deleted page; later, as a closed one deletes itself.
    for (QDialog *dialog : findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        dialog->hide();
        dialog->deleteLater();
    }
}
