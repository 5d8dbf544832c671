#include "core/settingsFile.h"

#include "core/deviceLimits.h"
#include "core/settingsFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first problem in a file or in settings about to be written; the caller adds the file's name.
struct Problem
{
    // A fragment without a full stop, since it lands after a colon in a sentence such as: Cannot
    // open "a.json": "savedAt" is missing.
    QString text;
};

// Both bounds are themselves allowed. The field is the name that messages quote, which for the
// altimeter's numbers is longer than the JSON key.
struct Range
{
    const char *field;
    std::int64_t lowest;
    std::int64_t highest;
    // Only marked for translation in the tables below; checkRange translates it when it builds a
    // message.
    const char *unit; // may be empty
};

const Range altitudeRange{"altitude", 0, DeviceLimits::highestFrameAltitude,
                          QT_TRANSLATE_NOOP("SettingsFile", "meters")};
const Range durationRange{"duration", 0, DeviceLimits::longestFrameDuration,
                          QT_TRANSLATE_NOOP("SettingsFile", "milliseconds")};
const Range toneRange{"tone", 0, DeviceLimits::highestFrameTone, ""};
const Range volumeRange{"volume", 0, DeviceLimits::highestFrameVolume, ""};
const Range serialNumberRange{"altimeter.serialNumber", 0, DeviceLimits::highestFrameCounter, ""};
const Range jumpCountRange{"altimeter.jumpCount", 0, DeviceLimits::highestFrameCounter, ""};

// "alarm 3: " before a field of an alarm, numbered from 1 as the user counts them.
QString where(int alarmIndex)
{
    // A negative index stands for a field outside the alarms and gives no prefix; index 2 gives
    // "alarm 3: ".
    return alarmIndex < 0 ? QString() : SettingsFile::tr("alarm %1: ").arg(alarmIndex + 1);
}

QString quoted(const char *field)
{
    return QLatin1Char('"') + QLatin1String(field) + QLatin1Char('"');
}

// A version from a file is quoted as written, but a line of hundreds of digits tells the reader nothing more than
// its beginning and its end.
QString shortened(const QString &text)
{
    // Up to 24 characters stay whole. A longer text becomes its first 12, an ellipsis and its last
    // 8, so 309 digits shrink to 21 characters.
    constexpr qsizetype longest = 24;
    if (text.size() <= longest) {
        return text;
    }
    return text.left(12) + QChar(0x2026) + text.right(8);
}

void checkRange(const Range &range, double value, int alarmIndex, const std::function<QString()> &shown)
{
    if (value >= static_cast<double>(range.lowest) && value <= static_cast<double>(range.highest)) {
        return;
    }
    QString limits = SettingsFile::tr("%1 and %2").arg(QString::number(range.lowest), QString::number(range.highest));
    if (*range.unit != '\0') {
        limits += QLatin1Char(' ') + SettingsFile::tr(range.unit);
    }
    throw Problem{where(alarmIndex) +
                  SettingsFile::tr("%1 must be between %2, not %3").arg(quoted(range.field), limits, shown())};
}

// For settings already in memory, where the number itself is the text to quote.
void checkRange(const Range &range, std::int64_t value, int alarmIndex)
{
    checkRange(range, static_cast<double>(value), alarmIndex, [value] { return QString::number(value); });
}

void checkAlarmCount(qsizetype count)
{
    if (count > DeviceLimits::alarmSlots) {
        throw Problem{
            SettingsFile::tr("there are %n alarms; the altimeter takes at most %1", nullptr, static_cast<int>(count))
                .arg(DeviceLimits::alarmSlots)};
    }
}

void checkSettings(const SavedSettings &settings)
{
    checkRange(serialNumberRange, settings.serialNumber, -1);
    if (settings.firmwareId.size() != 4) {
        throw Problem{SettingsFile::tr("%1 must be 8 hexadecimal digits").arg(quoted("altimeter.firmwareId"))};
    }
    checkRange(jumpCountRange, settings.jumpCount, -1);
    if (!settings.savedAt.isValid()) {
        throw Problem{SettingsFile::tr("%1 must be a date and time").arg(quoted("savedAt"))};
    }
    checkAlarmCount(settings.alarms.size());
    for (int i = 0; i < settings.alarms.size(); ++i) {
        const Alarm &alarm = settings.alarms[i];
        checkRange(altitudeRange, alarm.altitude, i);
        checkRange(durationRange, alarm.duration, i);
        checkRange(toneRange, alarm.tone, i);
        checkRange(volumeRange, alarm.volume, i);
    }
}

