#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// libserialport, loaded at run time from where LIBSERIALPORT_PATH says. The library is process-wide, and so
// is this class: it has no instances.
class SerialPortLibrary
{
public:
    enum class Platform
    {
        Linux,
        MacOS,
        Windows,
    };

    // What the value of LIBSERIALPORT_PATH names on disk.
    enum class PathKind
    {
        File,
        Directory,
        Other,
    };

    static constexpr const char *environmentVariable = "LIBSERIALPORT_PATH";

    SerialPortLibrary() = delete;

    // The files to try, in order, for a value of LIBSERIALPORT_PATH that names a kind of path on a platform.
    [[nodiscard]] static QStringList fileNames(const QString &value, PathKind kind, Platform platform);
    [[nodiscard]] static Platform currentPlatform();

    // A value that takes the place of LIBSERIALPORT_PATH's, under the same rules; origin names it in errors
    // (the command line's "--serial-library"). None hands the choice back to the variable. Takes effect at the
    // next load.
    static void setPath(const std::optional<QString> &value, const QString &origin = {});

    // The address of a library function, looking it up on its first use and loading the library first when
    // needed. Throws LibraryLoadError; a failed load is retried by the next call.
    [[nodiscard]] static void *function(const char *name);
    // Every function the link uses, for checking a library before relying on it.
    [[nodiscard]] static QStringList functionNames();
    // The file that was loaded; empty while nothing is.
    [[nodiscard]] static QString loadedFile();
    // Forgets the loaded library, so that the next call loads it again under the rules. For tests.
    static void unload();

    // The library's error convention: a negative result with a last error code other than 0 throws a
    // LibraryError with the library's message and code; anything else is the result.
    static int check(int result);

    // Port names in the library's order, leaving out any the library gives as null. Throws LibraryError.
    [[nodiscard]] static QStringList listPortNames();

    // Text from the library: UTF-8, or Latin-1 when it is not valid UTF-8.
    [[nodiscard]] static QString decodeText(const QByteArray &bytes);

    template <typename Function> [[nodiscard]] static Function resolve(const char *name)
    {
        return reinterpret_cast<Function>(function(name));
    }
};
