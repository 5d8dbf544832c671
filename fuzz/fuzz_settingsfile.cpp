// Any bytes as a settings file, through the reader that Open Settings… and the backups use.
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsFile.h"
#include "core/settingsFileError.h"
#include "settingsMessage.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestMessage::key;

// One folder for the whole run: the reader takes a path, and a folder for each input would cost more than the read.
const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    if (!dir.isValid()) {
        std::abort();
    }
    return dir;
}

void writeInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    const auto length = static_cast<qint64>(size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), length) != length) {
        std::abort();
    }
}

// What Upload would send for the settings of a file: the alarms and the options exactly as the file gave them.
bool uploadsUnchanged(const SavedSettings &settings)
{
    AlarmProvider page(key);
    page.updateReceivedMessage(QByteArray(AlarmProvider::messageSize, '\0'));
    page.applySavedSettings(settings);
    const DeviceSettings sent =
        AlarmProvider::decodeMessage(page.createMessageFromSettings().left(AlarmProvider::messageSize));
    if (sent.metricUnits != settings.metricUnits || sent.climbBeeps != settings.climbBeeps ||
        sent.hardDeckSpeedHigh != settings.hardDeckSpeedHigh || sent.alarms->size() != settings.alarms.size()) {
        return false;
    }
    for (qsizetype i = 0; i < settings.alarms.size(); ++i) {
        if (*sent.alarms->at(i) != settings.alarms.at(i)) {
            return false;
        }
    }
    return true;
}

// The name of a pipe or a device must be refused at once, with the same words whatever it would give.
void expectRefusedAsNotAFile(const QString &path, const char *name)
{
    try {
        (void)SettingsFile::read(path);
    } catch (const SettingsFileError &error) {
        if (error.message() !=
            QStringLiteral("Cannot open \"%1\": it is a device or a pipe, not a file.").arg(QLatin1String(name))) {
            std::abort();
        }
        return;
    }
    std::abort();
}

// A pipe that holds the input and stays open for writing: a reader that read it would wait for its end for good.
void readThroughAPipe(const std::uint8_t *data, std::size_t size)
{
    static const QString pipe = [] {
        const QString path = folder().filePath(QStringLiteral("pipe.json"));
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
            std::abort();
        }
        return path;
    }();
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) {
        std::abort();
    }
    // An input longer than the pipe's buffer fills it; what does not fit changes nothing.
    if (size > 0 && ::write(writer, data, size) < 0 && errno != EAGAIN) {
        std::abort();
    }
    expectRefusedAsNotAFile(pipe, "pipe.json");
    ::close(writer);
}

void readThroughALinkToADevice()
{
    static const QString link = [] {
        const QString path = folder().filePath(QStringLiteral("zero.json"));
        if (!QFile::link(QStringLiteral("/dev/zero"), path)) {
            std::abort();
        }
        return path;
    }();
    expectRefusedAsNotAFile(link, "zero.json");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No settings file starts with a NUL byte, so such an input names another kind of file by its second byte:
    // 'p' a pipe holding the rest, 'd' a link to an endless device. Any other is read as a file as it is.
    if (size >= 2 && data[0] == 0 && data[1] == 'p') {
        readThroughAPipe(data + 2, size - 2);
        return 0;
    }
    if (size >= 2 && data[0] == 0 && data[1] == 'd') {
        readThroughALinkToADevice();
        return 0;
    }

    const QString input = folder().filePath(QStringLiteral("input.json"));
    writeInput(input, data, size);

    SavedSettings settings;
    try {
        settings = SettingsFile::read(input);
    } catch (const SettingsFileError &error) {
        // A refusal names the file and its problem. Anything else thrown escapes from here and is a finding.
        if (!error.message().startsWith(QLatin1String("Cannot open \"input.json\": "))) {
            std::abort();
        }
        return 0;
    }

    // A file is read whole or not at all, so what it gave must fit the settings message as it is.
    if (!uploadsUnchanged(settings)) {
        std::abort();
    }
    // What was read can be written, so that a backup of it never fails, and the copy reads back the same. A
    // refusal by write escapes from here as well.
    const QString copy = folder().filePath(QStringLiteral("copy.json"));
    SettingsFile::write(copy, settings);
    if (SettingsFile::read(copy) != settings) {
        std::abort();
    }
    return 0;
}