// Qt writes a local time in ISO form without any offset, so the time is first turned into one with
// a fixed offset: 14:00 two hours ahead of UTC ends in +02:00. The milliseconds are kept.
QString savedAtText(const QDateTime &savedAt)
{
    // With its offset, so that the time means the same wherever the file is read.
    return savedAt.toOffsetFromUtc(savedAt.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QByteArray boolText(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

// Written by hand so that the keys come in reading order and each alarm stays on one line, which QJsonDocument,
// sorting the keys, would not do. Every value is a number, a boolean or a string of digits, letters and
// punctuation that needs no escaping; QByteArray::number ignores the locale.
QByteArray encode(const SavedSettings &settings)
{
    QByteArray json;
    json += "{\n";
    json += "  \"format\": \"" + QByteArray(SettingsFile::formatName) + "\",\n";
    json += "  \"version\": \"" + QByteArray::number(SettingsFile::majorVersion) + '.' +
            QByteArray::number(SettingsFile::minorVersion) + "\",\n";
    json += "  \"savedAt\": \"" + savedAtText(settings.savedAt).toUtf8() + "\",\n";
    json += "  \"altimeter\": {\n";
    json += "    \"serialNumber\": " + QByteArray::number(settings.serialNumber) + ",\n";
    json += "    \"firmwareId\": \"" + settings.firmwareId.toHex() + "\",\n";
    json += "    \"jumpCount\": " + QByteArray::number(settings.jumpCount) + "\n";
    json += "  },\n";
    json += "  \"options\": {\n";
    json += "    \"metricUnits\": " + boolText(settings.metricUnits) + ",\n";
    json += "    \"climbBeeps\": " + boolText(settings.climbBeeps) + ",\n";
    json += "    \"hardDeckSpeedHigh\": " + boolText(settings.hardDeckSpeedHigh) + "\n";
    json += "  },\n";
    json += "  \"alarms\": [";
    for (int i = 0; i < settings.alarms.size(); ++i) {
        const Alarm &alarm = settings.alarms[i];
        // The separator goes before each alarm rather than after it, so no comma trails the last
        // one, which JSON would not allow.
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"altitude\": " + QByteArray::number(alarm.altitude) +
                ", \"duration\": " + QByteArray::number(alarm.duration) +
                ", \"tone\": " + QByteArray::number(alarm.tone) + ", \"volume\": " + QByteArray::number(alarm.volume) +
                '}';
    }
    // Without alarms the brackets close on the same line, as [].
    json += settings.alarms.isEmpty() ? "]\n" : "\n  ]\n";
    json += "}\n";
    return json;
}

// key is what is looked up in the object, field what the message calls it, such as "serialNumber"
// and "altimeter.serialNumber". Only an absent key counts as missing; an explicit null is returned
// and then fails the caller's type check.
QJsonValue member(const QJsonObject &object, const char *key, const char *field, int alarmIndex)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        throw Problem{where(alarmIndex) + SettingsFile::tr("%1 is missing").arg(quoted(field))};
    }
    return value;
}

QJsonObject objectMember(const QJsonObject &object, const char *key)
{
    const QJsonValue value = member(object, key, key, -1);
    if (!value.isObject()) {
        throw Problem{SettingsFile::tr("%1 must be an object").arg(quoted(key))};
    }
    return value.toObject();
}

bool boolMember(const QJsonObject &object, const char *key, const char *field)
{
    const QJsonValue value = member(object, key, field, -1);
    if (!value.isBool()) {
        throw Problem{SettingsFile::tr("%1 must be true or false").arg(quoted(field))};
    }
    return value.toBool();
}

std::int64_t numberMember(const QJsonObject &object, const char *key, const Range &range, int alarmIndex)
{
    const QJsonValue value = member(object, key, range.field, alarmIndex);
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number) {
        throw Problem{where(alarmIndex) + SettingsFile::tr("%1 must be a whole number").arg(quoted(range.field))};
    }
    // The shortest text that reads back as the same number: a file's forty digits come back as 1e+39.
    checkRange(range, number, alarmIndex,
               [number] { return QString::number(number, 'g', QLocale::FloatingPointShortest); });
    return static_cast<std::int64_t>(number);
}

