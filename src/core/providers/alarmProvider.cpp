/*
 * Holds the altimeter's settings, alarm list and selection, and tells listeners through changed().
 * A received message is decoded into settings and list; edits then change the list in place or a
 * copy of the settings, and createMessageFromSettings() encodes and signs the result. Once there
 * are settings, m_alarms and their alarms member point to the same list object: code that replaces
 * one must replace the other, or later edits would not reach the encoded message. The settings
 * object itself is not altered, only replaced.
 */
#include "core/providers/alarmProvider.h"

#include "core/savedSettings.h"

#include <algorithm>
#include <utility>

AlarmProvider::AlarmProvider(QByteArray deviceKey, QObject *parent) : QObject(parent), m_deviceKey(std::move(deviceKey))
{
}

AlarmPtr AlarmProvider::selectedAlarm() const
{
    if (!m_selectedAlarmIndex) {
        return nullptr;
    }
    // Every alarm is enabled, but the selection counts only enabled ones, so honour that.
    std::int64_t position = 0;
    // With alarms A (enabled), B (disabled) and C (enabled), index 1 means C: B is skipped without
    // advancing the position.
    for (const AlarmPtr &alarm : *m_alarms) {
        if (!alarm->enabled) {
            continue;
        }
        if (position == *m_selectedAlarmIndex) {
            return alarm;
        }
        ++position;
    }
    return nullptr;
}

AlarmPtr AlarmProvider::createNewAlarm() const
{
    // Altitude 0, tone 0, volume 128, 1000 ms. The alarm joins the list only when it is passed to
    // addAlarm().
    return makeAlarm(0, 0, 128, 1000);
}

void AlarmProvider::addAlarm(const AlarmPtr &alarm)
{
    if (!m_deviceSettings) {
        return;
    }
    // Goes to the end whatever its altitude; modifySelectedAlarm() is what sorts.
    m_alarms->append(alarm);
    m_selectedAlarmIndex = m_alarms->size() - 1;
    _replaceSettings(*m_deviceSettings);
    emit changed();
}

void AlarmProvider::modifySelectedAlarm(const AlarmPtr &alarm)
{
    const AlarmPtr selected = selectedAlarm();
    if (!selected) {
        return;
    }
    // Finds the alarm by pointer, not by its values, so a twin with equal fields is left alone. It
    // is certain to be found, since selectedAlarm() has just taken it from this list.
    const auto it = std::find(m_alarms->begin(), m_alarms->end(), selected);
    *it = alarm;
    // Highest altitude first, equal altitudes in their earlier order. In 4000, 1500, 1000,
    // changing the last to 2000 gives 4000, 2000, 1500, and the selection moves from 2 to 1.
    std::stable_sort(m_alarms->begin(), m_alarms->end(),
                     [](const AlarmPtr &a, const AlarmPtr &b) { return a->altitude > b->altitude; });
    // The saved alarm stays the one the user picked, wherever the sort put it.
    _selectAlarmAt(alarm);
    if (m_deviceSettings) {
        _replaceSettings(*m_deviceSettings);
    }
    emit changed();
}

void AlarmProvider::deleteSelectedAlarm()
{
    if (!m_selectedAlarmIndex || !m_deviceSettings) {
        return;
    }
    const AlarmPtr selected = selectedAlarm();
    if (!selected) {
        return;
    }
    m_alarms->erase(std::find(m_alarms->begin(), m_alarms->end(), selected));
    _replaceSettings(*m_deviceSettings);
    m_selectedAlarmIndex.reset();
    emit changed();
}

void AlarmProvider::selectAlarm(std::int64_t index)
{
    m_selectedAlarmIndex = index;
    emit changed();
}

void AlarmProvider::clearSelection()
{
    if (!m_selectedAlarmIndex) {
        return;
    }
    m_selectedAlarmIndex.reset();
    emit changed();
}

void AlarmProvider::toggleUnits()
{
    _changeSettings([](DeviceSettings &settings) { settings.metricUnits = !settings.metricUnits; });
}

void AlarmProvider::toggleClimbBeeps()
{
    _changeSettings([](DeviceSettings &settings) { settings.climbBeeps = !settings.climbBeeps; });
}

