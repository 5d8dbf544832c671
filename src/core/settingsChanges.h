#pragma once

#include "core/alarm.h"
#include "core/deviceSettings.h"

#include <QList>

#include <optional>

// One alarm that one side has and the other lacks, or has with other fields.
struct AlarmChange
{
    enum class Kind
    {
        Added,
        Removed,
        Changed,
    };

    Kind kind = Kind::Added;
    std::optional<Alarm> before; // Removed and Changed: the alarm as the "before" side has it
    std::optional<Alarm> after;  // Added and Changed: the alarm as the "after" side has it

    friend bool operator==(const AlarmChange &a, const AlarmChange &b)
    {
        return a.kind == b.kind && a.before == b.before && a.after == b.after;
    }
    friend bool operator!=(const AlarmChange &a, const AlarmChange &b) { return !(a == b); }
};

// One of the three device options switched.
struct OptionChange
{
    enum class Option
    {
        MetricUnits,
        ClimbBeeps,
        HardDeckSpeed,
    };

    Option option = Option::MetricUnits;
    bool before = false; // HardDeckSpeed: true is High
    bool after = false;

    friend bool operator==(const OptionChange &a, const OptionChange &b)
    {
        return a.option == b.option && a.before == b.before && a.after == b.after;
    }
    friend bool operator!=(const OptionChange &a, const OptionChange &b) { return !(a == b); }
};

// What a user would call the changes from one set of settings to another.
struct SettingsChanges
{
    QList<OptionChange> options; // in the order Metric Units, Climb Beeps, Hard Deck Speed
    QList<AlarmChange> alarms;   // ordered by altitude, highest first (of `after`, else `before`)

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] int count() const; // options.size() + alarms.size()

    // What differs from before to after, alarms matched by what they are, not by slot: a re-sort alone is no
    // change; two equal alarms are two entries (a multiset). An alarm is paired only with one at its altitude
    // (Changed); any other difference is one alarm removed and another added. Serial number, firmware and jump count
    // are not compared.
    [[nodiscard]] static SettingsChanges between(const DeviceSettings &before, const DeviceSettings &after);
};
