/*
 * Compares the settings sent to the altimeter with those it holds, first the six plain fields and
 * then the alarms slot by slot, and lists each mismatch in that order.
 */
#include "core/providers/uploadOutcome.h"

#include <algorithm>

QList<SettingsDifference> settingsDifferences(const DeviceSettings &sent, const DeviceSettings &held)
{
    using Field = SettingsDifference::Field;
    QList<SettingsDifference> differences;
    const auto compare = [&differences](bool equal, Field field) {
        if (!equal) {
            differences.append(SettingsDifference{field, -1});
        }
    };
    compare(sent.serialNumber == held.serialNumber, Field::SerialNumber);
    compare(sent.firmwareId == held.firmwareId, Field::FirmwareId);
    compare(sent.metricUnits == held.metricUnits, Field::MetricUnits);
    compare(sent.climbBeeps == held.climbBeeps, Field::ClimbBeeps);
    compare(sent.hardDeckSpeedHigh == held.hardDeckSpeedHigh, Field::HardDeckSpeed);
    compare(sent.jumpCount == held.jumpCount, Field::JumpCount);

    // A missing alarm list counts as an empty one, so null against empty is no difference.
    const AlarmList none;
    const AlarmList &sentAlarms = sent.alarms ? *sent.alarms : none;
    const AlarmList &heldAlarms = held.alarms ? *held.alarms : none;
    const qsizetype count = std::max(sentAlarms.size(), heldAlarms.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The bounds come first, so at() is reached only where both lists have the slot: with 3
        // sent and 2 held, index 2 differs.
        const bool equal = i < sentAlarms.size() && i < heldAlarms.size() && *sentAlarms.at(i) == *heldAlarms.at(i);
        if (!equal) {
            differences.append(SettingsDifference{Field::Alarm, int(i)});
        }
    }
    return differences;
}