void AlarmProvider::toggleHardDeckSpeed(bool high)
{
    _changeSettings([high](DeviceSettings &settings) { settings.hardDeckSpeedHigh = high; });
}

void AlarmProvider::reorderAlarms(const std::function<void(AlarmList &)> &reorder)
{
    // Kept as a pointer, because after the reordering the index may stand for another alarm.
    const AlarmPtr selected = selectedAlarm();
    reorder(*m_alarms);
    if (selected) {
        _selectAlarmAt(selected);
    }
}

void AlarmProvider::_selectAlarmAt(const AlarmPtr &alarm)
{
    // Counts the enabled alarms ahead of the wanted one. An alarm that is not in the list leaves
    // the selection as it was.
    std::int64_t position = 0;
    for (const AlarmPtr &entry : *m_alarms) {
        if (entry == alarm) {
            m_selectedAlarmIndex = position;
            return;
        }
        if (entry->enabled) {
            ++position;
        }
    }
}

void AlarmProvider::_changeSettings(const std::function<void(DeviceSettings &)> &change)
{
    if (!m_deviceSettings) {
        return;
    }
    // A new record even when the value stays the same: the settings are values, replaced whole on every change.
    DeviceSettings settings = *m_deviceSettings;
    // Works on the copy, so whoever still holds the earlier settings object keeps its old option
    // values.
    change(settings);
    _replaceSettings(std::move(settings));
    emit changed();
}

void AlarmProvider::applySavedSettings(const SavedSettings &saved)
{
    if (!m_deviceSettings) {
        return;
    }
    auto alarms = std::make_shared<AlarmList>();
    for (const Alarm &alarm : saved.alarms) {
        alarms->append(makeAlarm(alarm.altitude, alarm.tone, alarm.volume, alarm.duration));
    }
    DeviceSettings settings = *m_deviceSettings;
    settings.metricUnits = saved.metricUnits;
    settings.climbBeeps = saved.climbBeeps;
    settings.hardDeckSpeedHigh = saved.hardDeckSpeedHigh;
    // Must come before the move below, which leaves the local pointer empty.
    settings.alarms = alarms;
    m_alarms = std::move(alarms);
    _replaceSettings(std::move(settings));
    m_selectedAlarmIndex.reset();
    emit changed();
}

void AlarmProvider::restoreState(const DeviceSettings &settings, const AlarmList &alarms,
                                 std::optional<std::int64_t> selection)
{
    if (!m_deviceSettings) {
        return;
    }
    *m_alarms = alarms;
    DeviceSettings restored = settings;
    // The settings passed in may point to another list; this ties them to the present one, which
    // has just been given the restored alarms.
    restored.alarms = m_alarms;
    _replaceSettings(std::move(restored));
    m_selectedAlarmIndex = selection;
    emit changed();
}

void AlarmProvider::updateReceivedMessage(const QByteArray &message)
{
    // Stored before decoding, so a message that is too short is still kept here when the exception
    // leaves this method.
    m_receivedMessage = message;
    parseReceivedMessage();
    emit changed();
}

void AlarmProvider::parseReceivedMessage()
{
    if (!m_receivedMessage) {
        return;
    }
    // Decoded into a local first: if this throws, the list and settings are untouched and no
    // signal goes out.
    DeviceSettings settings = decodeMessage(*m_receivedMessage);
    m_alarms = settings.alarms;
    m_deviceSettings = std::make_shared<const DeviceSettings>(std::move(settings));
    emit changed();
}

DeviceSettings AlarmProvider::decodeMessage(const QByteArray &message)
{
    return SettingsCodec::decode(message);
}

QByteArray AlarmProvider::createMessageFromSettings() const
{
    if (!m_deviceSettings) {
        return {};
    }
    // The alarms are read through the settings' shared list, so edits made in place are included.
    return SettingsCodec::sign(SettingsCodec::encode(*m_deviceSettings), m_deviceKey);
}

void AlarmProvider::_replaceSettings(DeviceSettings settings)
{
    m_deviceSettings = std::make_shared<const DeviceSettings>(std::move(settings));
}