// problem is a translated sentence with %1 where the field goes. It serves for a value of the
// wrong type; an absent key gets the message from member instead.
QString stringMember(const QJsonObject &object, const char *key, const char *field, const QString &problem)
{
    const QJsonValue value = member(object, key, field, -1);
    if (!value.isString()) {
        throw Problem{problem.arg(quoted(field))};
    }
    return value.toString();
}

void checkVersion(const QJsonObject &root)
{
    // \z matches only at the very end, where $ would also let a final line break through.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\.([0-9]+)\\z"));
    const QString mustBe = SettingsFile::tr("%1 must be a text such as \"1.0\"");
    const QString version = stringMember(root, "version", "version", mustBe);
    const QRegularExpressionMatch match = pattern.match(version);
    bool fits = false;
    const int major = match.captured(1).toInt(&fits);
    // The digits can match and still not fit an int, as in "99999999999.0"; that gets the same
    // message as a text that does not match.
    if (!match.hasMatch() || !fits) {
        throw Problem{mustBe.arg(quoted("version"))};
    }
    // A newer minor version only adds fields, which are ignored; a newer major one may mean the known ones differently.
    if (major > SettingsFile::majorVersion) {
        throw Problem{SettingsFile::tr("it was saved by a newer version of Corvane Classic (file format %1)")
                          .arg(shortened(version))};
    }
    if (major < SettingsFile::majorVersion) {
        throw Problem{SettingsFile::tr("its file format %1 is not one this version of Corvane Classic reads")
                          .arg(shortened(version))};
    }
}

SavedSettings decode(QByteArray json)
{
    // Some editors put a byte order mark in front of UTF-8, which JSON does not allow.
    if (json.startsWith("\xEF\xBB\xBF")) {
        json.remove(0, 3);
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Problem{
            SettingsFile::tr("it is not JSON (%1 at character %2)").arg(error.errorString()).arg(error.offset)};
    }
    const QJsonObject root = document.object();
    if (!document.isObject() ||
        root.value(QLatin1String("format")).toString() != QLatin1String(SettingsFile::formatName)) {
        throw Problem{SettingsFile::tr("it is not a Corvane Classic settings file")};
    }
    checkVersion(root);

    SavedSettings settings;
    const QString savedAt = stringMember(root, "savedAt", "savedAt", SettingsFile::tr("%1 must be a date and time"));
    settings.savedAt = QDateTime::fromString(savedAt, Qt::ISODateWithMs);
    if (!settings.savedAt.isValid()) {
        throw Problem{SettingsFile::tr("%1 must be a date and time").arg(quoted("savedAt"))};
    }

    const QJsonObject altimeter = objectMember(root, "altimeter");
    settings.serialNumber = numberMember(altimeter, "serialNumber", serialNumberRange, -1);
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{8}\\z"));
    const QString hexProblem = SettingsFile::tr("%1 must be 8 hexadecimal digits");
    const QString firmwareId = stringMember(altimeter, "firmwareId", "altimeter.firmwareId", hexProblem);
    if (!hexDigits.match(firmwareId).hasMatch()) {
        throw Problem{hexProblem.arg(quoted("altimeter.firmwareId"))};
    }
    settings.firmwareId = QByteArray::fromHex(firmwareId.toLatin1());
    settings.jumpCount = numberMember(altimeter, "jumpCount", jumpCountRange, -1);

    const QJsonObject options = objectMember(root, "options");
    settings.metricUnits = boolMember(options, "metricUnits", "options.metricUnits");
    settings.climbBeeps = boolMember(options, "climbBeeps", "options.climbBeeps");
    settings.hardDeckSpeedHigh = boolMember(options, "hardDeckSpeedHigh", "options.hardDeckSpeedHigh");

    const QJsonValue alarmsValue = member(root, "alarms", "alarms", -1);
    if (!alarmsValue.isArray()) {
        throw Problem{SettingsFile::tr("%1 must be a list").arg(quoted("alarms"))};
    }
    const QJsonArray alarms = alarmsValue.toArray();
    checkAlarmCount(alarms.size());
    for (int i = 0; i < alarms.size(); ++i) {
        if (!alarms[i].isObject()) {
            throw Problem{SettingsFile::tr("alarm %1 must be an object").arg(i + 1)};
        }
        const QJsonObject alarm = alarms[i].toObject();
        const std::int64_t altitude = numberMember(alarm, "altitude", altitudeRange, i);
        const std::int64_t duration = numberMember(alarm, "duration", durationRange, i);
        const std::int64_t tone = numberMember(alarm, "tone", toneRange, i);
        const std::int64_t volume = numberMember(alarm, "volume", volumeRange, i);
        settings.alarms.append(Alarm{altitude, tone, volume, true, duration});
    }
    return settings;
}

