#include "core/providers/serialPortLibrary.h"

#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <libserialport.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

constexpr const char *libraryName = "serialport";

// A null handle means that nothing is loaded. The addresses in functions point into the library
// behind handle, so the members must be reset together.
struct LoadedLibrary
{
    void *handle = nullptr;
    QString file;
    QHash<QByteArray, void *> functions;
};

LoadedLibrary &loaded()
{
    static LoadedLibrary library;
    return library;
}

struct PathSetting
{
    QString value;
    QString origin;
};

// No setting means that the environment variable decides. A setting with an empty value still
// overrides the variable and leads to the default names.
std::optional<PathSetting> &pathSetting()
{
    static std::optional<PathSetting> setting;
    return setting;
}

QString prefix()
{
    return QStringLiteral("lib");
}

QString suffix(SerialPortLibrary::Platform platform)
{
    switch (platform) {
    case SerialPortLibrary::Platform::MacOS:
        return QStringLiteral(".dylib");
    case SerialPortLibrary::Platform::Windows:
        return QStringLiteral(".dll");
    case SerialPortLibrary::Platform::Linux:
        break;
    }
    return QStringLiteral(".so");
}

QString platformFileName(SerialPortLibrary::Platform platform)
{
    return prefix() + QLatin1String(libraryName) + suffix(platform);
}

// The name a runtime package installs when the unversioned one comes only with the development files.
QString versionedFileName(SerialPortLibrary::Platform platform)
{
    // Linux puts the version after the suffix, the others before it: libserialport.so.0, but
    // libserialport.0.dylib and libserialport-0.dll.
    switch (platform) {
    case SerialPortLibrary::Platform::MacOS:
        return prefix() + QLatin1String(libraryName) + QStringLiteral(".0") + suffix(platform);
    case SerialPortLibrary::Platform::Windows:
        return prefix() + QLatin1String(libraryName) + QStringLiteral("-0") + suffix(platform);
    case SerialPortLibrary::Platform::Linux:
        break;
    }
    return platformFileName(platform) + QStringLiteral(".0");
}

// Without a separator lastIndexOf gives -1, so the result is 0 and the whole path is the file
// name. A backslash counts on Windows only, since elsewhere it may be part of a name.
qsizetype fileNameStart(const QString &path, SerialPortLibrary::Platform platform)
{
    qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    if (platform == SerialPortLibrary::Platform::Windows) {
        separator = std::max(separator, path.lastIndexOf(QLatin1Char('\\')));
    }
    return separator + 1;
}

QString inDirectory(const QString &directory, const QString &fileName)
{
    if (directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\'))) {
        return directory + fileName;
    }
    return directory + QLatin1Char('/') + fileName;
}

// The platform's own name, then its versioned name in the same place.
QStringList withVersionedFallback(const QString &candidate, SerialPortLibrary::Platform platform)
{
    const qsizetype start = fileNameStart(candidate, platform);
    // Only the exact default name gets a second candidate; a name chosen otherwise stands alone.
    // On Linux "/opt/lib/libserialport.so" has start 9, so "/opt/lib/" is kept and
    // libserialport.so.0 is tried there next.
    if (candidate.mid(start) != platformFileName(platform)) {
        return {candidate};
    }
    return {candidate, candidate.left(start) + versionedFileName(platform)};
}

QString lastErrorMessage()
{
    using MessageFunction = decltype(&::sp_last_error_message);
    using FreeFunction = decltype(&::sp_free_error_message);
    char *message = SerialPortLibrary::resolve<MessageFunction>("sp_last_error_message")();
    if (!message) {
        return {};
    }
    // The text is copied out before the library's buffer is freed below.
    const QString text = SerialPortLibrary::decodeText(QByteArray(message)).trimmed();
    SerialPortLibrary::resolve<FreeFunction>("sp_free_error_message")(message);
    return text;
}

