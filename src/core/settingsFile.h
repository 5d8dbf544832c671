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
    // Far above any file this format produces; keeps a wrongly chosen large file from being read into memory.
    static constexpr qint64 largestFile = 1024 * 1024;

    // Replaces the file at path atomically: on any failure the file that was there stays as it was.
    // Throws SettingsFileError, also for settings that a read would refuse.
    static void write(const QString &path, const SavedSettings &settings);
    // The file's bytes, for a file that is not a file, such as standard output. Throws SettingsFileError, also for
    // settings that a read would refuse.
    [[nodiscard]] static QByteArray toJson(const SavedSettings &settings);
    // Throws SettingsFileError naming the file and the first problem found.
    [[nodiscard]] static SavedSettings read(const QString &path);
};
