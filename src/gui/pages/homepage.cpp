#include "gui/pages/homepage.h"

#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsChanges.h"
#include "core/settingsFileError.h"
#include "core/units.h"
#include "gui/controls/buttonTextIcon.h"
#include "gui/controls/overrideCursorGuard.h"
#include "gui/controls/returnPressesButton.h"
#include "gui/controls/theme.h"
#include "gui/pages/alarmHeaderView.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/alarmTableView.h"
#include "core/changeWording.h"
#include "gui/pages/pageGap.h"
#include "gui/pages/pageHistory.h"
#include "gui/pages/reviewChangesDialog.h"
#include "gui/pages/settingsPanel.h"
#include "gui/pages/statusLine.h"
#include "gui/pages/uploadStatus.h"
#include "gui/widgets/about_dialog.h"
#include "gui/widgets/alarmDetails.h"
#include "gui/link/linkRunner.h"
#include "gui/link/portFollower.h"
#include "gui/widgets/upgrade_dialog.h"

#include <QAbstractButton>
#include <QAction>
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

} // namespace

HomePage::HomePage(AlarmProvider &alarms, LinkRunner &runner, UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_runner(runner), m_urlOpener(urlOpener),
      m_model(new AlarmTableModel(alarms, this)), m_table(new AlarmTableView(this)), m_logo(new QLabel(this)),
      m_settingsPanel(new SettingsPanel(this)), m_newButton(makeButton("add", tr("New"), "newButton")),
      m_editButton(makeButton("edit", tr("Edit"), "editButton")),
      m_deleteButton(makeButton("delete", tr("Delete"), "deleteButton")),
      m_uploadButton(makeButton("upload", tr("Upload"), "uploadButton")),
      m_upgradeButton(makeButton("info", tr("Upgrade"), "upgradeButton")),
      m_aboutButton(makeButton("info", tr("About"), "aboutButton")), m_uploadStatus(new UploadStatus(this)),
      m_statusLine(new StatusLine(m_uploadStatus, this)), m_cancelExchangeButton(new QPushButton(tr("Cancel"), this)),
      m_offerCancel(new QTimer(this)), m_history(new PageHistory(alarms, this)),
      m_unsentLine(new QPushButton(this))
{
    setObjectName(QStringLiteral("homePage"));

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
    m_statusLine->addControl(m_cancelExchangeButton);
    m_cancelExchangeButton->hide();
    m_offerCancel->setSingleShot(true);
    m_offerCancel->setInterval(offerCancelAfterMs);
    connect(m_offerCancel, &QTimer::timeout, m_cancelExchangeButton, &QWidget::show);
    // Not disabled once pressed, which would hand its focus to a neighbour: a second press changes nothing.
    connect(m_cancelExchangeButton, &QPushButton::clicked, &m_runner, &LinkRunner::cancel);
    connect(&m_runner, &LinkRunner::busyChanged, this, &HomePage::_exchangeBusy);
    connect(&m_runner, &LinkRunner::uploadFinished, this,
            [this](const UploadOutcome &outcome, const QByteArray &frame) {
                if (m_uploadPending) {
                    _uploadFinished(outcome, frame);
                }
            });
    // Every Test starts in this page's editor; its outcome reaches the status line also after the editor closed.
    connect(&m_runner, &LinkRunner::testFinished, this, &HomePage::_testFinished);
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
    m_unsentLine->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 14px; text-decoration: underline; "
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
    connect(m_history, &PageHistory::stepRestored, this, [this](const QString &name, bool undone) {
        // Put back to what the altimeter does not hold: the marks show it, and the line says which step did it.
        if (_unsentChanges().isEmpty()) {
            return;
        }
        m_uploadStatus->showProgress((undone ? tr("Undone: %1.") : tr("Redone: %1.")).arg(name) + QLatin1Char(' ') +
                                     tr("The altimeter does not have this yet: press Upload to send it."));
    });
}

QList<QAction *> HomePage::pageActions() const
{
    return {m_undoAction, m_redoAction, m_reviewAction, m_revertAction};
}

void HomePage::setAltimeterHolds(std::function<std::optional<DeviceSettings>()> holds)
{
    m_altimeterHolds = std::move(holds);
    refreshMarks();
}

SettingsChanges HomePage::_unsentChanges() const
{
    const auto shown = m_alarms.deviceSettings();
    const std::optional<DeviceSettings> held = m_altimeterHolds ? m_altimeterHolds() : std::nullopt;
    if (!shown || !held) {
        return {};
    }
    return SettingsChanges::between(*held, *shown);
}

void HomePage::refreshMarks()
{
    const SettingsChanges changes = _unsentChanges();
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
    m_unsentLine->setText(count == 1 ? tr("1 change not on the altimeter yet")
                                     : tr("%1 changes not on the altimeter yet").arg(count));
    m_unsentLine->setAccessibleName(m_unsentLine->text());
    m_unsentLine->setVisible(count > 0);
    // Marked as the action to take without a new place or a new text: drawn as the page's default, in bold.
    QFont font = m_uploadButton->font();
    font.setBold(count > 0);
    m_uploadButton->setFont(font);
    m_uploadButton->setDefault(count > 0);
    m_uploadButton->setAccessibleDescription(count > 0 ? m_unsentLine->text() : QString());
    m_reviewAction->setEnabled(m_alarms.deviceSettings() != nullptr);
    m_revertAction->setEnabled(count > 0);
}

void HomePage::reviewChanges()
{
    auto *review = new ReviewChangesDialog(ChangeWording::describe(_unsentChanges(), _isMetric()), this);
    connect(review, &ReviewChangesDialog::uploadRequested, this, &HomePage::_upload);
    review->open();
}

void HomePage::revertToTheAltimeter()
{
    const std::optional<DeviceSettings> held = m_altimeterHolds ? m_altimeterHolds() : std::nullopt;
    if (!held || !held->alarms || _unsentChanges().isEmpty()) {
        return;
    }
    const DeviceSettings heldSettings = *held;
    m_history->record(m_revertAction->text(), [this, heldSettings]() {
        m_alarms.restoreState(heldSettings, *heldSettings.alarms, std::nullopt);
    });
}

void HomePage::applyOpenedFile(const SavedSettings &saved, const QString &fileName)
{
    m_history->record(tr("Open %1").arg(fileName), [this, &saved]() { m_alarms.applySavedSettings(saved); });
}

void HomePage::uploadThen(std::function<void()> next)
{
    m_afterConfirmedUpload = std::move(next);
    _upload();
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
    connect(m_newButton, &QPushButton::clicked, this, &HomePage::_newAlarm);
    connect(m_editButton, &QPushButton::clicked, this, &HomePage::_editAlarm);
    connect(m_deleteButton, &QPushButton::clicked, this, &HomePage::_deleteAlarm);
    connect(m_uploadButton, &QPushButton::clicked, this, &HomePage::_upload);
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
    m_uploadStatus->showSaved(path);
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
        editor->showTestOutcome(UploadStatus::describe(outcome, UploadStatus::Command::Test), !wentWell);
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
    m_newButton->setToolTip(full ? tr("The altimeter holds at most %1 alarms.").arg(AlarmProvider::slotCount)
                                 : QString());
    const bool hasSelection = m_alarms.selectedAlarmIndex().has_value();
    m_editButton->setEnabled(hasSelection);
    m_deleteButton->setEnabled(hasSelection);

    if (!m_confirmedFrame.isEmpty() && m_alarms.createMessageFromSettings() != m_confirmedFrame) {
        // "On the altimeter" no longer describes what the screen shows.
        m_confirmedFrame.clear();
        m_uploadStatus->clearOutcome();
    }
    refreshMarks();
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

void HomePage::setBackUpBeforeUpload(std::function<void()> backUp)
{
    m_backUpBeforeUpload = std::move(backUp);
}

void HomePage::_upload()
{
    // Upload stays enabled during an exchange, so that it keeps the focus; a press then says why it waits. A double
    // click queues its second press before the first has been handled; one upload answers both.
    if (m_uploadPending) {
        return;
    }
    if (m_runner.isBusy()) {
        m_afterConfirmedUpload = {};
        m_uploadStatus->showProgress(
            m_runner.currentExchange() == LinkRunner::Exchange::Test
                ? tr("The altimeter is still playing the test tone. Press Upload again once it has ended.")
                : tr("The altimeter is busy. Press Upload again once it is done."));
        return;
    }
    m_uploadPending = true;
    m_backupProblem.clear();
    if (m_backUpBeforeUpload) {
        try {
            m_backUpBeforeUpload();
        } catch (const SettingsFileError &error) {
            // Refusing the upload would leave the user stuck with what the altimeter holds, for want of a copy of
            // it; the user hears of it and decides.
            m_backupProblem = error.message();
        }
    }
    const QByteArray frame = m_alarms.createMessageFromSettings();
    // The read-back waits while the altimeter stores the frame, up to two seconds: the user sees why.
    m_confirmedFrame.clear();
    m_uploadStatus->showProgress(tr("Uploading, then checking that the altimeter kept the settings…"));
    // Leaving the page meanwhile does not drop the upload: the runner finishes it, and the window hears of it.
    m_runner.uploadAlarms(frame);
}

HomePage::~HomePage() = default;

void HomePage::_exchangeBusy(bool busy)
{
    if (busy) {
        if (!m_busyCursor) {
            m_busyCursor = std::make_unique<OverrideCursorGuard>(Qt::WaitCursor);
        }
        m_offerCancel->start();
        return;
    }
    m_busyCursor.reset();
    m_offerCancel->stop();
    if (m_cancelExchangeButton->hasFocus()) {
        m_uploadButton->setFocus(Qt::OtherFocusReason);
    }
    m_cancelExchangeButton->hide();
}

void HomePage::_uploadFinished(const UploadOutcome &outcome, const QByteArray &frame)
{
    m_uploadPending = false;
    // Edits stay allowed while an upload runs: what it confirms is the frame it sent, which the screen may no longer
    // show.
    const bool screenChanged = m_alarms.createMessageFromSettings() != frame;
    m_confirmedFrame =
        outcome.kind == UploadOutcome::Kind::Confirmed && !screenChanged ? frame : QByteArray();
    QStringList notes;
    if (!m_backupProblem.isEmpty()) {
        notes.append(tr("The settings the altimeter held before this upload could not be backed up. %1")
                         .arg(m_backupProblem));
    }
    if (outcome.kind == UploadOutcome::Kind::Confirmed && screenChanged) {
        notes.append(tr("The settings on screen changed while it ran: press Upload to send them too."));
    }
    m_uploadStatus->showOutcome(outcome, UploadStatus::Command::Upload, notes.join(QLatin1Char('\n')));
    refreshMarks();
    // A question that offered Upload goes on only once the altimeter has confirmed what the screen shows.
    std::function<void()> next = std::exchange(m_afterConfirmedUpload, {});
    if (next && outcome.kind == UploadOutcome::Kind::Confirmed && !screenChanged) {
        QTimer::singleShot(0, this, next);
    }
    emit uploadFinished(outcome, frame);
}

void HomePage::_testFinished(const UploadOutcome &outcome)
{
    m_confirmedFrame.clear();
    m_uploadStatus->showOutcome(outcome, UploadStatus::Command::Test);
}

void HomePage::_rowClicked(int row)
{
    m_alarms.selectAlarm(row);
}

void HomePage::watchPort(PortWatch &watch, const QString &portName)
{
    auto *follower = new PortFollower(watch, portName, this);
    connect(follower, &PortFollower::unplugged, this, [this]() {
        // The handle died with the cable, even if the altimeter comes back under the same name: the link closes it,
        // and the next Upload or Test opens the port afresh. The settings stay on screen.
        m_confirmedFrame.clear();
        m_runner.closePortIfGone();
        m_uploadStatus->showUnplugged();
    });
    connect(follower, &PortFollower::pluggedInAgain, m_uploadStatus, &UploadStatus::showPluggedInAgain);
}
