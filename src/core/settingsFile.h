#pragma once

#include "core/savedSettings.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

// The settings file: UTF-8 JSON holding the three options and the alarm list, and, for information, the altimeter
// they came from and when. A file is only ever written if it can be read back, and read whole or not at all.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    static constexpr char formatName[] = "corvane-classic-settings";
    static constexpr int majorVersion = 1;
    static constexpr int minorVersion = 0;
    static constexpr int maxAlarms = 20;
    // Whatever the settings message's fields carry: 16 bits for an altitude, a duration and the two counters, 8 for
    // a tone and a volume. The alarm editor accepts less (8000 m, 10 s, tones 0 to 7), but an altimeter can hold any
    // of these, and a backup or a saved file must give back every setting it was saved from.
    static constexpr std::int64_t highestAltitude = 65535;
    static constexpr std::int64_t longestDuration = 65535;
    static constexpr std::int64_t highestTone = 255;
    static constexpr std::int64_t highestVolume = 255;
    static constexpr std::int64_t highestCounter = 65535;
    // Far above any file this format produces; keeps a wrongly chosen large file from being read into memory.
    static constexpr qint64 largestFile = 1024 * 1024;

    // Replaces the file at path atomically: on any failure the file that was there stays as it was.
    // Throws SettingsFileError, also for settings that a read would refuse.
    static void write(const QString &path, const SavedSettings &settings);
    // Throws SettingsFileError naming the file and the first problem found.
    [[nodiscard]] static SavedSettings read(const QString &path);
};