// A FIFO holds dlopen until something writes to it, and with it the dynamic loader's lock, which every new
// thread of the process then waits for: the window freezes. A device or a folder is no library either. stat opens
// nothing, so a tty named by mistake does not see its DTR line raised. A name without a folder is left to the
// system's search, which looks only where libraries are installed.
void *openLibrary(const QString &candidate, QString &reason)
{
    const QByteArray encoded = QFile::encodeName(candidate);
    struct stat status
    {
    };
    if (candidate.contains(QLatin1Char('/')) && ::stat(encoded.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        reason = QStringLiteral("%1 is not a library file").arg(candidate);
        return nullptr;
    }
    void *handle = dlopen(encoded.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reason = QString::fromLocal8Bit(dlerror());
    }
    return handle;
}

void load()
{
    const std::optional<PathSetting> &given = pathSetting();
    const QString value = given ? given->value : qEnvironmentVariable(SerialPortLibrary::environmentVariable);
    const QString origin = given ? given->origin : QLatin1String(SerialPortLibrary::environmentVariable);
    const QFileInfo info(value);
    SerialPortLibrary::PathKind kind = SerialPortLibrary::PathKind::Other;
    QString path = value;
    // Whatever exists and is no folder is what the value names, a FIFO or a device too: it is refused as such
    // rather than taken for a library's name.
    if (!value.isEmpty() && info.exists() && !info.isDir()) {
        kind = SerialPortLibrary::PathKind::File;
        // A bare file name would otherwise send dlopen to the system's search path instead of this file.
        path = info.absoluteFilePath();
    } else if (!value.isEmpty() && info.isDir()) {
        kind = SerialPortLibrary::PathKind::Directory;
        path = info.absoluteFilePath();
    }
    const QStringList candidates = SerialPortLibrary::fileNames(path, kind, SerialPortLibrary::currentPlatform());
    QStringList reasons;
    for (const QString &candidate : candidates) {
        QString reason;
        if (void *handle = openLibrary(candidate, reason)) {
            loaded().handle = handle;
            loaded().file = candidate;
            return;
        }
        reasons << reason;
    }
    const QString setting = value.isEmpty() && !given ? QStringLiteral("%1 is not set").arg(origin)
                                                      : QStringLiteral("%1 is \"%2\"").arg(origin, value);
    throw LibraryLoadError(
        QStringLiteral("The serial library libserialport could not be loaded from %1 (%2): %3")
            .arg(candidates.join(QStringLiteral(" or ")), setting, reasons.join(QStringLiteral("; "))));
}

} // namespace

// Works on the text alone and never looks at the disk, so the names for one platform can be worked
// out on another.
QStringList SerialPortLibrary::fileNames(const QString &value, PathKind kind, Platform platform)
{
    switch (kind) {
    case PathKind::File:
        return {value};
    case PathKind::Directory:
        return withVersionedFallback(inDirectory(value, platformFileName(platform)), platform);
    case PathKind::Other:
        break;
    }
    if (value.isEmpty()) {
        return withVersionedFallback(platformFileName(platform), platform);
    }
    const qsizetype start = fileNameStart(value, platform);
    QString fileName = value.mid(start);
    // On Linux "/opt/serialport" gains the suffix, then the prefix, and becomes
    // "/opt/libserialport.so". A name with a dot, such as "serialport.so.0", keeps its ending and
    // gains only the prefix. Dots in the directory part do not count.
    if (!fileName.contains(QLatin1Char('.'))) {
        fileName += suffix(platform);
    }
    if (!fileName.startsWith(prefix())) {
        fileName.prepend(prefix());
    }
    return withVersionedFallback(value.left(start) + fileName, platform);
}

void SerialPortLibrary::setPath(const std::optional<QString> &value, const QString &origin)
{
    pathSetting() = value ? std::optional<PathSetting>(PathSetting{*value, origin}) : std::nullopt;
}

SerialPortLibrary::Platform SerialPortLibrary::currentPlatform()
{
#if defined(Q_OS_WIN)
    return Platform::Windows;
#elif defined(Q_OS_MACOS)
    return Platform::MacOS;
#else
    // Other Unix systems use the Linux names too.
    return Platform::Linux;
#endif
}

