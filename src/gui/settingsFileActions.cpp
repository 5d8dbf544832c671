#include "gui/settingsFileActions.h"

#include "core/backupStore.h"
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsChanges.h"
#include "core/settingsFile.h"
#include "core/settingsFileError.h"
#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/controls/plainTextMessageBox.h"
#include "gui/controls/windowSize.h"
#include "gui/widgets/barrierDialog.h"
#include "gui/widgets/unsentChangesBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The tool sets no organisation name, so that its data folder carries its own name alone; its preferences live in
// a folder of the same name.
std::unique_ptr<QSettings> preferences()
{
    const QString name = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(name, name);
}

QString existingFolder(const QStringList &candidates)
{
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

// What an opened file would change, in the one meaning of a change the page has: the identity and the time it
// carries are for information only, and an order of its own alone changes no alarm.
bool showsTheSame(const SavedSettings &saved, const DeviceSettings &settings)
{
    DeviceSettings opened = settings;
    opened.metricUnits = saved.metricUnits;
    opened.climbBeeps = saved.climbBeeps;
    opened.hardDeckSpeedHigh = saved.hardDeckSpeedHigh;
    opened.alarms = std::make_shared<AlarmList>();
    for (const Alarm &alarm : saved.alarms) {
        opened.alarms->append(std::make_shared<const Alarm>(alarm));
    }
    return SettingsChanges::between(settings, opened).isEmpty();
}

} // namespace

