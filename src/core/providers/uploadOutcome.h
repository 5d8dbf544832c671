#pragma once

#include "core/deviceSettings.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// One field in which the settings the altimeter answered with differ from those sent.
struct SettingsDifference
{
    enum class Field
    {
        SerialNumber,
        FirmwareId,
        MetricUnits,
        ClimbBeeps,
        HardDeckSpeed,
        JumpCount,
        Alarm, // the alarm at alarmIndex, which one side may lack
    };

    Field field = Field::SerialNumber;
    int alarmIndex = -1; // position in the list, from 0; Alarm only

    friend bool operator==(const SettingsDifference &a, const SettingsDifference &b)
    {
        return a.field == b.field && a.alarmIndex == b.alarmIndex;
    }
};

// What an upload or a test command came to, for the screen that started it.
struct UploadOutcome
{
    enum class Kind
    {
        NotConnected,   // no connected port: nothing was written
        Failed,         // a library error, or a write that took fewer bytes than given, ended the command; message
                        // and code are the library's or say what the write returned
        Sent,           // both writes returned; a test command is not answered, so that is all there is to know
        Confirmed,      // the altimeter answered with exactly the settings sent
        NotKept,        // it answered with other settings, or with a MAC that is wrong
        Unconfirmed,    // both writes returned, but no answer that can be checked came within the time limit
        Cancelled,      // the user stopped it before it ended; the port is closed, and the altimeter may hold the old
                        // settings, the new ones, or part of a frame
        Unplugged,      // the altimeter's port is gone and no port answers as the same altimeter: nothing was written
        OtherAltimeter, // the port answered as another altimeter (otherSerialNumber): nothing was written
        NotAnswering,   // the port closed earlier was opened again, but the altimeter on it did not answer: nothing
                        // was written
        InUse,          // the port closed earlier is held by another program now: nothing was written
    };

    Kind kind = Kind::NotConnected;
    QString portName;
    QString message; // the library's own words (Failed, and Unconfirmed after a library error)
    int code = 0;
    // Failed, or Unconfirmed after a library error: the listing no longer held the port right after the failure,
    // as when its cable is pulled.
    bool portGone = false;
    // Failed, or Unconfirmed after a library error: the failure showed the handle dead (a pulled cable, even one
    // plugged in again at once), so the link closed it; the next command opens the port afresh.
    bool portClosed = false;
    // Cancelled: how many bytes of the command had gone out when it stopped.
    int bytesSent = 0;
    // OtherAltimeter: the serial number of the altimeter that answered.
    std::int64_t otherSerialNumber = 0;
    // Unconfirmed: how many bytes of a frame the answer held, when part of one came; -1 otherwise.
    int answerBytes = -1;
    bool wrongMac = false; // NotKept: the answer failed the authenticity check
    // NotKept: both sides as decoded, and where they differ, in the order of the message. A read that the
    // altimeter answered (Confirmed): held is what it holds.
    std::optional<DeviceSettings> sent;
    std::optional<DeviceSettings> held;
    QList<SettingsDifference> differences;
};

// Every field of the two settings and every alarm position, in order. Alarms compare by value.
[[nodiscard]] QList<SettingsDifference> settingsDifferences(const DeviceSettings &sent, const DeviceSettings &held);