// Messages show the file's name without its directories.
QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void SettingsFile::write(const QString &path, const SavedSettings &settings)
{
    const QString cannotSave = SettingsFile::tr("Cannot save \"%1\": %2.");
    QByteArray json;
    try {
        checkSettings(settings);
        json = encode(settings);
    } catch (const Problem &problem) {
        throw SettingsFileError(cannotSave.arg(displayName(path), problem.text));
    }
    // A device or a pipe named as the file (/dev/stdout, a FIFO) is written to as it is: putting a new file in its
    // place, which the system lets root do even under /dev, would take the device away from everyone.
    struct stat target
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode)) {
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            throw SettingsFileError(cannotSave.arg(displayName(path), qt_error_string(errno)));
        }
        for (qint64 done = 0; done < json.size();) {
            const ssize_t count = ::write(descriptor, json.constData() + done, size_t(json.size() - done));
            if (count <= 0) {
                const int cause = count < 0 ? errno : EIO;
                ::close(descriptor);
                throw SettingsFileError(cannotSave.arg(displayName(path), qt_error_string(cause)));
            }
            done += count;
        }
        ::close(descriptor);
        return;
    }
    // Unbuffered: QSaveFile notices a failed write only while writing, not in the flush that a buffered file
    // leaves to commit(), which would then put a cut-off file in place of the old one. A short write is retried,
    // so that a refusal comes with the system's own reason.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < json.size();) {
        const qint64 count = file.write(json.constData() + done, json.size() - done);
        written = count > 0;
        done += count;
    }
    if (!written || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw SettingsFileError(cannotSave.arg(displayName(path), reason));
    }
}

// The same check and encoding as write, so it gives the bytes write would put in a file.
QByteArray SettingsFile::toJson(const SavedSettings &settings)
{
    try {
        checkSettings(settings);
        return encode(settings);
    } catch (const Problem &problem) {
        throw SettingsFileError(SettingsFile::tr("Cannot write the settings: %1.").arg(problem.text));
    }
}

// Returns complete settings or throws SettingsFileError, naming the file and the reason.
SavedSettings SettingsFile::read(const QString &path)
{
    const QString cannotOpen = SettingsFile::tr("Cannot open \"%1\": %2.");
    const auto refuse = [&cannotOpen, &path](const QString &reason) {
        return SettingsFileError(cannotOpen.arg(displayName(path), reason));
    };
    // Without O_NONBLOCK, opening a pipe waits for a writer for good; the type is checked on what was opened, so
    // that nothing can be put in the file's place between a look and the open.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // errno has to be read before another call can overwrite it.
    if (descriptor < 0) {
        throw refuse(qt_error_string(errno));
    }
    QFile file;
    // Once this succeeds, file owns the descriptor and closes it on every way out, the throws
    // below included. If it fails, the descriptor is still this function's to close.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw refuse(file.errorString());
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        throw refuse(qt_error_string(errno));
    }
    // Opening a directory for reading succeeds on POSIX systems, so it has to be caught here; the
    // system's own wording for EISDIR is used.
    if (S_ISDIR(status.st_mode)) {
        throw refuse(qt_error_string(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        throw refuse(SettingsFile::tr("it is a device or a pipe, not a file"));
    }
    // The size a file reports is only a hint (files under /proc report 0), so the read itself stops past the cap.
    const QByteArray json = file.read(largestFile + 1);
    // A failed read can look like a short or empty file, so the error is tested before the bytes
    // are judged.
    if (file.error() != QFileDevice::NoError) {
        throw refuse(file.errorString());
    }
    // One byte more than the cap was asked for: a file of exactly largestFile bytes passes, and a
    // longer one shows itself by that extra byte without being read whole.
    if (json.size() > largestFile) {
        throw refuse(SettingsFile::tr("it is not a Corvane Classic settings file"));
    }
    try {
        return decode(json);
    } catch (const Problem &problem) {
        throw refuse(problem.text);
    }
}
