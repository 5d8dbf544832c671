#include "core/settingsChanges.h"

#include <algorithm>
#include <tuple>

namespace {

// Alarms not yet paired with one on the other side, kept highest first.
struct Unpaired
{
    QList<Alarm> alarms;

    explicit Unpaired(const SharedAlarmList &list)
    {
        if (list) {
            for (const AlarmPtr &alarm : *list) {
                alarms.append(*alarm);
            }
        }
        // Down to the last field, so that two alarms at one altitude pair the same way in any list order.
        std::sort(alarms.begin(), alarms.end(), [](const Alarm &a, const Alarm &b) {
            return std::tie(b.altitude, a.tone, a.volume, a.duration, a.enabled) <
                   std::tie(a.altitude, b.tone, b.volume, b.duration, b.enabled);
        });
    }

    // Takes out the first alarm that fits, if any.
    template <typename Fits> std::optional<Alarm> take(Fits fits)
    {
        const auto found = std::find_if(alarms.begin(), alarms.end(), fits);
        if (found == alarms.end()) {
            return std::nullopt;
        }
        const Alarm alarm = *found;
        alarms.erase(found);
        return alarm;
    }
};

std::int64_t altitudeOf(const AlarmChange &change)
{
    return change.after ? change.after->altitude : change.before->altitude;
}

} // namespace

bool SettingsChanges::isEmpty() const
{
    return options.isEmpty() && alarms.isEmpty();
}

int SettingsChanges::count() const
{
    return int(options.size() + alarms.size());
}

SettingsChanges SettingsChanges::between(const DeviceSettings &before, const DeviceSettings &after)
{
    using Option = OptionChange::Option;
    SettingsChanges changes;
    const auto compare = [&changes](Option option, bool was, bool is) {
        if (was != is) {
            changes.options.append(OptionChange{option, was, is});
        }
    };
    compare(Option::MetricUnits, before.metricUnits, after.metricUnits);
    compare(Option::ClimbBeeps, before.climbBeeps, after.climbBeeps);
    compare(Option::HardDeckSpeed, before.hardDeckSpeedHigh, after.hardDeckSpeedHigh);

    Unpaired gone(before.alarms);
    Unpaired come(after.alarms);

    // An alarm found unchanged on the other side is no change, wherever the list put it.
    for (qsizetype i = 0; i < gone.alarms.size();) {
        const Alarm was = gone.alarms.at(i);
        if (come.take([&was](const Alarm &alarm) { return alarm == was; })) {
            gone.alarms.removeAt(i);
        } else {
            ++i;
        }
    }

    // The altitude is what a skydiver knows an alarm by: one left at the same altitude is that alarm, edited.
    for (qsizetype i = 0; i < gone.alarms.size();) {
        const Alarm was = gone.alarms.at(i);
        if (const auto is = come.take([&was](const Alarm &alarm) { return alarm.altitude == was.altitude; })) {
            changes.alarms.append(AlarmChange{AlarmChange::Kind::Changed, was, is});
            gone.alarms.removeAt(i);
        } else {
            ++i;
        }
    }

    // An alarm at another altitude is another alarm: pairing it with one that left would describe an edit nobody
    // made.
    for (const Alarm &was : gone.alarms) {
        changes.alarms.append(AlarmChange{AlarmChange::Kind::Removed, was, std::nullopt});
    }
    for (const Alarm &is : come.alarms) {
        changes.alarms.append(AlarmChange{AlarmChange::Kind::Added, std::nullopt, is});
    }

    std::stable_sort(changes.alarms.begin(), changes.alarms.end(),
                     [](const AlarmChange &a, const AlarmChange &b) { return altitudeOf(a) > altitudeOf(b); });
    return changes;
}
