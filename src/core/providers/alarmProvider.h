#pragma once

#include "core/alarm.h"
#include "core/deviceLimits.h"
#include "core/deviceSettings.h"
#include "core/settingsCodec.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct SavedSettings;

// The observable state of the connected altimeter: its settings, its alarm list and the selection.
// changed() is emitted synchronously at the end of every change that notifies.
class AlarmProvider : public QObject
{
    Q_OBJECT

public:
    // The settings message's layout, as the codec knows it.
    static constexpr int headerSize = SettingsCodec::headerSize;
    static constexpr int slotSize = SettingsCodec::slotSize;
    static constexpr int slotCount = SettingsCodec::slotCount;
    static constexpr int messageSize = SettingsCodec::messageSize; // 149
    static constexpr int macSize = SettingsCodec::macSize;
    static constexpr int frameSize = SettingsCodec::frameSize; // 157

    // deviceKey: the 16-byte key that signs the frames this object encodes.
    explicit AlarmProvider(QByteArray deviceKey, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QByteArray> &receivedMessage() const { return m_receivedMessage; }
    [[nodiscard]] std::shared_ptr<const DeviceSettings> deviceSettings() const { return m_deviceSettings; }
    // The list itself, shared with deviceSettings()->alarms. The alarm page sorts it in place.
    [[nodiscard]] const SharedAlarmList &alarms() const { return m_alarms; }
    // The position of the selected alarm. Reordering the list moves it along with its alarm, so that Edit and
    // Delete act on the alarm the user picked.
    [[nodiscard]] std::optional<std::int64_t> selectedAlarmIndex() const { return m_selectedAlarmIndex; }
    // The alarm at the selected position, or null when there is no selection or it lies past the list's end.
    [[nodiscard]] AlarmPtr selectedAlarm() const;

    [[nodiscard]] AlarmPtr createNewAlarm() const;
    void addAlarm(const AlarmPtr &alarm);
    void modifySelectedAlarm(const AlarmPtr &alarm);
    void deleteSelectedAlarm();
    void selectAlarm(std::int64_t index);
    // No alarm selected. Without a selection nothing changes and nobody is notified.
    void clearSelection();
    void toggleUnits();
    void toggleClimbBeeps();
    void toggleHardDeckSpeed(bool high);
    // Reorders the list in place, as the alarm page's sort does, and keeps the selection on the alarm it
    // designated. Notifies nobody: the caller shows the new order itself. A selection past the list's end stays
    // as it is.
    void reorderAlarms(const std::function<void(AlarmList &)> &reorder);

    // Puts the options and the alarm list of saved settings in place of the current ones, in the saved order, as one
    // change: the altimeter's serial number, firmware ID and jump count stay, the list becomes a new list object
    // shared with the new settings, and the selection, which pointed into the old list, is cleared. Without
    // settings there is no altimeter to apply them to, and nothing happens.
    void applySavedSettings(const SavedSettings &saved);
    // Puts back an earlier state as one change, as an undo does: every field of settings, the alarms in their order
    // (in the present list object, which stays shared with the new settings) and the selection. Without settings
    // there is nothing to put it back into, and nothing happens.
    void restoreState(const DeviceSettings &settings, const AlarmList &alarms, std::optional<std::int64_t> selection);

    // Throws std::out_of_range for a message shorter than its 9 header bytes, changing nothing but
    // receivedMessage.
    void updateReceivedMessage(const QByteArray &message);
    void parseReceivedMessage();
    [[nodiscard]] QByteArray createMessageFromSettings() const;
    // SettingsCodec::decode: a new DeviceSettings with a new alarm list, and no state read or changed. Throws
    // std::out_of_range for a message shorter than its 9 header bytes.
    [[nodiscard]] static DeviceSettings decodeMessage(const QByteArray &message);

signals:
    void changed();

private:
    // Without settings nothing changes and nobody is notified; otherwise the settings are replaced by a changed copy.
    void _changeSettings(const std::function<void(DeviceSettings &)> &change);
    void _replaceSettings(DeviceSettings settings);
    // Points the selection at the alarm's present position, counted as selectedAlarm() counts.
    void _selectAlarmAt(const AlarmPtr &alarm);

    QByteArray m_deviceKey;
    std::optional<QByteArray> m_receivedMessage;
    std::shared_ptr<const DeviceSettings> m_deviceSettings;
    SharedAlarmList m_alarms = std::make_shared<AlarmList>();
    std::optional<std::int64_t> m_selectedAlarmIndex;
};