void *SerialPortLibrary::function(const char *name)
{
    LoadedLibrary &library = loaded();
    const QByteArray key(name);
    // Null can only mean "not looked up yet", as a failed lookup throws before anything is stored.
    if (void *known = library.functions.value(key)) {
        return known;
    }
    if (!library.handle) {
        // Fills the same object that library refers to, or throws, so the handle is set from here
        // on.
        load();
    }
    void *address = dlsym(library.handle, name);
    if (!address) {
        throw LibraryLoadError(QStringLiteral("The serial library %1 has no function %2; it may be too old.")
                                   .arg(library.file, QLatin1String(name)));
    }
    library.functions.insert(key, address);
    return address;
}

QStringList SerialPortLibrary::functionNames()
{
    return {QStringLiteral("sp_list_ports"),
            QStringLiteral("sp_get_port_name"),
            QStringLiteral("sp_free_port_list"),
            QStringLiteral("sp_get_port_by_name"),
            QStringLiteral("sp_free_port"),
            QStringLiteral("sp_get_port_usb_manufacturer"),
            QStringLiteral("sp_open"),
            QStringLiteral("sp_close"),
            QStringLiteral("sp_get_port_handle"),
            QStringLiteral("sp_new_config"),
            QStringLiteral("sp_free_config"),
            QStringLiteral("sp_get_config"),
            QStringLiteral("sp_set_config"),
            QStringLiteral("sp_set_config_baudrate"),
            QStringLiteral("sp_set_config_bits"),
            QStringLiteral("sp_set_config_stopbits"),
            QStringLiteral("sp_set_config_parity"),
            QStringLiteral("sp_set_config_flowcontrol"),
            QStringLiteral("sp_blocking_write"),
            QStringLiteral("sp_nonblocking_write"),
            QStringLiteral("sp_blocking_read"),
            QStringLiteral("sp_flush"),
            QStringLiteral("sp_output_waiting"),
            QStringLiteral("sp_last_error_code"),
            QStringLiteral("sp_last_error_message"),
            QStringLiteral("sp_free_error_message")};
}

QString SerialPortLibrary::loadedFile()
{
    return loaded().file;
}

void SerialPortLibrary::unload()
{
    LoadedLibrary &library = loaded();
    if (library.handle) {
        dlclose(library.handle);
    }
    // Drops the remembered addresses with the handle. Function pointers that callers got earlier
    // must not be used after this; the path setting stays.
    library = LoadedLibrary{};
}

int SerialPortLibrary::check(int result)
{
    if (result >= 0) {
        return result;
    }
    // The code is read before the message, as fetching the message makes further calls that could
    // replace it.
    const int code = resolve<decltype(&::sp_last_error_code)>("sp_last_error_code")();
    // Fetched even when the code is 0, so that the library's message buffer is released in every case.
    const QString message = lastErrorMessage();
    if (code != 0) {
        throw LibraryError(message, code);
    }
    // Still negative here, so callers must test the sign even though check() did not throw.
    return result;
}

QStringList SerialPortLibrary::listPortNames()
{
    // Resolved first, so that a library lacking one cannot leave a listing unreleased.
    const auto listPorts = resolve<decltype(&::sp_list_ports)>("sp_list_ports");
    const auto portName = resolve<decltype(&::sp_get_port_name)>("sp_get_port_name");
    const auto freeList = resolve<decltype(&::sp_free_port_list)>("sp_free_port_list");
    sp_port **ports = nullptr;
    if (check(listPorts(&ports)) < 0 || !ports) {
        return {};
    }
    QStringList names;
    // The library ends the array with a null pointer.
    for (sp_port **port = ports; *port; ++port) {
        if (const char *name = portName(*port)) {
            names << decodeText(QByteArray(name));
        }
    }
    // The names belong to the ports in this list, so they had to be copied before it is freed.
    freeList(ports);
    return names;
}

QString SerialPortLibrary::decodeText(const QByteArray &bytes)
{
    // A byte-order mark is kept as a character: a name that starts with one is not the name without it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The text is converted only on assignment to a QString; with auto, hasError() would be asked
    // too early. Being stateless, the decoder counts a sequence cut off at the end as an error.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    // Latin-1 gives every byte a character, so this cannot fail: a lone 0xE9 is invalid UTF-8 and
    // becomes "é".
    return QString::fromLatin1(bytes);
}
