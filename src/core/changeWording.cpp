/*
 * Turns a set of settings changes into translated text, either as one sentence per change or as a
 * before and after pair. Both public functions walk the option changes first and the alarm changes
 * second, so line n and row n speak of the same change. The file-local helpers build the text from
 * the inside out: single values, then a whole alarm or option, then the change. Nothing here keeps
 * state, and isMetric only affects how altitudes are shown.
 */
#include "core/changeWording.h"

#include "core/units.h"

namespace {

// The value comes in metres whatever isMetric says; the same flag picks the conversion and the
// unit word, so the two agree.
QString altitude(std::int64_t metres, bool isMetric)
{
    return ChangeWording::tr("%1 %2", "an altitude and its unit")
        .arg(QString::number(Units::displayAltitude(metres, isMetric)),
             isMetric ? ChangeWording::tr("m") : ChangeWording::tr("ft"));
}

QString duration(std::int64_t milliseconds)
{
    return ChangeWording::tr("%1 s").arg(Units::formatDuration(milliseconds));
}

QString wholeAlarm(const Alarm &alarm, bool isMetric)
{
    // All four texts go into one arg() call, which fills the markers in a single pass, so inserted
    // text is not searched for markers again.
    return ChangeWording::tr("%1, %2, tone %3, volume %4")
        .arg(altitude(alarm.altitude, isMetric), duration(alarm.duration), QString::number(alarm.tone),
             QString::number(alarm.volume));
}

QString onOff(bool value)
{
    return value ? ChangeWording::tr("On") : ChangeWording::tr("Off");
}

QString highLow(bool high)
{
    return high ? ChangeWording::tr("High") : ChangeWording::tr("Low");
}

QString option(const OptionChange &change)
{
    using Option = OptionChange::Option;
    switch (change.option) {
    case Option::MetricUnits:
        return ChangeWording::tr("Metric Units: %1 → %2").arg(onOff(change.before), onOff(change.after));
    case Option::ClimbBeeps:
        return ChangeWording::tr("Climb Beeps: %1 → %2").arg(onOff(change.before), onOff(change.after));
    case Option::HardDeckSpeed:
        return ChangeWording::tr("Hard Deck Speed: %1 → %2").arg(highLow(change.before), highLow(change.after));
    }
    // Reached only when no case matched; describe() would then add an empty line.
    return {};
}

// Only the fields that differ: the user sees at a glance what became of the alarm they know, which kept its
// altitude.
QString editedAlarm(const Alarm &before, const Alarm &after, bool isMetric)
{
    // With only the tone changed from 2 to 3 on an alarm at 1000 m, the result is "Alarm at 1000 m
    // changed: tone 2 → 3". The altitude is not compared: it is taken from before, so both sides
    // must share it.
    QStringList fields;
    if (before.duration != after.duration) {
        fields.append(ChangeWording::tr("duration %1 → %2").arg(duration(before.duration), duration(after.duration)));
    }
    if (before.tone != after.tone) {
        // Chaining arg() works here because a number put in for %1 cannot contain a marker itself.
        fields.append(ChangeWording::tr("tone %1 → %2").arg(before.tone).arg(after.tone));
    }
    if (before.volume != after.volume) {
        fields.append(ChangeWording::tr("volume %1 → %2").arg(before.volume).arg(after.volume));
    }
    if (before.enabled != after.enabled) {
        fields.append(after.enabled ? ChangeWording::tr("switched on") : ChangeWording::tr("switched off"));
    }
    return ChangeWording::tr("Alarm at %1 changed: %2")
        .arg(altitude(before.altitude, isMetric),
             fields.join(ChangeWording::tr(", ", "between the changed fields of one alarm")));
}

// Words a single side: rows() calls it once with before and once with after, and change only tells
// which option it is.
QString optionState(const OptionChange &change, bool value)
{
    using Option = OptionChange::Option;
    switch (change.option) {
    case Option::MetricUnits:
        return ChangeWording::tr("Metric Units: %1").arg(onOff(value));
    case Option::ClimbBeeps:
        return ChangeWording::tr("Climb Beeps: %1").arg(onOff(value));
    case Option::HardDeckSpeed:
        return ChangeWording::tr("Hard Deck Speed: %1").arg(highLow(value));
    }
    return {};
}

QString alarmSide(const std::optional<Alarm> &alarm, bool isMetric)
{
    return alarm ? ChangeWording::tr("Alarm %1").arg(wholeAlarm(*alarm, isMetric))
                 : ChangeWording::tr("No alarm", "the side of a change where an alarm is missing");
}

QString alarm(const AlarmChange &change, bool isMetric)
{
    // The kind decides which side is dereferenced without a check: Added needs after, Removed
    // needs before, Changed needs both.
    switch (change.kind) {
    case AlarmChange::Kind::Added:
        return ChangeWording::tr("Alarm added: %1").arg(wholeAlarm(*change.after, isMetric));
    case AlarmChange::Kind::Removed:
        return ChangeWording::tr("Alarm removed: %1").arg(wholeAlarm(*change.before, isMetric));
    case AlarmChange::Kind::Changed:
        return editedAlarm(*change.before, *change.after, isMetric);
    }
    return {};
}

} // namespace

QStringList ChangeWording::describe(const SettingsChanges &changes, bool isMetric)
{
    QStringList lines;
    for (const OptionChange &change : changes.options) {
        lines.append(option(change));
    }
    for (const AlarmChange &change : changes.alarms) {
        lines.append(alarm(change, isMetric));
    }
    return lines;
}

QList<ChangeWording::Row> ChangeWording::rows(const SettingsChanges &changes, bool isMetric)
{
    QList<Row> rows;
    for (const OptionChange &change : changes.options) {
        rows.append(Row{optionState(change, change.before), optionState(change, change.after)});
    }
    for (const AlarmChange &change : changes.alarms) {
        // The kind is not consulted: an added alarm, whose before is empty, reads "No alarm" on
        // that side.
        rows.append(Row{alarmSide(change.before, isMetric), alarmSide(change.after, isMetric)});
    }
    return rows;
}