SettingsFileActions::SettingsFileActions(AlarmProvider &alarms, QWidget *window, UnsentChangesCheck hasUnsentChanges,
                                         QObject *parent)
    : QObject(parent), m_alarms(alarms), m_window(window), m_hasUnsentChanges(std::move(hasUnsentChanges)),
      m_saveAction(new QAction(tr("Save Settings…"), this)), m_openAction(new QAction(tr("Open Settings…"), this))
{
    m_saveAction->setObjectName(QStringLiteral("saveSettingsAction"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setToolTip(tr("Save the settings on screen to a file"));
    m_openAction->setObjectName(QStringLiteral("openSettingsAction"));
    m_openAction->setShortcut(QKeySequence::Open);
    m_openAction->setToolTip(tr("Put the settings of a saved file or a backup on screen"));
    connect(m_saveAction, &QAction::triggered, this, &SettingsFileActions::save);
    connect(m_openAction, &QAction::triggered, this, &SettingsFileActions::open);
    connect(&m_alarms, &AlarmProvider::changed, this, &SettingsFileActions::_followSettings);
    _followSettings();
}

QString SettingsFileActions::suggestedFileName(std::int64_t serialNumber)
{
    return QStringLiteral("altimeter-%1.json").arg(serialNumber);
}

bool SettingsFileActions::_windowIsBusy() const
{
    // The page's own dialogs keep input away from the window without Qt's modality, which is what shortcuts heed.
    const QList<BarrierDialog *> dialogs = m_window->findChildren<BarrierDialog *>();
    return std::any_of(dialogs.cbegin(), dialogs.cend(),
                       [](const BarrierDialog *dialog) { return dialog->isVisible(); });
}

void SettingsFileActions::save()
{
    const auto settings = m_alarms.deviceSettings();
    if (!settings || _windowIsBusy()) {
        return;
    }
    QFileDialog *dialog =
        _fileDialog(QStringLiteral("saveSettingsDialog"), tr("Save Settings"), QFileDialog::AcceptSave,
                    _startFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    dialog->selectFile(suggestedFileName(settings->serialNumber));
    connect(dialog, &QFileDialog::fileSelected, this, &SettingsFileActions::_saveTo);
    dialog->open();
}

void SettingsFileActions::open()
{
    if (!m_alarms.deviceSettings() || _windowIsBusy()) {
        return;
    }
    const QString backups = BackupStore::defaultFolder();
    QFileDialog *dialog = _fileDialog(QStringLiteral("openSettingsDialog"), tr("Open Settings"),
                                      QFileDialog::AcceptOpen, _startFolder(backups));
    if (QFileInfo(backups).isDir()) {
        // Wherever the dialog starts, the way back to the automatic backups is one click.
        QList<QUrl> places = dialog->sidebarUrls();
        places.append(QUrl::fromLocalFile(backups));
        dialog->setSidebarUrls(places);
    }
    connect(dialog, &QFileDialog::fileSelected, this, &SettingsFileActions::_openFrom);
    dialog->open();
}

QFileDialog *SettingsFileActions::_fileDialog(const QString &objectName, const QString &title,
                                              QFileDialog::AcceptMode mode, const QString &start) const
{
    auto *dialog = new QFileDialog(m_window, title, start);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilters({tr("Corvane Classic settings (*.json)"), tr("All files (*)")});
    dialog->setDefaultSuffix(QStringLiteral("json"));
    // Qt's own dialog is otherwise too narrow for the backups' long names; a desktop's dialog sizes itself. On a small
    // screen it stays inside the screen's free area.
    QSize size = dialog->sizeHint().expandedTo(QSize(780, 480));
    if (const QScreen *screen = m_window->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() - windowFrameAllowance);
    }
    dialog->resize(size);
    // The name column takes what the others leave, so that size, type and date all stay in view.
    if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return dialog;
}

QString SettingsFileActions::_startFolder(const QString &fallback)
{
    // A remembered folder that has gone since (a removed stick, a deleted folder) gives way to the usual start.
    return existingFolder({preferences()->value(QLatin1String(lastFolderKey)).toString(), fallback,
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)});
}

void SettingsFileActions::_rememberFolder(const QString &path)
{
    preferences()->setValue(QLatin1String(lastFolderKey), QFileInfo(path).absolutePath());
}

void SettingsFileActions::_saveTo(const QString &path)
{
    _rememberFolder(path);
    const auto settings = m_alarms.deviceSettings();
    if (!settings) {
        return;
    }
    try {
        SettingsFile::write(path, SavedSettings::fromDeviceSettings(*settings, QDateTime::currentDateTime()));
    } catch (const SettingsFileError &error) {
        _showError(tr("Settings Not Saved"), error.message(), tr("A file that was there before is left as it was."));
        return;
    }
    emit saved(path);
}

void SettingsFileActions::_openFrom(const QString &path)
{
    _rememberFolder(path);
    SavedSettings saved;
    try {
        saved = SettingsFile::read(path);
    } catch (const SettingsFileError &error) {
        _showError(tr("Settings Not Opened"), error.message(), tr("Nothing on the alarm page has changed."));
        return;
    }
    const auto settings = m_alarms.deviceSettings();
    if (!settings) {
        return;
    }
    if (m_hasUnsentChanges && m_hasUnsentChanges() && !showsTheSame(saved, *settings)) {
        // The file would take the place of edits that exist nowhere else.
        askAboutUnsentChanges(
            m_window, QStringLiteral("openOverChangesBox"), tr("Upload Your Changes Before Opening the File?"),
            tr("If you open \"%1\", its settings take the place of your changes on screen.")
                .arg(QFileInfo(path).fileName()),
            tr("Open Anyway"), QStringLiteral("openAnywayButton"), [this, saved, path]() { _apply(saved, path); },
            m_uploadThen, m_altimeterHolds ? m_altimeterHolds() : AltimeterHolds::Known);
        return;
    }
    _apply(saved, path);
}

void SettingsFileActions::_apply(const SavedSettings &saved, const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (m_apply) {
        m_apply(saved, fileName);
    } else {
        m_alarms.applySavedSettings(saved);
    }
}

void SettingsFileActions::_showError(const QString &title, const QString &message, const QString &consequence)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("settingsFileErrorBox"));
    keepOnlyTheCloseButton(box);
    box->setInformativeText(consequence);
    showTextsAsPlainText(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void SettingsFileActions::_followSettings()
{
    // Without settings there is nothing to save, and nothing an opened file could be applied to.
    const bool hasSettings = m_alarms.deviceSettings() != nullptr;
    m_saveAction->setEnabled(hasSettings);
    m_openAction->setEnabled(hasSettings);
}
